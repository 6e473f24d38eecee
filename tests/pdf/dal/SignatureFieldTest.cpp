// Signature fields: new unsigned fields, signing with an image (checks
// before writing, one pending signature), the picture kept through border
// changes, resets that take a signature away or hand an inherited one to the
// other kids, and signatures saved
// incrementally that pdfsig and our own validation judge, before and after
// one changed byte. Certificates come from a throwaway CA made by openssl.
#include "pdf/adp/ColorSpace.h"
#include "tests/pdf/dal/FieldTestSupport.h"
#include "tests/pdf/dal/WidgetLookSupport.h"

#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Dictionary_Signature.h"
#include "pdf/adp/Dictionary_SignatureReference.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/dal/Image.h"
#include "pdf/dal/Signature.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace FieldTestSupport;

// A signer certificate issued by a test CA, in a PKCS#12 file under the
// password "secret"; empty when openssl fails.
std::string SignerP12() {
  const std::string dir = WorkDir("sigfield-ca");
  const std::string command =
      "cd '" + dir +
      "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj '/CN=Tovi Test CA' "
      ">/dev/null 2>&1 && openssl req -newkey rsa:2048 -nodes -keyout key.pem -out req.csr -subj '/CN=Tovi Signer' "
      ">/dev/null 2>&1 && openssl x509 -req -in req.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out cert.pem "
      "-days 2 >/dev/null 2>&1 && openssl pkcs12 -export -inkey key.pem -in cert.pem -certfile ca.pem -out "
      "signer.p12 -passout pass:secret >/dev/null 2>&1";
  return AdpTestSupport::Run(command) == 0 ? dir + "/signer.p12" : std::string();
}

DAL::Image::Ptr RedImage(const DAL::Document::Ptr& document) {
  const uint8_t red[12] = {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0};
  return document->AddImage(2, 6, 2, DAL::ColorSpaceSRGB, DAL::BPC_8, red, 0, 0, 0, DAL::BPC_8,
                            nullptr);
}

bool ShowsImage(const DAL::FormField& field) {
  const auto stream = field.GetAppStm(DAL::FormField::Normal);
  return !stream.IsEmpty() && stream->GetData().find("/Im0 Do") != std::string::npos && !stream->Resources.IsEmpty() &&
         stream->Resources->XObject.items1.count("Im0") == 1;
}

TEST(DalSignatureField, NewFieldsSignOnceAndRedrawWithoutTheirPicture) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FieldBlankDocument(), path);
  const DAL::Core::Ptr core = document->GetCore();
  const auto page = document->GetPage(1)->GetDictionary();
  EXPECT_EQ(CodeOf([&] { DAL::Signature(core, page, u"a.b", RectAltUS(10, 10, 110, 60)); }), "MUZ::ERR_WRONG_PARAM");
  // A negative size is refused before the field joins the form or the page
  // (its appearance could not be made); one without area is an invisible
  // field, stored as given.
  const size_t fieldsBefore = core->GetCatalog()->AcroForm->Fields.size();
  RectAltUS crossed(10, 10, 110, 60);
  crossed.x2 = 5; // set past the corner order the constructor keeps
  EXPECT_EQ(CodeOf([&] { DAL::Signature(core, page, u"z", crossed); }), "KOB::wrongParam");
  EXPECT_EQ(core->GetCatalog()->AcroForm->Fields.size(), fieldsBefore);
  const auto hidden = std::make_shared<DAL::Signature>(core, page, u"hidden", RectAltUS(0, 0, 0, 0));
  EXPECT_EQ(hidden->GetRect(), RectAltUS(0, 0, 0, 0));
  EXPECT_EQ(core->GetCatalog()->AcroForm->Fields.size(), fieldsBefore + 1);
  EXPECT_FALSE(hidden->GetAppStm(DAL::FormField::Normal).IsEmpty());
  const auto first = std::make_shared<DAL::Signature>(core, page, u"first", RectAltUS(10, 10, 110, 60));
  const auto second = std::make_shared<DAL::Signature>(core, page, u"second", RectAltUS(10, 100, 110, 150));
  EXPECT_EQ(NormalContent(*first), "0 0 100 50 re n ");
  EXPECT_EQ(first->GetFieldDictionary()->FValue, 132u);
  EXPECT_EQ(core->GetCatalog()->AcroForm->SigFlags, 1u);
  EXPECT_FALSE(first->HasValue());
  COS::SigCertSel selection;
  selection.ExtCert = {L"/nonexistent.p12", L"x"};
  EXPECT_EQ(CodeOf([&] { first->GetStatus(nullptr); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  // Signed without a picture the field shows only its box; the value is left
  // for the save to fill, and a reset takes it back with the save's signing.
  hidden->Sign(nullptr, selection);
  EXPECT_TRUE(hidden->HasValue());
  EXPECT_EQ(NormalContent(*hidden), "0 0 0 0 re n ");
  const auto& pendingValue = hidden->GetFieldDictionary()->V_Signature;
  ASSERT_FALSE(pendingValue.IsEmpty());
  EXPECT_TRUE(pendingValue->Filter.empty() && pendingValue->SubFilter.empty());
  hidden->Reset(false);
  EXPECT_FALSE(hidden->HasValue());

  first->SetBorderColor(DAL::ColorRGBT{0, 0, 1, false});
  first->Sign(RedImage(document), selection);
  EXPECT_TRUE(first->HasValue());
  EXPECT_TRUE(ShowsImage(*first));
  const std::string signedLook = NormalContent(*first);
  EXPECT_NE(signedLook.find("1 1 m 99 1 l 99 49 l 1 49 l h W n q 100 0 0 50 0 0 cm /Im0 Do Q"),
            std::string::npos)
      << signedLook;
  EXPECT_EQ(core->GetCatalog()->AcroForm->SigFlags, 3u);
  // A second signature, of this field or of the document, is refused before
  // anything is written.
  EXPECT_EQ(CodeOf([&] { first->Sign(RedImage(document), selection); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&] { second->Sign(RedImage(document), selection); }), "MUZ::ERR_OBJECT_ALREADY_EXISTS");
  EXPECT_FALSE(second->HasValue());
  EXPECT_FALSE(ShowsImage(*second));
  // A border or background change redraws the normal look from the field's
  // frame alone: the picture is no longer drawn, the value stays.
  first->SetBGColor(DAL::ColorRGBT{1, 1, 0, false});
  EXPECT_FALSE(ShowsImage(*first));
  EXPECT_EQ(NormalContent(*first).find("/Im0 Do"), std::string::npos);
  first->SetBorderStyle(WidgetLookSupport::StyleOf(2));
  WidgetLookSupport::TurnWidget(*first, 90);
  first->SetBorderLineWidth(3);
  EXPECT_TRUE(first->HasValue());
  EXPECT_FALSE(ShowsImage(*first));
  EXPECT_NE(NormalContent(*first).find("1 1 0 rg"), std::string::npos);
  // A pending signature is taken back by a reset, and the document can be
  // signed again.
  first->Reset(false);
  EXPECT_FALSE(first->HasValue());
  EXPECT_FALSE(ShowsImage(*first));
  second->Sign(RedImage(document), selection);
  EXPECT_TRUE(ShowsImage(*second));
  second->Reset(true);
  EXPECT_FALSE(second->HasValue());
  SaveDocument(*document, SaveWay::Full);
  ExpectSoundFile(path);
  std::string verdict;
  AdpTestSupport::Run("pdfsig '" + path + "'", &verdict, true);
  EXPECT_NE(verdict.find("The signature form field is not signed."), std::string::npos) << verdict;
  EXPECT_EQ(verdict.find("Signer Certificate"), std::string::npos) << verdict;
}

TEST(DalSignatureField, SavedSignaturesVerifyAndOneChangedByteBreaksThem) {
  const std::string p12 = SignerP12();
  if (p12.empty())
    GTEST_SKIP() << "openssl could not make the certificates";
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FieldBlankDocument(), path);
  const DAL::Core::Ptr core = document->GetCore();
  const auto made = std::make_shared<DAL::Signature>(core, document->GetPage(1)->GetDictionary(), u"sig",
                                                     RectAltUS(50, 50, 250, 120));
  SaveDocument(*document, SaveWay::Full);
  COS::SigCertSel selection;
  selection.ExtCert = {std::wstring(p12.begin(), p12.end()), L"secret"};
  made->Sign(RedImage(document), selection);
  SaveDocument(*document, SaveWay::Incremental);
  ExpectSoundFile(path);
  std::string verdict;
  AdpTestSupport::Run("pdfsig '" + path + "'", &verdict, true);
  EXPECT_NE(verdict.find("Signature is Valid"), std::string::npos) << verdict;
  EXPECT_EQ(ReadFile(path).find("secret"), std::string::npos);

  const DAL::Document::Ptr reopened = OpenDocumentFile(path);
  const auto field = FieldAt<DAL::FormField>(reopened, 0);
  ASSERT_TRUE(field);
  DAL::Signature signature(reopened->GetCore(), field->GetPageDictionary(), field->GetFieldDictionary(),
                           field->GetWidgetDictionary());
  const COS::SigStatus status = signature.GetStatus(nullptr);
  EXPECT_NE(status.Result, COS::SigInvalid);
  EXPECT_TRUE(status.FieldName == L"sig");
  EXPECT_TRUE(status.CoversDocument);
  // A completed signature is never signed over; a reset takes it away and
  // the picture with it.
  EXPECT_EQ(CodeOf([&] { signature.Sign(RedImage(reopened), selection); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  ASSERT_TRUE(ShowsImage(signature));
  signature.Reset(false);
  EXPECT_FALSE(signature.HasValue());
  EXPECT_FALSE(ShowsImage(signature));

  // One byte changed inside the signed range (the page's MediaBox).
  std::string bytes = ReadFile(path);
  const size_t at = bytes.find("400");
  ASSERT_NE(at, std::string::npos);
  bytes[at + 2] = '1';
  const std::string changed = WorkDir("sigfield-changed") + "/changed.pdf";
  WriteFile(changed, bytes);
  AdpTestSupport::Run("pdfsig '" + changed + "'", &verdict, true);
  EXPECT_EQ(verdict.find("Signature is Valid"), std::string::npos) << verdict;
  EXPECT_NE(verdict.find("Digest Mismatch"), std::string::npos) << verdict;
  const DAL::Document::Ptr broken = OpenDocumentFile(changed);
  const auto brokenField = FieldAt<DAL::FormField>(broken, 0);
  ASSERT_TRUE(brokenField);
  DAL::Signature brokenSignature(broken->GetCore(), brokenField->GetPageDictionary(), brokenField->GetFieldDictionary(),
                                 brokenField->GetWidgetDictionary());
  EXPECT_EQ(brokenSignature.GetStatus(nullptr).Result, COS::SigInvalid);
}

// A field holds a value whatever kind the file gave it: one whose value is
// no signature dictionary has a value, and signing it is refused before its
// value is replaced.
TEST(DalSignatureField, AValueOfAnyKindCountsAndIsNeverSignedOver) {
  const struct {
    const char* value;
    bool has;
  } cases[] = {{"", false}, {" /V /Junk", true}, {" /V (text)", true}, {" /V [(a)]", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        FieldFormDocument({{20, std::string("<< /FT /Sig /T (s)") + c.value +
                                    " /Type /Annot /Subtype /Widget /Rect [0 0 50 20] /P 10 0 R >>"}},
                          "20 0 R", "20 0 R"),
        path);
    const auto field = FieldAt<DAL::FormField>(document, 0);
    ASSERT_TRUE(field);
    DAL::Signature signature(document->GetCore(), field->GetPageDictionary(), field->GetFieldDictionary(),
                             field->GetWidgetDictionary());
    EXPECT_EQ(signature.HasValue(), c.has);
    if (!c.has)
      continue;
    COS::SigCertSel selection;
    selection.ExtCert = {L"/nonexistent.p12", L"x"};
    EXPECT_EQ(CodeOf([&] { signature.Sign(RedImage(document), selection); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
    EXPECT_TRUE(signature.GetFieldDictionary()->V_Signature.IsEmpty());
    EXPECT_FALSE(signature.GetFieldDictionary()->V_Name.IsEmpty() &&
                 signature.GetFieldDictionary()->V_TextString.IsEmpty() &&
                 signature.GetFieldDictionary()->V_Array.IsEmpty());
  }
}

// A value held by a parent of three signature fields: a reset of one field
// alone hands each other kid its own copy (reference dictionaries too) and
// leaves a kid's own value alone; a reset of all leaves every kid unsigned.
// Only the reset field's look is rebuilt. A bare widget among the kids
// cannot take the value.
TEST(DalSignatureField, AResetOfAnInheritedValueLeavesTheOtherKidsSigned) {
  const std::string kid = " /Parent 20 0 R /FT /Sig /Type /Annot /Subtype /Widget /Rect [0 0 50 20] /P 10 0 R";
  auto look = [](int n) { return " /AP << /N " + std::to_string(n) + " 0 R >>"; };
  const std::string stream = "<< /BBox [0 0 50 20] /Length 9 >>\nstream\n0 0 1 rg\nendstream";
  const std::vector<std::pair<COS::ObjNo, std::string>> shared = {
      {20, "<< /FT /Sig /T (p) /Kids [21 0 R 22 0 R 23 0 R] /V 30 0 R >>"},
      {30, "<< /Type /Sig /Contents <3082> /Reason (ok) /Reference [<< /TransformMethod /DocMDP >>] >>"},
      {31, "<< /Type /Sig /Contents <0001> >>"}, {41, stream}, {42, stream}, {43, stream}};
  const struct {
    bool all;
    bool ownValue;   // the third kid holds a value of its own
    bool bareWidget; // the third kid has no field entries
    const char* code;
  } cases[] = {{false, false, false, ""}, {true, false, false, ""}, {false, true, false, ""},
               {false, false, true, "MUZ::ERR_PDF_SYNTAX"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.all << c.ownValue << c.bareWidget);
    auto objects = shared;
    objects.push_back({21, "<< /T (a)" + kid + look(41) + " >>"});
    objects.push_back({22, "<< /T (b)" + kid + look(42) + " >>"});
    objects.push_back({23, c.bareWidget ? "<< /Parent 20 0 R /Type /Annot /Subtype /Widget /Rect [0 0 50 20] /P 10 0 R >>"
                                        : "<< /T (c)" + kid + look(43) + (c.ownValue ? " /V 31 0 R" : "") + " >>"});
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(FieldFormDocument(objects, "20 0 R", "21 0 R 22 0 R 23 0 R"), path);
    const auto a = FieldAt<DAL::FormField>(document, 0);
    ASSERT_TRUE(a);
    // Widget 21 is the field itself, also where a bare sibling would make the
    // factory take it for a widget of the parent.
    DAL::Signature field(document->GetCore(), a->GetPageDictionary(), a->GetWidgetDictionary(),
                         a->GetWidgetDictionary());
    ASSERT_TRUE(field.HasValue());
    auto parent = field.GetFieldDictionary()->Parent;
    const auto& kids = parent->Kids;
    if (*c.code) {
      EXPECT_EQ(CodeOf([&] { field.Reset(c.all); }), c.code);
      EXPECT_FALSE(parent->V_Signature.IsEmpty());
      EXPECT_EQ(NormalContent(field), "0 0 1 rg\n");
      continue;
    }
    field.Reset(c.all);
    EXPECT_FALSE(field.HasValue());
    EXPECT_TRUE(parent->V_Signature.IsEmpty());
    EXPECT_EQ(NormalContent(field), "0 0 50 20 re n ");
    for (size_t i = 1; i < 3; ++i) {
      SCOPED_TRACE(i);
      const auto& value = kids[i]->V_Signature;
      EXPECT_EQ(NormalContent(*FieldAt<DAL::FormField>(document, i)), "0 0 1 rg\n");
      if (c.all) {
        EXPECT_TRUE(value.IsEmpty());
        continue;
      }
      ASSERT_FALSE(value.IsEmpty());
      if (i == 2 && c.ownValue) {
        EXPECT_EQ(value->Contents, std::string("\x00\x01", 2));
        continue;
      }
      EXPECT_FALSE(value.IsIndirect());
      EXPECT_EQ(value->Contents, "\x30\x82");
      ASSERT_FALSE(value->Reason.IsEmpty());
      ASSERT_FALSE(value->Reference.IsEmpty());
      ASSERT_EQ(value->Reference->size(), 1u);
      EXPECT_EQ((*value->Reference)[0]->TransformMethod, "DocMDP");
    }
    // Each kid holds its own copy.
    if (!c.all && !c.ownValue)
      EXPECT_FALSE(kids[1]->V_Signature == kids[2]->V_Signature);
    EXPECT_EQ(CodeOf([&] { SaveDocument(*document, SaveWay::Full); }), "");
    ExpectSoundFile(path);
  }
}

// A reset of an unsigned field changes nothing, its look included.
TEST(DalSignatureField, AResetOfAnUnsignedFieldChangesNothing) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      FieldFormDocument({{20, "<< /FT /Sig /T (s) /Type /Annot /Subtype /Widget /Rect [0 0 50 20] /P 10 0 R "
                              "/AP << /N 40 0 R >> >>"},
                         {40, "<< /BBox [0 0 50 20] /Length 9 >>\nstream\n0 0 1 rg\nendstream"}},
                        "20 0 R", "20 0 R"),
      path);
  const auto field = FieldAt<DAL::FormField>(document, 0);
  ASSERT_TRUE(field);
  DAL::Signature signature(document->GetCore(), field->GetPageDictionary(), field->GetFieldDictionary(),
                           field->GetWidgetDictionary());
  const uint64_t changes = document->GetCore()->GetDocument().GetChangeCount();
  signature.Reset(false);
  signature.Reset(true);
  EXPECT_EQ(NormalContent(signature), "0 0 1 rg\n");
  EXPECT_EQ(document->GetCore()->GetDocument().GetChangeCount(), changes);
}

// A quarter-turned field draws in its turned box: the stream's box is h by
// w, so that its Matrix lays it over the widget's w by h unstretched and its
// clip keeps all of the picture.
TEST(DalSignatureField, AQuarterTurnDrawsInTheTurnedBox) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FieldBlankDocument(), path);
  const auto field = std::make_shared<DAL::Signature>(document->GetCore(), document->GetPage(1)->GetDictionary(),
                                                      u"turned", RectAltUS(10, 10, 110, 60));
  WidgetLookSupport::TurnWidget(*field, 90);
  field->SetBorderColor(DAL::ColorRGBT{0, 0, 1, false});
  const auto stream = field->GetAppStm(DAL::FormField::Normal);
  ASSERT_FALSE(stream.IsEmpty());
  EXPECT_EQ(std::vector<double>(stream->BBox, stream->BBox + 4), std::vector<double>({0, 0, 50, 100}));
  // The box through the Matrix covers the widget's 100 by 50 at 0 0.
  const double* m = stream->Matrix;
  double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
  for (double x : {0.0, 50.0})
    for (double y : {0.0, 100.0}) {
      const double p[2] = {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
      for (int i = 0; i < 2; ++i) {
        lo[i] = std::min(lo[i], p[i]);
        hi[i] = std::max(hi[i], p[i]);
      }
    }
  EXPECT_EQ(std::vector<double>({lo[0], lo[1], hi[0], hi[1]}), std::vector<double>({0, 0, 100, 50}));
  EXPECT_EQ(NormalContent(*field).rfind("0 0 50 100 re n ", 0), 0u) << NormalContent(*field);
}

TEST(DalSignatureField, ASignatureValueWithoutByteRangeEndsSoundly) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      FieldFormDocument(
          {{20, "<< /FT /Sig /T (s) /V 21 0 R /Type /Annot /Subtype /Widget /Rect [0 0 50 20] /P 10 0 R >>"},
           {21, "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /Contents <3082> >>"}},
          "20 0 R", "20 0 R"),
      path);
  const auto field = FieldAt<DAL::FormField>(document, 0);
  ASSERT_TRUE(field);
  DAL::Signature signature(document->GetCore(), field->GetPageDictionary(), field->GetFieldDictionary(),
                           field->GetWidgetDictionary());
  std::string code;
  COS::SigResult result = COS::SigValid;
  code = CodeOf([&] { result = signature.GetStatus(nullptr).Result; });
  EXPECT_TRUE(!code.empty() || result == COS::SigInvalid) << code;
}

// The nearest value on the field's chain is its value: a kid's own value of
// another kind hides the parent's signature from validation, and a field
// under a signed parent is never signed over.
TEST(DalSignatureField, TheNearestValueDecidesStatusAndSigning) {
  const struct {
    const char* kidValue;
    bool reachesParent;
  } cases[] = {{"", true}, {" /V /Junk", false}, {" /V (text)", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kidValue);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        FieldFormDocument({{20, "<< /FT /Sig /T (p) /Kids [21 0 R] /V 30 0 R >>"},
                           {21, std::string("<< /T (k) /Parent 20 0 R") + c.kidValue +
                                    " /Type /Annot /Subtype /Widget /Rect [0 0 50 20] /P 10 0 R >>"},
                           {30, "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached "
                                "/Contents <3082> >>"}},
                          "20 0 R", "21 0 R"),
        path);
    const auto field = FieldAt<DAL::FormField>(document, 0);
    ASSERT_TRUE(field);
    DAL::Signature signature(document->GetCore(), field->GetPageDictionary(), field->GetFieldDictionary(),
                             field->GetWidgetDictionary());
    EXPECT_TRUE(signature.HasValue());
    std::string code;
    COS::SigResult result = COS::SigValid;
    code = CodeOf([&] { result = signature.GetStatus(nullptr).Result; });
    if (c.reachesParent) {
      EXPECT_TRUE(code != "MUZ::ERR_INCONSISTENCY" && (!code.empty() || result == COS::SigInvalid)) << code;
    } else {
      EXPECT_EQ(code, "MUZ::ERR_INCONSISTENCY");
    }
    COS::SigCertSel selection;
    selection.ExtCert = {L"/nonexistent.p12", L"x"};
    EXPECT_EQ(CodeOf([&] { signature.Sign(RedImage(document), selection); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
    EXPECT_TRUE(signature.GetFieldDictionary()->V_Signature.IsEmpty());
    EXPECT_FALSE(ShowsImage(signature));
    EXPECT_EQ(document->GetCore()->GetCatalog()->AcroForm->SigFlags, 0u);
  }
}

// A dash pattern with a negative length from the file is not a valid dash
// array; the rebuilt look must never write one.
TEST(DalSignatureField, ANegativeDashLengthIsNeverWritten) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      FieldFormDocument({{20, "<< /FT /Sig /T (s) /BS << /S /D /W 1 /D [-3 2] >> /MK << /BC [0 0 1] >> "
                              "/Type /Annot /Subtype /Widget /Rect [0 0 50 20] /P 10 0 R >>"}},
                        "20 0 R", "20 0 R"),
      path);
  const auto field = FieldAt<DAL::FormField>(document, 0);
  ASSERT_TRUE(field);
  DAL::Signature signature(document->GetCore(), field->GetPageDictionary(), field->GetFieldDictionary(),
                           field->GetWidgetDictionary());
  signature.SetBorderLineWidth(2);
  const std::string look = NormalContent(signature);
  EXPECT_NE(look.find(" d"), std::string::npos) << look;
  EXPECT_EQ(look.find("-3"), std::string::npos) << look;
}

// Names with a dot at either end are refused before anything joins the form;
// an empty name is kept as an empty partial name. A border wider than half
// the short side is drawn at that half.
TEST(DalSignatureField, NamesAndWideBordersOfNewFields) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FieldBlankDocument(), path);
  const DAL::Core::Ptr core = document->GetCore();
  const auto page = document->GetPage(1)->GetDictionary();
  for (const char16_t* refused : {u".a", u"a.", u"."}) {
    const size_t before = core->GetCatalog()->AcroForm.IsEmpty() ? 0 : core->GetCatalog()->AcroForm->Fields.size();
    EXPECT_EQ(CodeOf([&] { DAL::Signature(core, page, refused, RectAltUS(0, 0, 40, 20)); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(core->GetCatalog()->AcroForm.IsEmpty() ? 0 : core->GetCatalog()->AcroForm->Fields.size(), before);
  }
  DAL::Signature unnamed(core, page, u"", RectAltUS(0, 0, 40, 20));
  ASSERT_FALSE(unnamed.GetFieldDictionary()->T.IsEmpty());
  EXPECT_TRUE(unnamed.GetFullName().empty());
  unnamed.SetBorderColor(DAL::ColorRGBT{0, 0, 1, false});
  unnamed.SetBorderLineWidth(30);
  EXPECT_NE(NormalContent(unnamed).find("10 w"), std::string::npos) << NormalContent(unnamed);
}

// The look's box is the widget's own size, however large: no text is laid
// out in it, so no glyph limit applies.
TEST(DalSignatureField, AWideFieldKeepsItsSizeInTheLook) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FieldBlankDocument(), path);
  const DAL::Signature wide(document->GetCore(), document->GetPage(1)->GetDictionary(), u"wide",
                            RectAltUS(0, 0, 40000, 50));
  const auto look = wide.GetAppStm(DAL::FormField::Normal);
  ASSERT_FALSE(look.IsEmpty());
  EXPECT_EQ(std::vector<double>(look->BBox, look->BBox + 4), (std::vector<double>{0, 0, 40000, 50}));
  EXPECT_EQ(NormalContent(wide), "0 0 40000 50 re n ");
}

// A picture without image data is refused before the normal look is taken
// away: the widget never keeps an appearance dictionary without N.
TEST(DalSignatureField, APictureWithoutImageDataLeavesTheLookAsItWas) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      FieldFormDocument({{20, "<< /FT /Sig /T (s) /Type /Annot /Subtype /Widget /Rect [0 0 50 20] /P 10 0 R "
                              "/AP << /N << /On 30 0 R >> >> >>"},
                         {30, "<< /BBox [0 0 50 20] /Length 3 >>stream\nq Q\nendstream"}},
                        "20 0 R", "20 0 R"),
      path);
  const auto field = FieldAt<DAL::FormField>(document, 0);
  ASSERT_TRUE(field);
  DAL::Signature signature(document->GetCore(), field->GetPageDictionary(), field->GetFieldDictionary(),
                           field->GetWidgetDictionary());
  ADP::ColorSpacePtr gray(new ADP::ColorSpace(ADP::ColorSpace::DeviceGray));
  const auto inlineOnly =
      std::make_shared<DAL::Image>(document->GetCore(), 1, 1, 8, gray, std::vector<double>(), std::string(1, '\x40'));
  ASSERT_TRUE(inlineOnly->GetImageADP().IsEmpty());
  EXPECT_EQ(CodeOf([&] { signature.UpdateAppStms(inlineOnly); }), "MUZ::ERR_WRONG_PARAM");
  const auto widget = signature.GetWidgetDictionary();
  ASSERT_FALSE(widget->AP.IsEmpty());
  ASSERT_FALSE(widget->AP->N_Dictionary.IsEmpty());
  EXPECT_EQ(widget->AP->N_Dictionary->items.count("On"), 1u);
  EXPECT_FALSE(document->IsModified());
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
