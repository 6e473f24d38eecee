// Push buttons (new buttons, captions, actions, appearance streams with
// their icon, property changes patching or rebuilding the streams) and
// radio groups (new and joined buttons, on-state names, checking, unison,
// resets, export values, appearance streams per widget).
#include "tests/pdf/dal/DocInfoTestSupport.h"
#include "tests/pdf/dal/WidgetLookSupport.h"

#include "common/StringConversions.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_KembrStdFonts.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/String.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"
#include "pdf/dal/forms/CheckBox.h"
#include "pdf/dal/forms/ComboBox.h"
#include "pdf/dal/forms/ListBox.h"
#include "pdf/dal/forms/PushButton.h"
#include "pdf/dal/forms/RadioButton.h"
#include "pdf/dal/forms/Text.h"

#include <gtest/gtest.h>

#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace ButtonFieldsTests {

using namespace DocInfoTestSupport;
typedef ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field> FieldPtr;
typedef ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> FormPtr;

const std::string kWidget = " /Type /Annot /Subtype /Widget /Rect [0 0 100 20] /P 10 0 R";

// A one-page form of the given objects (fields listed in fields, widgets in annots).
std::string Form(const std::vector<std::pair<COS::ObjNo, std::string>>& objects, const std::string& fields,
                 const std::string& annots, const std::string& form = "") {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + fields + "]" + form + " >> >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
  b.Add(10, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [" + annots + "] >>");
  for (const auto& object : objects)
    b.Add(object.first, object.second);
  return b.Build();
}

std::string EmptyPage() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
  b.Add(10, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>");
  return b.Build();
}

std::string Stream(const std::string& content) {
  return "<< /BBox [0 0 100 20] /Resources << >> /Length " + std::to_string(content.size()) + " >>stream\n" + content +
         "\nendstream";
}

RectAltUS Rect(double x1, double y1, double x2, double y2) { return RectAltUS(x1, y1, x2, y2); }

template <class T> std::shared_ptr<T> Nth(const DAL::Document::Ptr& document, size_t index) {
  const auto fields = document->GetPage(1)->EnumerateFormFields();
  EXPECT_LT(index, fields.size());
  const auto typed = std::dynamic_pointer_cast<T>(fields.at(index));
  EXPECT_TRUE(typed);
  return typed;
}

std::string StateOf(const FieldPtr& widget) { return widget->AS.IsEmpty() ? "<none>" : widget->AS->text; }
std::string ValueOf(const FieldPtr& field) { return field->V_Name.IsEmpty() ? "<none>" : field->V_Name->text; }

// ---- Push buttons ----

TEST(DalPushButton, ANewButtonIsOneListedDictionaryWithThreeStreams) {
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(EmptyPage(), path);
    const auto page = document->GetPage(1);
    const auto core = document->GetCore();
    // A refused name comes after the form is made ready for fields: the
    // form stays, without a field.
    EXPECT_EQ(CodeOf([&] { DAL::PushButton(core, page->GetDictionary(), u"a.b", Rect(10, 10, 110, 40)); }),
              "MUZ::ERR_WRONG_PARAM");
    ASSERT_FALSE(core->GetCatalog()->AcroForm.IsEmpty());
    EXPECT_EQ(core->GetCatalog()->AcroForm->DA->bytes, "/Helv 10 Tf 0 g ");
    EXPECT_EQ(core->GetCatalog()->AcroForm->Fields.size(), 0u);
    const auto button = std::make_shared<DAL::PushButton>(core, page->GetDictionary(), u"Submit", Rect(10, 10, 110, 40));
    const FieldPtr f = button->GetFieldDictionary();
    EXPECT_TRUE(f == button->GetWidgetDictionary());
    EXPECT_EQ(f->FfValue->value, 65536);
    EXPECT_EQ(f->DA->bytes, "/Helv 10 Tf 0 0 0 rg ");
    EXPECT_EQ(f->FValue, 4u);
    EXPECT_EQ(f->HValue, ADP::Dictionary_InteractiveForm_Field::H_P);
    EXPECT_EQ(f->MK->BC.components, (std::vector<double>{0.6, 0.6, 0.6}));
    EXPECT_EQ(f->MK->BG.components, (std::vector<double>{0.83, 0.83, 0.83}));
    EXPECT_EQ(f->APTemplateValue, ADP::Dictionary_InteractiveForm_Field::APTemplate_Gray);
    ASSERT_FALSE(f->AP.IsEmpty());
    for (const FormPtr* s : {&f->AP->N_Form, &f->AP->R_Form, &f->AP->D_Form}) {
      ASSERT_FALSE(s->IsEmpty());
      EXPECT_TRUE(s->IsIndirect());
    }
    const auto form = core->GetCatalog()->AcroForm;
    EXPECT_EQ(form->DA->bytes, "/Helv 10 Tf 0 g ");
    EXPECT_EQ(form->DR->Font.items.count("Helv"), 1u);
    EXPECT_EQ(form->DR->Font.items.count("ZaDb"), 1u);
    // The form's two fonts are dictionaries of its own, not the private store's.
    EXPECT_TRUE(form->DR->Font.items.at("Helv").IsIndirect());
    EXPECT_TRUE(form->DR->Font.items.at("ZaDb").IsIndirect());
    EXPECT_FALSE(core->GetCatalog()->KembrStdFonts);
    EXPECT_EQ(form->Fields.size(), 1u);
    EXPECT_FALSE(button->HasValue());
    button->Reset(true);
    // The empty name is taken.
    DAL::PushButton(core, page->GetDictionary(), u"", Rect(10, 50, 110, 80));
    EXPECT_EQ(form->Fields.size(), 2u);
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    std::string json;
    AdpTestSupport::Run("qpdf --json=2 --json-key=acroform '" + path + "'", &json);
    EXPECT_NE(json.find("\"fullname\": \"Submit\""), std::string::npos) << json;
    document = OpenDocumentFile(path);
    EXPECT_EQ(document->GetPage(1)->GetFormField(0)->GetType(), DAL::FormField::PushButton);
  }
}

TEST(DalPushButton, CaptionsFallBackToTheNormalOneAndSettingItKeepsTheOthers) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(Form({{20, "<< /FT /Btn /Ff 65536 /T (b) /MK << /CA (Go) >>" + kWidget + " /AP << /N 30 0 R >> >>"},
                         {30, Stream("0 g")}},
                        "20 0 R", "20 0 R", " /DR << /Font << /Helv 31 0 R >> >>"),
                   path);
  const auto button = Nth<DAL::PushButton>(document, 0);
  EXPECT_EQ(button->GetCaption(DAL::FormField::Rollover), L"Go");
  EXPECT_EQ(button->GetCaption(DAL::FormField::Down), L"Go");
  EXPECT_EQ(CodeOf([&] { button->GetCaption(static_cast<DAL::FormField::Appearance>(3)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { button->SetCaption(DAL::FormField::Normal, L"OK"); }), "");
  const FieldPtr w = button->GetWidgetDictionary();
  EXPECT_EQ(w->MK->CA->text, u"OK");
  EXPECT_EQ(w->MK->RC->text, u"Go");
  EXPECT_EQ(w->MK->AC->text, u"Go");
  EXPECT_EQ(button->GetCaption(DAL::FormField::Rollover), L"Go");
  // The one N stream was rebuilt with the caption; no R was made.
  EXPECT_NE(w->AP->N_Form->GetData().find("(OK)"), std::string::npos) << w->AP->N_Form->GetData();
  button->SetCaption(DAL::FormField::Rollover, L"Now");
  EXPECT_EQ(w->MK->RC->text, u"Now");
  EXPECT_TRUE(w->AP->R_Form.IsEmpty());
  EXPECT_TRUE(w->AP->R_Dictionary.IsEmpty());
  // Rebuilding makes R and D.
  button->BuildAppStms();
  EXPECT_FALSE(w->AP->R_Form.IsEmpty());
  EXPECT_FALSE(w->AP->D_Form.IsEmpty());
  // Without /MK every caption is empty, yet a kind that does not exist is
  // refused before anything is written: no /MK is made for it.
  const auto bare = std::make_shared<DAL::PushButton>(document->GetCore(), document->GetPage(1)->GetDictionary(), w, w);
  FieldPtr writable = w;
  writable->MK = decltype(writable->MK)();
  EXPECT_EQ(bare->GetCaption(DAL::FormField::Down), L"");
  EXPECT_EQ(CodeOf([&] { bare->SetCaption(static_cast<DAL::FormField::Appearance>(3), L"x"); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_TRUE(w->MK.IsEmpty());
}

TEST(DalPushButton, RebuildsKeepAndDrawTheIcon) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      Form({{20, "<< /FT /Btn /Ff 65536 /T (b) /MK << /CA (Go) /TP 2 /I 30 0 R /BC [0] >>" + kWidget +
                     " /AP << /N << /On 31 0 R >> >> >>"},
            {30, "<< /BBox [0 0 10 10] /Length 16 >>stream\n0 0 10 10 re f\n\nendstream"},
            {31, Stream("0 g")}},
           "20 0 R", "20 0 R"),
      path);
  const auto button = Nth<DAL::PushButton>(document, 0);
  button->BuildAppStms();
  const FieldPtr w = button->GetWidgetDictionary();
  EXPECT_TRUE(w->AP->N_Dictionary.IsEmpty());
  ASSERT_FALSE(w->AP->N_Form.IsEmpty());
  const std::string n = w->AP->N_Form->GetData();
  EXPECT_NE(n.find("/Ic0 Do"), std::string::npos) << n;
  EXPECT_NE(n.find("(Go)"), std::string::npos) << n;
  EXPECT_TRUE(w->AP->N_Form->Resources->XObject.items3.at("Ic0") == w->MK->I);
  EXPECT_FALSE(w->MK->I.IsEmpty());
  EXPECT_EQ(w->AP->N_Form->BBox[2], 100);
}

// The caption's place: icon only (TP 1) shows no caption, with or without an
// icon; every other place shows it.
TEST(DalPushButton, AnIconOnlyButtonShowsNoCaption) {
  const struct {
    const char* mk;
    bool caption, icon;
  } cases[] = {{"/TP 1 /I 30 0 R", false, true}, {"/TP 1", false, false}, {"/TP 0 /I 30 0 R", true, false},
               {"/TP 2", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mk);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        Form({{20, std::string("<< /FT /Btn /Ff 65536 /T (b) /MK << /CA (Go) ") + c.mk + " >>" + kWidget + " >>"},
              {30, "<< /BBox [0 0 10 10] /Length 16 >>stream\n0 0 10 10 re f\n\nendstream"}},
             "20 0 R", "20 0 R"),
        path);
    const auto button = Nth<DAL::PushButton>(document, 0);
    button->BuildAppStms();
    const std::string n = button->GetWidgetDictionary()->AP->N_Form->GetData();
    EXPECT_EQ(n.find("(Go)") != std::string::npos, c.caption) << n;
    EXPECT_EQ(n.find("/Ic0 Do") != std::string::npos, c.icon) << n;
  }
}

// Border and background colours take the operator of their component count;
// a count the colour operators have no form for stops the build. Reading a
// file already drops such arrays, so the cases set the colours directly.
struct ColourCase {
  bool border;
  std::vector<double> components;
  const char* expected; // empty: refused
};

const ColourCase kColourCases[] = {
    {true, {0.5}, " 0.5 G "},           {true, {1, 0, 0}, " 1 0 0 RG "},   {true, {0, 0, 0, 1}, " 0 0 0 1 K "},
    {false, {0.25}, " 0.25 g "},        {false, {0, 1, 0}, " 0 1 0 rg "},  {false, {1, 0, 0, 0}, " 1 0 0 0 k "},
    {true, {0.5, 0.5}, ""},              {false, {1, 0}, ""},
};

// Content with each run of white space as one space, and one at each end,
// so that operators are found whatever separators the writer puts.
std::string Spaced(const std::string& content) {
  std::string out = " ";
  for (char ch : content) {
    const bool space = ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t';
    if (!space)
      out += ch;
    else if (out.back() != ' ')
      out += ' ';
  }
  if (out.back() != ' ')
    out += ' ';
  return out;
}

void SetColour(const FieldPtr& widget, const ColourCase& c) {
  ADP::Memory::SwapablePtr<ADP::Dictionary_AppearanceCharacteristics> mk = widget->MK;
  mk.MarkModified();
  auto& colour = c.border ? mk->BC : mk->BG;
  colour.present = true;
  colour.components = c.components;
}

std::string CaseName(const ColourCase& c) {
  std::string name = c.border ? "BC" : "BG";
  for (double v : c.components)
    name += " " + std::to_string(v);
  return name;
}

TEST(DalPushButton, ColoursTakeTheOperatorOfTheirCountOrStopTheBuild) {
  for (const auto& c : kColourCases) {
    SCOPED_TRACE(CaseName(c));
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(Form({{20, "<< /FT /Btn /Ff 65536 /T (b) /MK << /CA (Go) >>" + kWidget + " >>"}}, "20 0 R",
                          "20 0 R"),
                     path);
    const auto button = Nth<DAL::PushButton>(document, 0);
    SetColour(button->GetWidgetDictionary(), c);
    if (!*c.expected) {
      EXPECT_EQ(CodeOf([&] { button->BuildAppStms(); }), "MUZ::ERR_WRONG_PARAM");
      continue;
    }
    button->BuildAppStms();
    const std::string n = Spaced(button->GetWidgetDictionary()->AP->N_Form->GetData());
    EXPECT_NE(n.find(c.expected), std::string::npos) << n;
  }
}

// A button's look and its caption are one operator list, written once by
// the content writer with uncompressed streams: reading the stream and
// writing it again with those settings gives the same bytes, caption
// included.
TEST(DalPushButton, TheLookAndItsCaptionAreOneWrittenList) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(EmptyPage(), path);
  const auto core = document->GetCore();
  const auto button =
      std::make_shared<DAL::PushButton>(core, document->GetPage(1)->GetDictionary(), u"b", Rect(10, 10, 110, 40));
  button->SetCaption(DAL::FormField::Normal, L"Go");
  COS::Compression settings;
  settings.ImageMethod = 1;
  settings.ImageQuality = COS::Compression::QualityHighest;
  settings.MonoImageMethod = 0;
  settings.StreamMethod = 0;
  settings.ASCII85Wrap = false;
  const PDFVersion version = core->GetDocument().GetFormat().Version;
  const std::string data = button->GetWidgetDictionary()->AP->N_Form->GetData();
  EXPECT_NE(Spaced(data).find(" (Go) ] TJ ET EMC "), std::string::npos) << data;
  ADP::Content::Operators operators;
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), version, true, operators);
  std::string again;
  ADP::Content::WriteOperators(operators, version, settings, std::make_shared<IO::StringBuffer>(again));
  EXPECT_EQ(again, data);
}

// The caption is laid out in the whole form, inset by the border: its
// position is in the form's space, so a centred caption stays centred in the
// button whatever the border's width (a layout box of the inset area alone
// would shift it left and down by that width).
TEST(DalPushButton, ACentredCaptionStaysCentredWhateverTheBorderWidth) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(EmptyPage(), path);
  const auto button = std::make_shared<DAL::PushButton>(document->GetCore(), document->GetPage(1)->GetDictionary(),
                                                        u"b", Rect(10, 10, 110, 40));
  button->SetCaption(DAL::FormField::Normal, L"Go");
  auto placement = [&] {
    const std::string n = Spaced(button->GetWidgetDictionary()->AP->N_Form->GetData());
    const size_t tm = n.find(" Tm ");
    EXPECT_NE(tm, std::string::npos) << n;
    const size_t y = n.rfind(' ', tm - 1);
    const size_t x = n.rfind(' ', y - 1);
    return std::make_pair(std::stod(n.substr(x + 1, y - x - 1)), std::stod(n.substr(y + 1, tm - y - 1)));
  };
  const auto thin = placement();
  for (const double width : {4.0, 9.0}) {
    SCOPED_TRACE(width);
    EXPECT_TRUE(button->SetBorderLineWidth(width));
    const auto wide = placement();
    EXPECT_NEAR(wide.first, thin.first, 0.01);
    EXPECT_NEAR(wide.second, thin.second, 0.01);
  }
  // Centred across the 100 wide form: the text's middle is at 50.
  EXPECT_GT(thin.first, 40);
  EXPECT_LT(thin.first, 50);
}

// A negative size in a file's default appearance would make the layout
// refuse the caption and so every rebuild and drawing of the button; the
// caption is set at the size a size of 0 stands for instead. A font name the
// form does not know is read as Helvetica the same way.
TEST(DalPushButton, ANegativeDefaultAppearanceSizeSetsTheCaptionAtTen) {
  const struct {
    const char* da;
    const char* expected;
  } cases[] = {{"/Helv -4 Tf 0 g", "/Helv 10 Tf"}, {"/Nope 9 Tf 0 g", "/Helv 9 Tf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.da);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        Form({{20, std::string("<< /FT /Btn /Ff 65536 /T (b) /DA (") + c.da + ") /MK << /CA (Go) >>" + kWidget + " >>"}},
             "20 0 R", "20 0 R",
             " /DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>"),
        path);
    const auto button = Nth<DAL::PushButton>(document, 0);
    EXPECT_EQ(CodeOf([&] { button->BuildAppStms(); }), "");
    const FieldPtr w = button->GetWidgetDictionary();
    ASSERT_FALSE(w->AP.IsEmpty());
    const std::string n = w->AP->N_Form->GetData();
    EXPECT_NE(n.find(c.expected), std::string::npos) << n;
    EXPECT_NE(n.find("(Go)"), std::string::npos) << n;
  }
}

// A border that leaves the caption no width makes the layout refuse it, and
// with it the look: the build fails and the stored stream keeps its content.
// Without a caption (icon only) the same button is drawn.
TEST(DalPushButton, ACaptionTheBorderLeavesNoWidthStopsTheBuild) {
  const std::string look = "0 0 1 rg 0 0 10 40 re f";
  const std::string stream = "<< /Length " + std::to_string(look.size()) + " >>stream\n" + look + "\nendstream";
  for (const char* tp : {"", " /TP 1"}) {
    SCOPED_TRACE(tp);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        Form({{20, std::string("<< /FT /Btn /Ff 65536 /T (b) /DA (/Helv 8 Tf 0 g) /MK << /CA (Go) /BC [0]") + tp +
                       " >> /BS << /W 5 >> /Type /Annot /Subtype /Widget /Rect [0 0 10 40] /P 10 0 R "
                       "/AP << /N 30 0 R >> >>"},
              {30, stream}},
             "20 0 R", "20 0 R",
             " /DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>"),
        path);
    const auto button = Nth<DAL::PushButton>(document, 0);
    const FieldPtr w = button->GetWidgetDictionary();
    if (*tp) {
      EXPECT_EQ(CodeOf([&] { button->BuildAppStms(); }), "");
      EXPECT_EQ(w->AP->N_Form->GetData().find("Tf"), std::string::npos) << w->AP->N_Form->GetData();
      continue;
    }
    EXPECT_EQ(CodeOf([&] { button->BuildAppStms(); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(w->AP->N_Form->GetData(), look);
  }
}

// The frame every generated look is built in, opened as the builders use it.
struct FrameOfButton : DAL::PushButton {
  using DAL::FormField::PrepareAppStm;
  using DAL::PushButton::PushButton;
};

// A look that cannot be built is a clear error: an empty stream handle is
// refused by the typed pointer, a negative width or height by the size (a
// widget's own rectangle is always put in order, so only a builder's size
// can be negative); the stream is marked (it joins the undo step) before the
// size is checked, and keeps its content.
TEST(DalPushButton, AnEmptyStreamOrANegativeSizeStopsTheBuildAfterTheMark) {
  const std::string look = "0 0 1 rg 0 0 100 20 re f";
  const std::string stream = "<< /Length " + std::to_string(look.size()) + " >>stream\n" + look + "\nendstream";
  typedef std::function<void(const DAL::PushButton&, const FrameOfButton&, const FormPtr&)> Build;
  const struct {
    const char* name;
    Build build;
    const char* code;
    bool marked;
  } cases[] = {
      {"empty handle to the button",
       [](const DAL::PushButton& button, const FrameOfButton&, const FormPtr&) {
         button.CreateAppStm(DAL::FormField::Normal, FormPtr());
       },
       "MUZ::ERR_MM_GENERAL_FAILURE", false},
      {"empty handle to the frame",
       [](const DAL::PushButton&, const FrameOfButton& frame, const FormPtr&) {
         frame.PrepareAppStm(FormPtr(), 100, 20, 0);
       },
       "MUZ::ERR_MM_GENERAL_FAILURE", false},
      {"negative width",
       [](const DAL::PushButton&, const FrameOfButton& frame, const FormPtr& own) {
         frame.PrepareAppStm(own, -1, 20, 0);
       },
       "KOB::wrongParam", true},
      {"negative height",
       [](const DAL::PushButton&, const FrameOfButton& frame, const FormPtr& own) {
         frame.PrepareAppStm(own, 100, -1, 90);
       },
       "KOB::wrongParam", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(Form({{20, "<< /FT /Btn /Ff 65536 /T (b) /DA (/Helv 8 Tf 0 g) /MK << /CA (Go) /BC [0] >>" +
                                    kWidget + " /AP << /N 30 0 R >> >>"},
                           {30, stream}},
                          "20 0 R", "20 0 R"),
                     path);
    const auto button = Nth<DAL::PushButton>(document, 0);
    ASSERT_TRUE(button);
    const FieldPtr widget = button->GetWidgetDictionary();
    const FrameOfButton frame(document->GetCore(), document->GetCore()->GetPageADP(1), widget, widget);
    const FormPtr own = widget->AP->N_Form;
    ASSERT_EQ(own->GetData(), look);
    const std::vector<double> box(own->BBox, own->BBox + 4);
    ASSERT_FALSE(document->IsModified());
    EXPECT_EQ(CodeOf([&] { c.build(*button, frame, own); }), c.code);
    EXPECT_EQ(document->IsModified(), c.marked);
    EXPECT_EQ(own->GetData(), look);
    EXPECT_EQ(std::vector<double>(own->BBox, own->BBox + 4), box);
  }
}

TEST(DalPushButton, TextColourPatchesTheStreamsOrRebuildsThem) {
  const struct {
    const char* name;
    const char* content;
    const char* expected; // in the patched stream; empty: rebuilt
  } cases[] = {
      {"gray replaced", "BT /Helv 12 Tf 0 g 2 4 Td (abc) Tj ET", "1 0 0 rg"},
      {"after re, before W", "/Tx BMC q 1 1 98 18 re W n BT /Helv 12 Tf 2 5 Td (abc) Tj ET Q EMC", "re 1 0 0 rg"},
      {"after f", "q 0 0 50 20 re f BT /Helv 12 Tf (abc) Tj ET Q", "f 1 0 0 rg"},
      {"at the very start", "(abc) Tj", "1 0 0 rg"},
      {"stroking colour does not count", "q BT /Helv 12 Tf 0 0 1 RG (abc) Tj ET Q", ""},
  };
  for (const auto& c : cases) {
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        Form({{20, "<< /FT /Btn /Ff 65536 /T (b) /DA (/Helv 12 Tf 0 g)" + kWidget + " /AP << /N 30 0 R >> >>"},
              {30, Stream(c.content)}},
             "20 0 R", "20 0 R"),
        path);
    const auto button = Nth<DAL::PushButton>(document, 0);
    DAL::FormField::Color red;
    red.red = 1;
    EXPECT_TRUE(button->SetFontColor(red)) << c.name;
    const FieldPtr w = button->GetWidgetDictionary();
    const std::string data = w->AP->N_Form->GetData();
    if (*c.expected) {
      EXPECT_NE(data.find(c.expected), std::string::npos) << c.name << "\n" << data;
      EXPECT_TRUE(w->AP->R_Form.IsEmpty()) << c.name; // patched, not rebuilt
    } else {
      EXPECT_FALSE(w->AP->R_Form.IsEmpty()) << c.name;
      EXPECT_EQ(data.find("0 0 1 RG"), std::string::npos) << c.name;
    }
    EXPECT_FALSE(button->SetFontColor(red)) << c.name;
  }
}

TEST(DalPushButton, MovingKeepsTheStreamsAndResizingOrRestylingRebuildsThem) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(Form({{20, "<< /FT /Btn /Ff 65536 /T (b) /DA (/Helv 12 Tf 0 g)" + kWidget +
                                  " /AP << /N 30 0 R >> >>"},
                         {30, Stream("BT /Helv 12 Tf (abc) Tj ET")}},
                        "20 0 R", "20 0 R"),
                   path);
  const auto button = Nth<DAL::PushButton>(document, 0);
  const FieldPtr w = button->GetWidgetDictionary();
  const std::string before = w->AP->N_Form->GetData();
  button->SetRect(Rect(50, 50, 150, 70));
  EXPECT_EQ(w->AP->N_Form->GetData(), before);
  EXPECT_EQ(w->Rect[0], 50);
  EXPECT_EQ(CodeOf([&] { button->SetRect(Rect(50, 50, 50, 70)); }), "MUZ::ERR_WRONG_PARAM");
  button->SetRect(Rect(50, 50, 100, 70));
  EXPECT_EQ(w->AP->N_Form->BBox[2], 50);
  EXPECT_TRUE(button->SetBorderStyle(WidgetLookSupport::StyleOf(2)));
  EXPECT_FALSE(button->SetBorderStyle(WidgetLookSupport::StyleOf(2)));
  // Font names are patched into every Tf.
  EXPECT_TRUE(button->SetFont(std::make_shared<DAL::Font>(document->GetCore(), DAL::StandardFontCourier)));
  EXPECT_NE(w->AP->N_Form->GetData().find("/Cour"), std::string::npos);
  EXPECT_TRUE(button->SetFontSize(7));
  EXPECT_NE(w->AP->N_Form->GetData().find("/Cour 7 Tf"), std::string::npos) << w->AP->N_Form->GetData();
}

// ---- The form made ready for fields ----

TEST(DalPushButton, ANewFieldAddsOnlyWhatTheFormLacks) {
  const char* const courier = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>";
  const struct {
    const char* name;
    std::string form;
    const char* da;
  } cases[] = {
      {"an appearance text without resources", " /DA (/Cour 12 Tf 1 g)", "/Cour 12 Tf 1 g"},
      {"a Helv that names another font", " /DR << /Font << /Helv 30 0 R >> >>", "/Helv 10 Tf 0 g "},
      {"nothing", "", "/Helv 10 Tf 0 g "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(Form({{30, courier}}, "", "", c.form), path);
    const auto core = document->GetCore();
    const auto page = document->GetPage(1)->GetDictionary();
    const auto form = core->GetCatalog()->AcroForm;
    const bool hadHelv = !form->DR.IsEmpty();
    ADP::Memory::SwapablePtr<ADP::Dictionary_Font> helvBefore;
    if (hadHelv)
      helvBefore = form->DR->Font.items.at("Helv");
    DAL::PushButton(core, page, u"one", Rect(10, 10, 110, 40));
    ASSERT_FALSE(form->DR.IsEmpty());
    EXPECT_FALSE(form->DR.IsIndirect());
    EXPECT_EQ(form->DA->bytes, c.da);
    ASSERT_EQ(form->DR->Font.items.size(), 2u);
    const auto helv = form->DR->Font.items.at("Helv");
    const auto zadb = form->DR->Font.items.at("ZaDb");
    EXPECT_TRUE(zadb.IsIndirect());
    EXPECT_TRUE(helv.IsIndirect());
    if (hadHelv) {
      EXPECT_TRUE(helv == helvBefore);
    }
    // A second field finds everything in place.
    DAL::PushButton(core, page, u"two", Rect(10, 50, 110, 80));
    EXPECT_EQ(form->DA->bytes, c.da);
    ASSERT_EQ(form->DR->Font.items.size(), 2u);
    EXPECT_TRUE(form->DR->Font.items.at("Helv") == helv);
    EXPECT_TRUE(form->DR->Font.items.at("ZaDb") == zadb);
  }
  {
    // Resources of their own object: that object is marked and takes the
    // missing font; the Helv it holds stays.
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(Form({{30, courier}, {31, "<< /Font << /Helv 30 0 R >> >>"}}, "", "", " /DR 31 0 R"), path);
    const auto core = document->GetCore();
    const auto form = core->GetCatalog()->AcroForm;
    ASSERT_TRUE(form->DR.IsIndirect());
    EXPECT_FALSE(form->DR.GetRef()->Dirty);
    const auto helvBefore = form->DR->Font.items.at("Helv");
    DAL::PushButton(core, document->GetPage(1)->GetDictionary(), u"one", Rect(10, 10, 110, 40));
    ASSERT_TRUE(form->DR.IsIndirect());
    EXPECT_TRUE(form->DR.GetRef()->Dirty);
    EXPECT_TRUE(core->GetCatalog().GetRef()->Dirty) << "the catalog holds the form";
    ASSERT_EQ(form->DR->Font.items.size(), 2u);
    EXPECT_TRUE(form->DR->Font.items.at("Helv") == helvBefore);
    EXPECT_TRUE(form->DR->Font.items.at("ZaDb").IsIndirect());
  }
  // A missing page is refused before anything changes.
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(EmptyPage(), path);
  EXPECT_EQ(CodeOf([&] { DAL::PushButton(document->GetCore(), DAL::FormField::PagePtrADP(), u"p", Rect(10, 10, 110, 40)); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_TRUE(document->GetCore()->GetCatalog()->AcroForm.IsEmpty());
}

// ---- Radio buttons ----

// The builders' resources: a copy of the form's /DR when there is one;
// without it a push button's stream keeps its own resources and a radio
// button's stream, whose content names none, keeps none.
TEST(DalPushButton, StreamsTakeTheFormsResourcesOrKeepTheirOwn) {
  for (const bool withDR : {false, true}) {
    SCOPED_TRACE(withDR);
    const std::string look = "<< /BBox [0 0 100 20] /Resources << /Font << /F9 30 0 R >> >> /Length 3 >>stream\nq Q\nendstream";
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        Form({{20, "<< /FT /Btn /Ff 65536 /T (push) /DA (/Helv 10 Tf 0 g)" + kWidget + " /AP << /N 21 0 R >> >>"},
              {21, look},
              {22, "<< /FT /Btn /Ff 32768 /T (radio) /Kids [23 0 R] >>"},
              {23, "<< /Parent 22 0 R" + kWidget + " /AP << /N << /On 24 0 R /Off 25 0 R >> >> >>"},
              {24, look},
              {25, look},
              {30, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"}},
             "20 0 R 22 0 R", "20 0 R 23 0 R", withDR ? " /DR << /Font << /Helv 30 0 R >> >>" : ""),
        path);
    const auto button = Nth<DAL::PushButton>(document, 0);
    const auto radio = Nth<DAL::RadioButton>(document, 1);
    ASSERT_TRUE(button && radio);
    FormPtr own = button->GetWidgetDictionary()->AP->N_Form;
    button->CreateAppStm(DAL::FormField::Normal, own);
    ASSERT_FALSE(own->Resources.IsEmpty());
    EXPECT_EQ(own->Resources->Font.items.count("Helv"), withDR ? 1u : 0u);
    EXPECT_EQ(own->Resources->Font.items.count("F9"), withDR ? 0u : 1u);
    FormPtr drawn = radio->GetWidgetDictionary()->AP->N_Dictionary->items.at("On");
    radio->CreateAppStm(DAL::FormField::Normal, true, drawn);
    EXPECT_EQ(drawn->Resources.IsEmpty(), !withDR);
    const FormPtr fresh = radio->CreateNewAppStm(DAL::FormField::Normal, false);
    EXPECT_EQ(fresh->Resources.IsEmpty(), !withDR);
    // No stream to fill: the typed pointer refuses the empty handle.
    EXPECT_EQ(CodeOf([&] { radio->CreateAppStm(DAL::FormField::Normal, true, FormPtr()); }),
              "MUZ::ERR_MM_GENERAL_FAILURE");
    if (withDR) {
      EXPECT_EQ(fresh->Resources->Font.items.count("Helv"), 1u);
    }
  }
}

TEST(DalRadioButton, OnStateNamesComeFromOptionsStateAppearanceOrPosition) {
  const struct {
    const char* name;
    std::string kid;
    const char* expected;
  } cases[] = {
      {"AS", "/AS /Yes", "Yes"},
      {"appearance key order", "/AS /Off /AP << /N << /Off 30 0 R /B 30 0 R /A 30 0 R >> >>", "A"},
      {"a state that is no stream in the same order", "/AS /Off /AP << /N << /Off 30 0 R /B 30 0 R /A << >> >> >>",
       "A"},
      {"position", "", "1"},
      {"an empty state name is a state name", "/AS /", ""},
  };
  for (const auto& c : cases) {
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        Form({{20, "<< /FT /Btn /Ff 49152 /T (r) /Kids [21 0 R 22 0 R] >>"},
              {21, "<< /Parent 20 0 R /AS /Off /AP << /N << /Off 30 0 R /Z 30 0 R >> >>" + kWidget + " >>"},
              {22, "<< /Parent 20 0 R " + c.kid + kWidget + " >>"},
              {30, Stream("")}},
             "20 0 R", "21 0 R 22 0 R"),
        path);
    const auto second = Nth<DAL::RadioButton>(document, 1);
    EXPECT_EQ(DAL::RadioButton::GetOnStateName(second->GetFieldDictionary(), second->GetWidgetDictionary()),
              DAL::RadioButton::OnStateName{c.expected})
        << c.name;
  }
  std::string path;
  DAL::Document::Ptr document = OpenDocument(
      Form({{20, "<< /FT /Btn /Ff 49152 /T (r) /Kids [21 0 R 22 0 R] /Opt [(Red) (Blue)] /V /1 /DV (Blue) >>"},
            {21, "<< /Parent 20 0 R" + kWidget + " >>"},
            {22, "<< /Parent 20 0 R" + kWidget + " >>"}},
           "20 0 R", "21 0 R 22 0 R"),
      path);
  const auto blue = Nth<DAL::RadioButton>(document, 1);
  EXPECT_EQ(DAL::RadioButton::GetOnStateName(blue->GetFieldDictionary(), blue->GetWidgetDictionary()),
            (DAL::RadioButton::OnStateName{"Blue", "1"}));
  EXPECT_EQ(blue->GetExportedValue(), u"Blue");
  EXPECT_TRUE(blue->IsChecked());
  EXPECT_FALSE(Nth<DAL::RadioButton>(document, 0)->IsChecked());
  // A new export value of a group with options goes into the option through
  // the narrow encoding: the option then holds what the button reports, and
  // the state names, being positions, stay.
  blue->SetExportedValue(u"Caf\u00e9");
  const std::u16string stored = KOB::StrToU16(KOB::U16ToStr(u"Caf\u00e9", '?'), L'\uFFFD');
  ASSERT_EQ(blue->GetFieldDictionary()->Opt->size(), 2u);
  EXPECT_EQ((*blue->GetFieldDictionary()->Opt)[0].first->text, u"Red");
  EXPECT_EQ((*blue->GetFieldDictionary()->Opt)[1].first->text, stored);
  EXPECT_EQ(blue->GetExportedValue(), stored);
  EXPECT_EQ(DAL::RadioButton::GetOnStateName(blue->GetFieldDictionary(), blue->GetWidgetDictionary()).back(), "1");
  EXPECT_TRUE(blue->IsChecked());
  document = OpenDocument(Form({{20, "<< /FT /Btn /Ff 49152 /T (r) /Kids [21 0 R 22 0 R] /Opt [(a) (b) (c)] >>"},
                                {21, "<< /Parent 20 0 R" + kWidget + " >>"},
                                {22, "<< /Parent 20 0 R" + kWidget + " >>"}},
                               "20 0 R", "21 0 R 22 0 R"),
                          path);
  EXPECT_EQ(CodeOf([&] { Nth<DAL::RadioButton>(document, 0)->IsChecked(); }), "MUZ::ERR_PDF_STRUCTURE");
  // A state name byte that does not convert reads as the replacement character.
  document = OpenDocument(Form({{20, "<< /FT /Btn /Ff 49152 /T (r) /Kids [21 0 R] >>"},
                                {21, "<< /Parent 20 0 R /AS /Caf#E9" + kWidget + " >>"}},
                               "20 0 R", "21 0 R"),
                          path);
  EXPECT_EQ(Nth<DAL::RadioButton>(document, 0)->GetExportedValue(), u"Caf\uFFFD");
  // A button of the group that no page lists cannot be handed out.
  document = OpenDocument(Form({{20, "<< /FT /Btn /Ff 49152 /T (r) /Kids [21 0 R 22 0 R] >>"},
                                {21, "<< /Parent 20 0 R /AS /A" + kWidget + " >>"},
                                {22, "<< /Parent 20 0 R /AS /B" + kWidget + " >>"}},
                               "20 0 R", "21 0 R"),
                          path);
  std::vector<DAL::RadioButton::Ptr> others;
  EXPECT_EQ(CodeOf([&] { Nth<DAL::RadioButton>(document, 0)->GetFieldsSameGroup(others); }),
            "MUZ::ERR_INCONSISTENCY");
}

TEST(DalRadioButton, NewAndJoinedButtonsSaveAsQpdfReadsThem) {
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(EmptyPage(), path);
    const auto page = document->GetPage(1)->GetDictionary();
    const auto core = document->GetCore();
    EXPECT_EQ(CodeOf([&] { DAL::RadioButton(core, page, u"a.b", Rect(10, 10, 30, 30)); }), "MUZ::ERR_WRONG_PARAM");
    ASSERT_FALSE(core->GetCatalog()->AcroForm.IsEmpty());
    EXPECT_EQ(core->GetCatalog()->AcroForm->Fields.size(), 0u);
    const auto first = std::make_shared<DAL::RadioButton>(core, page, u"r", Rect(10, 10, 30, 30));
    const FieldPtr group = first->GetFieldDictionary();
    EXPECT_EQ(group->FfValue->value, 49152);
    EXPECT_TRUE(group->V_Name.IsEmpty());
    EXPECT_EQ(StateOf(first->GetWidgetDictionary()), "Off");
    for (const auto* states : {&first->GetWidgetDictionary()->AP->N_Dictionary,
                               &first->GetWidgetDictionary()->AP->R_Dictionary,
                               &first->GetWidgetDictionary()->AP->D_Dictionary}) {
      EXPECT_EQ((*states)->items.count("Off"), 1u);
      EXPECT_EQ((*states)->items.count("0"), 1u);
    }
    EXPECT_EQ(first->GetDAFontSize(), 0);
    const double shown = first->GetFontSize();
    ASSERT_GT(shown, 0);
    const auto second = std::make_shared<DAL::RadioButton>(core, page, first, Rect(40, 10, 60, 30));
    // The joining button writes the appearance text with the size its
    // partner is drawn with.
    EXPECT_EQ(second->GetDAFontSize(), shown);
    EXPECT_EQ(second->GetDAFontName(), "ZaDb");
    const auto third = std::make_shared<DAL::RadioButton>(core, page, second, Rect(70, 10, 80, 20));
    EXPECT_EQ(group->Kids.size(), 3u);
    EXPECT_EQ(third->GetExportedValue(), u"2");
    EXPECT_EQ(core->GetCatalog()->AcroForm->Fields.size(), 1u);
    second->SetChecked(true);
    EXPECT_EQ(ValueOf(group), "1");
    EXPECT_EQ(StateOf(second->GetWidgetDictionary()), "1");
    EXPECT_EQ(StateOf(first->GetWidgetDictionary()), "Off");
    // No toggle to off: the button that is on stays on.
    EXPECT_EQ(CodeOf([&] { second->SetChecked(false); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
    first->SetChecked(true);
    EXPECT_EQ(StateOf(second->GetWidgetDictionary()), "Off");
    // Each widget draws its own size: the third is 10 by 10.
    EXPECT_EQ(third->GetWidgetDictionary()->AP->N_Dictionary->items.at("2")->BBox[2], 10);
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    std::string json;
    AdpTestSupport::Run("qpdf --json=2 --json-key=acroform '" + path + "'", &json);
    EXPECT_NE(json.find("\"value\": \"/0\""), std::string::npos) << json;
    document = OpenDocumentFile(path);
    EXPECT_TRUE(Nth<DAL::RadioButton>(document, 0)->IsChecked()) << NameOf(way);
  }
}

TEST(DalRadioButton, JoiningPicksAFreeStateAndSplitsAMergedButton) {
  std::string path;
  // Names 0 and 2 give 1.
  DAL::Document::Ptr document =
      OpenDocument(Form({{20, "<< /FT /Btn /Ff 49152 /T (r) /Kids [21 0 R 22 0 R] >>"},
                         {21, "<< /Parent 20 0 R /AS /0" + kWidget + " >>"},
                         {22, "<< /Parent 20 0 R /AS /2" + kWidget + " >>"}},
                        "20 0 R", "21 0 R 22 0 R"),
                   path);
  auto joined = std::make_shared<DAL::RadioButton>(document->GetCore(), document->GetPage(1)->GetDictionary(),
                                                   Nth<DAL::RadioButton>(document, 0), Rect(0, 50, 20, 70));
  EXPECT_EQ(joined->GetExportedValue(), u"1");
  // With options a0 and a2: a1, state 2, and the options grow.
  document = OpenDocument(Form({{20, "<< /FT /Btn /Ff 49152 /T (r) /Kids [21 0 R 22 0 R] /Opt [(a0) (a2)] >>"},
                                {21, "<< /Parent 20 0 R" + kWidget + " >>"},
                                {22, "<< /Parent 20 0 R" + kWidget + " >>"}},
                               "20 0 R", "21 0 R 22 0 R"),
                          path);
  joined = std::make_shared<DAL::RadioButton>(document->GetCore(), document->GetPage(1)->GetDictionary(),
                                              Nth<DAL::RadioButton>(document, 0), Rect(0, 50, 20, 70));
  EXPECT_EQ(DAL::RadioButton::GetOnStateName(joined->GetFieldDictionary(), joined->GetWidgetDictionary()),
            (DAL::RadioButton::OnStateName{"a1", "2"}));
  ASSERT_EQ(joined->GetFieldDictionary()->Opt->size(), 3u);
  EXPECT_EQ((*joined->GetFieldDictionary()->Opt)[2].first->text, u"a1");
  // A merged button: its widget entries move to a kid that takes its place.
  document = OpenDocument(Form({{20, "<< /FT /Btn /Ff 49152 /T (r) /AS /Off" + kWidget + " >>"}}, "20 0 R", "20 0 R"),
                          path);
  const auto merged = Nth<DAL::RadioButton>(document, 0);
  joined = std::make_shared<DAL::RadioButton>(document->GetCore(), document->GetPage(1)->GetDictionary(), merged,
                                              Rect(0, 50, 20, 70));
  const FieldPtr group = joined->GetFieldDictionary();
  EXPECT_EQ(group->Kids.size(), 2u);
  EXPECT_EQ(group->IsWidget, 0);
  EXPECT_TRUE((*document->GetPage(1)->GetDictionary()->Annots)[0].first == group->Kids[0]);
  EXPECT_EQ(document->GetCore()->GetCatalog()->AcroForm->Fields.size(), 1u);
  EXPECT_NO_THROW(merged->IsChecked()); // the older object follows its widget
  // A refused join writes nothing; a box without area is a box.
  const size_t kids = group->Kids.size();
  EXPECT_EQ(CodeOf([&] {
              DAL::RadioButton(document->GetCore(), document->GetPage(1)->GetDictionary(), joined,
                               Rect(0, 0, std::numeric_limits<double>::infinity(), 10));
            }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(group->Kids.size(), kids);
  DAL::RadioButton(document->GetCore(), document->GetPage(1)->GetDictionary(), joined, Rect(0, 0, 0, 10));
  EXPECT_EQ(group->Kids.size(), kids + 1);
  // A group of another document would get a widget of this one's objects:
  // refused, and neither document changes.
  std::string otherPath;
  const DAL::Document::Ptr other = OpenDocument(EmptyPage(), otherPath);
  EXPECT_EQ(CodeOf([&] {
              DAL::RadioButton(other->GetCore(), other->GetPage(1)->GetDictionary(), joined, Rect(0, 0, 20, 20));
            }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(group->Kids.size(), kids + 1);
  EXPECT_TRUE(other->GetPage(1)->GetDictionary()->Annots.IsEmpty() ||
              other->GetPage(1)->GetDictionary()->Annots->empty());
}

TEST(DalRadioButton, UnisonResetAndExportValues) {
  std::string path;
  DAL::Document::Ptr document =
      OpenDocument(Form({{20, "<< /FT /Btn /Ff 32768 /T (r) /Kids [21 0 R 22 0 R 23 0 R] >>"},
                         {21, "<< /Parent 20 0 R /AS /Off /AP << /N << /Off 30 0 R /0 30 0 R >> >>" + kWidget + " >>"},
                         {22, "<< /Parent 20 0 R /AS /Off /AP << /N << /Off 30 0 R /0 30 0 R >> >>" + kWidget + " >>"},
                         {23, "<< /Parent 20 0 R /AS /Off /AP << /N << /Off 30 0 R /1 30 0 R >> >>" + kWidget + " >>"},
                         {30, Stream("")}},
                        "20 0 R", "21 0 R 22 0 R 23 0 R"),
                   path);
  const auto a = Nth<DAL::RadioButton>(document, 0);
  const auto b = Nth<DAL::RadioButton>(document, 1);
  const auto c = Nth<DAL::RadioButton>(document, 2);
  a->SetFlag(DAL::FormField::RadiosInUnison, true);
  EXPECT_TRUE(a->GetFlag(DAL::FormField::RadiosInUnison));
  // Unison with V Off still shows the partners' states.
  EXPECT_EQ(StateOf(b->GetWidgetDictionary()), "0");
  a->SetChecked(false);
  c->SetChecked(true);
  EXPECT_EQ(StateOf(a->GetWidgetDictionary()), "Off");
  EXPECT_EQ(StateOf(b->GetWidgetDictionary()), "Off");
  a->SetChecked(true);
  EXPECT_EQ(ValueOf(a->GetFieldDictionary()), "0");
  EXPECT_EQ(StateOf(b->GetWidgetDictionary()), "0");
  EXPECT_EQ(StateOf(c->GetWidgetDictionary()), "Off");
  a->SetChecked(false);
  EXPECT_EQ(ValueOf(a->GetFieldDictionary()), "Off");
  EXPECT_EQ(StateOf(b->GetWidgetDictionary()), "Off");
  // A new export value renames the button's state and appearance keys but
  // not the value that named the old state: the button then reads unchecked.
  c->SetChecked(true);
  const std::string before = ValueOf(c->GetFieldDictionary());
  c->SetExportedValue(u"Blue");
  EXPECT_EQ(ValueOf(c->GetFieldDictionary()), before);
  EXPECT_FALSE(c->IsChecked());
  EXPECT_EQ(StateOf(c->GetWidgetDictionary()), "Blue");
  EXPECT_EQ(c->GetWidgetDictionary()->AP->N_Dictionary->items.count("Blue"), 1u);
  EXPECT_EQ(c->GetWidgetDictionary()->AP->N_Dictionary->items.count(before), 0u);
  // The same value again changes nothing.
  c->SetExportedValue(u"Blue");
  EXPECT_EQ(StateOf(c->GetWidgetDictionary()), "Blue");
  c->SetChecked(true);
  EXPECT_EQ(ValueOf(c->GetFieldDictionary()), "Blue");
  EXPECT_EQ(CodeOf([&] { c->SetExportedValue(u""); }), "MUZ::ERR_WRONG_PARAM");
  // By default the first; a reset shows it.
  a->SetCheckedByDefault(true);
  EXPECT_TRUE(a->GetFieldDictionary()->V_Name.IsEmpty());
  EXPECT_TRUE(a->IsChecked());
  EXPECT_EQ(StateOf(a->GetWidgetDictionary()), "0");
  EXPECT_EQ(StateOf(c->GetWidgetDictionary()), "Off");
  // Read-only refuses any change.
  a->SetFlag(DAL::FormField::ReadOnly, true);
  EXPECT_EQ(CodeOf([&] { c->SetChecked(true); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  std::vector<DAL::RadioButton::Ptr> others;
  a->GetFieldsSameGroup(others);
  EXPECT_EQ(others.size(), 2u);
  // An on state that names no stream is renamed as it was read, and nothing
  // is left under the old name.
  document = OpenDocument(Form({{20, "<< /FT /Btn /Ff 32768 /T (r) /Kids [21 0 R] >>"},
                                {21, "<< /Parent 20 0 R /AS /A /AP << /N << /Off 30 0 R /A << >> >> >>" + kWidget +
                                         " >>"},
                                {30, Stream("")}},
                               "20 0 R", "21 0 R"),
                          path);
  const auto plain = Nth<DAL::RadioButton>(document, 0);
  plain->SetExportedValue(u"Z");
  const auto& states = plain->GetWidgetDictionary()->AP->N_Dictionary;
  EXPECT_TRUE(states->Unmodelled.GetEntries().Contains("Z"));
  EXPECT_FALSE(states->Unmodelled.GetEntries().Contains("A"));
  EXPECT_EQ(states->items.count("A") + states->items.count("Z"), 0u);
  EXPECT_EQ(StateOf(plain->GetWidgetDictionary()), "Z");
}

TEST(DalRadioButton, TheDefaultStreamShowsTheDefaultState) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      Form({{20, "<< /FT /Btn /Ff 32768 /T (r) /Kids [21 0 R] /V /Off /DV /Yes >>"},
            {21, "<< /Parent 20 0 R /AS /Off /AP << /N << /Off 30 0 R /Yes 31 0 R >> /D << /Yes 32 0 R >> >>" + kWidget +
                     " >>"},
            {30, Stream("")},
            {31, Stream("")},
            {32, Stream("")}},
           "20 0 R", "21 0 R"),
      path);
  const auto button = Nth<DAL::RadioButton>(document, 0);
  EXPECT_FALSE(button->IsChecked());
  EXPECT_TRUE(button->IsCheckedByDefault());
  EXPECT_EQ(button->GetDefaultAppStm(DAL::FormField::Normal).GetObjID().number, 31u);
  EXPECT_EQ(button->GetDefaultAppStm(DAL::FormField::Down).GetObjID().number, 32u);
  EXPECT_EQ(button->GetDefaultAppStm(DAL::FormField::Rollover).GetObjID().number, 31u);
  EXPECT_EQ(button->GetAppStm(DAL::FormField::Normal).GetObjID().number, 30u);
  EXPECT_TRUE(button->HasValue());
}

TEST(DalRadioButton, ResettingAnInheritedValueCopiesItToTheSiblingsUnlessAllAreReset) {
  for (bool all : {false, true}) {
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        Form({{19, "<< /T (p) /Kids [20 0 R 24 0 R] /V /0 >>"},
              {20, "<< /FT /Btn /Ff 32768 /T (r) /Parent 19 0 R /Kids [21 0 R] >>"},
              {21, "<< /Parent 20 0 R /AS /0" + kWidget + " >>"},
              {24, "<< /FT /Btn /Ff 32768 /T (s) /Parent 19 0 R /AS /0" + kWidget + " >>"}},
             "19 0 R", "21 0 R 24 0 R"),
        path);
    const auto r = Nth<DAL::RadioButton>(document, 0);
    r->Reset(all);
    const FieldPtr parent = r->GetFieldDictionary()->Parent;
    EXPECT_TRUE(parent->V_Name.IsEmpty());
    const FieldPtr sibling = parent->Kids[1];
    EXPECT_EQ(ValueOf(sibling), all ? "<none>" : "0") << all;
    EXPECT_EQ(StateOf(r->GetWidgetDictionary()), "Off");
  }
}

TEST(DalRadioButton, ABareWidgetBesideTheHolderStopsTheResetAfterTheFieldsBeforeIt) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      Form({{19, "<< /T (p) /Kids [24 0 R 25 0 R 20 0 R] /V /0 >>"},
            {20, "<< /FT /Btn /Ff 32768 /T (r) /Parent 19 0 R /Kids [21 0 R] >>"},
            {21, "<< /Parent 20 0 R /AS /0" + kWidget + " >>"},
            {24, "<< /FT /Btn /Ff 32768 /T (s) /Parent 19 0 R /Kids [26 0 R] >>"},
            {25, "<< /Parent 19 0 R" + kWidget + " >>"},
            {26, "<< /Parent 24 0 R /AS /0" + kWidget + " >>"}},
           "19 0 R", "21 0 R 26 0 R"),
      path);
  // Taken by hand: the page's own listing refuses the bare widget.
  const FieldPtr holder = document->GetCore()->GetCatalog()->AcroForm->Fields[0];
  const FieldPtr group = holder->Kids[2];
  const auto r = std::make_shared<DAL::RadioButton>(document->GetCore(), document->GetPage(1)->GetDictionary(), group,
                                                    group->Kids[0]);
  EXPECT_EQ(CodeOf([&] { r->Reset(false); }), "MUZ::ERR_PDF_SYNTAX");
  const FieldPtr parent = r->GetFieldDictionary()->Parent;
  // The field before the widget has its own copy of the value; the holder
  // keeps its value, the button its state.
  const FieldPtr sibling = parent->Kids[0];
  EXPECT_EQ(ValueOf(sibling), "0");
  EXPECT_FALSE(sibling->V_Name == parent->V_Name);
  EXPECT_EQ(ValueOf(parent), "0");
  EXPECT_EQ(StateOf(r->GetWidgetDictionary()), "0");
}

TEST(DalRadioButton, CheckingOneUnnamedKidOfAGroupTurnsItsOtherKidsOff) {
  // Kids without a name of their own are the named group's buttons (ISO
  // 32000-1, 12.7.3.2): the value goes on the group, so the kid that was on
  // reads off.
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      Form({{20, "<< /FT /Btn /Ff 49152 /T (r) /Kids [21 0 R 22 0 R] /V /B >>"},
            {21, "<< /Parent 20 0 R /FT /Btn /AS /Off /AP << /N << /A 30 0 R /Off 30 0 R >> >>" + kWidget + " >>"},
            {22, "<< /Parent 20 0 R /FT /Btn /AS /B /AP << /N << /B 30 0 R /Off 30 0 R >> >>" + kWidget + " >>"},
            {30, Stream("")}},
           "20 0 R", "21 0 R 22 0 R"),
      path);
  DAL::RadioButton::Ptr a, b;
  for (const auto& field : document->GetPage(1)->EnumerateFormFields()) {
    const auto button = std::dynamic_pointer_cast<DAL::RadioButton>(field);
    ASSERT_TRUE(button);
    (button->GetExportedValue() == u"A" ? a : b) = button;
  }
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(b->IsChecked());
  a->SetChecked(true);
  EXPECT_TRUE(a->IsChecked());
  EXPECT_FALSE(b->IsChecked());
  const FieldPtr group = document->GetCore()->GetCatalog()->AcroForm->Fields[0];
  EXPECT_EQ(ValueOf(group), "A");
  EXPECT_EQ(ValueOf(a->GetFieldDictionary()), group == a->GetFieldDictionary() ? "A" : "<none>");
}

TEST(DalRadioButton, StreamsFollowEachWidgetsLookAndTheCircleTemplate) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(EmptyPage(), path);
  const auto core = document->GetCore();
  const auto page = document->GetPage(1)->GetDictionary();
  const auto button = std::make_shared<DAL::RadioButton>(core, page, u"r", Rect(0, 0, 20, 20));
  // BC present, W 1, DA size 0: u = 1.8, the font size 21.6.
  EXPECT_NEAR(button->GetFontSize(), 21.6, 1e-9);
  const FieldPtr w = button->GetWidgetDictionary();
  const std::string on = w->AP->N_Dictionary->items.at("0")->GetData();
  EXPECT_EQ(on.compare(0, 12, "0 0 20 20 re"), 0) << on;
  EXPECT_NE(on.find("0.4 g"), std::string::npos) << on;
  EXPECT_EQ(w->AP->N_Dictionary->items.at("Off")->GetData().find("0.4 g"), std::string::npos);
  // Turned 90: Matrix and a 10 x 30 frame for a 30 x 10 widget; the box is
  // in the form's space, so the matrix lays it over the widget (a 30 x 10
  // box there would be squeezed into a strip by other readers).
  WidgetLookSupport::TurnWidget(*button, 90);
  button->SetRect(Rect(0, 0, 30, 10));
  const FormPtr turned = w->AP->N_Dictionary->items.at("0");
  EXPECT_EQ(turned->BBox[2], 10);
  EXPECT_EQ(turned->BBox[3], 30);
  const double m[6] = {0, -1, 1, 0, 0, 10};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(turned->Matrix[i], m[i]) << i;
  // Without the template: a square border and a cross.
  w.MarkModified();
  FieldPtr(w)->APTemplateValue = ADP::Dictionary_InteractiveForm_Field::APTemplate_None;
  EXPECT_TRUE(button->SetBorderStyle(WidgetLookSupport::StyleOf(1)));
  const std::string cross = Spaced(w->AP->N_Dictionary->items.at("0")->GetData());
  EXPECT_NE(cross.find("] 0 d "), std::string::npos) << cross;
  EXPECT_NE(cross.find(" 0 0 m 10 30 l 0 30 m 10 0 l S "), std::string::npos) << cross;
}

// A build gives the named widget the look of the button it runs on: its
// size, its colours and its style, while the widget's own entries stay.
TEST(DalRadioButton, StreamsOfEveryWidgetAreDrawnFromTheButtonThatBuildsThem) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(EmptyPage(), path);
  const auto core = document->GetCore();
  const auto page = document->GetPage(1)->GetDictionary();
  const auto big = std::make_shared<DAL::RadioButton>(core, page, u"r", Rect(0, 0, 20, 20));
  const auto small = std::make_shared<DAL::RadioButton>(core, page, big, Rect(40, 0, 50, 10));
  const FieldPtr w = small->GetWidgetDictionary();
  const std::string name = small->GetOnStateName(small->GetFieldDictionary(), w).back();
  ASSERT_EQ(w->AP->N_Dictionary->items.at(name)->BBox[2], 10);
  const std::string own = big->GetWidgetDictionary()->AP->N_Dictionary->items.at("0")->GetData();
  big->BuildWidgetAppStms(true, w, true, name);
  for (const auto* kind : {&w->AP->N_Dictionary, &w->AP->R_Dictionary, &w->AP->D_Dictionary}) {
    const FormPtr stream = (*kind)->items.at(name);
    EXPECT_EQ(stream->BBox[2], 20);
    EXPECT_EQ(stream->BBox[3], 20);
  }
  EXPECT_EQ(w->AP->N_Dictionary->items.at(name)->GetData(), own);
  EXPECT_EQ(w->Rect[2] - w->Rect[0], 10);
  // A stream made outside the group is the same picture.
  FormPtr drawn;
  drawn.New();
  big->CreateAppStm(DAL::FormField::Normal, true, drawn);
  EXPECT_EQ(drawn->GetData(), own);
  EXPECT_EQ(big->CreateNewAppStm(DAL::FormField::Normal, true)->BBox[2], 20);
}

// An unturned widget's rebuild keeps the stream's own Matrix where fitting
// the transformed box onto the widget undoes it (a positive scale, a shift),
// and resets one that would draw the upright content turned, mirrored or
// skewed, such as the turn an earlier look of the widget left there.
TEST(DalButtonStreams, AnUnturnedRebuildKeepsAScaleAndResetsATurn) {
  struct Case {
    const char* name;
    std::vector<double> before, after;
  };
  const Case cases[] = {
      {"identity", {1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}},
      {"scale and shift", {2, 0, 0, 2, 5, 5}, {2, 0, 0, 2, 5, 5}},
      {"shift", {1, 0, 0, 1, 7, 3}, {1, 0, 0, 1, 7, 3}},
      {"quarter turn", {0, -1, 1, 0, 0, 20}, {1, 0, 0, 1, 0, 0}},
      {"half turn", {-1, 0, 0, -1, 20, 20}, {1, 0, 0, 1, 0, 0}},
      {"three quarters", {0, 1, -1, 0, 20, 0}, {1, 0, 0, 1, 0, 0}},
      {"mirror", {-1, 0, 0, 1, 20, 0}, {1, 0, 0, 1, 0, 0}},
      {"skew", {1, 0, 0.5, 1, 0, 0}, {1, 0, 0, 1, 0, 0}},
      {"not a number", {NAN, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}},
  };
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(EmptyPage(), path);
  const auto core = document->GetCore();
  const auto page = document->GetPage(1)->GetDictionary();
  const auto radio = std::make_shared<DAL::RadioButton>(core, page, u"r", Rect(0, 0, 20, 20));
  const auto push = std::make_shared<DAL::PushButton>(core, page, u"p", Rect(0, 0, 20, 20));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int kind = 0; kind < 2; ++kind) {
      FormPtr stream;
      stream.New();
      std::copy(c.before.begin(), c.before.end(), stream->Matrix);
      if (kind == 0)
        radio->CreateAppStm(DAL::FormField::Normal, true, stream);
      else
        push->CreateAppStm(DAL::FormField::Normal, stream);
      const std::vector<double> got(stream->Matrix, stream->Matrix + 6);
      for (int i = 0; i < 6; ++i)
        EXPECT_EQ(got[i], c.after[i]) << (kind == 0 ? "radio " : "push ") << i;
    }
  }
  // The widget's own path: turned 90 and rebuilt, then turned back and
  // rebuilt into the same streams, which draw upright again.
  for (const DAL::FormField* field : {static_cast<const DAL::FormField*>(radio.get()),
                                      static_cast<const DAL::FormField*>(push.get())}) {
    const FieldPtr w = field->GetWidgetDictionary();
    WidgetLookSupport::TurnWidget(*field, 90);
    if (field == radio.get())
      radio->SetRect(Rect(0, 0, 30, 10));
    else
      push->SetRect(Rect(0, 0, 30, 10));
    const FormPtr stream = field == radio.get() ? FormPtr(w->AP->N_Dictionary->items.at("0")) : FormPtr(w->AP->N_Form);
    EXPECT_EQ(stream->Matrix[1], -1);
    WidgetLookSupport::TurnWidget(*field, 0);
    if (field == radio.get())
      radio->SetRect(Rect(0, 0, 20, 10));
    else
      push->SetRect(Rect(0, 0, 20, 10));
    EXPECT_EQ(std::vector<double>(stream->Matrix, stream->Matrix + 6), (std::vector<double>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(stream->BBox[2], 20);
    EXPECT_EQ(stream->BBox[3], 10);
  }
}

// Check boxes, text fields and choice fields rebuild an unturned look with
// the same rule as the buttons: a scale or shift stays, anything that turns
// the content is reset.
TEST(DalFieldStreams, AnUnturnedRebuildKeepsAScaleAndResetsATurn) {
  struct Case {
    const char* name;
    std::vector<double> before, after;
  };
  const Case cases[] = {
      {"identity", {1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}},
      {"scale and shift", {2, 0, 0, 2, 5, 5}, {2, 0, 0, 2, 5, 5}},
      {"shift", {1, 0, 0, 1, 7, 3}, {1, 0, 0, 1, 7, 3}},
      {"quarter turn", {0, -1, 1, 0, 0, 20}, {1, 0, 0, 1, 0, 0}},
      {"half turn", {-1, 0, 0, -1, 20, 20}, {1, 0, 0, 1, 0, 0}},
      {"three quarters", {0, 1, -1, 0, 20, 0}, {1, 0, 0, 1, 0, 0}},
      {"mirror", {-1, 0, 0, 1, 20, 0}, {1, 0, 0, 1, 0, 0}},
      {"skew", {1, 0, 0.5, 1, 0, 0}, {1, 0, 0, 1, 0, 0}},
      {"not a number", {NAN, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}},
  };
  const char* const kinds[] = {"check box", "text", "combo box", "list box"};
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(EmptyPage(), path);
  const auto core = document->GetCore();
  const auto page = document->GetPage(1)->GetDictionary();
  const auto check = std::make_shared<DAL::CheckBox>(core, page, u"c", Rect(0, 0, 20, 20));
  const auto text = std::make_shared<DAL::Text>(core, page, u"t", Rect(0, 0, 20, 20));
  const auto combo = std::make_shared<DAL::ComboBox>(core, page, u"o", Rect(0, 0, 20, 20));
  const auto list = std::make_shared<DAL::ListBox>(core, page, u"l", Rect(0, 0, 20, 20));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int kind = 0; kind < 4; ++kind) {
      FormPtr stream;
      stream.New();
      std::copy(c.before.begin(), c.before.end(), stream->Matrix);
      if (kind == 0)
        check->CreateAppStm(DAL::FormField::Normal, true, stream);
      else if (kind == 1)
        text->CreateAppStm(DAL::FormField::Normal, u"a", stream);
      else if (kind == 2)
        combo->CreateAppStm(DAL::FormField::Normal, {}, stream);
      else
        list->CreateAppStm(DAL::FormField::Normal, {}, stream);
      const std::vector<double> got(stream->Matrix, stream->Matrix + 6);
      for (int i = 0; i < 6; ++i)
        EXPECT_EQ(got[i], c.after[i]) << kinds[kind] << " " << i;
    }
  }
}

// Each stream is the operator list as the content writer writes it with its
// default options: reading it and writing it again gives the same bytes.
// An interactive form that is gone leaves no /DR to look in: the build
// stops with the typed model's failure and the stream keeps its content.
TEST(DalRadioButton, StreamsAreTheContentWritersOwnAndNeedTheInteractiveForm) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(EmptyPage(), path);
  const auto core = document->GetCore();
  const auto button = std::make_shared<DAL::RadioButton>(core, document->GetPage(1)->GetDictionary(), u"r",
                                                         Rect(0, 0, 20, 20));
  const FieldPtr w = button->GetWidgetDictionary();
  const PDFVersion version = core->GetDocument().GetFormat().Version;
  for (const char* state : {"Off", "0"}) {
    for (const auto* kind : {&w->AP->N_Dictionary, &w->AP->R_Dictionary, &w->AP->D_Dictionary}) {
      const std::string data = (*kind)->items.at(state)->GetData();
      ADP::Content::Operators operators;
      ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), version, true, operators);
      std::string again;
      ADP::Content::WriteOperators(operators, version, COS::Compression(), std::make_shared<IO::StringBuffer>(again));
      EXPECT_EQ(again, data) << state;
    }
  }
  const FormPtr stream = w->AP->N_Dictionary->items.at("0");
  const std::string before = stream->GetData();
  WidgetLookSupport::TurnWidget(*button, 90);
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = core->GetCatalog();
  catalog.MarkModified();
  catalog->AcroForm = decltype(catalog->AcroForm)();
  EXPECT_EQ(CodeOf([&] { button->CreateAppStm(DAL::FormField::Normal, false, stream); }),
            "MUZ::ERR_MM_GENERAL_FAILURE");
  EXPECT_EQ(stream->GetData(), before);
  // Refused before the turn reached the stream's Matrix.
  EXPECT_EQ(stream->Matrix[0], 1);
  EXPECT_EQ(stream->Matrix[4], 0);
}

// The corners as given, not put in order.
RectAltUS Unordered(double x1, double y1, double x2, double y2) {
  RectAltUS r;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  return r;
}

// A button's new rectangle is checked as every field's: a negative size
// before anything changes, an empty or unreadable one by the base setter;
// the widget keeps its Rect either way.
const struct RefusedRect {
  const char* name;
  RectAltUS rect;
  const char* code;
} kRefusedRects[] = {
    {"right below left", Unordered(10, 0, 5, 10), "KOB::wrongParam"},
    {"right at left", Unordered(10, 0, 10, 10), "MUZ::ERR_WRONG_PARAM"},
    {"a width that is no number", Unordered(0, 0, std::numeric_limits<double>::quiet_NaN(), 10),
     "MUZ::ERR_WRONG_PARAM"},
};

template <class Button> void ExpectRectsRefused(const std::string& field) {
  for (const auto& c : kRefusedRects) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(Form({{20, field}}, "20 0 R", "20 0 R"), path);
    const auto button = Nth<Button>(document, 0);
    ASSERT_TRUE(button);
    const RectAltUS before = button->GetRect();
    EXPECT_EQ(CodeOf([&] { button->SetRect(c.rect); }), c.code);
    const RectAltUS after = button->GetRect();
    EXPECT_EQ(std::vector<double>({after.x1, after.y1, after.x2, after.y2}),
              std::vector<double>({before.x1, before.y1, before.x2, before.y2}));
  }
}

TEST(DalRadioButton, ARectangleRefusedLeavesTheWidgetAsItWas) {
  ExpectRectsRefused<DAL::RadioButton>("<< /FT /Btn /Ff 49152 /T (r) /AS /Off /MK << /CA (l) >>" + kWidget + " >>");
}

TEST(DalPushButton, ARectangleRefusedLeavesTheWidgetAsItWas) {
  ExpectRectsRefused<DAL::PushButton>("<< /FT /Btn /Ff 65536 /T (b) /DA (/Helv 12 Tf 0 g)" + kWidget + " >>");
}

// The colour patch walks a widget's state streams in name order and stops at
// the first that offers no text to colour: later states stay as they were,
// and within one text object a single fill colour serves every string.
TEST(DalRadioButton, TheColourPatchWalksTheStatesInNameOrderAndStopsAtTheFirstRefusal) {
  const std::string noText = "q 0 0 10 10 re f Q";
  const std::string twoStrings = "BT /ZaDb 9 Tf 0 g (a) Tj (b) Tj ET";
  const struct {
    const char* name;
    std::string off, yes;
    bool result;
    bool offPatched, yesPatched;
  } cases[] = {
      {"both take the colour", twoStrings, twoStrings, true, true, true},
      {"Off before Yes", twoStrings, noText, false, true, false},
      {"Yes untouched once Off fails", noText, twoStrings, false, false, false},
  };
  const auto Count = [](const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++n;
    return n;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    // Yes listed first: the walk follows the names, not the file.
    const DAL::Document::Ptr document =
        OpenDocument(Form({{20, "<< /FT /Btn /Ff 49152 /T (r) /AS /Off /MK << /CA (l) >>" + kWidget +
                                    " /AP << /N << /Yes 31 0 R /Off 30 0 R >> >> >>"},
                           {30, Stream(c.off)},
                           {31, Stream(c.yes)}},
                          "20 0 R", "20 0 R"),
                     path);
    const auto button = Nth<DAL::RadioButton>(document, 0);
    ASSERT_TRUE(button);
    const FieldPtr w = button->GetWidgetDictionary();
    const auto data = [&](const char* state) { return w->AP->N_Dictionary->items.at(state)->GetData(); };
    const std::string off = data("Off"), yes = data("Yes");
    // A colour of two components is refused after reading, the stream as it was.
    EXPECT_EQ(CodeOf([&] { button->UpdateAppStms(w, DAL::RawColor{1, 0}); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(DataOf([&] { button->UpdateAppStms(w, DAL::RawColor{1, 0}); }, 1), "2");
    EXPECT_EQ(data("Off"), off);
    EXPECT_FALSE(document->IsModified());

    EXPECT_EQ(button->UpdateAppStms(w, DAL::RawColor{1, 0, 0}), c.result);
    for (const auto& state : {std::make_pair("Off", c.offPatched), std::make_pair("Yes", c.yesPatched)}) {
      SCOPED_TRACE(state.first);
      const std::string now = data(state.first);
      if (!state.second) {
        EXPECT_EQ(now, state.first == std::string("Off") ? off : yes);
        continue;
      }
      // The one gray before the first string is replaced; the second string
      // finds the first and adds nothing.
      EXPECT_EQ(Count(now, "1 0 0 rg"), 1u) << now;
      EXPECT_EQ(Count(now, " g"), 0u) << now;
      EXPECT_EQ(Count(now, "TJ"), 2u) << now;
    }
  }
}

// The radio widget's colours go through the same operators: a two-number
// border or background colour stops the rebuild instead of drawing a guess.
TEST(DalRadioButton, ColoursTakeTheOperatorOfTheirCountOrStopTheBuild) {
  for (const auto& c : kColourCases) {
    SCOPED_TRACE(CaseName(c));
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        Form({{20, "<< /FT /Btn /Ff 49152 /T (r) /AS /Off /MK << /CA (l) >>" + kWidget + " >>"}}, "20 0 R", "20 0 R"),
        path);
    const auto button = Nth<DAL::RadioButton>(document, 0);
    const FieldPtr w = button->GetWidgetDictionary();
    SetColour(w, c);
    if (!*c.expected) {
      EXPECT_EQ(CodeOf([&] { button->SetBorderStyle(WidgetLookSupport::StyleOf(1)); }), "MUZ::ERR_WRONG_PARAM");
      continue;
    }
    EXPECT_TRUE(button->SetBorderStyle(WidgetLookSupport::StyleOf(1)));
    ASSERT_FALSE(w->AP.IsEmpty());
    ASSERT_FALSE(w->AP->N_Dictionary.IsEmpty());
    const std::string off = Spaced(w->AP->N_Dictionary->items.at("Off")->GetData());
    EXPECT_NE(off.find(c.expected), std::string::npos) << off;
  }
}

// A border change on one button of a group draws every widget of the group
// anew; only that button's own MK takes the colour.
TEST(DalRadioButton, ABorderColourOnOneButtonRebuildsTheWholeGroup) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(EmptyPage(), path);
  const auto core = document->GetCore();
  const auto page = document->GetPage(1)->GetDictionary();
  const auto first = std::make_shared<DAL::RadioButton>(core, page, u"r", Rect(0, 0, 20, 20));
  const auto second = std::make_shared<DAL::RadioButton>(core, page, first, Rect(40, 0, 60, 20));
  const auto third = std::make_shared<DAL::RadioButton>(core, page, first, Rect(80, 0, 100, 20));
  const std::vector<std::shared_ptr<DAL::RadioButton>> buttons{first, second, third};
  std::vector<std::vector<double>> before;
  for (const auto& b : buttons) {
    const FieldPtr w = b->GetWidgetDictionary();
    before.push_back(w->MK->BC.components);
    for (const auto* kind : {&w->AP->N_Dictionary, &w->AP->R_Dictionary, &w->AP->D_Dictionary})
      for (const auto& state : (*kind)->items)
        FormPtr(state.second)->SetData("% stale");
  }
  EXPECT_TRUE(second->SetBorderColor(DAL::ColorRGBT{0, 0, 1, false}));
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(i);
    const FieldPtr w = buttons[i]->GetWidgetDictionary();
    EXPECT_EQ(w->MK->BC.components, (i == 1 ? std::vector<double>{0, 0, 1} : before[i]));
    for (const auto* kind : {&w->AP->N_Dictionary, &w->AP->R_Dictionary, &w->AP->D_Dictionary}) {
      EXPECT_EQ((*kind)->items.size(), 2u);
      for (const auto& state : (*kind)->items)
        EXPECT_NE(state.second->GetData(), "% stale") << state.first;
    }
  }
  EXPECT_FALSE(second->SetBorderColor(DAL::ColorRGBT{0, 0, 1, false}));
}

// A widget without streams stays without them when the text colour changes:
// there is nothing to patch and nothing to bring in step.
TEST(DalRadioButton, AWidgetWithoutStreamsStaysWithoutThemOnANewTextColour) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(Form({{20, "<< /FT /Btn /Ff 49152 /T (r) /DA (/ZaDb 0 Tf 0 g) /V /Off /AS /Off" + kWidget + " >>"}},
                        "20 0 R", "20 0 R"),
                   path);
  const auto button = Nth<DAL::RadioButton>(document, 0);
  ASSERT_TRUE(button);
  DAL::FormField::Color red;
  red.red = 1;
  EXPECT_TRUE(button->SetFontColor(red));
  EXPECT_TRUE(button->GetWidgetDictionary()->AP.IsEmpty());
  EXPECT_NE(button->GetFieldDictionary()->DA->bytes.find("1 0 0 rg"), std::string::npos);
}

} // namespace ButtonFieldsTests
} // namespace MUZ
} // namespace Brevanteclor
