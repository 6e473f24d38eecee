// The default-appearance string (reading it, damaged ones, writing it back),
// the widget colours in RGB and dashes, the preparation of a document for new
// fields, the placement matrix of turned widgets and the patching of
// existing appearance streams after a property change.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_KembrStdFonts.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/String.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/Warnings.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_k.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/dal/Font.h"
#include "pdf/dal/forms/DAParser.h"
#include "pdf/dal/forms/FormField.h"
#include "pdf/dal/helpers/BasicFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace FormFieldAppearanceTests {

using namespace DocInfoTestSupport;

const std::string kWidget = " /Type /Annot /Subtype /Widget /Rect [0 0 100 20] /P 10 0 R";

// A one-page form whose field 20 is given; form is the AcroForm's extra text.
std::string OneField(const std::string& field, const std::string& form = "", const std::string& extra = "") {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [20 0 R]" + form + " >> >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
  b.Add(10, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [20 0 R] >>");
  b.Add(20, field);
  b.Add(30, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  b.Add(31, "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>");
  if (!extra.empty())
    b.Add(40, extra);
  return b.Build();
}

DAL::FormField::Ptr First(const DAL::Document::Ptr& document) {
  const auto fields = document->GetPage(1)->EnumerateFormFields();
  EXPECT_FALSE(fields.empty());
  return fields.at(0);
}

TEST(DalDAParser, LastTfAndLastFillColourDecideEachOnItsOwn) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(OneField("<< /FT /Tx /T (a)" + kWidget + " >>"), path);
  const struct {
    const char* da;
    const char* font;
    double size;
    std::vector<double> color;
  } cases[] = {
      {"", "Helv", 0, {0}},
      {"/Helv 0 Tf 0 g", "Helv", 0, {0}},
      {"/F1 12 Tf 1 0 0 rg /F2 9 Tf", "F2", 9, {1, 0, 0}},
      {"0 0 1 rg 0.5 g /Cour 8 Tf", "Cour", 8, {0.5}},
      {"1 0 0 RG /TiRo 10 Tf", "TiRo", 10, {0}},
      {"0 0 0 1 k", "Helv", 0, {0, 0, 0, 1}},
      {"/Helv 10 Tf 0 -12 TD 0 g", "Helv", 10, {0}},
      {"/Helv 10 Tf foo 0.25 g", "Helv", 10, {0.25}},
      {"/Helv 10 Tf 2 g", "Helv", 10, {2}}, // values stand as written
      {"/Helv -3 Tf", "Helv", -3, {0}},
  };
  for (const auto& c : cases) {
    DAL::DAParser parser(document->GetCore(), c.da);
    EXPECT_EQ(parser.GetFontName(), "Helv") << c.da; // results only after Evaluate
    parser.Evaluate();
    EXPECT_EQ(parser.GetFontName(), c.font) << c.da;
    EXPECT_EQ(parser.GetFontSize(), c.size) << c.da;
    EXPECT_EQ(parser.GetColor(), c.color) << c.da;
    EXPECT_FALSE(parser.IsDamaged()) << c.da;
  }
  EXPECT_EQ(CodeOf([] { DAL::DAParser(DAL::Core::Ptr(), "/Helv 0 Tf"); }), "MUZ::ERR_WRONG_PARAM");
}

TEST(DalDAParser, ADamagedStringReadsAsHelveticaAutomaticBlackAndSaysSo) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(OneField("<< /FT /Tx /T (a)" + kWidget + " >>"), path);
  std::vector<std::string> warnings;
  const auto previous = ADP::SetWarningSink([&warnings](const std::string& text) { warnings.push_back(text); });
  for (const char* da : {"/Helv Tf 1 0 0 rg", "/F1 (x) Tf", "1 0 0 rg /F1 1e999 Tf", "/F1 12 Tf 1 0 rg"}) {
    warnings.clear();
    DAL::DAParser parser(document->GetCore(), da);
    parser.Evaluate();
    EXPECT_EQ(parser.GetFontName(), "Helv") << da;
    EXPECT_EQ(parser.GetFontSize(), 0) << da;
    EXPECT_EQ(parser.GetColor(), std::vector<double>{0}) << da;
    EXPECT_TRUE(parser.IsDamaged()) << da;
    EXPECT_FALSE(warnings.empty()) << da;
  }
  ADP::SetWarningSink(previous);
}

TEST(DalFormFieldDA, FieldsReadTheInheritedStringAndWriteTheirOwn) {
  std::string path;
  // No DA anywhere: the defaults.
  DAL::Document::Ptr document = OpenDocument(OneField("<< /FT /Tx /T (a)" + kWidget + " >>"), path);
  DAL::FormField::Ptr field = First(document);
  EXPECT_EQ(field->GetDA(), "");
  EXPECT_EQ(field->GetDAFontName(), "Helv");
  EXPECT_EQ(field->GetDAFontSize(), 0);
  EXPECT_EQ(field->GetFontSize(), 10);
  EXPECT_EQ(field->GetDAColor(), std::vector<double>{0});
  const DAL::FormField::Color black = field->GetFontColor();
  EXPECT_EQ(black.red + black.green + black.blue, 0);
  // Without an interactive form there is no form DA to fall back on; a DA of
  // the field's own is still read.
  for (const std::string own : {"", " /DA (/Cour 7 Tf)"}) {
    document = OpenDocument(OneField("<< /FT /Tx /T (a)" + own + kWidget + " >>"), path);
    field = First(document);
    ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = document->GetCore()->GetCatalog();
    catalog->AcroForm.Reset();
    if (own.empty())
      EXPECT_EQ(CodeOf([&] { field->GetDA(); }), "MUZ::ERR_MM_GENERAL_FAILURE");
    else
      EXPECT_EQ(field->GetDA(), "/Cour 7 Tf");
  }

  // The form's DA, then the field's own, the second one changed by the setters.
  document = OpenDocument(OneField("<< /FT /Tx /T (a)" + kWidget + " >>", " /DA (/Cour 9 Tf 0 0 0 1 k)"), path);
  field = First(document);
  EXPECT_EQ(field->GetDAFontName(), "Cour");
  EXPECT_EQ(CodeOf([&] { field->SetFontSize(0); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_FALSE(field->SetFontSize(9));
  EXPECT_TRUE(field->GetFieldDictionary()->DA.IsEmpty());
  EXPECT_TRUE(field->SetFontSize(12));
  EXPECT_EQ(field->GetFieldDictionary()->DA->bytes, "/Cour 12 Tf 0 0 0 1 k ");
  DAL::FormField::Color red;
  red.red = 1;
  EXPECT_TRUE(field->SetFontColor(red));
  EXPECT_EQ(field->GetFieldDictionary()->DA->bytes, "/Cour 12 Tf 1 0 0 rg ");
  EXPECT_FALSE(field->SetFontColor(field->GetFontColor()));
  // A component beyond 1 is not refused: the device colour is brought into range.
  DAL::FormField::Color bright;
  bright.green = 2;
  EXPECT_TRUE(field->SetFontColor(bright));
  EXPECT_EQ(field->GetFieldDictionary()->DA->bytes, "/Cour 12 Tf 0 1 0 rg ");
  EXPECT_EQ(CodeOf([&] {
              DAL::FormField::Color none;
              none.blue = NAN;
              field->SetFontColor(none);
            }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_TRUE(field->SetFontColor(red));
  // The form's own string is left alone.
  EXPECT_EQ(document->GetCore()->GetCatalog()->AcroForm->DA->bytes, "/Cour 9 Tf 0 0 0 1 k");

  // A damaged inherited string reads as the defaults; a size set over it
  // writes a sound one.
  document = OpenDocument(OneField("<< /FT /Tx /T (a) /DA (/Helv Tf)" + kWidget + " >>"), path);
  field = First(document);
  const auto previous = ADP::SetWarningSink([](const std::string&) {});
  EXPECT_EQ(field->GetFontSize(), 10);
  EXPECT_TRUE(field->SetFontSize(11));
  ADP::SetWarningSink(previous);
  EXPECT_EQ(field->GetFieldDictionary()->DA->bytes, "/Helv 11 Tf 0 g ");
}

TEST(DalFormFieldDA, FontsComeFromTheFormsResourcesOrTheStandardNames) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      OneField("<< /FT /Tx /T (a) /DA (/F9 10 Tf 0 g)" + kWidget +
                   " /AP << /N 40 0 R >> >>",
               " /DR << /Font << /Helv 30 0 R /F1 30 0 R >> >>",
               "<< /Resources << /Font << /F2 30 0 R >> >> /BBox [0 0 100 20] /Length 29 >>stream\n"
               "BT /F9 10 Tf 2 4 Td (x) Tj ET\nendstream"),
      path);
  const DAL::FormField::Ptr field = First(document);
  EXPECT_EQ(CodeOf([&] { field->GetFontADPStd("F9"); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  // A /DR entry wins over the standard font of that short name.
  const auto helv = field->GetFontADPStd("Helv");
  ASSERT_FALSE(helv.first.IsEmpty());
  EXPECT_EQ(helv.first->BaseFont, "Courier");
  const auto zadb = field->GetFontADPStd("ZaDb");
  EXPECT_TRUE(zadb.first.IsEmpty());
  EXPECT_EQ(zadb.second, DAL::StandardFontZapfDingbats);
  EXPECT_TRUE(field->GetBasicFont("TiRo"));

  // A standard font by value: its short name, no resource added.
  EXPECT_TRUE(field->SetFont(std::make_shared<DAL::Font>(document->GetCore(), DAL::StandardFontZapfDingbats)));
  EXPECT_EQ(field->GetDAFontName(), "ZaDb");
  // The very font /DR already holds as Helv and F1 still takes the first
  // name free in the DA, /DR and the widget's stream (F2): F3, shared by
  // /DR and the stream as its only font; the old names stay.
  EXPECT_TRUE(field->SetFont(std::make_shared<DAL::Font>(document->GetCore(), helv.first)));
  EXPECT_EQ(field->GetDAFontName(), "F3");
  const auto& drFonts = document->GetCore()->GetCatalog()->AcroForm->DR->Font.items;
  EXPECT_EQ(drFonts.size(), 3u);
  EXPECT_TRUE(drFonts.at("F3") == helv.first);
  EXPECT_TRUE(drFonts.at("F1") == helv.first);
  ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> normal = field->GetAppStm(DAL::FormField::Normal);
  ASSERT_EQ(normal->Resources->Font.items.size(), 1u);
  EXPECT_TRUE(normal->Resources->Font.items.at("F3") == helv.first);
  // Asked again: F1 and F3 are taken, and F2 left the stream, so F2.
  EXPECT_TRUE(field->SetFont(std::make_shared<DAL::Font>(document->GetCore(), helv.first)));
  EXPECT_EQ(field->GetDAFontName(), "F2");
  EXPECT_EQ(drFonts.size(), 4u);
  EXPECT_EQ(CodeOf([&] { field->SetFont(DAL::Font::ConstPtr()); }), "MUZ::ERR_WRONG_PARAM");
}

// The field's font is the form's resource of its DA name, else the standard
// font of that short name; a resource written as a direct dictionary is no
// document font, though text can still be measured with it.
TEST(DalFormFieldDA, TheFontIsTheFormsResourceOrAStandardFont) {
  struct Case {
    const char* da;
    const char* font;   // the field's font name; empty where GetFont fails
    bool fromResources; // a dictionary of /DR, not a standard font by value
    const char* error;  // GetFont's error, or empty
  };
  const Case cases[] = {
      {"/F1 10 Tf", "Courier", true, ""},
      {"/Helv 10 Tf", "Times-Roman", true, ""},
      {"/ZaDb 10 Tf", "ZapfDingbats", false, ""},
      {"10 g", "Times-Roman", true, ""},
      {"/Dx 10 Tf", "", false, "MUZ::ERR_WRONG_PARAM"},
      {"/F9 10 Tf", "", false, "MUZ::ERR_OBJECT_NOT_FOUND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.da);
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(OneField(std::string("<< /FT /Tx /T (a) /DA (") + c.da + ")" + kWidget + " >>",
                              " /DR << /Font << /F1 30 0 R /Helv 31 0 R "
                              "/Dx << /Type /Font /Subtype /Type1 /BaseFont /Symbol >> >> >>"),
                     path);
    const DAL::FormField::Ptr field = First(document);
    if (*c.error) {
      EXPECT_EQ(CodeOf([&] { field->GetFont(); }), c.error);
      continue;
    }
    const std::shared_ptr<DAL::Font> font = field->GetFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetName(), c.font);
    EXPECT_EQ(!font->GetFontADP().IsEmpty(), c.fromResources);
  }
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(OneField("<< /FT /Tx /T (a) /DA (/Dx 10 Tf 0 g)" + kWidget + " >>",
                            " /DR << /Font << /Dx << /Type /Font /Subtype /Type1 /BaseFont /Symbol >> >> >>"),
                   path);
  const DAL::FormField::Ptr field = First(document);
  const auto direct = field->GetFontADPStd("Dx");
  ASSERT_FALSE(direct.first.IsEmpty());
  EXPECT_FALSE(direct.first.IsIndirect());
  ASSERT_TRUE(field->GetBasicFont("Dx"));
  EXPECT_EQ(field->GetBasicFont("Dx")->GetName(), "Symbol");
}

// A new DA spells its font as a PDF name: a form resource whose key holds a
// blank or a delimiter reads back as the same font after the DA is rewritten.
TEST(DalFormFieldDA, ARewrittenStringSpellsTheFontAsAName) {
  struct Case {
    const char* key;  // as the file writes it
    const char* name; // as the field reads it
    const char* written;
  };
  const Case cases[] = {
      {"/Helv", "Helv", "/Helv 12 Tf 0 g "},
      {"/My#20Font", "My Font", "/My#20Font 12 Tf 0 g "},
      {"/a#28b#29", "a(b)", "/a#28b#29 12 Tf 0 g "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(OneField(std::string("<< /FT /Tx /T (a) /DA (") + c.key + " 10 Tf 0 g)" + kWidget + " >>",
                              std::string(" /DR << /Font << ") + c.key + " 30 0 R >> >>"),
                     path);
    const DAL::FormField::Ptr field = First(document);
    ASSERT_EQ(field->GetDAFontName(), c.name);
    EXPECT_TRUE(field->SetFontSize(12));
    EXPECT_EQ(field->GetFieldDictionary()->DA->bytes, c.written);
    EXPECT_EQ(field->GetDAFontName(), c.name);
    EXPECT_EQ(field->GetDAFontSize(), 12);
    EXPECT_FALSE(field->GetFontADPStd(c.name).first.IsEmpty()) << "still the form's font";
  }
}

TEST(DalFormFieldDA, AnotherFontTakesTheFirstFreeNameEverywhere) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      OneField("<< /FT /Tx /T (a) /DA (/F1 10 Tf 0 g)" + kWidget + " /AP << /N 40 0 R >> >>",
               " /DR << /Font << /Helv 30 0 R >> >>",
               "<< /Resources << /Font << /F2 31 0 R >> >> /BBox [0 0 100 20] /Length 29 >>stream\n"
               "BT /F1 10 Tf 2 4 Td (x) Tj ET\nendstream"),
      path);
  const DAL::FormField::Ptr field = First(document);
  const DAL::Core::Ptr core = document->GetCore();
  ASSERT_TRUE(core->GetCatalog()->AcroForm->DR->Font.items.count("Helv"));
  // Object 30 is in no resources: F1 (the DA's), F2 (the stream's) are
  // taken, so F3, added to /DR and as the stream's only font.
  ADP::Dictionary_FontPtr courier;
  for (const auto& entry : core->GetCatalog()->AcroForm->DR->Font.items)
    courier = entry.second;
  ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> stream = field->GetAppStm(DAL::FormField::Normal);
  ADP::Dictionary_FontPtr other = stream->Resources->Font.items.at("F2");
  ASSERT_FALSE(other == courier);
  ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm> form = core->GetCatalog()->AcroForm;
  form->DR->Font.items.clear();
  EXPECT_TRUE(field->SetFont(std::make_shared<DAL::Font>(core, courier)));
  EXPECT_EQ(field->GetDAFontName(), "F3");
  EXPECT_TRUE(form->DR->Font.items.at("F3") == courier);
  ASSERT_EQ(stream->Resources->Font.items.size(), 1u);
  EXPECT_TRUE(stream->Resources->Font.items.at("F3") == courier);
  // A standard font dictionary of the document is taken by its short name.
  const ADP::Dictionary_FontPtr standard = core->AddStdFontResADP(DAL::StandardFontCourier);
  EXPECT_TRUE(field->SetFont(std::make_shared<DAL::Font>(core, standard)));
  EXPECT_EQ(field->GetDAFontName(), "Cour");
}

// A font dictionary counts as a standard font when the document's own
// standard-font list holds it and its BaseFont and Encoding are those of a
// standard font: that font's short name, whichever entry of the list holds
// it. Anything else is a font of the form's resources under a new name.
TEST(DalFormFieldDA, AStandardFontOfTheDocumentIsKnownByItsOwnBaseFont) {
  struct Case {
    const char* entry; // the key of the list that holds object 30, or none
    const char* font;  // object 30
    const char* name;  // the DA's font name afterwards
  };
  const Case cases[] = {
      {"TimesRoman", "/BaseFont /Helvetica /Encoding /WinAnsiEncoding", "Helv"},
      {"Symbol", "/BaseFont /Symbol", "Symb"},
      {"Courier", "/BaseFont /Courier", "F1"},
      {"Courier", "/BaseFont /Courier /Encoding /MacRomanEncoding", "F1"},
      {"Courier", "/BaseFont /Unknown /Encoding /WinAnsiEncoding", "F1"},
      {"", "/BaseFont /Courier /Encoding /WinAnsiEncoding", "F1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " " + c.font);
    PdfBuilder b;
    const std::string list =
        *c.entry ? std::string(" /KembrStdFonts << /Type /KembrStdFonts /") + c.entry + " 30 0 R >>" : "";
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [20 0 R] /DR << /Font << /X 30 0 R >> >> >>" + list +
                 " >>");
    b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
    b.Add(10, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [20 0 R] >>");
    b.Add(20, "<< /FT /Tx /T (a) /DA (/Helv 10 Tf 0 g)" + kWidget + " >>");
    b.Add(30, std::string("<< /Type /Font /Subtype /Type1 ") + c.font + " >>");
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    const DAL::Core::Ptr core = document->GetCore();
    ASSERT_EQ(core->GetCatalog()->KembrStdFonts.IsEmpty(), *c.entry == 0);
    const DAL::FormField::Ptr field = First(document);
    const ADP::Dictionary_FontPtr font = field->GetFontADPStd("X").first;
    ASSERT_FALSE(font.IsEmpty());
    EXPECT_TRUE(field->SetFont(std::make_shared<DAL::Font>(core, font)));
    EXPECT_EQ(field->GetDAFontName(), c.name);
    const auto& fonts = core->GetCatalog()->AcroForm->DR->Font.items;
    EXPECT_EQ(fonts.size(), std::string(c.name) == "F1" ? 2u : 1u) << "a standard font is added to no resources";
  }
}

TEST(DalFormFieldLook, ColoursReadInRgbAndDashesRefuseAPhase) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      OneField("<< /FT /Tx /T (a)" + kWidget + " /MK << /BC [0] /BG [] >> >>"), path);
  const DAL::FormField::Ptr field = First(document);
  const DAL::ColorRGBT bc = field->GetBorderColor();
  EXPECT_FALSE(bc.none);
  EXPECT_NEAR(bc.red, 0, 1e-6);
  EXPECT_TRUE(field->GetBGColor().none);
  DAL::ColorRGBT none;
  EXPECT_FALSE(field->SetBGColor(none));
  EXPECT_FALSE(field->SetBorderColor(bc));
  EXPECT_EQ(field->GetBorderColorRaw(), std::vector<double>{0});
  EXPECT_TRUE(field->SetBorderColor(none));
  EXPECT_TRUE(field->GetBorderColorRaw().empty());
  EXPECT_TRUE(field->GetWidgetDictionary()->MK->BC.present) << "kept as an empty array";
  EXPECT_FALSE(field->SetBorderColor(none));
  DAL::ColorRGBT blue;
  blue.blue = 1;
  blue.none = false;
  EXPECT_TRUE(field->SetBGColor(blue));
  EXPECT_EQ(field->GetBGColorRaw(), (std::vector<double>{0, 0, 1}));

  EXPECT_FALSE(field->SetBorderDashPattern(DAL::LineDashPattern{{3}, 0}));
  EXPECT_TRUE(field->GetWidgetDictionary()->BS.IsEmpty());
  EXPECT_EQ(CodeOf([&] { field->SetBorderDashPattern(DAL::LineDashPattern{{3}, 1}); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_TRUE(field->SetBorderDashPattern(DAL::LineDashPattern{{2, 1}, 0}));
  EXPECT_EQ(field->GetBorderDashPattern().dashes, (std::vector<double>{2, 1}));
  EXPECT_EQ(field->GetBorderDashPattern().phase, 0);

  EXPECT_EQ(CodeOf([&] { field->SetRect(RectAltUS(10, 0, 10, 20)); }), "MUZ::ERR_WRONG_PARAM");
}

// Values no PDF number can hold, a style outside the five and negative
// dashes (a "d" operator of the drawn look refuses them) are refused before
// anything is written: the document still saves and reads back as it was.
// A negative width is accepted and read as the default width.
TEST(DalFormFieldLook, ValuesAFileCannotHoldAreRefusedAndTheFileStaysSound) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    std::function<void(DAL::FormField&)> call;
  } cases[] = {
      {"infinite right edge", [&](DAL::FormField& f) { f.SetRect(RectAltUS(0, 0, inf, 20)); }},
      {"NaN top", [&](DAL::FormField& f) { f.SetRect(RectAltUS(0, 0, 10, nan)); }},
      {"infinite width", [&](DAL::FormField& f) { f.SetBorderLineWidth(inf); }},
      {"NaN width", [&](DAL::FormField& f) { f.SetBorderLineWidth(nan); }},
      {"style 7", [](DAL::FormField& f) { f.SetBorderStyle(static_cast<enum ADP::Dictionary_BorderStyle::S>(7)); }},
      {"style -1", [](DAL::FormField& f) { f.SetBorderStyle(static_cast<enum ADP::Dictionary_BorderStyle::S>(-1)); }},
      {"negative dash", [](DAL::FormField& f) { f.SetBorderDashPattern(DAL::LineDashPattern{{3, -1}, 0}); }},
      {"infinite dash", [&](DAL::FormField& f) { f.SetBorderDashPattern(DAL::LineDashPattern{{inf}, 0}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(OneField("<< /FT /Tx /T (a)" + kWidget + " >>"), path);
    const DAL::FormField::Ptr field = First(document);
    EXPECT_EQ(CodeOf([&] { c.call(*field); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_TRUE(field->GetWidgetDictionary()->BS.IsEmpty());
    EXPECT_EQ(field->GetRect().x2, 100);
    SaveDocument(*document, SaveWay::Full);
    ExpectSoundFile(path);
  }
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(OneField("<< /FT /Tx /T (a)" + kWidget + " >>"), path);
  const DAL::FormField::Ptr field = First(document);
  EXPECT_TRUE(field->SetBorderLineWidth(-2));
  EXPECT_EQ(field->GetWidgetDictionary()->BS->W, -2);
  EXPECT_EQ(field->GetBorderLineWidth(), 1);
}

TEST(DalFormFieldLook, TwoOrFiveComponentColoursReadAsNone) {
  for (const char* bc : {"[1 0]", "[0 0 0 0 0]"}) {
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(OneField("<< /FT /Tx /T (a)" + kWidget + " /MK << /BC " + bc + " >> >>"), path);
    const DAL::FormField::Ptr field = First(document);
    // The typed dictionary keeps such an entry as read and no colour.
    EXPECT_TRUE(field->GetBorderColor().none) << bc;
  }
}

TEST(DalFormFieldLook, ColourOperatorsScaleTowardsBlackOrWhite) {
  const struct {
    std::vector<double> in;
    double factor;
    std::vector<double> out;
  } cases[] = {
      {{0.2, 0.4, 0.6, 0.8}, 0, {1, 1, 1, 1}},
      {{0.5}, 2, {0.75}},
      {{1, 0.5, 0}, 0.5, {0.5, 0.25, 0}},
      {{0.5, 0.5, 0.5, 0.5}, 0.5, {0.75, 0.75, 0.75, 0.75}},
      {{2}, 1, {2}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<ADP::Content::Operator> op(DAL::FormField::CreateColorOp(false, c.in, c.factor));
    std::vector<double> got;
    if (op->GetType() == ADP::Content::OP_g)
      got = {static_cast<ADP::Content::Operator_g&>(*op).gray};
    else if (op->GetType() == ADP::Content::OP_rg) {
      const auto& rg = static_cast<ADP::Content::Operator_rg&>(*op);
      got = {rg.red, rg.green, rg.blue};
    } else if (op->GetType() == ADP::Content::OP_k) {
      const auto& k = static_cast<ADP::Content::Operator_k&>(*op);
      got = {k.cyan, k.magenta, k.yellow, k.black};
    }
    ASSERT_EQ(got.size(), c.out.size());
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], c.out[i], 1e-12);
  }
  EXPECT_EQ(CodeOf([] { delete DAL::FormField::CreateColorOp(true, {0, 0}, 1); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([] { delete DAL::FormField::CreateColorOp(true, {0}, -1); }), "MUZ::ERR_WRONG_PARAM");
  std::unique_ptr<ADP::Content::Operator> stroke(DAL::FormField::CreateColorOp(true, {0, 0, 0, 1}, 1));
  EXPECT_EQ(stroke->GetType(), ADP::Content::OP_K);
}

TEST(DalFormFieldLook, TextStringArraysMapElementForElement) {
  const std::vector<std::wstring> texts{L"a", L"", L"\u00e9t\u00e9"};
  const auto array = DAL::FormField::CreateTextStringArray(texts);
  ASSERT_FALSE(array.IsEmpty());
  EXPECT_EQ(array->size(), 3u);
  EXPECT_EQ(DAL::FormField::ReadTextStringArray(array), texts);
  const auto empty = DAL::FormField::CreateTextStringArray({});
  ASSERT_FALSE(empty.IsEmpty());
  EXPECT_EQ(empty->size(), 0u);
  EXPECT_TRUE(DAL::FormField::ReadTextStringArray(decltype(empty)()).empty());
}

TEST(DalFormFieldLook, TurnedWidgetsGetQuarterTurnMatrices) {
  const RectAltUS r(0, 0, 50, 10);
  const auto Fit = [](const auto& rect, double sx, double sy, const KOB::RightAnglesDegs& rotation) {
    return DAL::CreateScaleRotateFitMtx<ContentSpace, ContentSpace>(rect, sx, sy, rotation);
  };
  const struct {
    uint16_t degrees;
    double m[6];
  } cases[] = {{0, {1, 0, 0, 1, 0, 0}},
               {90, {0, -1, 1, 0, 0, 10}},
               {180, {-1, 0, 0, -1, 50, 10}},
               {270, {0, 1, -1, 0, 50, 0}}};
  for (const auto& c : cases) {
    const auto m = Fit(r, 1, 1, KOB::RightAnglesDegs(c.degrees, true));
    const double got[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(got[i], c.m[i]) << c.degrees << " " << i;
  }
  const auto half = Fit(r, 1, 1, KOB::RightAnglesDegs(180, true));
  const auto back = half.Transform(KOB::RectAlt<ContentSpace>(0, 0, 50, 10));
  EXPECT_EQ(back.x2, 50);
  EXPECT_EQ(back.y2, 10);
  const auto quarter = Fit(RectAltUS(0, 0, 100, 20), 1, 1, KOB::RightAnglesDegs(90, true));
  const auto box = quarter.GetInverted().Transform(KOB::RectAlt<ContentSpace>(0, 0, 100, 20));
  EXPECT_EQ(box.x2, 20);
  EXPECT_EQ(box.y2, 100);
  KOB::RightAnglesDegs odd;
  odd.degrees = 45;
  EXPECT_EQ(CodeOf([&] { Fit(r, 1, 1, odd); }), "MUZ::ERR_INCONSISTENCY");
}

} // namespace FormFieldAppearanceTests
} // namespace MUZ
} // namespace Brevanteclor
