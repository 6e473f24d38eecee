// Form submission: which fields take part, the HTML pairs and their
// percent-encoding, the FDF file (read back by our FDF reader and checked by
// qpdf), the XFDF text (checked by xmllint), and the transfer to a loopback
// HTTP server by GET and POST after the user's confirmation.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "common/StringConversions.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/cos/Forms.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/TextString.h"
#include "pdf/dal/FormSubmitter.h"
#include "pdf/dal/SubmitFormAction.h"
#include "pdf/dal/forms/FormField.h"

#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPServer.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/StreamCopier.h>

#include <gtest/gtest.h>

#include <mutex>
#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;

// One page with the fields of every kind; the page's widgets in this order:
//   40 name (text, "Zo\u00eb<TAB>Tab & \"q\"")      41 mapped (text, TM "Mapped", "m=1")
//   43 addr.street (text kid of 42 addr)             44 addr.city (no value)
//   45 agree (check box, on)                          47, 48 choice (radio kids of 46, the second on)
//   49 color (combo, "Red", exported as "r")          50 langs (list box, en and fr)
//   51 secret (password)                              52 go (push button)
//   53 sig (signature, unsigned)
std::string SubmissionFormDocument(const std::string& extraFields = "", const std::string& extraObjects = "",
                                   const std::string& extraBody = "", const std::string& catalogExtra = "") {
  // A further field needs three arguments that belong together: " 54 0 R" for /Fields, the same
  // for the page's /Annots, and the body of object 54. The leading space separates the reference
  // from the one before it. The last argument adds keys to the catalog, such as /OpenAction.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R " + catalogExtra +
               " /AcroForm << /Fields [40 0 R 41 0 R 42 0 R 45 0 R 46 0 R 49 0 R "
               "50 0 R 51 0 R 52 0 R 53 0 R" +
               extraFields + "] >> >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
  // The page lists widgets, so the parents 42 and 46, which have none of their own, appear in
  // /Fields but not here.
  b.Add(10, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Annots [40 0 R 41 0 R 43 0 R 44 0 R 45 0 R "
            "47 0 R 48 0 R 49 0 R 50 0 R 51 0 R 52 0 R 53 0 R" +
                extraObjects + "] >>");
  // One empty appearance shared by all the button states; the tests depend on the names of the
  // states, not on what is drawn.
  b.Add(30, "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length 0 >>\nstream\n\nendstream");
  const std::string widget = " /Type /Annot /Subtype /Widget /P 10 0 R /Rect [10 10 100 30]";
  // The value is UTF-16 after a byte order mark. It mixes a letter outside ASCII, a tab, an
  // ampersand and quotes, so each output format has something to encode or escape.
  b.Add(40, "<< /FT /Tx /T (name) /V <FEFF005A006F00EB0009005400610062002000260020002200710022>" + widget + " >>");
  // /TM replaces the name "mapped" in the output, and the equals sign in the value must be encoded
  // so that it can't be read as the end of a name.
  b.Add(41, "<< /FT /Tx /T (mapped) /TM (Mapped) /V (m=1)" + widget + " >>");
  // The field type stands on the parent alone, so both kids inherit it, and their full names begin
  // with "addr.".
  b.Add(42, "<< /T (addr) /FT /Tx /Kids [43 0 R 44 0 R] >>");
  b.Add(43, "<< /T (street) /Parent 42 0 R /V (Main St 1)" + widget + " >>");
  b.Add(44, "<< /T (city) /Parent 42 0 R" + widget + " >>");
  b.Add(45, "<< /FT /Btn /T (agree) /V /Yes /AS /Yes /AP << /N << /Yes 30 0 R /Off 30 0 R >> >>" + widget + " >>");
  // 49152 is 32768 (radio buttons) plus 16384 (one button stays on). The value /Two on the group
  // matches the "on" state of widget 48.
  b.Add(46, "<< /FT /Btn /Ff 49152 /T (choice) /V /Two /Kids [47 0 R 48 0 R] >>");
  b.Add(47, "<< /Parent 46 0 R /AS /Off /AP << /N << /One 30 0 R /Off 30 0 R >> >>" + widget + " >>");
  b.Add(48, "<< /Parent 46 0 R /AS /Two /AP << /N << /Two 30 0 R /Off 30 0 R >> >>" + widget + " >>");
  // Each option pairs an export value with the text shown. The value holds the export value r, and
  // that is what gets submitted, not Red.
  b.Add(49, "<< /FT /Ch /Ff 131072 /T (color) /Opt [[(r) (Red)] [(g) (Green)]] /V (r)" + widget + " >>");
  // 2097152 allows several choices. The value lists fr before en, while the submission sends them
  // in the order of the options: en, then fr.
  b.Add(50, "<< /FT /Ch /Ff 2097152 /T (langs) /Opt [(en) (de) (fr)] /V [(fr) (en)]" + widget + " >>");
  // 8192 marks a password field. It has a value, so its absence from the output comes from its
  // kind and not from being empty.
  b.Add(51, "<< /FT /Tx /Ff 8192 /T (secret) /V (hunter2)" + widget + " >>");
  // 65536 marks a push button, which has no value to send.
  b.Add(52, "<< /FT /Btn /Ff 65536 /T (go)" + widget + " >>");
  b.Add(53, "<< /FT /Sig /T (sig)" + widget + " >>");
  if (!extraBody.empty())
    b.Add(54, extraBody);
  // Two different identifiers, so that a test can tell the original one from the modified one in
  // the output.
  b.trailer += " /ID [<0aff> <1234>]";
  return b.Build();
}

// An empty field list with the include flag false excludes nothing, so all fields take part. Only
// the format, the method, the address and the treatment of fields without a value vary; the
// remaining options stay off.
DAL::SubmitFormAction::Ptr AllFields(DAL::SubmitFormAction::Format format,
                                     DAL::SubmitFormAction::HTMLSubmitMethod method, const std::wstring& url,
                                     bool includeNoValue = false) {
  return std::make_shared<DAL::SubmitFormAction>(url, DAL::SubmitFormAction::FieldList(), false, includeNoValue, format,
                                                 method, false, false, false, false, false, false, false);
}

// The folders must not appear in what is sent, and the file name has spaces and an ampersand to be
// escaped in XML.
const std::wstring kSubmissionPath = L"/home/someone/private folder/form & co.pdf";

// The method decides where the result goes: GET fills the pairs and leaves the body empty, POST
// fills the body and leaves the pairs empty. Both outputs are passed to each call and reused, so
// leftovers of the previous one would show.
TEST(DalFormSubmission, HtmlPairsOfEveryKindAndTheirEncoding) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(SubmissionFormDocument(), path);
  std::string body;
  DAL::SubmitFormAction::Pairs pairs;
  AllFields(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::GET, L"http://x/")
      ->Execute(document, kSubmissionPath, body, pairs);
  EXPECT_TRUE(body.empty());
  // The order is that of the widgets on the page. The radio group gives one pair despite its two
  // widgets, and the list box gives one pair per chosen option with "[]" after its name. The field
  // addr.city is missing because it has no value.
  const DAL::SubmitFormAction::Pairs expected = {
      {L"name", L"Zo\u00eb\tTab & \"q\""},
      {L"Mapped", L"m=1"},
      {L"addr.street", L"Main St 1"},
      {L"agree", L"Yes"},
      {L"choice", L"Two"},
      {L"color", L"r"},
      {L"langs[]", L"en"},
      {L"langs[]", L"fr"},
  };
  EXPECT_EQ(pairs, expected);

  AllFields(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::POST, L"http://x/")
      ->Execute(document, kSubmissionPath, body, pairs);
  EXPECT_TRUE(pairs.empty());
  EXPECT_EQ(body, "name=Zo%C3%AB%09Tab%20%26%20%22q%22&Mapped=m%3D1&addr.street=Main%20St%201&agree=Yes&"
                  "choice=Two&color=r&langs%5B%5D=en&langs%5B%5D=fr");

  // Fields without a value join when asked, check boxes and radio buttons as Off.
  AllFields(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::GET, L"http://x/", true)
      ->Execute(document, kSubmissionPath, body, pairs);
  EXPECT_NE(std::find(pairs.begin(), pairs.end(), std::make_pair(std::wstring(L"addr.city"), std::wstring())),
            pairs.end());
  // The unsigned signature joins empty; the password and the push button
  // were never chosen.
  EXPECT_NE(std::find(pairs.begin(), pairs.end(), std::make_pair(std::wstring(L"sig"), std::wstring())), pairs.end());
  // Checked in the round that asks for fields without a value, since that is where a push button
  // could slip in with an empty one.
  for (const auto& pair : pairs)
    EXPECT_TRUE(pair.first != L"secret" && pair.first != L"go") << KOB::WStrToU8Sys(pair.first);

  // The input is UTF-8. The four marks "-._~" pass unchanged, while characters with a meaning in
  // an address, the percent sign among them, are encoded.
  const struct {
    std::string text;
    const char* encoded;
  } table[] = {{"a b", "a%20b"},
               {"\t", "%09"},
               {"\xc3\xa9\xe6\xbc\xa2", "%C3%A9%E6%BC%A2"},
               {"-._~", "-._~"},
               {"&=+?/#%", "%26%3D%2B%3F%2F%23%25"},
               {"", ""}};
  for (const auto& c : table)
    EXPECT_EQ(DAL::PercentEncodeFormText(c.text), c.encoded) << c.text;
}

// The POST body is the query of a URI without its "?": one pair a=1 gives
// exactly "a=1"; names and values keep their order.
TEST(DalFormSubmission, PostBodyIsTheQueryWithoutItsQuestionMark) {
  // A form with just two text fields, so that the whole body can be compared.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [40 0 R 41 0 R] >> >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
  b.Add(10, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Annots [40 0 R 41 0 R] >>");
  const std::string widget = " /Type /Annot /Subtype /Widget /P 10 0 R /Rect [0 0 1 1]";
  b.Add(40, "<< /FT /Tx /T (a) /V (1)" + widget + " >>");
  // The question mark stands in the name to show that names are encoded too: "q?" is sent as q%3F.
  b.Add(41, "<< /FT /Tx /T (q?) /V (x y)" + widget + " >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  // The field named a, used below as a list of one.
  const DAL::FormField::Ptr first = document->GetPage(1)->EnumerateFormFields().front();
  // A list with the first field is taken as an include list and gives its pair alone. The empty
  // list is taken as an exclude list and gives both pairs, joined by an ampersand.
  const std::pair<DAL::SubmitFormAction::FieldList, std::string> cases[] = {
      {{first}, "a=1"},
      {{}, "a=1&q%3F=x%20y"},
  };
  for (const auto& c : cases) {
    // The include flag follows from the list: an empty include list would select nothing, so the
    // empty case is passed as an exclusion.
    const auto action = std::make_shared<DAL::SubmitFormAction>(
        L"http://x/", c.first, !c.first.empty(), false, DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::POST,
        false, false, false, false, false, false, false);
    // Old contents in both outputs show that Execute replaces the body and clears the pairs, even
    // though POST puts nothing into the pairs.
    std::string body = "old";
    DAL::SubmitFormAction::Pairs pairs{{L"old", L"pair"}};
    action->Execute(document, kSubmissionPath, body, pairs);
    EXPECT_EQ(body, c.second);
    EXPECT_TRUE(pairs.empty());
  }
}

// A combo box whose value selects none of its options (an empty /V, as
// real files carry it) is sent with an empty value; the form still goes.
TEST(DalFormSubmission, AComboValueThatSelectsNothingIsSentEmpty) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(SubmissionFormDocument(" 54 0 R", " 54 0 R",
                                          "<< /FT /Ch /Ff 131072 /T (blank) /Opt [(a) (b)] /V () /Type /Annot "
                                          "/Subtype /Widget /P 10 0 R /Rect [10 40 100 60] >>"),
                   path);
  std::string body;
  DAL::SubmitFormAction::Pairs pairs;
  AllFields(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::GET, L"http://x/")
      ->Execute(document, kSubmissionPath, body, pairs);
  // The field keeps its place with an empty value although fields without a value weren't asked
  // for: a value that is present but matches no option differs from a missing one.
  EXPECT_NE(std::find(pairs.begin(), pairs.end(), std::make_pair(std::wstring(L"blank"), std::wstring())), pairs.end());
  // The other combo box shows that the odd value did not stop the rest of the form.
  EXPECT_NE(std::find(pairs.begin(), pairs.end(), std::make_pair(std::wstring(L"color"), std::wstring(L"r"))),
            pairs.end());
}

TEST(DalFormSubmission, FdfReopensAndPassesQpdf) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(SubmissionFormDocument(), path);
  std::string body;
  DAL::SubmitFormAction::Pairs pairs;
  AllFields(DAL::SubmitFormAction::FDF, DAL::SubmitFormAction::POST, L"http://x/")
      ->Execute(document, kSubmissionPath, body, pairs);
  // Exactly these eight characters are swapped for a PDF header further down, so their number
  // matters there.
  ASSERT_EQ(body.compare(0, 8, "%FDF-1.2"), 0);
  const std::string fdfPath = WorkDir("fdf") + "/data.fdf";
  WriteFile(fdfPath, body);

  // Our FDF reader: root, file name only, identifiers, the field tree.
  COS::Forms reader(FileStream(fdfPath, false, true), true, nullptr);
  // The root leads to the FDF dictionary. The file name and the identifiers lie in it directly,
  // but the lists of fields and kids are objects of their own and must be read by their number.
  const COS::ObjectPtr root = reader.ReadIndirectObject(reader.GetRootObjID());
  const COS::ConstObjectPtr fdf = root->dictionary.Get("FDF");
  ASSERT_TRUE(fdf);
  std::u16string fileName;
  COS::TextStringDecode(fdf->dictionary.Get("F")->text, fileName, false);
  // The folders of kSubmissionPath are gone; the name itself is kept without any escaping, since
  // this is a PDF text string.
  EXPECT_EQ(fileName, u"form & co.pdf");
  // The identifier is compared as raw bytes: <0aff> is the two bytes 0a and ff, and neither may be
  // changed by a text conversion.
  EXPECT_EQ(fdf->dictionary.Get("ID")->array.Get(0)->text, std::string("\x0a\xff", 2));
  const COS::ObjectPtr fields = reader.ReadIndirectObject(fdf->dictionary.Get("Fields")->id);
  std::vector<std::string> names;
  for (uint64_t i = 0; i < fields->array.Size(); ++i) {
    const COS::ConstObjectPtr field = fields->array.Get(i);
    std::u16string name;
    COS::TextStringDecode(field->dictionary.Get("T")->text, name, false);
    names.push_back(KOB::WStrToU8Sys(KOB::U16ToWStr(name)));
    if (name == u"addr") {
      // The parent keeps its name; its kids hold the values.
      const COS::ObjectPtr kids = reader.ReadIndirectObject(field->dictionary.Get("Kids")->id);
      // The second kid, city, has no value and is left out, so one kid remains. The ASSERT
      // protects the two accesses to kid 0 that follow.
      ASSERT_EQ(kids->array.Size(), 1u);
      EXPECT_EQ(kids->array.Get(0)->dictionary.Get("T")->text, "street");
      EXPECT_EQ(kids->array.Get(0)->dictionary.Get("V")->text, "Main St 1");
    }
    if (name == u"agree") {
      EXPECT_EQ(field->dictionary.Get("V")->type, COS::Object::Type::String); // a text, not a name
    }
    // Both choices go into one array under the plain name, unlike the HTML pairs, which repeat
    // "langs[]" for each choice.
    if (name == u"langs") {
      EXPECT_EQ(field->dictionary.Get("V")->array.Size(), 2u);
    }
  }
  // The top level follows the form, with the mapped name in place of the field's own. The
  // password, the push button and the unsigned signature are missing.
  EXPECT_EQ(names, (std::vector<std::string>{"name", "Mapped", "addr", "agree", "choice", "color", "langs"}));
  // Searches the whole file, so the password can't have ended up in some other object either.
  EXPECT_EQ(body.find("hunter2"), std::string::npos);
  EXPECT_EQ(body.find("/home"), std::string::npos);

  // qpdf reads the object syntax, the table and the trailer; its header is
  // FDF's, so the check runs over the same bytes under a PDF header of the
  // same length. An FDF file has no page tree: qpdf's only remarks may be
  // about /Pages.
  std::string asPdf = body;
  // Both headers have eight characters, so the byte offsets in the cross-reference table still
  // hold.
  asPdf.replace(0, 8, "%PDF-1.2");
  const std::string checkPath = WorkDir("fdf") + "/data-as-pdf.pdf";
  WriteFile(checkPath, asPdf);
  std::string report;
  // The exit status is ignored because the missing page tree makes qpdf complain; the loop below
  // judges each complaint by its text instead.
  AdpTestSupport::Run("qpdf --check '" + checkPath + "'", &report, true);
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line))
    if (line.find("WARNING") != std::string::npos || line.find("ERROR") != std::string::npos) {
      EXPECT_NE(line.find("dictionary key /Pages"), std::string::npos) << line;
    }
  std::string objects;
  // Here the status does count: qpdf must be able to load all objects and print them as JSON.
  EXPECT_EQ(AdpTestSupport::Run("qpdf --json=2 --json-key=qpdf '" + checkPath + "'", &objects, true), 0) << objects;
  EXPECT_NE(objects.find("\"/T\": \"u:street\""), std::string::npos) << objects;
  // Expects the list of kids to be object 2, so this line depends on the order in which the writer
  // numbers its objects.
  EXPECT_NE(objects.find("\"/Kids\": \"2 0 R\""), std::string::npos) << objects;
}

TEST(DalFormSubmission, XfdfIsWellFormedAndCarriesOnlyTheFileName) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(SubmissionFormDocument(), path);
  std::string body;
  DAL::SubmitFormAction::Pairs pairs;
  AllFields(DAL::SubmitFormAction::XFDF, DAL::SubmitFormAction::POST, L"http://x/")
      ->Execute(document, kSubmissionPath, body, pairs);
  const std::string xfdfPath = WorkDir("xfdf") + "/data.xfdf";
  WriteFile(xfdfPath, body);
  std::string report;
  // With --noout the tool parses the text and prints nothing but errors, so a status of 0 means
  // the XML is well formed.
  EXPECT_EQ(AdpTestSupport::Run("xmllint --noout '" + xfdfPath + "'", &report, true), 0) << report << body;
  // The ampersand is escaped for the attribute, and the folders before the file name are cut off.
  EXPECT_NE(body.find("<f href=\"form &amp; co.pdf\"/>"), std::string::npos) << body;
  EXPECT_EQ(body.find("private folder"), std::string::npos) << body;
  // The two identifiers of the trailer appear as lowercase hex digits, the first as the original
  // and the second as the modified one.
  EXPECT_NE(body.find("<ids original=\"0aff\" modified=\"1234\"/>"), std::string::npos) << body;
  // The letter outside ASCII stays as its UTF-8 bytes, while the tab is written as a character
  // reference and the ampersand and quotes as entities.
  EXPECT_NE(body.find("<value>Zo\xc3\xab&#x9;Tab &amp; &quot;q&quot;</value>"), std::string::npos) << body;
  // The list box carries "[]" here as in the HTML pairs, whereas the FDF file uses the plain name.
  EXPECT_NE(body.find("<field name=\"langs[]\">"), std::string::npos) << body;
  // Read as unsigned, so that the bytes of UTF-8 letters count as large values. As signed chars
  // they could be negative and fail the comparison with 0x20.
  for (unsigned char c : body)
    EXPECT_TRUE(c >= 0x20 || c == '\n' || c == '\t') << static_cast<int>(c);
  // xmllint reads the value back as it was.
  std::string value;
  // Matching by local-name() finds the elements whatever namespace they are in, which a plain
  // element name in the path would not.
  AdpTestSupport::Run(
      "xmllint --xpath 'string(//*[local-name()=\"field\"][@name=\"name\"]/*[local-name()=\"value\"])' '" + xfdfPath +
          "'",
      &value);
  EXPECT_EQ(value, "Zo\xc3\xab\tTab & \"q\"\n"); // xmllint ends its output with a line feed
}

TEST(DalFormSubmission, FieldChoiceAndRefusals) {
  std::string path;
  std::string body;
  DAL::SubmitFormAction::Pairs pairs;
  // A required field without a value stops the submission, by its full name.
  DAL::Document::Ptr document = OpenDocument(
      SubmissionFormDocument(" 54 0 R", " 54 0 R",
                             "<< /FT /Tx /Ff 2 /T (must) /Type /Annot /Subtype /Widget /P 10 0 R /Rect [0 0 1 1] >>"),
      path);
  // The action is not tied to a document: the same object is run below on the form with the
  // required field and on no document at all.
  const auto html = AllFields(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::GET, L"http://x/");
  // Flag 2 marks field 54 as required, and it has no /V. The call is made twice, once for the
  // error code and once for the data that comes with it.
  EXPECT_EQ(CodeOf([&] { html->Execute(document, kSubmissionPath, body, pairs); }), "MUZ::ERR_FORM_NO_DATA");
  EXPECT_EQ(DataOf([&] { html->Execute(document, kSubmissionPath, body, pairs); }, 1), "must");

  document = OpenDocument(SubmissionFormDocument(), path);
  // Sending the document itself as PDF is refused with an error, not answered with an empty body.
  EXPECT_EQ(CodeOf([&] {
              AllFields(DAL::SubmitFormAction::PDF, DAL::SubmitFormAction::POST, L"http://x/")
                  ->Execute(document, kSubmissionPath, body, pairs);
            }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&] { html->Execute(nullptr, kSubmissionPath, body, pairs); }), "MUZ::ERR_WRONG_PARAM");

  // An include list: only the fields named, by reference or by full name.
  const std::string listed =
      SubmissionFormDocument("", "", "",
                             "/OpenAction << /S /SubmitForm /F << /FS /URL /F (http://x/) >> /Flags 4 "
                             "/Fields [49 0 R (addr.street) (choice)] >>");
  document = OpenDocument(listed, path);
  // The action is read from the catalog's /OpenAction. Flags 4 asks for HTML, and the unset bits
  // mean POST and that /Fields lists the fields to include.
  const auto submit = std::dynamic_pointer_cast<DAL::SubmitFormAction>(
      DAL::Action::Create(document->GetCore()->GetCatalog()->OpenAction_Action, document->GetCore()));
  ASSERT_TRUE(submit);
  EXPECT_TRUE(submit->IsInclude());
  // One widget each for color and addr.street plus two for choice make 4, because a listed field
  // is resolved to its widgets.
  EXPECT_EQ(submit->GetFields().size(), 4u); // the radio group has two widgets
  submit->Execute(document, kSubmissionPath, body, pairs);
  // The order is that of the list and not of the page, where addr.street comes before color. The
  // two widgets of the radio group still give a single pair.
  EXPECT_EQ(body, "color=r&addr.street=Main%20St%201&choice=Two");
  // An exclude list leaves them out of all fields.
  auto copy = std::make_shared<DAL::SubmitFormAction>(L"http://x/", submit->GetFields(), false, false,
                                                      DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::POST, false,
                                                      false, false, false, false, false, false);
  // The same list with the include flag off removes color, addr.street and choice; the remaining
  // fields follow in page order.
  copy->Execute(document, kSubmissionPath, body, pairs);
  EXPECT_EQ(body, "name=Zo%C3%AB%09Tab%20%26%20%22q%22&Mapped=m%3D1&agree=Yes&langs%5B%5D=en&langs%5B%5D=fr");
  // Written back, the list names the field dictionaries.
  EXPECT_EQ(submit->MakeADPObject()->submitForm.Fields->size(), 4u);
}

// Form data pairs for push buttons and signatures: with IncludeNoValueFields
// each given one joins with an empty value, without it none; a signed
// signature has no text to send and refuses the pairs, leaving none behind.
TEST(DalFormSubmission, HtmlPairsOfPushButtonsAndSignatures) {
  std::string path;
  // The signature value is a dictionary placed directly in the field, which is enough to make the
  // field count as signed.
  const std::string signedField = "<< /FT /Sig /T (signed) /V << /Type /Sig /Filter /Adobe.PPKLite >> /Type /Annot "
                                  "/Subtype /Widget /P 10 0 R /Rect [10 40 100 60] >>";
  // 4 asks for HTML by POST; 6 adds the bit with value 2, which includes fields without a value.
  for (int flags : {4, 6}) {
    SCOPED_TRACE(flags);
    const std::string listed = SubmissionFormDocument(
        "", "", "",
        "/OpenAction << /S /SubmitForm /F << /FS /URL /F (http://x/) >> /Flags " + std::to_string(flags) +
            " /Fields [(go) (sig) (name)] >>");
    const DAL::Document::Ptr document = OpenDocument(listed, path);
    const auto submit = std::dynamic_pointer_cast<DAL::SubmitFormAction>(
        DAL::Action::Create(document->GetCore()->GetCatalog()->OpenAction_Action, document->GetCore()));
    ASSERT_TRUE(submit);
    ASSERT_EQ(submit->GetFields().size(), 3u);
    // A leftover pair shows that WriteHTMLPairs starts from an empty list and does not append.
    DAL::SubmitFormAction::Pairs pairs = {{L"left", L"over"}};
    // Called directly with the listed fields, so the push button, which the choice of all fields
    // leaves out, reaches the writer.
    submit->WriteHTMLPairs(submit->GetFields(), pairs);
    // The order is that of /Fields: go, sig, name.
    DAL::SubmitFormAction::Pairs expected = {{L"go", L""}, {L"sig", L""}, {L"name", L"Zo\u00eb\tTab & \"q\""}};
    // Without the extra bit the two fields that have no value drop out, and the name remains.
    if (flags == 4)
      expected.erase(expected.begin(), expected.begin() + 2);
    EXPECT_EQ(pairs, expected);
  }

  const DAL::Document::Ptr document = OpenDocument(SubmissionFormDocument(" 54 0 R", " 54 0 R", signedField), path);
  std::string body;
  DAL::SubmitFormAction::Pairs pairs;
  // The signed field comes last on the page, so pairs for the fields before it may exist when it
  // is refused. The check below makes sure that the caller doesn't get them.
  EXPECT_EQ(CodeOf([&] {
              AllFields(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::GET, L"http://x/")
                  ->Execute(document, kSubmissionPath, body, pairs);
            }),
            "MUZ::ERR_NOT_IMPLEMENTED");
  EXPECT_TRUE(pairs.empty());
  EXPECT_TRUE(body.empty());
}

// The XFDF writer makes its entries as the pairs do: a push button and an
// unsigned signature field join as empty values when fields without a value
// are asked for, and a signed signature stops the submission.
TEST(DalFormSubmission, XfdfTakesPushButtonsAndSignaturesAsThePairsDo) {
  std::string path;
  for (const bool noValue : {false, true}) {
    SCOPED_TRACE(noValue);
    const std::string listed = SubmissionFormDocument(
        "", "", "",
        "/OpenAction << /S /SubmitForm /F << /FS /URL /F (http://x/) >> /Flags " +
            std::to_string(noValue ? 0x22 : 0x20) + " /Fields [(go) (sig) (name)] >>");
    const DAL::Document::Ptr document = OpenDocument(listed, path);
    const auto submit = std::dynamic_pointer_cast<DAL::SubmitFormAction>(
        DAL::Action::Create(document->GetCore()->GetCatalog()->OpenAction_Action, document->GetCore()));
    ASSERT_TRUE(submit);
    ASSERT_EQ(submit->GetFields().size(), 3u);
    std::string body;
    // The writer is given the listed fields directly, as in the test of the pairs, because the
    // push button must be among them.
    submit->WriteXFDFObject(document, kSubmissionPath, submit->GetFields(), body);
    EXPECT_NE(body.find("<field name=\"name\">"), std::string::npos) << body;
    // The texts contain the line feed and tabs the writer puts between a field and its value, so a
    // change to its indentation breaks this check and not just a change to the values.
    for (const char* empty :
         {"<field name=\"go\">\n\t\t\t<value></value>", "<field name=\"sig\">\n\t\t\t<value></value>"})
      EXPECT_EQ(body.find(empty) != std::string::npos, noValue) << empty << "\n" << body;
  }

  const std::string signedField = "<< /FT /Sig /T (signed) /V << /Type /Sig /Filter /Adobe.PPKLite >> /Type /Annot "
                                  "/Subtype /Widget /P 10 0 R /Rect [10 40 100 60] >>";
  const DAL::Document::Ptr document = OpenDocument(SubmissionFormDocument(" 54 0 R", " 54 0 R", signedField), path);
  std::string body;
  DAL::SubmitFormAction::Pairs pairs;
  // Goes through Execute with all fields: the signed signature ends the call, and no part of the
  // XML is left in the body.
  EXPECT_EQ(CodeOf([&] {
              AllFields(DAL::SubmitFormAction::XFDF, DAL::SubmitFormAction::POST, L"http://x/")
                  ->Execute(document, kSubmissionPath, body, pairs);
            }),
            "MUZ::ERR_NOT_IMPLEMENTED");
  EXPECT_TRUE(body.empty());
}

// A dictionary the field tree lists twice is written once; one that a kid
// lists again as its own kid (a cycle) ends the call with a clear error.
TEST(DalFormSubmission, FdfWritesAFieldListedTwiceOnce) {
  // Each row gives the body of field 40 and the expected code, with an empty code for success. In
  // the first row kid 41 is listed twice; in the second, kid 42 leads back to 40.
  const std::pair<const char*, const char*> cases[] = {{"<< /T (p) /Kids [41 0 R 41 0 R] >>", ""},
                                                       {"<< /T (p) /Kids [41 0 R 42 0 R] >>", "MUZ::ERR_PDF_STRUCTURE"}};
  for (const auto& c : cases) {
    PdfBuilder b;
    // The form lists field 40 twice as well, so the repetition is tested at the top level and
    // among the kids.
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [40 0 R 40 0 R] >> >>");
    b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
    b.Add(10, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Annots [41 0 R] >>");
    b.Add(40, c.first);
    b.Add(41, "<< /FT /Tx /T (t) /V (x) /Parent 40 0 R /Type /Annot /Subtype /Widget /Rect [0 0 1 1] >>");
    // Part of both documents, but in the first row no field refers to it, so its way back to 40
    // does no harm there.
    b.Add(42, "<< /T (loop) /Parent 40 0 R /Kids [40 0 R] >>");
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    std::string body;
    DAL::SubmitFormAction::Pairs pairs;
    EXPECT_EQ(CodeOf([&] {
                AllFields(DAL::SubmitFormAction::FDF, DAL::SubmitFormAction::POST, L"http://x/")
                    ->Execute(document, kSubmissionPath, body, pairs);
              }),
              c.second);
    // A row that expects an error has no finished file to count in.
    if (*c.second)
      continue;
    // Counts each place where the kid's name is written; two references to object 41 must still
    // give one entry.
    size_t count = 0;
    for (size_t at = body.find("/T (t)"); at != std::string::npos; at = body.find("/T (t)", at + 1))
      ++count;
    EXPECT_EQ(count, 1u) << body;
    // The first and the last match are at the same place, so the parent isn't written a second
    // time.
    EXPECT_EQ(body.find("/T (p)"), body.rfind("/T (p)")) << body;
  }
}

TEST(DalFormSubmission, FdfValuesComeFromTheFirstTextOrNameUpTheChain) {
  // Builds the same form with a different value for the box, so that the sound and the damaged
  // document differ in that one entry.
  const auto build = [](const std::string& boxValue) {
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [40 0 R 42 0 R] >> >>");
    b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
    b.Add(10, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Annots [41 0 R 43 0 R] >>");
    const std::string widget = " /Type /Annot /Subtype /Widget /P 10 0 R /Rect [0 0 1 1]";
    // A signature dictionary is no value: the walk goes on to the parent's text.
    b.Add(40, "<< /T (grp) /V (from the parent) /Kids [41 0 R] >>");
    b.Add(41, "<< /FT /Sig /T (s) /V << /Type /Sig /Filter /Adobe.PPKLite >> /Parent 40 0 R" + widget + " >>");
    // The value stands on the parent, and its kid 43 is a pure widget without a name, so the entry
    // is written for "box".
    b.Add(42, "<< /FT /Btn /T (box) /V " + boxValue + " /Kids [43 0 R] >>");
    b.Add(43, "<< /Parent 42 0 R /AS /Off" + widget + " >>");
    return b.Build();
  };
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(build("/On"), path);
  std::string body;
  DAL::SubmitFormAction::Pairs pairs;
  AllFields(DAL::SubmitFormAction::FDF, DAL::SubmitFormAction::POST, L"http://x/")
      ->Execute(document, kSubmissionPath, body, pairs);
  // The kid's own value is a dictionary and is passed over; the text of its parent grp is taken in
  // its place.
  EXPECT_NE(body.find("/T (s) /V (from the parent)"), std::string::npos) << body;
  // The name /On is written as the text (On), since the FDF carries button values as strings.
  EXPECT_NE(body.find("/T (box) /V (On)"), std::string::npos) << body;

  // A name that is not valid system text fails the call; the file begun so
  // far stays in the body for the caller to discard.
  const DAL::Document::Ptr damaged = OpenDocument(build("/On#FF"), path);
  body = "old";
  EXPECT_EQ(CodeOf([&] {
              AllFields(DAL::SubmitFormAction::FDF, DAL::SubmitFormAction::POST, L"http://x/")
                  ->Execute(damaged, kSubmissionPath, body, pairs);
            }),
            "KOB::wrongFormat");
  // The old body has already been replaced by the start of the file when the call fails, so after
  // an error the body must not be used. The pairs are empty.
  EXPECT_EQ(body.compare(0, 8, "%FDF-1.2"), 0) << body;
  EXPECT_TRUE(pairs.empty());
}

// A loopback server that records each request and answers 200, or a
// redirect for the path /moved.
class Recorder : public Poco::Net::HTTPRequestHandler {
public:
  // Copies of the parts the test looks at, because the request object itself is gone once it has
  // been answered.
  struct Seen {
    std::string method, uri, contentType, body;
  };
  // Shared by all handlers, since each request gets a handler of its own. A static inside a
  // function is created on first use, even when several threads arrive together.
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  // Filled by the server's threads, so it is accessed under Lock() while the server runs.
  static std::vector<Seen>& Requests() {
    static std::vector<Seen> requests;
    return requests;
  }
  void handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) override {
    Seen seen{request.getMethod(), request.getURI(), request.getContentType(), std::string()};
    // The body is read to its end before the lock is taken, so a slow sender doesn't hold up other
    // handlers.
    Poco::StreamCopier::copyToString(request.stream(), seen.body);
    {
      // The request is recorded before any answer goes out, so a client that has its reply can
      // count on the entry being there.
      std::lock_guard<std::mutex> guard(Lock());
      Requests().push_back(seen);
    }
    if (request.getURI() == "/moved") {
      response.setStatus(Poco::Net::HTTPResponse::HTTP_FOUND);
      // The target is a host that can't exist, so following the redirect would fail instead of
      // reaching a real server.
      response.set("Location", "http://elsewhere.invalid/steal");
    }
    response.setContentType("text/plain");
    // send() writes the headers and returns the stream for the body, so the status, the location
    // and the content type must be set before it.
    response.send() << "thanks";
  }
};

// Makes a new handler per request, which the server deletes after use. What is recorded therefore
// lives in the static list and not in the handler.
class RecorderFactory : public Poco::Net::HTTPRequestHandlerFactory {
public:
  Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest&) override {
    return new Recorder;
  }
};

TEST(DalFormSubmission, LoopbackServerReceivesGetAndPostAfterConfirmation) {
  // Port 0 lets the system pick a free one, which is read back below for the address, so test runs
  // side by side don't collide.
  Poco::Net::ServerSocket socket(Poco::Net::SocketAddress("127.0.0.1", 0));
  // The server takes over the factory and the parameters, so neither is deleted here.
  Poco::Net::HTTPServer server(new RecorderFactory, socket, new Poco::Net::HTTPServerParams);
  server.start();
  const std::string base = "http://127.0.0.1:" + std::to_string(socket.address().port());
  // The list is static and could hold requests from an earlier run in the same process; the counts
  // below rely on an empty start.
  Recorder::Requests().clear();

  std::string path;
  const DAL::Document::Ptr document = OpenDocument(SubmissionFormDocument(), path);
  std::vector<std::string> asked;
  // Agrees to each question and notes it, so the test can compare the number of questions with the
  // number of requests.
  const DAL::FormSubmitter::Confirm yes = [&](const std::string& url, const std::string& host) {
    asked.push_back(url + " @" + host);
    return true;
  };
  const auto timeout = std::chrono::milliseconds(10000);

  // The address already has a query, so the form's pairs must be joined to it with an ampersand
  // and not with a second question mark.
  auto get = AllFields(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::GET, Wide(base + "/form?k=v"));
  // Prepare builds the request without sending it. It is kept because the declined attempt further
  // down uses it again.
  const DAL::FormSubmitter::Request getRequest = DAL::FormSubmitter::Prepare(*get, document, kSubmissionPath);
  EXPECT_EQ(getRequest.method, "GET");
  DAL::FormSubmitter::Result result = DAL::FormSubmitter::Send(getRequest, yes, timeout);
  EXPECT_TRUE(result.sent);
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.reply, "thanks");

  auto post = AllFields(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::POST, Wide(base + "/form"));
  result = DAL::FormSubmitter::Send(DAL::FormSubmitter::Prepare(*post, document, kSubmissionPath), yes, timeout);
  EXPECT_EQ(result.status, 200);
  auto fdf = AllFields(DAL::SubmitFormAction::FDF, DAL::SubmitFormAction::POST, Wide(base + "/fdf"));
  // Kept so that the body the server received can be compared with the one prepared.
  const DAL::FormSubmitter::Request fdfRequest = DAL::FormSubmitter::Prepare(*fdf, document, kSubmissionPath);
  result = DAL::FormSubmitter::Send(fdfRequest, yes, timeout);
  EXPECT_EQ(result.status, 200);

  // Declined: nothing goes out.
  result = DAL::FormSubmitter::Send(
      getRequest, [](const std::string&, const std::string&) { return false; }, timeout);
  EXPECT_FALSE(result.sent);
  // A redirect comes back to the caller; the data is not sent on.
  auto moved = AllFields(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::POST, Wide(base + "/moved"));
  // The reply with status 302 is handed back with its location, and the form data goes to the
  // first address alone.
  result = DAL::FormSubmitter::Send(DAL::FormSubmitter::Prepare(*moved, document, kSubmissionPath), yes, timeout);
  EXPECT_EQ(result.status, 302);
  EXPECT_EQ(result.location, "http://elsewhere.invalid/steal");
  // Stopped before the recorded requests are examined.
  server.stop();

  std::lock_guard<std::mutex> guard(Recorder::Lock());
  const auto& seen = Recorder::Requests();
  // The GET, the POST, the FDF and the one to /moved make four. The declined request left no
  // trace.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].method, "GET");
  // The original k=v comes first, followed by the pairs in page order, encoded as in a POST body.
  EXPECT_EQ(seen[0].uri, "/form?k=v&name=Zo%C3%AB%09Tab%20%26%20%22q%22&Mapped=m%3D1&addr.street=Main%20St%201&"
                         "agree=Yes&choice=Two&color=r&langs%5B%5D=en&langs%5B%5D=fr");
  EXPECT_TRUE(seen[0].body.empty());
  EXPECT_EQ(seen[1].method, "POST");
  EXPECT_EQ(seen[1].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[1].body, "name=Zo%C3%AB%09Tab%20%26%20%22q%22&Mapped=m%3D1&addr.street=Main%20St%201&agree=Yes&"
                          "choice=Two&color=r&langs%5B%5D=en&langs%5B%5D=fr");
  EXPECT_EQ(seen[2].contentType, "application/vnd.fdf");
  // The binary file arrives byte for byte, without any conversion on the way.
  EXPECT_EQ(seen[2].body, fdfRequest.body);
  EXPECT_EQ(seen[3].uri, "/moved");
  // Four questions for four requests: the declining function keeps no record, and the redirect led
  // to no further question.
  EXPECT_EQ(asked.size(), 4u);
  // The host is passed without its port. The text compared is 11 characters long: a space, the at
  // sign and the nine of the address.
  EXPECT_EQ(asked[0].substr(asked[0].size() - 11), " @127.0.0.1");
}

TEST(DalFormSubmission, OnlyWebAndMailAddressesAreUsed) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(SubmissionFormDocument(), path);
  // Set when the user would be asked. It must stay false for the refused addresses, which shows
  // that the check comes before the question.
  bool asked = false;
  const DAL::FormSubmitter::Confirm confirm = [&](const std::string&, const std::string&) {
    asked = true;
    return true;
  };
  // Each address is tried at both stages, because Send can also be given a request that did not
  // come from Prepare.
  for (const wchar_t* url : {L"javascript:alert(1)", L"file:///etc/passwd", L"ftp://example.org/x", L"data:,x"}) {
    auto action = AllFields(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::POST, url);
    EXPECT_EQ(CodeOf([&] { DAL::FormSubmitter::Prepare(*action, document, kSubmissionPath); }),
              "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION")
        << KOB::WStrToU8Sys(url);
    // Filled by hand to get past Prepare, so that the check inside Send is the one being tested.
    DAL::FormSubmitter::Request request{"POST", KOB::WStrToU8Sys(url), "text/plain", "x"};
    EXPECT_EQ(CodeOf([&] { DAL::FormSubmitter::Send(request, confirm, std::chrono::milliseconds(100)); }),
              "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  }
  EXPECT_FALSE(asked);
  // A mail address is accepted and the user is asked, but the result is marked as mailto and not
  // as sent, so the caller can tell it apart from a finished transfer.
  auto mail = AllFields(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::POST, L"mailto:forms@example.org");
  const DAL::FormSubmitter::Result result = DAL::FormSubmitter::Send(
      DAL::FormSubmitter::Prepare(*mail, document, kSubmissionPath), confirm, std::chrono::seconds(1));
  EXPECT_TRUE(asked);
  EXPECT_TRUE(result.mailto);
  EXPECT_FALSE(result.sent);
  // An empty confirmation function is refused as a wrong parameter; it doesn't count as consent.
  EXPECT_EQ(CodeOf([&] {
              DAL::FormSubmitter::Send(DAL::FormSubmitter::Request{"GET", "http://127.0.0.1/", "", ""},
                                       DAL::FormSubmitter::Confirm(), std::chrono::seconds(1));
            }),
            "MUZ::ERR_WRONG_PARAM");
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
