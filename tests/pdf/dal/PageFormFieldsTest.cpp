// A page's form fields: the field/widget pairs in widget order, access by
// index, and removal of a widget with the field tree above it, the form's
// /Fields and its signature flag; saved and checked by qpdf.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "common/StringConversions.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/String.h"
#include "pdf/dal/forms/CheckBox.h"
#include "pdf/dal/forms/ComboBox.h"
#include "pdf/dal/forms/RadioButton.h"
#include "pdf/dal/forms/FormField.h"
#include "pdf/dal/forms/ListBox.h"
#include "pdf/dal/forms/PushButton.h"
#include "pdf/dal/forms/Text.h"
#include "pdf/dal/Signature.h"

#include <gtest/gtest.h>

#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;

// Page 1 (10): a text annotation 20, then the widgets: 40 "a" (merged,
// top-level), 42 43 44 the kids of radio group 41 "r", 46 "t" (merged,
// the only kid of 45 "p"), 47 "s1" and 48 "s2" (signatures, SigFlags 3).
// Page 2 (11): 49 "b", its only entry.
std::string FieldsDocument() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [40 0 R 41 0 R 45 0 R 47 0 R 48 0 R 49 0 R] "
           "/SigFlags 3 >> >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R 11 0 R] /Count 2 >>");
  b.Add(10, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [20 0 R 40 0 R 42 0 R 43 0 R 44 0 R "
            "46 0 R 47 0 R 48 0 R] >>");
  b.Add(11, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [49 0 R] >>");
  b.Add(20, "<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>");
  const std::string w = " /Type /Annot /Subtype /Widget /Rect [0 0 10 10]";
  b.Add(40, "<< /FT /Tx /T (a)" + w + " /P 10 0 R >>");
  b.Add(41, "<< /FT /Btn /Ff 49152 /T (r) /Kids [42 0 R 43 0 R 44 0 R] >>");
  for (int i = 42; i <= 44; ++i)
    b.Add(static_cast<COS::ObjNo>(i), "<< /Parent 41 0 R" + w + " /P 10 0 R >>");
  b.Add(45, "<< /T (p) /Kids [46 0 R] >>");
  b.Add(46, "<< /FT /Tx /T (t) /Parent 45 0 R" + w + " /P 10 0 R >>");
  b.Add(47, "<< /FT /Sig /T (s1)" + w + " /P 10 0 R >>");
  b.Add(48, "<< /FT /Sig /T (s2)" + w + " /P 10 0 R >>");
  b.Add(49, "<< /FT /Tx /T (b)" + w + " /P 11 0 R >>");
  return b.Build();
}

std::vector<std::string> Names(const DAL::Page& page) {
  std::vector<std::string> names;
  for (const auto& field : page.EnumerateFormFields())
    names.push_back(KOB::WStrToU8Sys(field->GetFullName()));
  return names;
}

typedef std::function<DAL::FormField::Ptr(DAL::Page&, const std::u16string&, const RectAltUS&)> NewField;

// A kind's creation, which hands back the field class of the kind (the
// template argument must match the operation's own result type).
template <class T> NewField Maker(std::shared_ptr<T> (DAL::Page::*add)(const std::u16string&, const RectAltUS&)) {
  return [add](DAL::Page& page, const std::u16string& name, const RectAltUS& rect) -> DAL::FormField::Ptr {
    const std::shared_ptr<T> field = (page.*add)(name, rect);
    EXPECT_TRUE(field);
    return field;
  };
}

size_t RootFields(const DAL::Document& document) {
  return document.GetCore()->GetCatalog()->AcroForm->Fields.size();
}

TEST(DalPageFormFields, PairsIndexesAndTypes) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FieldsDocument(), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  EXPECT_EQ(Names(*page), (std::vector<std::string>{"a", "r", "r", "r", "p.t", "s1", "s2"}));
  EXPECT_EQ(page->GetFormFieldsNum(), 7u);
  EXPECT_EQ(page->GetFormField(1)->GetType(), DAL::FormField::RadioButton);
  EXPECT_EQ(page->GetFormField(5)->GetType(), DAL::FormField::Signature);
  EXPECT_TRUE(page->GetFormField(2)->GetWidgetDictionary() == page->GetDictionary()->Annots->at(3).first);
  // A field hands out a new page object over its own page.
  const DAL::Page::Ptr fieldPage = page->GetFormField(2)->GetPage();
  EXPECT_NE(fieldPage, page);
  EXPECT_TRUE(fieldPage->GetDictionary() == page->GetDictionary());
  EXPECT_EQ(CodeOf([&] { page->GetFormField(7); }), "MUZ::ERR_OUT_OF_RANGE");
  EXPECT_EQ(DataOf([&] { page->GetFormField(7); }, 1), "7");
  EXPECT_EQ(CodeOf([&] { page->RemoveFormField(7); }), "MUZ::ERR_OUT_OF_RANGE");
  std::vector<DAL::FormField::Ptr> fields(3);
  page->GetFormFields(fields);
  EXPECT_EQ(fields.size(), 7u);
  EXPECT_EQ(CodeOf([&] { page->RemoveFormField(DAL::FormField::Ptr()); }), "MUZ::ERR_WRONG_PARAM");

  // A pure widget's field is the terminal field whose /Kids lists it, not its
  // /Parent: 51 names 41 as parent but 41 does not list it, so it belongs to no
  // field and is left out; 52, merged, is no field of the form (/Fields does
  // not reach it) and is left out too; 53, merged and listed, is its own field.
  {
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [41 0 R 53 0 R] >> >>");
    b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
    b.Add(10, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [51 0 R 42 0 R 52 0 R 53 0 R] >>");
    const std::string w = " /Type /Annot /Subtype /Widget /Rect [0 0 10 10]";
    b.Add(41, "<< /FT /Btn /Ff 49152 /T (r) /Kids [42 0 R] >>");
    b.Add(42, "<< /Parent 41 0 R" + w + " >>");
    b.Add(51, "<< /Parent 41 0 R" + w + " >>");
    b.Add(52, "<< /FT /Tx /T (m)" + w + " >>");
    b.Add(53, "<< /FT /Tx /T (n)" + w + " >>");
    std::string damagedPath;
    const DAL::Document::Ptr damaged = OpenDocument(b.Build(), damagedPath);
    std::vector<DAL::Page::FieldWidgetPair> pairs;
    damaged->GetPage(1)->EnumTerminalFormFields(pairs);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first.GetObjID().number, 41u);
    EXPECT_EQ(pairs[0].second.GetObjID().number, 42u);
    EXPECT_EQ(pairs[1].first.GetObjID().number, 53u);
    EXPECT_EQ(pairs[1].second.GetObjID().number, 53u);
  }

  std::string bare;
  const DAL::Document::Ptr plain = OpenDocument(FlatDocument({300}), bare);
  EXPECT_TRUE(plain->GetPage(1)->EnumerateFormFields().empty());
  EXPECT_EQ(CodeOf([&] { plain->GetPage(1)->GetFormField(0); }), "MUZ::ERR_OBJECT_NOT_FOUND");
}

// Type and flags come up the /Parent chain, each from the first dictionary
// that has it: a radio kid has neither of its own.
TEST(DalPageFormFields, InheritedTypeAndFlagsComeFromTheParentChain) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FieldsDocument(), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const DAL::FormField::FieldPtrADP kid = page->GetFormField(1)->GetWidgetDictionary();
  EXPECT_EQ(DAL::FormField::GetInheritedType(kid), ADP::Dictionary_InteractiveForm_Field::FT_Btn);
  EXPECT_EQ(static_cast<uint32_t>(DAL::FormField::GetInheritedFlags(kid)), 49152u);
  const DAL::FormField::FieldPtrADP text = page->GetFormField(4)->GetWidgetDictionary();
  EXPECT_EQ(DAL::FormField::GetInheritedType(text), ADP::Dictionary_InteractiveForm_Field::FT_Tx);
  EXPECT_EQ(CodeOf([&] { DAL::FormField::GetInheritedType(text->Parent); }), "MUZ::ERR_PDF_STRUCTURE")
      << "a container with no /FT up its chain";
  EXPECT_EQ(CodeOf([&] { DAL::FormField::GetType(text->Parent); }), "MUZ::ERR_PDF_STRUCTURE");
  EXPECT_EQ(CodeOf([&] { DAL::FormField::GetType(DAL::FormField::FieldPtrADP()); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([] { DAL::FormField::GetInheritedType(DAL::FormField::FieldPtrADP()); }), "MUZ::ERR_WRONG_PARAM");
}

// A field object wraps a widget that some page shows: every one of core,
// page, field and widget must be given, and field and widget must be objects
// of their own (not written inline), whether made by the factory or by a
// kind's own wrapping constructor.
TEST(DalPageFormFields, AFieldObjectNeedsItsCorePageFieldAndWidget) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FieldsDocument(), path);
  const DAL::Core::Ptr core = document->GetCore();
  const DAL::FormField::PagePtrADP page = document->GetPage(1)->GetDictionary();
  const DAL::FormField::FieldPtrADP text = document->GetPage(1)->GetFormField(0)->GetFieldDictionary();
  DAL::FormField::FieldPtrADP inlined;
  inlined.New();
  inlined->FTValue = ADP::Dictionary_InteractiveForm_Field::FT_Tx;
  const DAL::Core::Ptr noCore;
  const DAL::FormField::PagePtrADP noPage;
  const DAL::FormField::FieldPtrADP none;
  const struct {
    const char* name;
    DAL::Core::Ptr core;
    DAL::FormField::PagePtrADP page;
    DAL::FormField::FieldPtrADP field, widget;
    const char* code;
  } cases[] = {
      {"every part given", core, page, text, text, ""},
      {"no core", noCore, page, text, text, "MUZ::ERR_WRONG_PARAM"},
      {"no page", core, noPage, text, text, "MUZ::ERR_WRONG_PARAM"},
      {"no field", core, page, none, text, "MUZ::ERR_WRONG_PARAM"},
      {"no widget", core, page, text, none, "MUZ::ERR_WRONG_PARAM"},
      {"an inline field", core, page, inlined, text, "MUZ::ERR_PDF_STRUCTURE"},
      {"an inline widget", core, page, text, inlined, "MUZ::ERR_PDF_STRUCTURE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodeOf([&] { DAL::Text(c.core, c.page, c.field, c.widget); }), c.code) << c.name;
    DAL::FormField::Ptr made;
    EXPECT_EQ(CodeOf([&] { made = DAL::FormField::Create(c.core, c.page, c.field, c.widget); }), c.code) << c.name;
    EXPECT_EQ(static_cast<bool>(made), std::string(c.code).empty()) << c.name;
  }
}

// Choice options come in /Opt order, or in order of their export values with
// the Sort flag (set on the field or inherited); selections count in the same
// order.
TEST(DalPageFormFields, ChoiceOptionsFollowTheSortFlag) {
  const struct {
    const char* name;
    std::string fieldFlags;
    std::string parentFlags;
    std::vector<std::string> texts;
    size_t selected;
  } cases[] = {
      {"unsorted combo", "/Ff 131072", "", {"pear", "Apple", "fig"}, 2},
      {"sorted combo", "/Ff 655360", "", {"fig", "pear", "Apple"}, 0},
      {"sorted list", "/Ff 524288", "", {"fig", "pear", "Apple"}, 0},
      {"sort inherited", "", "/Ff 655360", {"fig", "pear", "Apple"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] >> >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R] >>");
    b.Add(5, "<< /T (p) /FT /Ch " + c.parentFlags + " /Kids [4 0 R] >>");
    b.Add(4, "<< /Type /Annot /Subtype /Widget /Parent 5 0 R /T (c) " + c.fieldFlags +
                 " /Rect [10 10 100 30] /Opt [(pear) [(z) (Apple)] (fig)] /V (fig) >>");
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    const DAL::FormField::Ptr field = document->GetPage(1)->GetFormField(0);
    const DAL::FormField::Options options = field->GetType() == DAL::FormField::ComboBox
                                                ? std::static_pointer_cast<DAL::ComboBox>(field)->GetOptions()
                                                : std::static_pointer_cast<DAL::ListBox>(field)->GetOptions();
    std::vector<std::string> texts;
    for (const auto& option : options)
      texts.push_back(option.isPair ? std::string(option.text.begin(), option.text.end())
                                    : std::string(option.value.begin(), option.value.end()));
    EXPECT_EQ(texts, c.texts);
    if (field->GetType() == DAL::FormField::ComboBox) {
      EXPECT_EQ(std::static_pointer_cast<DAL::ComboBox>(field)->GetSelection().index, c.selected);
    } else {
      ASSERT_EQ(field->GetType(), DAL::FormField::ListBox);
      EXPECT_EQ(std::static_pointer_cast<DAL::ListBox>(field)->GetSelection(), DAL::ListBox::Selection{c.selected});
    }
  }
}

TEST(DalPageFormFields, RemovalTakesEmptiedAncestorsAndTheSignatureFlag) {
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(FieldsDocument(), path);
    document->TakeSnapshot();
    DAL::Page::Ptr page = document->GetPage(1);
    // One radio widget of three: the group stays.
    page->RemoveFormField(2);
    EXPECT_EQ(Names(*page), (std::vector<std::string>{"a", "r", "r", "p.t", "s1", "s2"}));
    EXPECT_EQ(RootFields(*document), 6u);
    // A merged top-level field leaves the form's /Fields.
    page->RemoveFormField(page->GetFormField(0));
    EXPECT_EQ(RootFields(*document), 5u);
    // The only kid of p: p goes with it.
    page->RemoveFormField(2);
    EXPECT_EQ(Names(*page), (std::vector<std::string>{"r", "r", "s1", "s2"}));
    EXPECT_EQ(RootFields(*document), 4u);
    // One signature of two: the flag stays; the last one clears it.
    page->RemoveFormField(2);
    EXPECT_EQ(document->GetCore()->GetCatalog()->AcroForm->SigFlags, 3u);
    page->RemoveFormField(2);
    EXPECT_EQ(document->GetCore()->GetCatalog()->AcroForm->SigFlags, 2u);
    // The rest of the radio group: the field goes when its last widget does.
    page->RemoveFormField(0);
    page->RemoveFormField(0);
    EXPECT_TRUE(page->EnumerateFormFields().empty());
    EXPECT_EQ(RootFields(*document), 1u);
    EXPECT_EQ(page->GetDictionary()->Annots->size(), 1u); // the text annotation stays
    // The only entry of page 2: /Annots goes too.
    document->GetPage(2)->RemoveFormField(0);
    EXPECT_TRUE(document->GetPage(2)->GetDictionary()->Annots.IsEmpty());
    EXPECT_EQ(RootFields(*document), 0u);
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    EXPECT_EQ(ShowObject(path, "11").find("/Annots"), std::string::npos) << ShowObject(path, "11");
    std::string json;
    AdpTestSupport::Run("qpdf --json=2 --json-key=acroform '" + path + "'", &json);
    EXPECT_NE(json.find("\"fields\": []"), std::string::npos) << json;
    document = OpenDocumentFile(path);
    EXPECT_TRUE(document->GetPage(1)->EnumerateFormFields().empty()) << NameOf(way);
  }
  // Undo brings every widget back.
  std::string path;
  DAL::Document::Ptr document = OpenDocument(FieldsDocument(), path);
  document->TakeSnapshot();
  document->GetPage(1)->RemoveFormField(4);
  EXPECT_EQ(Names(*document->GetPage(1)).size(), 6u);
  document->Undo(true);
  EXPECT_EQ(Names(*document->GetPage(1)), (std::vector<std::string>{"a", "r", "r", "r", "p.t", "s1", "s2"}));
  EXPECT_EQ(RootFields(*document), 6u);
}

TEST(DalPageFormFields, NewFieldsOfEveryKindWithNamesUniqueInTheDocument) {
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(FlatDocument({300, 400}), path);
    document->TakeSnapshot();
    const DAL::Page::Ptr first = document->GetPage(1), second = document->GetPage(2);
    RectAltUS rect;
    rect.x1 = 10;
    rect.y1 = 10;
    rect.x2 = 110;
    rect.y2 = 40;
    const struct {
      const char* name;
      NewField add;
      DAL::FormField::Type type;
      const char* entries; // as qpdf shows the field object
    } kinds[] = {
        {"push", Maker<DAL::PushButton>(&DAL::Page::AddPushButton), DAL::FormField::PushButton, "/Ff 65536"},
        {"check", Maker<DAL::CheckBox>(&DAL::Page::AddCheckBox), DAL::FormField::CheckBox, "/DA (/ZaDb 0 Tf "},
        {"radio", Maker<DAL::RadioButton>(&DAL::Page::AddRadioButton), DAL::FormField::RadioButton, "/Ff 49152"},
        {"text", Maker<DAL::Text>(&DAL::Page::AddText), DAL::FormField::Text, "/FT /Tx"},
        {"combo", Maker<DAL::ComboBox>(&DAL::Page::AddComboBox), DAL::FormField::ComboBox, "/Ff 67239936"},
        {"list", Maker<DAL::ListBox>(&DAL::Page::AddListBox), DAL::FormField::ListBox, "/Ff 69206016"},
        {"sign", Maker<DAL::Signature>(&DAL::Page::AddSignature), DAL::FormField::Signature, "/F 132"},
    };
    std::vector<COS::ObjNo> numbers;
    for (const auto& kind : kinds) {
      const std::string ascii = kind.name;
      const DAL::FormField::Ptr field = kind.add(*first, std::u16string(ascii.begin(), ascii.end()), rect);
      EXPECT_EQ(field->GetType(), kind.type) << kind.name;
      // Check boxes and radio groups are a field with a widget kid; the other
      // kinds are merged.
      if (kind.type == DAL::FormField::CheckBox || kind.type == DAL::FormField::RadioButton)
        EXPECT_TRUE(field->GetWidgetDictionary()->Parent == field->GetFieldDictionary());
      else
        EXPECT_TRUE(field->GetFieldDictionary() == field->GetWidgetDictionary());
      numbers.push_back(field->GetFieldDictionary().GetObjID().number);
    }
    EXPECT_EQ(document->GetCore()->GetCatalog()->AcroForm->SigFlags, 1u);
    // Names: taken anywhere in the document, compared exactly; no full stops.
    EXPECT_EQ(CodeOf([&] { second->AddText(u"text", rect); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(CodeOf([&] { first->AddText(u"a.b", rect); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_TRUE(first->IsFormFieldNameUsed(u"push"));
    EXPECT_FALSE(first->IsFormFieldNameUsed(u"Push"));
    second->AddText(u"Text", rect);
    second->AddText(u"", rect);
    EXPECT_EQ(CodeOf([&] { second->AddText(u"", rect); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(first->EnumerateFormFields().size(), 7u);
    EXPECT_EQ(second->EnumerateFormFields().size(), 2u);
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    for (size_t i = 0; i < numbers.size(); ++i) {
      const std::string object = ShowObject(path, std::to_string(numbers[i]));
      EXPECT_NE(object.find(kinds[i].entries), std::string::npos) << kinds[i].name << ": " << object;
    }
    std::string json;
    AdpTestSupport::Run("qpdf --json=2 --json-key=acroform '" + path + "'", &json);
    for (const char* name : {"\"fullname\": \"push\"", "\"fullname\": \"sign\"", "\"fieldtype\": \"/Ch\""})
      EXPECT_NE(json.find(name), std::string::npos) << name << "\n" << json;
    document = OpenDocumentFile(path);
    EXPECT_EQ(document->GetPage(1)->GetFormField(6)->GetType(), DAL::FormField::Signature) << NameOf(way);
  }
}

TEST(DalPageFormFields, EveryFirstNewFieldMakesTheFormReady) {
  const struct {
    const char* name;
    NewField add;
  } kinds[] = {
      {"push", Maker<DAL::PushButton>(&DAL::Page::AddPushButton)},
      {"check", Maker<DAL::CheckBox>(&DAL::Page::AddCheckBox)},
      {"radio", Maker<DAL::RadioButton>(&DAL::Page::AddRadioButton)},
      {"text", Maker<DAL::Text>(&DAL::Page::AddText)},
      {"combo", Maker<DAL::ComboBox>(&DAL::Page::AddComboBox)},
      {"list", Maker<DAL::ListBox>(&DAL::Page::AddListBox)},
      {"sign", Maker<DAL::Signature>(&DAL::Page::AddSignature)},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(FlatDocument({300}), path);
    ASSERT_TRUE(document->GetCore()->GetCatalog()->AcroForm.IsEmpty());
    kind.add(*document->GetPage(1), u"f", RectAltUS(10, 10, 110, 40));
    // A form of its own, with the default appearance and both standard fonts.
    const auto form = document->GetCore()->GetCatalog()->AcroForm;
    ASSERT_FALSE(form.IsEmpty());
    EXPECT_TRUE(form.IsIndirect());
    ASSERT_FALSE(form->DA.IsEmpty());
    EXPECT_EQ(form->DA->bytes, "/Helv 10 Tf 0 g ");
    ASSERT_FALSE(form->DR.IsEmpty());
    EXPECT_EQ(form->DR->Font.items.size(), 2u);
    EXPECT_EQ(form->DR->Font.items.count("Helv"), 1u);
    EXPECT_EQ(form->DR->Font.items.count("ZaDb"), 1u);
  }
}

TEST(DalPageFormFields, FurtherWidgetsForCheckBoxesAndRadioButtons) {
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(FieldsDocument(), path);
    document->TakeSnapshot();
    const DAL::Page::Ptr first = document->GetPage(1), second = document->GetPage(2);
    RectAltUS rect;
    rect.x1 = 10;
    rect.y1 = 100;
    rect.x2 = 30;
    rect.y2 = 120;
    const auto box = std::dynamic_pointer_cast<DAL::CheckBox>(first->AddCheckBox(u"cb", rect));
    ASSERT_TRUE(box);
    EXPECT_EQ(CodeOf([&] { second->AddRadioButton(DAL::RadioButton::Ptr(), rect); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(CodeOf([&] { second->AddCheckBox(DAL::CheckBox::Ptr(), rect); }), "MUZ::ERR_WRONG_PARAM");
    // The merged check box splits: its widget moves to a kid in its place.
    const DAL::FormField::Ptr joined = second->AddCheckBox(box, rect);
    EXPECT_EQ(joined->GetType(), DAL::FormField::CheckBox);
    EXPECT_TRUE(joined->GetFieldDictionary() == box->GetFieldDictionary());
    EXPECT_EQ(box->GetFieldDictionary()->Kids.size(), 2u);
    EXPECT_EQ(box->GetFieldDictionary()->IsWidget, 0);
    EXPECT_EQ(Names(*first).back(), "cb");
    EXPECT_EQ(Names(*second), (std::vector<std::string>{"b", "cb"}));
    // The radio group r gains a fourth widget, off.
    const auto radio = std::dynamic_pointer_cast<DAL::RadioButton>(first->GetFormField(1));
    ASSERT_TRUE(radio);
    const DAL::RadioButton::Ptr fourth = second->AddRadioButton(radio, rect);
    EXPECT_EQ(fourth->GetWidgetDictionary()->AS->text, "Off");
    EXPECT_EQ(radio->GetFieldDictionary()->Kids.size(), 4u);
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    std::string json;
    AdpTestSupport::Run("qpdf --json=2 --json-key=acroform '" + path + "'", &json);
    size_t checkBoxes = 0;
    for (size_t at = json.find("\"fullname\": \"cb\""); at != std::string::npos;
         at = json.find("\"fullname\": \"cb\"", at + 1))
      ++checkBoxes;
    EXPECT_EQ(checkBoxes, 2u) << json; // one entry per widget
    document = OpenDocumentFile(path);
    EXPECT_EQ(Names(*document->GetPage(2)), (std::vector<std::string>{"b", "cb", "r"})) << NameOf(way);
    EXPECT_EQ(Names(*document->GetPage(1)).size(), 8u);
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
