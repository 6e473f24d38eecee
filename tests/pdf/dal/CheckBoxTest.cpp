// Check boxes: on-state names (options, appearance keys, state, value),
// checking a group, resetting with and without shared values, renaming the
// export value, new and joined boxes, read-only boxes and the drawn
// appearance streams; reset-form actions built, read, saved and executed.
#include "tests/pdf/dal/DocInfoTestSupport.h"
#include "tests/pdf/dal/WidgetLookSupport.h"

#include "common/StringConversions.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/String.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/FormFields.h"
#include "pdf/dal/ResetFormAction.h"
#include "pdf/dal/SubmitFormAction.h"
#include "pdf/dal/forms/CheckBox.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;
typedef ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field> FieldPtr;

const std::string kWidget = " /Type /Annot /Subtype /Widget /Rect [0 0 20 10] /P 10 0 R";

// A one-page form of the given field objects (numbers from 20); the page
// lists the widget objects named in annots.
std::string Form(const std::vector<std::pair<COS::ObjNo, std::string>>& objects, const std::string& fields,
                 const std::string& annots) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + fields + "] >> >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
  b.Add(10, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [" + annots + "] >>");
  for (const auto& object : objects)
    b.Add(object.first, object.second);
  const std::string on = "<< /Length 0 >>stream\n\nendstream";
  b.Add(90, on);
  b.Add(91, on);
  return b.Build();
}

// Appearance states under N as a dictionary text.
std::string States(const std::vector<std::string>& names) {
  std::string out = " /AP << /N <<";
  for (size_t i = 0; i < names.size(); ++i)
    out += " /" + names[i] + " " + (i % 2 ? "91" : "90") + " 0 R";
  return out + " >> >>";
}

DAL::CheckBox::Ptr Box(const DAL::Document::Ptr& document, size_t index) {
  const auto fields = document->GetPage(1)->EnumerateFormFields();
  EXPECT_LT(index, fields.size());
  const auto box = std::dynamic_pointer_cast<DAL::CheckBox>(fields.at(index));
  EXPECT_TRUE(box);
  return box;
}

std::string NameOf(const FieldPtr& field, bool defaultValue = false) {
  const auto& name = defaultValue ? field->DV_Name : field->V_Name;
  return name.IsEmpty() ? "<none>" : name->text;
}

std::string StateOf(const FieldPtr& widget) { return widget->AS.IsEmpty() ? "<none>" : widget->AS->text; }

TEST(DalCheckBox, OnStateNamesComeFromOptionsThenValueThenStateThenAppearanceAndYes) {
  const struct {
    const char* name;
    std::string field; // object 20, a merged box
    const char* expected;
  } cases[] = {
      {"nothing at all", "<< /FT /Btn /T (a)" + kWidget + " >>", "Yes"},
      {"V Off is skipped, AS decides", "<< /FT /Btn /T (a) /V /Off /AS /Ja" + kWidget + " >>", "Ja"},
      {"value before AS and appearance", "<< /FT /Btn /T (a) /V /Oui /AS /Ja" + kWidget + States({"Off", "On"}) + " >>",
       "Oui"},
      {"AS before appearance", "<< /FT /Btn /T (a) /V /Off /AS /Ja" + kWidget + States({"Off", "On"}) + " >>", "Ja"},
      {"appearance when V and AS are Off", "<< /FT /Btn /T (a) /V /Off /AS /Off" + kWidget + States({"Off", "On"}) +
                                               " >>",
       "On"},
      // The empty name is a legal state: it is the on state, not "none found".
      {"an empty state name is the on state",
       "<< /FT /Btn /T (a) /V /Off /AS /Off" + kWidget + States({"Off", ""}) + " >>", ""},
      // Name order decides, whether or not the state's value is a stream.
      {"states in name order, drawn or not",
       "<< /FT /Btn /T (a) /V /Off /AS /Off" + kWidget + " /AP << /N << /Yes 90 0 R /Alt << >> /Off 91 0 R >> >> >>",
       "Alt"},
  };
  for (const auto& c : cases) {
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(Form({{20, c.field}}, "20 0 R", "20 0 R"), path);
    const auto box = Box(document, 0);
    const DAL::CheckBox::OnStateName names =
        DAL::CheckBox::GetOnStateName(box->GetFieldDictionary(), box->GetWidgetDictionary());
    ASSERT_EQ(names.size(), 1u) << c.name;
    EXPECT_EQ(names[0], c.expected) << c.name;
  }
}

TEST(DalCheckBox, OptionsNameEachWidgetByItsIndexAndMustMatchTheWidgets) {
  const std::string kids = "<< /FT /Btn /T (g) /Kids [21 0 R 22 0 R] /Opt [(first) (second)] /V /1 /DV /second >>";
  std::string path;
  DAL::Document::Ptr document = OpenDocument(
      Form({{20, kids}, {21, "<< /Parent 20 0 R /AS /Off" + kWidget + " >>"},
            {22, "<< /Parent 20 0 R /AS /1" + kWidget + " >>"}},
           "20 0 R", "21 0 R 22 0 R"),
      path);
  const auto second = Box(document, 1);
  const DAL::CheckBox::OnStateName names =
      DAL::CheckBox::GetOnStateName(second->GetFieldDictionary(), second->GetWidgetDictionary());
  EXPECT_EQ(names, (DAL::CheckBox::OnStateName{"second", "1"}));
  EXPECT_TRUE(second->IsChecked());
  EXPECT_FALSE(Box(document, 0)->IsChecked());
  EXPECT_EQ(second->GetExportedValue(), u"second");
  // DV names the export value, not the index.
  EXPECT_TRUE(second->IsDefaultChecked());
  // Three options for two widgets: the file does not describe the group.
  document = OpenDocument(Form({{20, "<< /FT /Btn /T (g) /Kids [21 0 R 22 0 R] /Opt [(a) (b) (c)] >>"},
                                {21, "<< /Parent 20 0 R" + kWidget + " >>"},
                                {22, "<< /Parent 20 0 R" + kWidget + " >>"}},
                               "20 0 R", "21 0 R 22 0 R"),
                          path);
  EXPECT_EQ(CodeOf([&] { Box(document, 0)->IsChecked(); }), "MUZ::ERR_PDF_STRUCTURE");
}

TEST(DalCheckBox, CheckingWritesTheValueAndEveryWidgetsStateAndIsUndone) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(
      Form({{20, "<< /FT /Btn /T (g) /Kids [21 0 R 22 0 R] >>"},
            {21, "<< /Parent 20 0 R /AS /Off" + kWidget + States({"Off", "Yes"}) + " >>"},
            {22, "<< /Parent 20 0 R /AS /Off" + kWidget + States({"Off", "On"}) + " >>"}},
           "20 0 R", "21 0 R 22 0 R"),
      path);
  const auto first = Box(document, 0);
  const FieldPtr field = first->GetFieldDictionary();
  std::vector<FieldPtr> widgets;
  DAL::CheckBox::GetAllWidgets(field, widgets);
  ASSERT_EQ(widgets.size(), 2u);
  document->GetCore()->TakeSnapshot();
  first->SetChecked(true);
  EXPECT_EQ(NameOf(field), "Yes");
  // Without /Opt the other widget takes the value's name, and gains an on
  // appearance of that name beside its own.
  EXPECT_EQ(StateOf(widgets[0]), "Yes");
  EXPECT_EQ(StateOf(widgets[1]), "Yes");
  EXPECT_EQ(widgets[1]->AP->N_Dictionary->items.count("Yes"), 1u);
  EXPECT_EQ(widgets[1]->AP->N_Dictionary->items.count("On"), 1u);
  EXPECT_TRUE(first->IsChecked());
  std::vector<DAL::CheckBox::Ptr> group;
  first->GetFieldsSameGroup(group);
  ASSERT_EQ(group.size(), 1u);
  EXPECT_TRUE(group[0]->GetWidgetDictionary() == widgets[1]);
  // The same state again changes nothing.
  const size_t steps = document->GetCore()->GetUndoSteps();
  first->SetChecked(true);
  EXPECT_EQ(document->GetCore()->GetUndoSteps(), steps);
  first->SetChecked(false);
  EXPECT_EQ(NameOf(field), "Off");
  EXPECT_EQ(StateOf(widgets[0]), "Off");
  EXPECT_EQ(StateOf(widgets[1]), "Off");
  document->GetCore()->Undo(true);
  EXPECT_EQ(NameOf(field), "<none>");
  EXPECT_EQ(StateOf(widgets[1]), "Off");
  // A read-only box is never set.
  document = OpenDocument(Form({{20, "<< /FT /Btn /Ff 1 /T (r)" + kWidget + " >>"}}, "20 0 R", "20 0 R"), path);
  EXPECT_EQ(CodeOf([&] { Box(document, 0)->SetChecked(true); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_TRUE(document->GetPage(1)->EnumerateFormFields()[0]->GetFieldDictionary()->V_Name.IsEmpty());
}

TEST(DalCheckBox, ResetCopiesAnInheritedValueToSiblingsUnlessTheActionResetsThemAll) {
  for (bool shared : {false, true}) {
    SCOPED_TRACE(shared);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        Form({{20, "<< /FT /Btn /T (p) /V /Yes /Kids [21 0 R 22 0 R] >>"},
              {21, "<< /T (a) /Parent 20 0 R /DV /Off /AS /Yes" + kWidget + States({"Off", "Yes"}) + " >>"},
              {22, "<< /T (b) /Parent 20 0 R /AS /Yes" + kWidget + States({"Off", "Yes"}) + " >>"}},
             "20 0 R", "21 0 R 22 0 R"),
        path);
    const auto a = Box(document, 0);
    EXPECT_TRUE(a->IsChecked());
    a->Reset(shared);
    const FieldPtr parent = a->GetFieldDictionary()->Parent;
    EXPECT_EQ(NameOf(parent), "<none>");
    EXPECT_EQ(StateOf(a->GetWidgetDictionary()), "Off");
    EXPECT_FALSE(a->IsChecked());
    // The sibling keeps the value only when the reset was the field's own.
    EXPECT_EQ(NameOf(Box(document, 1)->GetFieldDictionary()), shared ? "<none>" : "Yes");
  }
  // Without any value, a reset changes nothing.
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      Form({{20, "<< /FT /Btn /T (a) /AS /Yes" + kWidget + " >>"}}, "20 0 R", "20 0 R"), path);
  Box(document, 0)->Reset(true);
  EXPECT_EQ(StateOf(Box(document, 0)->GetWidgetDictionary()), "Yes");
}

TEST(DalCheckBox, ANewExportValueRenamesTheStatesAndAValueThatNamedTheOldOne) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      Form({{20, "<< /FT /Btn /T (a) /V /Yes /AS /Yes" + kWidget + States({"Off", "Yes"}) + " >>"}}, "20 0 R",
           "20 0 R"),
      path);
  const auto box = Box(document, 0);
  EXPECT_EQ(CodeOf([&] { box->SetExportedValue(u""); }), "MUZ::ERR_WRONG_PARAM");
  box->SetExportedValue(u"Ja");
  const FieldPtr widget = box->GetWidgetDictionary();
  std::vector<std::string> keys;
  for (const auto& entry : widget->AP->N_Dictionary->items)
    keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"Ja", "Off"}));
  EXPECT_EQ(StateOf(widget), "Ja");
  EXPECT_EQ(NameOf(box->GetFieldDictionary()), "Ja");
  EXPECT_TRUE(box->IsChecked());
}

// A box whose on appearance is not a stream (pdfLaTeX writes an empty
// dictionary under /Yes): the state keeps its name, and a new export value is
// read back and saved.
TEST(DalCheckBox, ANewExportValueOfABoxWithoutDrawnOnStateIsReadBackAndSaved) {
  const std::string corpus =
      ReadFile(std::string(TOVI_CORPUS_DIR) + "/sample-files/010-pdflatex-forms/pdflatex-forms.pdf");
  const struct {
    const char* name;
    std::string field; // object 20, empty for the corpus file's box
  } cases[] = {
      {"pdfLaTeX's box", ""},
      {"on state not a stream", "<< /FT /Btn /T (a) /V /Off /AS /Off" + kWidget + " /AP << /N << /Yes << >> >> >> >>"},
      {"nothing names the on state", "<< /FT /Btn /T (a) /V /Off /AS /Off" + kWidget + " >>"},
      {"checked, on state only in V and AS", "<< /FT /Btn /T (a) /V /On /AS /On" + kWidget + " >>"},
  };
  for (const auto& c : cases) {
    for (SaveWay way : BothWays) {
      SCOPED_TRACE(std::string(c.name) + ", " + NameOf(way));
      std::string path;
      const bool ofCorpus = c.field.empty();
      DAL::Document::Ptr document = OpenDocument(ofCorpus ? corpus : Form({{20, c.field}}, "20 0 R", "20 0 R"), path);
      auto box = Box(document, ofCorpus ? 1 : 0);
      const bool checked = box->IsChecked();
      box->SetExportedValue(u"Ja");
      EXPECT_EQ(box->GetExportedValue(), u"Ja");
      EXPECT_EQ(box->IsChecked(), checked);
      box->SetChecked(true);
      EXPECT_EQ(StateOf(box->GetWidgetDictionary()), "Ja");
      SaveDocument(*document, way);
      document.reset();
      box.reset();
      ExpectSoundFile(path);
      std::string json;
      AdpTestSupport::Run("qpdf --json --json-key=acroform '" + path + "'", &json);
      EXPECT_NE(json.find("\"value\": \"/Ja\""), std::string::npos) << json;
      document = OpenDocumentFile(path);
      box = Box(document, ofCorpus ? 1 : 0);
      EXPECT_EQ(box->GetExportedValue(), u"Ja");
      EXPECT_TRUE(box->IsChecked());
      EXPECT_EQ(NameOf(box->GetFieldDictionary()), "Ja");
    }
  }
}

TEST(DalCheckBox, NewAndJoinedBoxesSaveAsQpdfReadsThem) {
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    std::string path;
    DAL::Document::Ptr document =
        OpenDocument(Form({{20, "<< /FT /Btn /T (old) /AS /Off" + kWidget + " >>"}}, "20 0 R", "20 0 R"), path);
    const DAL::Page::Ptr page = document->GetPage(1);
    EXPECT_EQ(CodeOf([&] { page->AddCheckBox(u"a.b", RectAltUS(10, 10, 30, 30)); }), "MUZ::ERR_WRONG_PARAM");
    const auto box = std::dynamic_pointer_cast<DAL::CheckBox>(page->AddCheckBox(u"new", RectAltUS(10, 10, 30, 30)));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(box->GetFieldDictionary()->DA->bytes.substr(0, 12), "/ZaDb 0 Tf 0");
    EXPECT_EQ(StateOf(box->GetWidgetDictionary()), "Off");
    // The first new box made the file's form ready for fields: its default
    // appearance and its two standard fonts.
    const auto form = document->GetCore()->GetCatalog()->AcroForm;
    ASSERT_FALSE(form->DA.IsEmpty());
    EXPECT_EQ(form->DA->bytes, "/Helv 10 Tf 0 g ");
    ASSERT_FALSE(form->DR.IsEmpty());
    EXPECT_EQ(form->DR->Font.items.count("Helv"), 1u);
    EXPECT_EQ(form->DR->Font.items.count("ZaDb"), 1u);
    const auto& ap = box->GetWidgetDictionary()->AP;
    ASSERT_FALSE(ap.IsEmpty());
    for (const auto* states : {&ap->N_Dictionary, &ap->R_Dictionary, &ap->D_Dictionary}) {
      ASSERT_FALSE(states->IsEmpty());
      EXPECT_EQ((*states)->items.size(), 2u);
    }
    // Joining the merged box of the file splits it; the field stays listed once.
    const auto old = Box(document, 0);
    const auto joined = std::dynamic_pointer_cast<DAL::CheckBox>(page->AddCheckBox(old, RectAltUS(40, 10, 60, 30)));
    ASSERT_TRUE(joined);
    // The old object's first call follows its widget into the kid: the
    // field itself was left with an empty rectangle.
    EXPECT_EQ(old->GetRect().x2, 20);
    EXPECT_EQ(old->GetFieldDictionary()->Kids.size(), 2u);
    EXPECT_FALSE(old->GetFieldDictionary()->IsWidget);
    EXPECT_EQ(document->GetCore()->GetCatalog()->AcroForm->Fields.size(), 2u);
    joined->SetChecked(true);
    EXPECT_TRUE(old->IsChecked()); // the old object follows its widget into the kid
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    std::string json;
    AdpTestSupport::Run("qpdf --json=2 --json-key=acroform '" + path + "'", &json);
    EXPECT_NE(json.find("\"fullname\": \"new\""), std::string::npos) << json;
    size_t checked = 0;
    for (size_t at = json.find("\"appearancestate\": \"/Yes\""); at != std::string::npos;
         at = json.find("\"appearancestate\": \"/Yes\"", at + 1))
      ++checked;
    EXPECT_EQ(checked, 2u) << json;
    document = OpenDocumentFile(path);
    EXPECT_EQ(document->GetPage(1)->EnumerateFormFields().size(), 3u);
  }
}

// The automatic size is measured on the box's widget: an older object over
// a merged box that has got a second widget since measures the kid its
// widget moved into, not the field's emptied rectangle.
TEST(DalCheckBox, AnOlderBoxOverAJoinedFieldMeasuresItsOwnWidget) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(Form({{20, "<< /FT /Btn /T (a) /DA (/ZaDb 0 Tf 0 g) /AS /Off" + kWidget + " >>"}}, "20 0 R", "20 0 R"),
                   path);
  const auto old = Box(document, 0);
  const auto untouched = Box(document, 0);
  ASSERT_TRUE(old && untouched);
  // Half the smaller side 5, no border colour: unit 5/6, twelve of them.
  EXPECT_DOUBLE_EQ(old->GetFontSize(), 10);
  ASSERT_TRUE(document->GetPage(1)->AddCheckBox(old, RectAltUS(40, 0, 80, 40)));
  EXPECT_DOUBLE_EQ(untouched->GetFontSize(), 10);
}

TEST(DalCheckBox, AJoinedWidgetTakesTheOnStateOfTheBoxItJoins) {
  const struct {
    const char* name;
    std::string field; // object 20, a merged box
    const char* expected;
  } cases[] = {
      {"unchecked, on state in the appearance", "<< /FT /Btn /T (a) /DA (/ZaDb 7 Tf 1 0 0 rg) /AS /Off" + kWidget + States({"Off", "On"}) + " >>",
       "On"},
      {"checked by its state, turned", "<< /FT /Btn /T (a) /DA (/ZaDb 7 Tf 1 0 0 rg) /AS /Ja" + kWidget + " /MK << /R 90 >> >>", "Ja"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(Form({{20, c.field}}, "20 0 R", "20 0 R"), path);
    const auto old = Box(document, 0);
    const auto joined =
        std::dynamic_pointer_cast<DAL::CheckBox>(document->GetPage(1)->AddCheckBox(old, RectAltUS(40, 10, 60, 30)));
    ASSERT_TRUE(joined);
    const FieldPtr widget = joined->GetWidgetDictionary();
    ASSERT_FALSE(widget->AP.IsEmpty());
    // The field's text look is written again from the box joined: its font,
    // the size it draws with and its colour.
    EXPECT_EQ(joined->GetFieldDictionary()->DA->bytes, "/ZaDb 7 Tf 1 0 0 rg ");
    // Only the colours of /MK are taken over: the new widget is not turned.
    ASSERT_FALSE(widget->MK.IsEmpty());
    EXPECT_EQ(widget->MK->R.degrees, 0);
    const auto& keys = widget->AP->N_Dictionary->items;
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys.count(c.expected), 1u);
    EXPECT_EQ(keys.count("Off"), 1u);
  }
}

// The drawn content of a state, as written.
std::string Drawn(const DAL::CheckBox& box, DAL::FormField::Appearance kind, bool checked,
                  ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>* out = nullptr) {
  const auto form = box.NewAppStm(kind, checked);
  if (out)
    *out = form;
  return form->GetData();
}

TEST(DalCheckBox, AppearancesFollowTheWidgetsRectBorderAndRotation) {
  std::string path;
  // Not templated (read from a file without the entry), no border colour.
  const DAL::Document::Ptr document = OpenDocument(
      Form({{20, "<< /FT /Btn /T (a) /DA (/ZaDb 0 Tf 0 g)" + kWidget + " /MK << /BG [1] >> >>"},
            {21, "<< /FT /Btn /T (b) /DA (/ZaDb 0 Tf 0 0 1 rg) /Type /Annot /Subtype /Widget /Rect [0 0 100 20] "
                 "/P 10 0 R /MK << /R 270 >> >>"}},
           "20 0 R 21 0 R", "20 0 R 21 0 R"),
      path);
  const auto a = Box(document, 0);
  ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> form;
  EXPECT_EQ(Drawn(*a, DAL::FormField::Normal, true, &form),
            "5 0 10 10 re n 1 g 5 0 10 10 re f 0 0 m 20 10 l 0 10 m 20 0 l S ");
  EXPECT_EQ(form->BBox[2], 20);
  EXPECT_EQ(form->BBox[3], 10);
  EXPECT_EQ(Drawn(*a, DAL::FormField::Normal, false), "5 0 10 10 re n 1 g 5 0 10 10 re f ");
  // Down darkens the background of a box without our template.
  EXPECT_NE(Drawn(*a, DAL::FormField::Down, false).find("0.8 g"), std::string::npos);
  // /MK /R 270 in the file is a quarter turn clockwise: the box is drawn upright in 20 x 100.
  const auto b = Box(document, 1);
  EXPECT_EQ(b->GetRotation().degrees, 90);
  // Without /BS a widget reads solid of width 1: asking for those writes nothing.
  EXPECT_FALSE(b->SetBorderLineWidth(1));
  EXPECT_FALSE(b->SetBorderStyle(WidgetLookSupport::StyleOf(0)));
  EXPECT_TRUE(b->GetWidgetDictionary()->BS.IsEmpty());
  Drawn(*b, DAL::FormField::Normal, true, &form);
  EXPECT_EQ(std::vector<double>(form->Matrix, form->Matrix + 6), (std::vector<double>{0, -1, 1, 0, 0, 20}));
  EXPECT_EQ(std::vector<double>(form->BBox, form->BBox + 4), (std::vector<double>{0, 0, 20, 100}));
  EXPECT_EQ(Drawn(*b, DAL::FormField::Normal, false), "0 40 20 20 re n ");
  // Our template: a beveled border of width 2 on a 20 x 20 box.
  const auto made =
      std::dynamic_pointer_cast<DAL::CheckBox>(document->GetPage(1)->AddCheckBox(u"c", RectAltUS(0, 0, 20, 20)));
  ASSERT_TRUE(made->SetBorderStyle(WidgetLookSupport::StyleOf(2)));
  ASSERT_TRUE(made->SetBorderLineWidth(2));
  EXPECT_FALSE(made->SetBorderLineWidth(2));
  const std::string beveled = Drawn(*made, DAL::FormField::Normal, true);
  for (const char* part :
       {"2 w ", "1 1 18 18 re ", "0 0 m 2 2 l 18 2 l 18 18 l 20 20 l 20 0 l h W n ", "2 2 16 16 re W n ", "0.4 g "})
    EXPECT_NE(beveled.find(part), std::string::npos) << part << "\n" << beveled;
  // The rebuilt streams of the widget show the new border.
  const auto& states = made->GetWidgetDictionary()->AP->N_Dictionary->items;
  EXPECT_NE(states.at("Yes")->GetData().find("2 w "), std::string::npos);
  // A border wider than half the box clips to nothing at the centre.
  made->SetBorderLineWidth(50);
  EXPECT_NE(Drawn(*made, DAL::FormField::Normal, false).find("10 10 0 0 re W n "), std::string::npos);
  EXPECT_EQ(CodeOf([&] { made->SetBorderStyle(WidgetLookSupport::StyleOf(7)); }), "MUZ::ERR_WRONG_PARAM");
  // Text size, text colour and dashes reach the streams as well: the mark of
  // our template follows the size and colour, a dashed border its dashes.
  const auto other =
      std::dynamic_pointer_cast<DAL::CheckBox>(document->GetPage(1)->AddCheckBox(u"d", RectAltUS(40, 40, 60, 60)));
  const auto checkedStream = [&] { return other->GetWidgetDictionary()->AP->D_Dictionary->items.at("Yes")->GetData(); };
  const std::string automatic = checkedStream();
  ASSERT_TRUE(other->SetFontSize(2));
  const std::string small = checkedStream();
  EXPECT_NE(small, automatic);
  ASSERT_TRUE(other->SetFontColor(DAL::FormField::Color{1, 0, 0}));
  EXPECT_NE(checkedStream().find("1 0 0 rg "), std::string::npos) << checkedStream();
  ASSERT_TRUE(other->SetBorderStyle(WidgetLookSupport::StyleOf(1)));
  ASSERT_TRUE(other->SetBorderDashPattern(DAL::LineDashPattern{{2, 1}, 0}));
  EXPECT_NE(checkedStream().find("[ 2 1 ] 0 d "), std::string::npos) << checkedStream();
}

// A text size or colour is patched into the streams of another program
// that hold text, widget by widget; a widget with a stream without text is
// drawn anew. Border changes draw every widget of the field anew.
TEST(DalCheckBox, SizeAndColourPatchTextStreamsAndRebuildTheOthersOnEveryWidget) {
  const std::string text = "BT /ZaDb 5 Tf 0 g 1 1 Td (4) Tj ET";
  const std::string stream = "<< /Length " + std::to_string(text.size()) + " >>stream\n" + text + "\nendstream";
  const std::string w = " /Type /Annot /Subtype /Widget /P 10 0 R /Parent 20 0 R";
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      Form({{20, "<< /FT /Btn /T (a) /DA (/ZaDb 0 Tf 0 g) /Kids [21 0 R 22 0 R] >>"},
            {21, "<<" + w + " /Rect [0 0 20 10] /AS /Off /AP << /N << /Off 92 0 R /On 93 0 R >> >> >>"},
            {22, "<<" + w + " /Rect [40 0 60 10] /AS /Off" + States({"Off", "On"}) + " >>"},
            {92, stream},
            {93, stream}},
           "20 0 R", "21 0 R 22 0 R"),
      path);
  const auto box = Box(document, 0);
  ASSERT_TRUE(box);
  const FieldPtr first = box->GetWidgetDictionary();
  const FieldPtr second = Box(document, 1)->GetWidgetDictionary();
  const auto data = [](const FieldPtr& widget, const char* state) {
    return widget->AP->N_Dictionary->items.at(state)->GetData();
  };
  EXPECT_EQ(CodeOf([&] { box->UpdateAppStms(FieldPtr(), 9.0); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { box->UpdateAppStm(first->AP->N_Dictionary->items.at("On"), DAL::RawColor{1, 0}); }),
            "MUZ::ERR_WRONG_PARAM");
  ASSERT_TRUE(box->SetFontSize(9));
  for (const char* state : {"Off", "On"}) {
    SCOPED_TRACE(state);
    EXPECT_NE(data(first, state).find("/ZaDb 9 Tf"), std::string::npos) << data(first, state);
    EXPECT_NE(data(first, state).find("(4)"), std::string::npos) << data(first, state);
    // The empty streams had nothing to patch: drawn by the box itself.
    EXPECT_NE(data(second, state).find(" re "), std::string::npos) << data(second, state);
  }
  ASSERT_TRUE(box->SetFontColor(DAL::FormField::Color{1, 0, 0}));
  EXPECT_NE(data(first, "On").find("1 0 0 rg"), std::string::npos) << data(first, "On");
  EXPECT_NE(data(first, "On").find("(4)"), std::string::npos) << data(first, "On");
  ASSERT_TRUE(box->SetBorderStyle(WidgetLookSupport::StyleOf(1)));
  for (const FieldPtr& widget : {first, second})
    EXPECT_EQ(data(widget, "On").find("(4)"), std::string::npos) << data(widget, "On");
}

// A box that names its check glyph in /MK /CA (ZapfDingbats "4", a check
// mark) draws that glyph in its /DA font and colour when checked, not the
// cross, so that a saved box looks as the window showed it; unchecked it is
// the empty box, and a caption too long for a glyph code falls back to the
// cross.
TEST(DalCheckBox, ACheckedBoxThatNamesItsGlyphDrawsItInsteadOfTheCross) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      Form({{20, "<< /FT /Btn /T (a) /DA (/ZaDb 10 Tf 1 0 0 rg)" + kWidget + " /MK << /BG [1] /CA (4) >> >>"},
            {21, "<< /FT /Btn /T (b) /DA (/ZaDb 10 Tf 0 g)" + kWidget + " /MK << /BG [1] /CA (Check) >> >>"}},
           "20 0 R 21 0 R", "20 0 R 21 0 R"),
      path);
  const std::string cross = "0 0 m 20 10 l 0 10 m 20 0 l S ";
  const std::string checked = Drawn(*Box(document, 0), DAL::FormField::Normal, true);
  EXPECT_EQ(checked.find(cross), std::string::npos) << checked;
  EXPECT_NE(checked.find("/ZaDb 10 Tf"), std::string::npos) << checked;
  EXPECT_NE(checked.find("1 0 0 rg"), std::string::npos) << checked;
  EXPECT_NE(checked.find("[ (4) ] TJ"), std::string::npos) << checked;
  EXPECT_EQ(Drawn(*Box(document, 0), DAL::FormField::Normal, false), "5 0 10 10 re n 1 g 5 0 10 10 re f ");
  const std::string longCaption = Drawn(*Box(document, 1), DAL::FormField::Normal, true);
  EXPECT_NE(longCaption.find(cross), std::string::npos) << longCaption;
  EXPECT_EQ(longCaption.find("Tj"), std::string::npos) << longCaption;
}

// A border width or dash length that is negative or no number is never
// written as such (a content stream cannot carry it): the width is 1, the
// length 0. An empty stream handle is refused by the typed pointer.
TEST(DalCheckBox, ABadBorderWidthOrDashIsNotWrittenIntoTheLook) {
  const struct {
    const char* bs;
    const char* expected;
  } cases[] = {
      {"/W -2 /S /D /D [-3 2]", "1 w 0 G [ 0 2 ] 0 d "},
      {"/W 2 /S /D /D [3 2]", "2 w 0 G [ 3 2 ] 0 d "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bs);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        Form({{20, std::string("<< /FT /Btn /T (a) /DA (/ZaDb 0 Tf 0 g)") + kWidget + " /MK << /BC [0] >> /BS << " +
                       c.bs + " >> >>"}},
             "20 0 R", "20 0 R"),
        path);
    const auto box = Box(document, 0);
    ASSERT_TRUE(box);
    const std::string drawn = Drawn(*box, DAL::FormField::Normal, true);
    EXPECT_NE(drawn.find(std::string(c.expected)), std::string::npos) << drawn;
    const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> none;
    EXPECT_EQ(CodeOf([&] { box->CreateAppStm(DAL::FormField::Normal, true, none); }), "MUZ::ERR_MM_GENERAL_FAILURE");
  }
}

// Without /DR in the form a look gets a new empty resource dictionary; a
// catalog without an interactive form stops the build before the content
// changes.
TEST(DalCheckBox, ALookTakesTheFormsResourcesAndNeedsTheInteractiveForm) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(Form({{20, "<< /FT /Btn /T (a) /DA (/ZaDb 0 Tf 0 g)" + kWidget + " >>"}}, "20 0 R", "20 0 R"), path);
  const auto box = Box(document, 0);
  ASSERT_TRUE(box);
  ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> form;
  form = box->NewAppStm(DAL::FormField::Normal, true);
  // The file's form has no /DR: the look gets resources of its own, empty.
  ASSERT_FALSE(form->Resources.IsEmpty());
  EXPECT_TRUE(form->Resources->Font.items.empty());
  const std::string before = form->GetData();
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = document->GetCore()->GetCatalog();
  catalog.MarkModified();
  catalog->AcroForm = decltype(catalog->AcroForm)();
  EXPECT_EQ(CodeOf([&] { box->CreateAppStm(DAL::FormField::Normal, false, form); }), "MUZ::ERR_MM_GENERAL_FAILURE");
  EXPECT_EQ(form->GetData(), before);
}

// Every widget of a field is drawn from the box the operation runs on: its
// size, border and colours, also in the streams of a sibling widget.
TEST(DalCheckBox, StreamsOfEveryWidgetAreDrawnFromTheBoxThatBuildsThem) {
  const std::string w = " /Type /Annot /Subtype /Widget /P 10 0 R /Parent 20 0 R";
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      Form({{20, "<< /FT /Btn /T (a) /DA (/ZaDb 0 Tf 0 g) /Kids [21 0 R 22 0 R] >>"},
            {21, "<<" + w + " /Rect [0 0 20 20] /AS /Off /MK << /BG [1 0 0] >> >>"},
            {22, "<<" + w + " /Rect [40 0 50 10] /AS /Off /MK << /BG [0 0 1] /BC [0] >> >>"}},
           "20 0 R", "21 0 R 22 0 R"),
      path);
  const auto big = Box(document, 0);
  ASSERT_TRUE(big);
  const FieldPtr first = big->GetWidgetDictionary();
  const FieldPtr second = Box(document, 1)->GetWidgetDictionary();
  ASSERT_TRUE(big->SetBGColor(DAL::ColorRGBT{0, 1, 0, false}));
  for (const FieldPtr& widget : {first, second}) {
    ASSERT_FALSE(widget->AP.IsEmpty());
    ASSERT_EQ(widget->AP->N_Dictionary->items.size(), 2u);
    for (const auto& state : widget->AP->N_Dictionary->items) {
      SCOPED_TRACE(state.first);
      const auto form = state.second;
      EXPECT_EQ(std::vector<double>(form->BBox, form->BBox + 4), (std::vector<double>{0, 0, 20, 20}));
      const std::string data = form->GetData();
      EXPECT_NE(data.find("0 1 0 rg 0 0 20 20 re f "), std::string::npos) << data;
      // The sibling's own border colour is not drawn: the builder has none.
      EXPECT_EQ(data.find(" w "), std::string::npos) << data;
    }
  }
  // The sibling's dictionary keeps its own colours.
  EXPECT_EQ(second->MK->BG.components, (std::vector<double>{0, 0, 1}));
}

TEST(DalFormFieldNames, NamesFlagsAndQuaddingInheritAndWriteOnTheField) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      Form({{20, "<< /T (parent) /FT /Btn /Ff 3 /Q 2 /Kids [21 0 R] >>"},
            {21, "<< /T (box) /Parent 20 0 R /TU (Tick it) /AS /Off" + kWidget + " /F 4 >>"},
            {22, "<< /FT /Tx /T (bad) /Q 7" + kWidget + " >>"}},
           "20 0 R 22 0 R", "21 0 R 22 0 R"),
      path);
  const auto box = Box(document, 0);
  EXPECT_EQ(box->GetFullName(), L"parent.box");
  EXPECT_EQ(box->GetPartialName(), L"box");
  EXPECT_EQ(box->GetAlternateName(), L"Tick it");
  EXPECT_EQ(box->GetMappingName(), L"parent.box");
  // Writing the present alternate name is still a change of the document.
  EXPECT_FALSE(document->IsModified());
  box->SetAlternateName(L"Tick it");
  EXPECT_TRUE(document->IsModified());
  // Flags and quadding come from the parent until the field writes its own.
  EXPECT_TRUE(box->GetFlag(DAL::FormField::ReadOnly));
  EXPECT_TRUE(box->GetFlag(DAL::FormField::Required));
  EXPECT_FALSE(box->GetFlag(DAL::FormField::NoExport));
  EXPECT_EQ(box->GetTextQuadding(), DAL::FormField::RightJustified);
  EXPECT_EQ(CodeOf([&] { box->GetFlag(DAL::FormField::Password); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { box->GetFieldFlag(static_cast<ADP::Dictionary_InteractiveForm_Field::Ff>(0x8)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { box->GetWidgetFlag(ADP::Dictionary_InteractiveForm_Field::F_ReadOnly); }), "MUZ::ERR_WRONG_PARAM");
  const FieldPtr field = box->GetFieldDictionary();
  // Already read-only through the parent: nothing is written on the field.
  box->SetFlag(DAL::FormField::ReadOnly, true);
  EXPECT_TRUE(field->FfValue.IsEmpty());
  EXPECT_EQ(CodeOf([&] { box->SetFieldFlag(static_cast<ADP::Dictionary_InteractiveForm_Field::Ff>(0x40), true); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_TRUE(field->FfValue.IsEmpty());
  box->SetFlag(DAL::FormField::ReadOnly, false);
  ASSERT_FALSE(field->FfValue.IsEmpty());
  EXPECT_EQ(field->FfValue->value, 2); // the inherited word, less the bit, on the field itself
  EXPECT_EQ(field->Parent->FfValue->value, 3);
  // NoExport is the third flag every kind maps; a flag a check box does not
  // have is refused by either member and writes nothing.
  box->SetFlag(DAL::FormField::NoExport, true);
  EXPECT_EQ(field->FfValue->value, 6);
  EXPECT_EQ(CodeOf([&] { box->SetFlag(DAL::FormField::Multiline, true); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(field->FfValue->value, 6);
  box->SetTextQuadding(DAL::FormField::Centered);
  EXPECT_EQ(field->Q->value, 1);
  box->SetWidgetFlag(ADP::Dictionary_InteractiveForm_Field::F_Hidden, true);
  EXPECT_EQ(box->GetWidgetDictionary()->FValue, 6u);
  EXPECT_EQ(CodeOf([&] { box->SetPartialName(L"a.b"); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { box->SetPartialName(L""); }), "MUZ::ERR_WRONG_PARAM");
  box->SetPartialName(L"tick");
  box->SetMappingName(L"parent.tick"); // equal to the full name: nothing written
  EXPECT_TRUE(field->TM.IsEmpty());
  box->SetMappingName(L"export");
  EXPECT_EQ(box->GetMappingName(), L"export");
  // A quadding no viewer knows is a syntax error of the file.
  const auto bad = document->GetPage(1)->EnumerateFormFields().at(1);
  EXPECT_EQ(CodeOf([&] { bad->GetTextQuadding(); }), "MUZ::ERR_PDF_SYNTAX");
  // The full name is read only from a consistent pair: a merged dictionary that
  // no longer carries its widget entries is refused like every other read.
  FieldPtr merged = field;
  merged->IsWidget = 0;
  EXPECT_EQ(CodeOf([&] { box->GetFullName(); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(CodeOf([&] { box->GetMappingName(); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(CodeOf([&] { box->GetFlag(DAL::FormField::ReadOnly); }), "MUZ::ERR_INCONSISTENCY");
}

TEST(DalFormFieldNames, FullNamesSkipEmptyAndMissingPartialNames) {
  // Each row: the middle dictionary's T entry, the terminal's own T entry, the full name.
  const struct {
    std::string middle, own, full;
  } rows[] = {{"/T (address)", "/T (city)", "form.address.city"},
              {"/T ()", "/T (city)", "form.city"},
              {"", "/T (city)", "form.city"},
              {"/T (a)", "", "form.a"},
              {"/T (a)", "/T ()", "form.a"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.full + " " + row.middle + " " + row.own);
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(Form({{20, "<< /T (form) /FT /Btn /Kids [21 0 R] >>"},
                           {21, "<< " + row.middle + " /Parent 20 0 R /Kids [22 0 R] >>"},
                           {22, "<< " + row.own + " /Parent 21 0 R" + kWidget + " >>"}},
                          "20 0 R", "22 0 R"),
                     path);
    const auto box = Box(document, 0);
    EXPECT_EQ(box->GetFullName(), std::wstring(row.full.begin(), row.full.end()));
    EXPECT_EQ(box->GetMappingName(), box->GetFullName());
  }
}

TEST(DalResetFormAction, BuiltReadSavedAndExecuted) {
  std::string path;
  const std::string boxes =
      "<< /FT /Btn /T (a) /V /Yes /AS /Yes" + kWidget + States({"Off", "Yes"}) + " >>";
  const DAL::Document::Ptr document = OpenDocument(
      Form({{20, boxes},
            {21, "<< /FT /Btn /T (b) /V /Yes /DV /Yes /AS /Yes" + kWidget + States({"Off", "Yes"}) + " >>"},
            {22, "<< /FT /Tx /T (t) /V (typed)" + kWidget + " >>"},
            {23, "<< /FT /Sig /T (s) /V << /Type /Sig /Contents <0102> >>" + kWidget + " >>"}},
           "20 0 R 21 0 R 22 0 R 23 0 R", "20 0 R 21 0 R 22 0 R 23 0 R"),
      path);
  const auto fields = document->GetPage(1)->EnumerateFormFields();
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(CodeOf([&] { DAL::ResetFormAction(std::vector<DAL::FormField::Ptr>(), true); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { DAL::ResetFormAction({nullptr}, false); }), "MUZ::ERR_WRONG_PARAM");
  // Saved: every field but "b" in exclusion; the empty exclusion is Flags 1 without Fields.
  const auto all = DAL::ResetFormAction(std::vector<DAL::FormField::Ptr>(), false).MakeADPObject();
  EXPECT_TRUE(all->resetForm.Fields.IsEmpty());
  EXPECT_EQ(all->resetForm.Flags & 1, 1);
  const DAL::ResetFormAction keepB({fields[1]}, false);
  const auto written = keepB.MakeADPObject();
  ASSERT_FALSE(written->resetForm.Fields.IsEmpty());
  EXPECT_EQ(written->resetForm.Fields->size(), 1u);
  // Read back from the dictionary: the same choice.
  const DAL::ResetFormAction read(written, document->GetCore());
  EXPECT_FALSE(read.IsInclude());
  ASSERT_EQ(read.GetFields().size(), 1u);
  read.Execute(document);
  EXPECT_TRUE(fields[0]->GetFieldDictionary()->V_Name.IsEmpty());
  EXPECT_FALSE(std::dynamic_pointer_cast<DAL::CheckBox>(fields[0])->IsChecked());
  EXPECT_FALSE(fields[1]->GetFieldDictionary()->V_Name.IsEmpty()); // kept
  EXPECT_TRUE(fields[2]->GetFieldDictionary()->V_TextString.IsEmpty());
  // A signature field is reset too: it becomes unsigned.
  EXPECT_TRUE(fields[3]->GetFieldDictionary()->V_Signature.IsEmpty());
  // Fields of another document are refused before anything is reset.
  std::string otherPath;
  const DAL::Document::Ptr other = OpenDocument(Form({{20, boxes}}, "20 0 R", "20 0 R"), otherPath);
  const auto foreign = other->GetPage(1)->EnumerateFormFields();
  EXPECT_EQ(CodeOf([&] { DAL::ResetFormAction({fields[1], foreign[0]}, true).Execute(document); }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_FALSE(fields[1]->GetFieldDictionary()->V_Name.IsEmpty());
  // Leaving out a field of another document cannot be judged either: fields
  // of two documents are not compared, and nothing is reset.
  EXPECT_EQ(CodeOf([&] { DAL::ResetFormAction({foreign[0]}, false).Execute(document); }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_FALSE(fields[1]->GetFieldDictionary()->V_Name.IsEmpty());
  // Including "b": its default value shows.
  DAL::ResetFormAction({fields[1]}, true).Execute(document);
  EXPECT_TRUE(fields[1]->GetFieldDictionary()->V_Name.IsEmpty());
  EXPECT_TRUE(std::dynamic_pointer_cast<DAL::CheckBox>(fields[1])->IsChecked());
}

// A listed field whose widget no page shows gives no field object: the
// action read from the file is refused whole, in either mode, so that no
// field is reset on a list that lost an entry (in exclusion the lost entry
// would be a field to keep).
TEST(DalResetFormAction, AnEntryWhoseWidgetNoPageShowsRefusesTheAction) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(Form({{20, "<< /FT /Tx /T (shown) /V (typed)" + kWidget + " >>"},
                                                         {22, "<< /FT /Tx /T (hidden) /V (kept)" + kWidget + " >>"}},
                                                        "20 0 R 22 0 R", "20 0 R"),
                                                   path);
  const auto fields = document->GetPage(1)->EnumerateFormFields();
  ASSERT_EQ(fields.size(), 1u);
  const auto& roots = document->GetCore()->GetCatalog()->AcroForm->Fields;
  ASSERT_EQ(roots.size(), 2u);
  const auto hidden = roots[1];
  ASSERT_EQ(hidden.GetObjID().number, 22u);
  DAL::Action::FieldsArray::value_type entry;
  entry.first = hidden;
  for (const bool include : {true, false}) {
    SCOPED_TRACE(include);
    auto written = DAL::ResetFormAction({fields[0]}, include).MakeADPObject();
    EXPECT_EQ(CodeOf([&] { DAL::ResetFormAction(written, document->GetCore()); }), "");
    written->resetForm.Fields->push_back(entry);
    ASSERT_EQ(written->resetForm.Fields->size(), 2u);
    EXPECT_EQ(CodeOf([&] { DAL::ResetFormAction(written, document->GetCore()); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_FALSE(fields[0]->GetFieldDictionary()->V_TextString.IsEmpty());
    EXPECT_FALSE(hidden->V_TextString.IsEmpty());
  }
  // A submission names its fields for the receiver: one it cannot make into
  // a field object refuses the whole action instead of sending less.
  auto submit = DAL::SubmitFormAction(L"http://example.org/s", {fields[0]}, true, false, DAL::SubmitFormAction::FDF,
                                      DAL::SubmitFormAction::POST, false, false, false, false, false, false, false)
                    .MakeADPObject();
  ASSERT_EQ(submit->submitForm.Fields->size(), 1u);
  EXPECT_EQ(CodeOf([&] { DAL::SubmitFormAction(submit, document->GetCore()); }), "");
  submit->submitForm.Fields->push_back(entry);
  EXPECT_EQ(CodeOf([&] { DAL::SubmitFormAction(submit, document->GetCore()); }), "MUZ::ERR_WRONG_PARAM");
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
