// Classification of form-field dictionaries and the walks over the form's
// field trees; signed signature fields page by page, and signature widgets
// found from the field tree.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "common/ProgressMonitor.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/Warnings.h"
#include "pdf/dal/DocumentSummary.h"
#include "pdf/dal/FormFields.h"

#include <array>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;

// Holds the entries that make a dictionary a widget. /P names object 10, the single page
// FormDocument adds, and the trailing space lets the next key or the closing brackets follow
// directly. It carries no /FT and no /Parent, so each case decides on those itself.
const std::string Widget = "/Subtype /Widget /Rect [0 0 10 10] /P 10 0 R ";

// A one-page document whose form lists fields; objects from 20 on.
std::string FormDocument(const std::string& fields, const std::vector<std::pair<COS::ObjNo, std::string>>& objects) {
  // Objects 1, 2, 3 and 10 are taken here, which is why the callers number theirs from 20. No
  // /Annots is passed for the page, so the fields and widgets are tied together by /Fields and
  // /Kids.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + fields + "] >> >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
  b.Add(3, "<< /Title (form) >>");
  b.trailer += " /Info 3 0 R";
  b.Add(10, PageObject(2, 300));
  for (const auto& object : objects)
    b.Add(object.first, object.second);
  return b.Build();
}

// Classifies the dictionary afresh rather than trusting the kind in the pair, so a "w" in the
// result and the number Describe appends come from two separate answers.
std::string DocumentSummaryName(const DAL::FormFieldPtr& field) {
  if (DAL::GetFieldDictKind(field) == DAL::FormWidgetOnly)
    return "w" + std::to_string(field.GetObjID().number);
  // Copying UTF-16 units into chars keeps ASCII names intact, and the tests use no others with
  // this helper.
  const std::u16string name = DAL::GetFieldFullName(field);
  return std::string(name.begin(), name.end());
}

// "name:kind" per pair, the name being the field's full name or, for a pure
// widget, "w" and its object number.
std::string Describe(const DAL::FormFieldList& list) {
  std::string text;
  for (const auto& item : list) {
    std::string name = DocumentSummaryName(item.first);
    if (!text.empty())
      text += " ";
    // The kind is printed as its number, so the expected texts fix the enumerator values: 0 for a
    // field with pure widgets below it, 1 for a field merged with its widget, 2 for a pure widget.
    text += name + ":" + std::to_string(item.second);
  }
  return text;
}

// Runs each form through both walks. They differ where a field has pure widgets as kids: the field
// walk stops at the field ("choice:0"), while the widget walk goes on to its kids ("w21:2 w22:2
// w23:2").
TEST(DalFormFields, WalksTable) {
  // Kids that mix fields and pure widgets are refused in either order, but with different codes: a
  // field after a widget gives ERR_PDF_STRUCTURE, a widget after a field gives ERR_WRONG_PARAM. A
  // change to the order of the checks in the walks shows up in these two rows.
  const struct {
    const char* name;
    // Pasted between the brackets of /Fields, so it is a list of references such as "20 0 R", or
    // empty.
    std::string fields;
    std::vector<std::pair<COS::ObjNo, std::string>> objects;
    const char* fieldWalk;  // pairs, or the error code
    const char* widgetWalk; // pairs, or the error code
  } cases[] = {
      {"no fields", "", {}, "", ""},
      {"text field merged with its widget",
       "20 0 R",
       {{20, "<< /FT /Tx /T (name) " + Widget + ">>"}},
       "name:1",
       "name:1"},
      {"radio buttons with three pure widgets",
       "20 0 R",
       {{20, "<< /FT /Btn /Ff 32768 /T (choice) /Kids [21 0 R 22 0 R 23 0 R] >>"},
        {21, "<< /Parent 20 0 R " + Widget + ">>"},
        {22, "<< /Parent 20 0 R /AA << >> " + Widget + ">>"},
        {23, "<< /Parent 20 0 R " + Widget + ">>"}},
       "choice:0",
       "w21:2 w22:2 w23:2"},
      {"group of two merged fields",
       "20 0 R",
       {{20, "<< /T (address) /Kids [21 0 R 22 0 R] >>"},
        {21, "<< /Parent 20 0 R /FT /Tx /T (street) " + Widget + ">>"},
        {22, "<< /Parent 20 0 R /FT /Tx /T (city) " + Widget + ">>"}},
       "address.street:1 address.city:1",
       "address.street:1 address.city:1"},
      {"an empty partial name adds no separator",
       "20 0 R",
       {{20, "<< /T () /Kids [21 0 R] >>"}, {21, "<< /Parent 20 0 R /FT /Tx /T (city) " + Widget + ">>"}},
       "city:1",
       "city:1"},
      {"a widget sibling of pure widgets is a widget too",
       "20 0 R",
       {{20, "<< /FT /Tx /T (f) /Kids [21 0 R 22 0 R] >>"},
        {21, "<< /Parent 20 0 R " + Widget + ">>"},
        {22, "<< /Parent 20 0 R /T (own) " + Widget + ">>"}},
       "f:0",
       "w21:2 w22:2"},
      {"a field after a widget",
       "20 0 R",
       {{20, "<< /FT /Tx /T (f) /Kids [21 0 R 22 0 R] >>"},
        {21, "<< /Parent 20 0 R " + Widget + ">>"},
        {22, "<< /Parent 20 0 R /T (g) /Kids [23 0 R] >>"},
        {23, "<< /Parent 22 0 R /FT /Tx /T (h) " + Widget + ">>"}},
       "MUZ::ERR_PDF_STRUCTURE",
       "MUZ::ERR_PDF_STRUCTURE"},
      {"a widget after a field",
       "20 0 R",
       {{20, "<< /T (f) /Kids [21 0 R 22 0 R] >>"},
        {21, "<< /Parent 20 0 R /T (g) /Kids [23 0 R] >>"},
        {22, "<< /Parent 20 0 R " + Widget + ">>"},
        {23, "<< /Parent 21 0 R /FT /Tx /T (h) " + Widget + ">>"}},
       "MUZ::ERR_WRONG_PARAM",
       "MUZ::ERR_WRONG_PARAM"},
      {"widget entries without FT and Parent",
       "20 0 R",
       {{20, "<< /T (x) " + Widget + ">>"}},
       "MUZ::ERR_WRONG_PARAM",
       "MUZ::ERR_WRONG_PARAM"},
      {"a field without kids",
       "20 0 R",
       {{20, "<< /FT /Tx /T (x) >>"}},
       "MUZ::ERR_PDF_STRUCTURE",
       "MUZ::ERR_PDF_STRUCTURE"},
      {"kids leading back to an ancestor",
       "20 0 R",
       {{20, "<< /T (a) /Kids [21 0 R] >>"}, {21, "<< /Parent 20 0 R /T (b) /Kids [20 0 R] >>"}},
       "MUZ::ERR_PDF_STRUCTURE",
       "MUZ::ERR_PDF_STRUCTURE"},
  };
  for (const auto& c : cases) {
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(FormDocument(c.fields, c.objects), path);
    // The first round takes the field walk, the second the widget walk, both on the same open
    // document.
    for (int widgets = 0; widgets < 2; ++widgets) {
      // The list starts with an empty pointer so that the "no fields" row proves it was cleared.
      // If the pair survived, Describe would fail when it classifies the pointer.
      DAL::FormFieldList list{{DAL::FormFieldPtr(), DAL::FormFieldOnly}};
      // CodeOf gives an empty text when the call returns normally, and the error code when it
      // throws.
      const std::string code = CodeOf([&] {
        if (widgets)
          document->GetCore()->EnumTerminalFormWidgets(list);
        else
          document->GetCore()->EnumTerminalFormFields(list);
      });
      // An error code takes precedence over the list, which may hold the pairs found before the
      // failure.
      EXPECT_EQ(code.empty() ? Describe(list) : code, widgets ? c.widgetWalk : c.fieldWalk)
          << c.name << (widgets ? " (widgets)" : " (fields)");
    }
  }
}

// The child walks append as they go and take nothing back on failure. Kid 21 leads to the terminal
// field 23, which is added; then kid 22, a pure widget after a field, ends the walk.
TEST(DalFormFields, PairsBeforeAFailureStayInTheList) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(FormDocument("20 0 R", {{20, "<< /T (f) /Kids [21 0 R 22 0 R] >>"},
                                           {21, "<< /Parent 20 0 R /T (g) /Kids [23 0 R] >>"},
                                           {22, "<< /Parent 20 0 R " + Widget + ">>"},
                                           {23, "<< /Parent 21 0 R /FT /Tx /T (h) " + Widget + ">>"}}),
                   path);
  // The child walks start from one field and not from the document, so the root is fetched from
  // the form's own /Fields.
  const DAL::FormFieldPtr root = document->GetCore()->GetCatalog()->AcroForm->Fields.at(0);
  DAL::FormFieldList list;
  EXPECT_EQ(CodeOf([&] { DAL::EnumTerminalFormChildFields(root, list); }), "MUZ::ERR_WRONG_PARAM");
  // The name is joined from the top down: f (20), g (21), h (23). The 1 says that h is merged with
  // its widget.
  EXPECT_EQ(Describe(list), "f.g.h:1");
  EXPECT_EQ(CodeOf([&] { DAL::FormFieldEntriesMissing(DAL::FormFieldPtr()); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { DAL::EnumTerminalFormChildWidgets(DAL::FormFieldPtr(), list); }), "MUZ::ERR_WRONG_PARAM");
}

// An empty pointer: the walks and the entry test refuse it as a parameter,
// the classification fails as dereferencing it does.
TEST(DalFormFields, EmptyPointersTable) {
  // Wrapping each call in a function without parameters lets one table hold functions with
  // different signatures and results.
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* code;
  };
  // Declared before the table because its lambdas refer to this list and to the empty pointer.
  DAL::FormFieldList list;
  const DAL::FormFieldPtr empty;
  const Case cases[] = {
      {"FormFieldEntriesMissing", [&] { DAL::FormFieldEntriesMissing(empty); }, "MUZ::ERR_WRONG_PARAM"},
      {"GetFieldDictKind", [&] { DAL::GetFieldDictKind(empty); }, "MUZ::ERR_MM_GENERAL_FAILURE"},
      {"EnumTerminalFormChildFields", [&] { DAL::EnumTerminalFormChildFields(empty, list); }, "MUZ::ERR_WRONG_PARAM"},
      {"EnumTerminalFormChildWidgets", [&] { DAL::EnumTerminalFormChildWidgets(empty, list); },
       "MUZ::ERR_WRONG_PARAM"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CodeOf(c.call), c.code) << c.name;
  // Both walks share the list, so this shows that neither adds a pair before it refuses the
  // pointer.
  EXPECT_TRUE(list.empty());
}

// A progress monitor without a window: it counts how often it is shown and how many progress
// values arrive. Built with true, it reports an abort from the first time it is asked, which tests
// the cancelled path without threads or timing.
class CountingMonitor : public KOB::ProgressMonitor {
public:
  explicit CountingMonitor(bool abort = false) : m_abort(abort) {}
  // Leaves both range values as the caller set them and reports success, so the work goes on.
  bool Show(int64_t&, int64_t&) override {
    ++shows;
    return true;
  }
  void SetProgress(int64_t) override { ++values; }
  void End() override {}
  bool IsAborted() override { return m_abort; }
  int shows = 0;
  int values = 0;

private:
  bool m_abort;
};

// Page by page, one entry per widget: a signed field shown on pages 1 and 3
// comes twice; unsigned signature fields and other kinds stay out.
TEST(DalFormFields, SignedSignatureFieldsInPageOrder) {
  // Has no /P, unlike Widget, because the widgets of this document lie on different pages and each
  // adds its own.
  const std::string sigWidget = "/Subtype /Widget /Rect [0 0 10 10] ";
  PdfBuilder b;
  // The form lists signed, unsigned, text, twice. The pages list their widgets in another order,
  // so the results show which of the two orders a function follows.
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [20 0 R 21 0 R 22 0 R 23 0 R] /SigFlags 3 >> >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R 11 0 R 12 0 R] /Count 3 >>");
  b.Add(3, "<< /Title (signed) >>");
  b.trailer += " /Info 3 0 R";
  // Page 1 holds the unsigned field and the first widget of "twice". Page 2 has no annotations,
  // and page 3 lists the second widget of "twice" before "signed".
  b.Add(10, PageObject(2, 300, "/Annots [21 0 R 24 0 R]"));
  b.Add(11, PageObject(2, 301));
  b.Add(12, PageObject(2, 302, "/Annots [25 0 R 20 0 R 22 0 R]"));
  b.Add(20, "<< /FT /Sig /T (signed) /V 30 0 R " + sigWidget + "/P 12 0 R >>");
  b.Add(21, "<< /FT /Sig /T (unsigned) " + sigWidget + "/P 10 0 R >>");
  // Has a value but is a text field, so having /V is not enough to be listed.
  b.Add(22, "<< /FT /Tx /T (text) /V (v) " + sigWidget + "/P 12 0 R >>");
  // /FT and /V stand on the parent alone, so its two kids count as signed signature widgets by
  // inheritance.
  b.Add(23, "<< /FT /Sig /T (twice) /V 30 0 R /Kids [24 0 R 25 0 R] >>");
  b.Add(24, "<< /Parent 23 0 R " + sigWidget + "/P 10 0 R >>");
  b.Add(25, "<< /Parent 23 0 R " + sigWidget + "/P 12 0 R >>");
  // Serves as the value of both signed fields. The contents are a placeholder: the test needs a
  // value to be present, not one that verifies.
  b.Add(30, "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /Contents <00> "
            "/ByteRange [0 1 2 3] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  // Held to the end of the test, so the calls below run while this thread has the core locked.
  DAL::Core::AutoLock lock(document->GetCore());
  CountingMonitor monitor;
  const std::vector<DAL::Signature::Ptr> signedFields = document->GetSignedSignatureFields(&monitor);
  std::vector<std::wstring> names;
  for (const DAL::Signature::Ptr& field : signedFields)
    names.push_back(field->GetFullName());
  // Page 1 gives "twice" through widget 24. Page 3 gives "twice" through 25 and then "signed"
  // through 20, following its /Annots.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"twice", L"twice", L"signed"}));
  // One run over three pages shows the monitor a single time, however many widgets are found.
  EXPECT_EQ(monitor.shows, 1);
  EXPECT_GE(monitor.values, 1);
  // The name lists follow /Fields and name a field once, so "twice" appears a single time here
  // despite its two widgets.
  EXPECT_EQ(DAL::GetSignatureFieldNames(*document->GetCore()), (std::vector<std::string>{"signed", "unsigned", "twice"}));
  EXPECT_EQ(DAL::GetFieldNames(*document->GetCore()), (std::vector<std::string>{"signed", "unsigned", "text", "twice"}));

  // An abort ends the call with an exception instead of a shortened list, so a caller can't
  // mistake a partial result for a whole one.
  CountingMonitor stop(true);
  EXPECT_EQ(CodeOf([&] { document->GetSignedSignatureFields(&stop); }), "KOB::aborted");

  // A one-page document without fields is done without the monitor being shown.
  CountingMonitor single;
  std::string onePath;
  OpenDocument(FormDocument("", {}), onePath)->GetSignedSignatureFields(&single);
  EXPECT_EQ(single.shows, 0);
}

// A field tree that shares its kids at every level (2^25 paths down to one
// terminal field) is walked visiting each dictionary once: one field.
TEST(DalFormFields, SharedKidsAreVisitedOnce) {
  // Each level lists its single kid twice, so the number of paths doubles per level. Following
  // every path would take over 33 million visits to the leaf, and a walk that did so would show up
  // as a very slow test.
  const int levels = 25;
  std::vector<std::pair<COS::ObjNo, std::string>> objects;
  for (int i = 0; i < levels; ++i) {
    // Group i is object 20 + i and points to 21 + i twice: object 20 lists "21 0 R 21 0 R". The
    // root (i = 0) gets no /Parent.
    const COS::ObjNo n = 20 + static_cast<COS::ObjNo>(i);
    const std::string kid = std::to_string(n + 1) + " 0 R";
    objects.push_back({n, "<< /T (l" + std::to_string(i) + ") /Kids [" + kid + " " + kid + "]" +
                              (i ? " /Parent " + std::to_string(n - 1) + " 0 R" : std::string()) + " >>"});
  }
  // With 25 levels the groups are objects 20 to 44 and the leaf is 45, the kid that the last group
  // already names.
  const COS::ObjNo leaf = 20 + levels;
  objects.push_back({leaf, "<< /Parent " + std::to_string(leaf - 1) + " 0 R /FT /Tx /T (leaf) " + Widget + ">>"});
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FormDocument("20 0 R", objects), path);
  for (int widgets = 0; widgets < 2; ++widgets) {
    DAL::FormFieldList list;
    if (widgets)
      document->GetCore()->EnumTerminalFormWidgets(list);
    else
      document->GetCore()->EnumTerminalFormFields(list);
    // Stops the test here if the list is empty, since front() needs an element.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().first.GetObjID().number, leaf);
  }
  EXPECT_EQ(DAL::GetFieldNames(*document->GetCore()).size(), 1u);
}

// The document's own walks: a document without a form empties the list it
// is given, and one with a form replaces what the list held.
TEST(DalFormFields, TheDocumentCoreWalksReplaceTheList) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
  b.Add(10, PageObject(2, 300));
  std::string path;
  const DAL::Document::Ptr without = OpenDocument(b.Build(), path);
  const DAL::Document::Ptr with =
      OpenDocument(FormDocument("20 0 R", {{20, "<< /FT /Tx /T (name) " + Widget + ">>"}}), path);
  const DAL::Core& core = *without->GetCore();
  // Filled beforehand, so an empty list afterwards proves that the walk cleared it and did not
  // merely find nothing to add.
  DAL::FormFieldList list{{DAL::FormFieldPtr(), DAL::FormFieldOnly}};
  core.EnumTerminalFormFields(list);
  EXPECT_TRUE(list.empty());
  // Two stale pairs this time, for the widget walk on the document without a form.
  list.assign(2, {DAL::FormFieldPtr(), DAL::FormWidgetOnly});
  core.EnumTerminalFormWidgets(list);
  EXPECT_TRUE(list.empty());
  // Appending would leave three pairs; the single "name:1" below shows that the old two were
  // replaced.
  list.assign(2, {DAL::FormFieldPtr(), DAL::FormWidgetOnly});
  with->GetCore()->EnumTerminalFormWidgets(list);
  EXPECT_EQ(Describe(list), "name:1");
  // The list still holds the result of the widget walk, so a walk that appended would give "name:1
  // name:1".
  with->GetCore()->EnumTerminalFormFields(list);
  EXPECT_EQ(Describe(list), "name:1");
}

// A field tree deeper than the walks allow (a hostile file) ends them with
// an error instead of exhausting the stack; one level less is walked.
TEST(DalFormFields, TreesDeeperThanTheLimitAreRefused) {
  // The depth counts the leaf as a level, so a tree of exactly MaxFieldDepth levels passes and one
  // more is refused.
  for (const size_t depth : {DAL::MaxFieldDepth, DAL::MaxFieldDepth + 1}) {
    std::vector<std::pair<COS::ObjNo, std::string>> objects;
    // Adds depth - 1 groups in a chain. For a depth of 3 these are objects 20 and 21, and the leaf
    // below becomes 22, the kid that 21 names.
    for (size_t i = 0; i + 1 < depth; ++i) {
      const COS::ObjNo n = 20 + static_cast<COS::ObjNo>(i);
      objects.push_back({n, "<< " + (i ? "/Parent " + std::to_string(n - 1) + " 0 R " : std::string()) +
                                "/T (l) /Kids [" + std::to_string(n + 1) + " 0 R] >>"});
    }
    const COS::ObjNo leaf = 20 + static_cast<COS::ObjNo>(depth - 1);
    objects.push_back({leaf, "<< /Parent " + std::to_string(leaf - 1) + " 0 R /FT /Tx /T (leaf) " + Widget + ">>"});
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(FormDocument("20 0 R", objects), path);
    DAL::FormFieldList list;
    const std::string code = CodeOf([&] { document->GetCore()->EnumTerminalFormFields(list); });
    // The limit itself expects an empty code, so a limit that is off by one in either direction
    // fails one of the two rounds.
    EXPECT_EQ(code, depth > DAL::MaxFieldDepth ? "MUZ::ERR_PDF_STRUCTURE" : "") << depth;
  }
}

// The views that list what a form has leave out a field tree that fails its
// checks, with a warning, and keep the others; the strict walk still fails.
TEST(DalFormFields, ADamagedFieldTreeIsLeftOutOfTheNames) {
  std::vector<std::string> warnings;
  // The sink is shared by the whole process and this one writes to a local vector, so the previous
  // sink must be back before the test ends.
  const ADP::WarningSink previous = ADP::SetWarningSink([&](const std::string& text) { warnings.push_back(text); });
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(FormDocument("20 0 R 21 0 R 22 0 R", {{20, "<< /FT /Tx /T (nokids) >>"},
                                                         {21, "<< /FT /Tx /T (good) " + Widget + ">>"},
                                                         {22, "<< /T (a) /Kids [20 0 R] >>"}}),
                   path);
  DAL::FormFieldList list;
  // The strict walk gives up at the first damaged tree, before it reaches the good field.
  EXPECT_EQ(CodeOf([&] { document->GetCore()->EnumTerminalFormFields(list); }), "MUZ::ERR_PDF_STRUCTURE");
  DAL::EnumTerminalFormFieldsSkippingDamage(*document->GetCore(), list);
  EXPECT_EQ(Describe(list), "good:1");
  EXPECT_EQ(DAL::GetFieldNames(*document->GetCore()), std::vector<std::string>{"good"});
  // Restored ahead of the ASSERT below, which leaves the test at once when it fails.
  ADP::SetWarningSink(previous);
  ASSERT_FALSE(warnings.empty());
  // The warning names the object number of the damaged field, here the first one in /Fields.
  EXPECT_NE(warnings.front().find("form field 20"), std::string::npos) << warnings.front();
}

// The signature widgets found from the form's field tree, as "page:name"
// each, for a three-page document whose pages list the given annotations.
std::string SignatureWidgets(const std::string& fields, const std::array<std::string, 3>& annots,
                             const std::vector<std::pair<COS::ObjNo, std::string>>& objects, bool signedOnly) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + fields + "] /SigFlags 3 >> >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R 11 0 R 12 0 R] /Count 3 >>");
  b.Add(3, "<< /Title (signatures) >>");
  b.trailer += " /Info 3 0 R";
  // Pages 1 to 3 are objects 10 to 12. A page with an empty text gets no /Annots key at all rather
  // than an empty array.
  for (int i = 0; i < 3; ++i)
    b.Add(static_cast<COS::ObjNo>(10 + i),
          PageObject(2, 300 + i, annots[i].empty() ? std::string() : "/Annots [" + annots[i] + "]"));
  // Present in every document; a row makes a field signed by pointing its /V to object 30.
  b.Add(30, "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /Contents <00> "
            "/ByteRange [0 1 2 3] >>");
  for (const auto& object : objects)
    b.Add(object.first, object.second);
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  std::string text;
  for (const auto& widget : document->GetSignatureWidgets(signedOnly)) {
    const std::u16string name = DAL::GetFieldFullName(widget.Field->GetFieldDictionary());
    // Page numbers count from 1: a widget listed by page object 10 is printed as "1:name".
    text += (text.empty() ? "" : " ") + std::to_string(widget.PageNo) + ":" + std::string(name.begin(), name.end());
  }
  return text;
}

// A widget must be both in the form's field tree and in some page's /Annots to be listed. Its /P
// entry doesn't decide: "moved" names page object 10, but page 2 lists it, so it comes as
// "2:moved".
TEST(DalFormFields, SignatureWidgetsComeFromTheFieldTreeInPageOrder) {
  // Leaves /P out because the rows set it rightly, wrongly or not at all.
  const std::string w = "/Subtype /Widget /Rect [0 0 10 10] ";
  const struct {
    const char* name;
    std::string fields;
    std::array<std::string, 3> annots;
    std::vector<std::pair<COS::ObjNo, std::string>> objects;
    const char* every;      // signed or not
    const char* signedOnes; // with a value
  } cases[] = {
      {"no fields", "", {"", "", ""}, {}, "", ""},
      {"signed and unsigned beside a text field",
       "20 0 R 21 0 R 22 0 R",
       {"21 0 R", "", "20 0 R 22 0 R"},
       {{20, "<< /FT /Sig /T (signed) /V 30 0 R " + w + "/P 12 0 R >>"},
        {21, "<< /FT /Sig /T (unsigned) " + w + "/P 10 0 R >>"},
        {22, "<< /FT /Tx /T (text) /V (v) " + w + "/P 12 0 R >>"}},
       "1:unsigned 3:signed",
       "3:signed"},
      {"a page's widgets in its /Annots order, not the form's",
       "20 0 R 21 0 R",
       {"", "21 0 R 20 0 R", ""},
       {{20, "<< /FT /Sig /T (b) " + w + "/P 11 0 R >>"}, {21, "<< /FT /Sig /T (a) " + w + "/P 11 0 R >>"}},
       "2:a 2:b",
       ""},
      {"a wrong /P and a missing one: looked for on the pages",
       "20 0 R 21 0 R",
       {"", "20 0 R", "21 0 R"},
       {{20, "<< /FT /Sig /T (moved) /V 30 0 R " + w + "/P 10 0 R >>"},
        {21, "<< /FT /Sig /T (nopage) /V 30 0 R " + w + ">>"}},
       "2:moved 3:nopage",
       "2:moved 3:nopage"},
      {"a widget no page lists, and a page's widget the form does not hold",
       "20 0 R",
       {"21 0 R", "", ""},
       {{20, "<< /FT /Sig /T (nowhere) /V 30 0 R " + w + "/P 10 0 R >>"},
        {21, "<< /FT /Sig /T (outside) /V 30 0 R " + w + "/P 10 0 R >>"}},
       "",
       ""},
      {"one signed field with widgets on two pages, its value inherited",
       "20 0 R",
       {"21 0 R", "", "22 0 R"},
       {{20, "<< /FT /Sig /T (twice) /V 30 0 R /Kids [22 0 R 21 0 R] >>"},
        {21, "<< /Parent 20 0 R " + w + "/P 10 0 R >>"},
        {22, "<< /Parent 20 0 R " + w + "/P 12 0 R >>"}},
       "1:twice 3:twice",
       "1:twice 3:twice"},
      {"a damaged tree beside a good one",
       "20 0 R 21 0 R",
       {"21 0 R", "", ""},
       {{20, "<< /FT /Sig /T (nokids) >>"}, {21, "<< /FT /Sig /T (good) /V 30 0 R " + w + "/P 10 0 R >>"}},
       "1:good",
       "1:good"},
  };
  // The row with the damaged tree would print a warning, so the sink is muted for the loop and put
  // back after it.
  const ADP::WarningSink previous = ADP::SetWarningSink([](const std::string&) {});
  for (const auto& c : cases) {
    // Each row runs twice on a freshly built document: first for all signature widgets, then for
    // those with a value, which may be inherited.
    EXPECT_EQ(SignatureWidgets(c.fields, c.annots, c.objects, false), c.every) << c.name;
    EXPECT_EQ(SignatureWidgets(c.fields, c.annots, c.objects, true), c.signedOnes) << c.name;
  }
  ADP::SetWarningSink(previous);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
