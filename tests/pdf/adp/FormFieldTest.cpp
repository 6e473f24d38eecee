// Form fields and the interactive form: which dictionaries are fields, the
// widget keys read and written only for widgets, the alternatives of /V, /DV,
// /Opt and /M, this program's template key, lenient reading of bad values
// (kept as read), and the field tree of real files checked against qpdf's
// view of the same form.
#include "common/StringConversions.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <set>

namespace Brevanteclor {
namespace MUZ {
namespace FormFieldTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_InteractiveForm;
using ADP::Dictionary_InteractiveForm_Field;
using ADP::Dictionary_InteractiveForm_FieldPtr;
using ADP::Document;
typedef Dictionary_InteractiveForm_Field Field;

struct WarningCapture {
  WarningCapture() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~WarningCapture() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

class FormFieldTest : public ::testing::Test {
protected:
  // 3: a widget; 4: a link annotation; 5: a text string; 6: an array of
  // fields; 7: an XFA stream; 8: another XFA stream; 9: a number.
  void SetUp() override {
    doc = DocumentWith({{3, "<< /Subtype /Widget /Parent 10 0 R /Rect [0 0 1 1] >>"},
                        {4, "<< /Type /Annot /Subtype /Link /Rect [0 0 1 1] >>"},
                        {5, "(hello)"},
                        {6, "[3 0 R]"},
                        {7, PdfBuilder::Stream("", "<template/>")},
                        {8, PdfBuilder::Stream("", "<datasets/>")},
                        {9, "12"},
                        {10, "<< /FT /Btn /T (group) /Kids [3 0 R] >>"}});
  }
  std::unique_ptr<Field> Read(const std::string& text) { return std::make_unique<Field>(*doc, Parse(text)); }
  std::string RoundTrip(const std::string& text) { return Text(Read(text)->SaveSerialize()); }

  std::unique_ptr<Document> doc;
  WarningCapture warnings;
};

TEST_F(FormFieldTest, FieldsAndWidgetsAreToldFromOtherAnnotations) {
  const struct {
    const char* dictionary;
    bool field;
  } cases[] = {
      {"<< /T (a) >>", true},
      {"<< /Subtype /Widget >>", true},
      {"<< /Type /Annot /Subtype /Widget /Rect [0 0 1 1] >>", true},
      {"<< /Subtype /Link >>", false},
      {"<< /Subtype /Text >>", false},
      {"<< /Subtype 4 0 R >>", false}, // a reference to a dictionary, not the name Widget
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.field ? "" : Code(ERR_PDF_SYNTAX), CodeOf([&] { Read(c.dictionary); })) << c.dictionary;
    for (bool check : {false, true})
      EXPECT_EQ(c.field, !Dictionary_InteractiveForm_FieldPtr(*doc, Parse(c.dictionary), check).IsEmpty())
          << c.dictionary;
  }
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read("[1 2]"); }));
  // A widget's /Type must be /Annot; a field alone has no /Type to test.
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read("<< /Type /XObject /Subtype /Widget >>"); }));
  EXPECT_EQ("", CodeOf([&] { Read("<< /Type /XObject /T (a) >>"); }));
  // A reference: bound unread without the check, tested with it.
  EXPECT_FALSE(Dictionary_InteractiveForm_FieldPtr(*doc, RefTo(4), false).IsEmpty());
  EXPECT_TRUE(Dictionary_InteractiveForm_FieldPtr(*doc, RefTo(4), true).IsEmpty());
  EXPECT_FALSE(Dictionary_InteractiveForm_FieldPtr(*doc, RefTo(3), true).IsEmpty());
  EXPECT_TRUE(Dictionary_InteractiveForm_FieldPtr(*doc, RefTo(9), true).IsEmpty());
  // The wrong class shows when a blindly bound pointer is first used.
  Dictionary_InteractiveForm_FieldPtr link(*doc, RefTo(4), false);
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { link->IsWidget; }));
}

TEST_F(FormFieldTest, MergedFieldAndWidgetAreWrittenAsTheyCame) {
  auto field = Read("<< /FT /Tx /T (name) /Subtype /Widget /Rect [100 200 0 50] /F 4 /P 12 0 R >>");
  EXPECT_EQ(1, field->IsWidget);
  EXPECT_EQ(Field::FT_Tx, field->FTValue);
  EXPECT_EQ(4u, field->FValue);
  EXPECT_EQ(Field::H_I, field->HValue);
  EXPECT_EQ(Field::APTemplate_None, field->APTemplateValue);
  // Corners in order.
  EXPECT_EQ(0, field->Rect[0]);
  EXPECT_EQ(50, field->Rect[1]);
  EXPECT_EQ(100, field->Rect[2]);
  EXPECT_EQ(200, field->Rect[3]);
  EXPECT_TRUE(field->P.IsIndirect());
  EXPECT_FALSE(field->P.IsLoaded());
  // Read without /Type and /H, written without them while the program leaves
  // them alone; an unchanged rectangle is written as read.
  EXPECT_EQ("<< /FT /Tx /T (name) /Subtype /Widget /Rect [100 200 0 50] /P 12 0 R /F 4 >>",
            Text(field->SaveSerialize()));
  field->Rect[3] = 300;
  field->HValue = Field::H_P;
  EXPECT_EQ("<< /FT /Tx /T (name) /Subtype /Widget /Rect [0 50 100 300] /P 12 0 R /F 4 /H /P >>",
            Text(field->SaveSerialize()));
}

TEST_F(FormFieldTest, AFieldAloneKeepsWidgetKeysAsRead) {
  // Without /Subtype the widget's keys are not read into members, but they
  // are not lost either.
  auto field = Read("<< /T (a) /Rect [1 2 3 4] /F 4 /AP << /N 7 0 R >> >>");
  EXPECT_EQ(0, field->IsWidget);
  EXPECT_EQ(0, field->Rect[2]);
  EXPECT_TRUE(field->AP.IsEmpty());
  EXPECT_EQ(0u, field->FValue);
  EXPECT_EQ("<< /T (a) /Rect [1 2 3 4] /F 4 /AP << /N 7 0 R >> >>", Text(field->SaveSerialize()));
  // Widget members set on a field alone are not written.
  Field fresh;
  fresh.T = ADP::Memory::SwapablePtr<ADP::TextString>(new ADP::TextString(u"x"));
  fresh.Rect[2] = 5;
  fresh.FValue = 4;
  EXPECT_EQ("<< /T (x) >>", Text(fresh.SaveSerialize()));
  EXPECT_TRUE(warnings.texts.empty());
}

TEST_F(FormFieldTest, NewWidgetIsWrittenWithItsFixedKeysAndTemplate) {
  Field widget;
  EXPECT_EQ(Field::APTemplate_Gray, widget.APTemplateValue);
  EXPECT_EQ(Field::H_I, widget.HValue);
  EXPECT_EQ("<< >>", Text(widget.SaveSerialize())); // not a widget yet
  widget.IsWidget = 1;
  EXPECT_EQ("<< /Type /Annot /Subtype /Widget /Rect [0 0 0 0] /H /I /KembrAPTemplate /Gray >>",
            Text(widget.SaveSerialize()));
  widget.FTValue = Field::FT_Ch;
  widget.FValue = Field::F_Print | Field::F_NoZoom;
  widget.HValue = Field::H_P;
  widget.APTemplateValue = Field::APTemplate_DarkGray;
  EXPECT_EQ("<< /FT /Ch /Type /Annot /Subtype /Widget /Rect [0 0 0 0] /F 12 /H /P /KembrAPTemplate /DarkGray >>",
            Text(widget.SaveSerialize()));
  widget.APTemplateValue = Field::APTemplate_None;
  EXPECT_EQ("<< /FT /Ch /Type /Annot /Subtype /Widget /Rect [0 0 0 0] /F 12 /H /P >>", Text(widget.SaveSerialize()));
}

TEST_F(FormFieldTest, PlainMembersOfAWidget) {
  const struct {
    const char* entries; // of a widget
    Field::H h;
    Field::APTemplate apTemplate;
    uint32_t f;
    const char* written; // after /Type /Annot /Subtype /Widget /Rect [0 0 0 0], as read
  } cases[] = {
      {"/H /O", Field::H_O, Field::APTemplate_None, 0, " /H /O"},
      {"/H /Q", Field::H_I, Field::APTemplate_None, 0, " /H /Q"}, // refused: kept as read
      {"/H 3", Field::H_I, Field::APTemplate_None, 0, " /H 3"},
      {"/KembrAPTemplate /LightGray", Field::H_I, Field::APTemplate_LightGray, 0, " /KembrAPTemplate /LightGray"},
      {"/KembrAPTemplate /Blue", Field::H_I, Field::APTemplate_Gray, 0, " /KembrAPTemplate /Blue"},
      {"/KembrAPTemplate 5", Field::H_I, Field::APTemplate_Gray, 0, " /KembrAPTemplate 5"},
      {"/F 0", Field::H_I, Field::APTemplate_None, 0, " /F 0"},
      {"/F -1", Field::H_I, Field::APTemplate_None, 4294967295u, " /F -1"},
      {"/F (x)", Field::H_I, Field::APTemplate_None, 0, " /F (x)"},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("<< /Type /Annot /Subtype /Widget /Rect [0 0 0 0] ") + c.entries + " >>";
    auto field = Read(text);
    EXPECT_EQ(c.h, field->HValue) << text;
    EXPECT_EQ(c.apTemplate, field->APTemplateValue) << text;
    EXPECT_EQ(c.f, field->FValue) << text;
    EXPECT_EQ(std::string("<< /Type /Annot /Subtype /Widget /Rect [0 0 0 0]") + c.written + " >>",
              Text(field->SaveSerialize()))
        << text;
  }
  // Editing one of them replaces the value as read.
  auto field = Read("<< /Subtype /Widget /Rect [0 0 0 0] /H /Q /F -1 >>");
  field->HValue = Field::H_N;
  field->FValue = 0;
  EXPECT_EQ("<< /Subtype /Widget /Rect [0 0 0 0] /H /N >>", Text(field->SaveSerialize()));
}

TEST_F(FormFieldTest, FieldTypeIsOneOfFourNames) {
  const struct {
    const char* value;
    Field::FT type;
    bool warned;
  } cases[] = {{"/Btn", Field::FT_Btn, false}, {"/Tx", Field::FT_Tx, false},   {"/Ch", Field::FT_Ch, false},
               {"/Sig", Field::FT_Sig, false}, {"/Foo", Field::FT_None, true}, {"(Tx)", Field::FT_None, true}};
  for (const auto& c : cases) {
    warnings.texts.clear();
    const std::string text = std::string("<< /FT ") + c.value + " /T (f) >>";
    auto field = Read(text);
    EXPECT_EQ(c.type, field->FTValue) << text;
    EXPECT_EQ(c.warned, !warnings.texts.empty()) << text;
    EXPECT_EQ(text, Text(field->SaveSerialize())); // as read either way
  }
  auto field = Read("<< /FT /Foo /T (f) >>");
  field->FTValue = Field::FT_Tx;
  EXPECT_EQ("<< /FT /Tx /T (f) >>", Text(field->SaveSerialize()));
}

TEST_F(FormFieldTest, ValueAlternativesTakeOneKindEach) {
  const struct {
    const char* value;
    bool name, text, array;
  } cases[] = {
      {"/Off", true, false, false},    {"(abc)", false, true, false}, {"[(a) (b)]", false, false, true},
      {"5 0 R", false, true, false},   {"6 0 R", false, false, true}, {"12", false, false, false},
      {"99 0 R", false, false, false},
  };
  for (const auto& c : cases) {
    for (const char* key : {"V", "DV"}) {
      const std::string text = std::string("<< /T (f) /") + key + " " + c.value + " >>";
      auto field = Read(text);
      const bool isV = std::string(key) == "V";
      EXPECT_EQ(c.name, !(isV ? field->V_Name : field->DV_Name).IsEmpty()) << text;
      EXPECT_EQ(c.text, !(isV ? field->V_TextString : field->DV_TextString).IsEmpty()) << text;
      EXPECT_EQ(c.array, !(isV ? field->V_Array : field->DV_Array).IsEmpty()) << text;
      EXPECT_TRUE((isV ? field->V_Signature : field->DV_Signature).IsEmpty()) << text;
      EXPECT_EQ(text, Text(field->SaveSerialize()));
    }
  }
  // A reference stays a reference; the program's new value replaces it.
  auto field = Read("<< /T (f) /V 5 0 R >>");
  EXPECT_TRUE(field->V_TextString.IsIndirect());
  EXPECT_EQ(u"hello", field->V_TextString->text);
  field->V_TextString.Reset();
  field->V_Name = ADP::Memory::SwapablePtr<ADP::Name>(new ADP::Name("Yes"));
  EXPECT_EQ("<< /T (f) /V /Yes >>", Text(field->SaveSerialize()));
}

TEST_F(FormFieldTest, OptionsAreTextsOrPairs) {
  auto field = Read("<< /FT /Ch /Opt [(a) [(x) (y)] 5] /I [0 (z)] >>");
  ASSERT_FALSE(field->Opt.IsEmpty());
  ASSERT_EQ(3u, field->Opt->size());
  EXPECT_FALSE((*field->Opt)[0].first.IsEmpty());
  EXPECT_TRUE((*field->Opt)[0].second.IsEmpty());
  EXPECT_TRUE((*field->Opt)[1].first.IsEmpty());
  ASSERT_FALSE((*field->Opt)[1].second.IsEmpty());
  EXPECT_EQ(2u, (*field->Opt)[1].second->size());
  EXPECT_TRUE((*field->Opt)[2].first.IsEmpty() && (*field->Opt)[2].second.IsEmpty());
  ASSERT_EQ(2u, field->I->size());
  EXPECT_EQ(0, (*field->I)[0]->value);
  EXPECT_TRUE((*field->I)[1].IsEmpty());
  // Elements no class takes keep their places as read.
  EXPECT_EQ("<< /FT /Ch /Opt [(a) [(x) (y)] 5] /I [0 (z)] >>", Text(field->SaveSerialize()));
  // A referenced /Opt is read to test its kind, a referenced /I is not.
  auto referenced = Read("<< /FT /Ch /Opt 6 0 R /I 9 0 R >>");
  EXPECT_TRUE(referenced->Opt.IsIndirect());
  EXPECT_TRUE(referenced->I.IsIndirect());
  EXPECT_FALSE(referenced->I.IsLoaded());
  auto notArray = Read("<< /FT /Ch /Opt 9 0 R >>");
  EXPECT_TRUE(notArray->Opt.IsEmpty());
  EXPECT_EQ("<< /FT /Ch /Opt 9 0 R >>", Text(notArray->SaveSerialize()));
}

TEST_F(FormFieldTest, KidsAreHeldInPlaceAndReadLeniently) {
  auto parent = Read("<< /FT /Btn /T (g) /Kids [3 0 R null << /Subtype /Link >>] >>");
  ASSERT_EQ(3u, parent->Kids.size());
  EXPECT_TRUE(parent->Kids[0].IsIndirect());
  EXPECT_FALSE(parent->Kids[0].IsLoaded());
  EXPECT_TRUE(parent->Kids[1].IsEmpty());
  EXPECT_TRUE(parent->Kids[2].IsEmpty()); // another annotation is not a kid field
  EXPECT_EQ("<< /FT /Btn /Kids [3 0 R null << /Subtype /Link >>] /T (g) >>", Text(parent->SaveSerialize()));
  // The kid reaches its parent through the shared record.
  EXPECT_EQ(1, parent->Kids[0]->IsWidget);
  EXPECT_EQ(u"group", parent->Kids[0]->Parent->T->text);

  const struct {
    const char* kids;
    size_t count;
    bool warned;
  } cases[] = {
      // Not a direct array with a first element that leads to an object:
      // refused, kept as read, the field still built.
      {"[]", 0, true},         {"6 0 R", 0, true},         {"12", 0, true},
      {"(x)", 0, true},        {"[99 0 R 3 0 R]", 0, true}, {"[<< /T (k) >>]", 0, true},
      {"[3 0 R 99 0 R]", 2, false},
  };
  for (const auto& c : cases) {
    warnings.texts.clear();
    const std::string text = std::string("<< /Kids ") + c.kids + " /T (f) >>";
    auto field = Read(text);
    EXPECT_EQ(c.count, field->Kids.size()) << text;
    EXPECT_EQ(c.warned, !warnings.texts.empty()) << text;
    EXPECT_EQ(text, Text(field->SaveSerialize()));
  }
  // A field without kids writes none; kids the program adds are written.
  Field fresh;
  EXPECT_EQ("<< >>", Text(fresh.SaveSerialize()));
  fresh.Kids.push_back(Dictionary_InteractiveForm_FieldPtr(*doc, RefTo(3), false));
  fresh.Kids.push_back(Dictionary_InteractiveForm_FieldPtr());
  EXPECT_EQ("<< /Kids [3 0 R null] >>", Text(fresh.SaveSerialize()));
}

TEST_F(FormFieldTest, ModificationDateTextWinsOverTheDate) {
  // A date string fills both members and is written once, as read.
  auto widget = Read("<< /Type /Annot /Subtype /Widget /Rect [0 0 0 0] /M (D:20240102030405Z) /H /I >>");
  EXPECT_FALSE(widget->M_Date.IsEmpty());
  EXPECT_FALSE(widget->M_TextString.IsEmpty());
  EXPECT_EQ("<< /Type /Annot /Subtype /Widget /Rect [0 0 0 0] /M (D:20240102030405Z) /H /I >>",
            Text(widget->SaveSerialize()));
  // Text set after the date: the text is written.
  widget->M_Date = ADP::Memory::SwapablePtr<ADP::Date>(*doc, Parse("(D:20250101000000Z)"), false);
  widget->M_TextString = ADP::Memory::SwapablePtr<ADP::TextString>(new ADP::TextString(u"yesterday"));
  EXPECT_EQ("<< /Type /Annot /Subtype /Widget /Rect [0 0 0 0] /M (yesterday) /H /I >>", Text(widget->SaveSerialize()));
  // Both set by the program: the text, written after the date, wins, in
  // whichever order they were set.
  widget->M_Date = ADP::Memory::SwapablePtr<ADP::Date>(*doc, Parse("(D:20260101000000Z)"), false);
  EXPECT_EQ("<< /Type /Annot /Subtype /Widget /Rect [0 0 0 0] /M (yesterday) /H /I >>", Text(widget->SaveSerialize()));
  widget->M_TextString.Reset();
  EXPECT_EQ("<< /Type /Annot /Subtype /Widget /Rect [0 0 0 0] /M (D:20260101000000Z) /H /I >>",
            Text(widget->SaveSerialize()));
  // A text that is no date fills the text only; a date the program sets
  // replaces the text as read (an edit of the key wins over its unchanged
  // alternative).
  auto other = Read("<< /Subtype /Widget /Rect [0 0 0 0] /M (last week) >>");
  EXPECT_TRUE(other->M_Date.IsEmpty());
  EXPECT_EQ(u"last week", other->M_TextString->text);
  other->M_Date.New();
  EXPECT_EQ(0u, std::string(Text(other->SaveSerialize())).find("<< /Subtype /Widget /Rect [0 0 0 0] /M (D:"));
}

TEST_F(FormFieldTest, UnmodelledEntriesSurviveAnEdit) {
  auto widget = Read("<< /Zed 1 /Subtype /Widget /T (a) /Border [0 0 1] /C [1 0 0] /Rect [0 0 1 1] /Type /Annot >>");
  widget->T = ADP::Memory::SwapablePtr<ADP::TextString>(new ADP::TextString(u"b"));
  EXPECT_EQ("<< /T (b) /Type /Annot /Subtype /Widget /Rect [0 0 1 1] /Zed 1 /Border [0 0 1] /C [1 0 0] >>",
            Text(widget->SaveSerialize()));
}

// ---- the interactive form ----

TEST_F(FormFieldTest, FormWritesFieldsAlways) {
  Dictionary_InteractiveForm fresh;
  EXPECT_EQ("<< /Fields [] >>", Text(fresh.SaveSerialize()));
  fresh.NeedAppearances = true;
  fresh.SigFlags = 3;
  EXPECT_EQ("<< /Fields [] /NeedAppearances true /SigFlags 3 >>", Text(fresh.SaveSerialize()));

  auto Form = [&](const std::string& text) { return std::make_unique<Dictionary_InteractiveForm>(*doc, Parse(text)); };
  // A form read without /Fields is written without it until it has fields.
  auto noFields = Form("<< /DA (/Helv 0 Tf) >>");
  EXPECT_EQ("<< /DA (/Helv 0 Tf) >>", Text(noFields->SaveSerialize()));
  noFields->Fields.push_back(Dictionary_InteractiveForm_FieldPtr(*doc, RefTo(3), false));
  EXPECT_EQ("<< /Fields [3 0 R] /DA (/Helv 0 Tf) >>", Text(noFields->SaveSerialize()));
  auto form = Form("<< /Fields [3 0 R null (x)] /NeedAppearances false /SigFlags 0 /Type /AcroForm >>");
  ASSERT_EQ(3u, form->Fields.size());
  EXPECT_FALSE(form->Fields[0].IsLoaded());
  EXPECT_TRUE(form->Fields[1].IsEmpty());
  EXPECT_TRUE(form->Fields[2].IsEmpty());
  EXPECT_EQ("<< /Fields [3 0 R null (x)] /NeedAppearances false /SigFlags 0 /Type /AcroForm >>",
            Text(form->SaveSerialize()));
  form->NeedAppearances = true;
  EXPECT_EQ("<< /Fields [3 0 R null (x)] /NeedAppearances true /SigFlags 0 /Type /AcroForm >>",
            Text(form->SaveSerialize()));
  // Fields by reference; a bad /Fields is kept as read, and the form is still built.
  EXPECT_EQ(1u, Form("<< /Fields 6 0 R >>")->Fields.size());
  warnings.texts.clear();
  auto bad = Form("<< /Fields 12 /DA (x) >>");
  EXPECT_TRUE(bad->Fields.empty());
  EXPECT_FALSE(warnings.texts.empty());
  EXPECT_EQ("<< /Fields 12 /DA (x) >>", Text(bad->SaveSerialize()));
  // Plain members refuse values of other kinds.
  auto odd = Form("<< /NeedAppearances 1 /SigFlags /All >>");
  EXPECT_FALSE(odd->NeedAppearances);
  EXPECT_EQ(0u, odd->SigFlags);
}

TEST_F(FormFieldTest, XfaIsAStreamOrPackets) {
  auto Form = [&](const std::string& text) { return std::make_unique<Dictionary_InteractiveForm>(*doc, Parse(text)); };
  auto single = Form("<< /Fields [] /XFA 7 0 R >>");
  EXPECT_FALSE(single->XFA_Stream.IsEmpty());
  EXPECT_TRUE(single->XFA_Array.IsEmpty());

  const struct {
    const char* xfa;
    size_t pairs;
  } cases[] = {{"[(template) 7 0 R (datasets) 8 0 R]", 2},
               {"[(template) 7 0 R (datasets)]", 1},
               {"[]", 0},
               {"[(template)]", 0},
               {"[(a) 12 (b) 8 0 R]", 1}};
  for (const auto& c : cases) {
    const std::string text = std::string("<< /Fields [] /XFA ") + c.xfa + " >>";
    auto form = Form(text);
    EXPECT_TRUE(form->XFA_Stream.IsEmpty()) << text;
    ASSERT_FALSE(form->XFA_Array.IsEmpty()) << text;
    EXPECT_EQ(c.pairs, form->XFA_Array->size()) << text;
    EXPECT_EQ(text, Text(form->SaveSerialize())); // unchanged: as read
  }
  auto packets = Form("<< /Fields [] /XFA [(a) 12 (b) 8 0 R] >>");
  EXPECT_EQ(u"b", (*packets->XFA_Array)[0].first->text);
  // A program that changes the packets writes what it holds.
  packets->XFA_Array->push_back({ADP::Memory::SwapablePtr<ADP::TextString>(new ADP::TextString(u"c")),
                                 ADP::Memory::SwapablePtr<ADP::Stream>(*doc, RefTo(7), false)});
  EXPECT_EQ("<< /Fields [] /XFA [(b) 8 0 R (c) 7 0 R] >>", Text(packets->SaveSerialize()));
}

// ---- real files against qpdf ----

// What qpdf reports of each widget: its field, full name, inherited type,
// annotation flags and appearance state.
struct WidgetView {
  std::string widget, parent, fullName, type, state;
  int64_t flags = 0;
  bool operator<(const WidgetView& o) const { return widget < o.widget; }
  bool operator==(const WidgetView& o) const {
    return widget == o.widget && parent == o.parent && fullName == o.fullName && type == o.type && state == o.state &&
           flags == o.flags;
  }
};

std::string Utf8(const std::u16string& text) { return KOB::U16ToU8Sys(text); }

std::string RefText(const ADP::Memory::SwapablePtrBase& pointer) {
  const COS::ObjID id = pointer.GetObjID();
  return std::to_string(id.number) + " " + std::to_string(id.generation) + " R";
}

const char* TypeName(Field::FT type) {
  static const char* const names[] = {"", "/Btn", "/Tx", "/Ch", "/Sig"};
  return names[type];
}

// Walks the field tree from the form's roots as a form layer would: names
// joined with dots, the type inherited from the nearest field that has one.
void CollectWidgets(const Dictionary_InteractiveForm_FieldPtr& node, const std::string& parentName,
                    Field::FT parentType, const std::string& parentObject, std::set<std::string>& seen,
                    std::vector<WidgetView>& out) {
  if (node.IsEmpty() || !node.IsIndirect() || !seen.insert(RefText(node)).second)
    return;
  const Field& field = *node;
  const bool named = !field.T.IsEmpty();
  const std::string name =
      named ? (parentName.empty() ? Utf8(field.T->text) : parentName + "." + Utf8(field.T->text)) : parentName;
  const Field::FT type = field.FTValue != Field::FT_None ? field.FTValue : parentType;
  if (field.IsWidget == 1) {
    WidgetView view;
    view.widget = RefText(node);
    view.parent = parentObject;
    view.fullName = name;
    view.type = TypeName(type);
    view.state = field.AS.IsEmpty() ? "" : "/" + field.AS->text;
    view.flags = field.FValue;
    out.push_back(view);
  }
  for (const auto& kid : field.Kids)
    CollectWidgets(kid, name, type, RefText(node), seen, out);
}

TEST(FormFieldCorpusTest, FieldsMatchQpdfAcroformView) {
  if (AdpTestSupport::Run("qpdf --version") != 0)
    GTEST_SKIP() << "qpdf is not installed";
  size_t filesWithFields = 0;
  for (const std::string& path : CorpusFiles()) {
    if (path.find("password") != std::string::npos)
      continue;
    std::string json;
    if (AdpTestSupport::Run("qpdf --json --json-key=acroform '" + path + "'", &json) != 0)
      continue;
    boost::property_tree::ptree tree;
    std::istringstream in(json);
    boost::property_tree::read_json(in, tree);
    std::vector<WidgetView> expected;
    for (const auto& item : tree.get_child("acroform.fields")) {
      const auto& f = item.second;
      WidgetView view;
      view.widget = f.get<std::string>("annotation.object");
      // qpdf names each widget as its own terminal field; its parent is
      // the field it was reached through ("null" for a root field).
      EXPECT_EQ(f.get<std::string>("object"), view.widget) << path;
      view.parent = f.get<std::string>("parent");
      view.fullName = f.get<std::string>("fullname");
      view.type = f.get<std::string>("fieldtype", "");
      view.state = f.get<std::string>("annotation.appearancestate", "");
      view.flags = f.get<int64_t>("annotation.annotationflags", 0);
      expected.push_back(view);
    }

    const std::string bytes = ReadFile(path);
    auto doc = OpenTyped(bytes);
    const COS::ObjectPtr root = doc->GetCOSObject(doc->GetRoot().GetObjID(), false);
    ASSERT_TRUE(root) << path;
    const COS::ConstObjectPtr acroForm = root->dictionary.Get("AcroForm");
    std::vector<WidgetView> actual;
    if (acroForm) {
      ADP::Dictionary_InteractiveFormPtr form(*doc, acroForm, false);
      ASSERT_FALSE(form.IsEmpty()) << path;
      std::set<std::string> seen;
      for (const auto& rootField : form->Fields)
        CollectWidgets(rootField, "", Field::FT_None, "null", seen, actual);
      // The form's own rewrite keeps every root field (and adds no /Fields
      // to a form that had none).
      const COS::ConstObjectPtr written = form->SaveSerialize()->dictionary.Get("Fields");
      const COS::ConstObjectPtr stored = form.IsIndirect() ? doc->GetCOSObject(form.GetObjID(), false) : acroForm;
      if (stored && !stored->dictionary.Contains("Fields")) {
        EXPECT_FALSE(written) << path;
      } else {
        ASSERT_TRUE(written) << path;
        EXPECT_EQ(form->Fields.size(), written->array.Size()) << path;
      }
    }
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    ASSERT_EQ(expected.size(), actual.size()) << path;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(expected[i].widget, actual[i].widget) << path;
      EXPECT_EQ(expected[i].parent, actual[i].parent) << path << " " << expected[i].widget;
      EXPECT_EQ(expected[i].fullName, actual[i].fullName) << path << " " << expected[i].widget;
      EXPECT_EQ(expected[i].type, actual[i].type) << path << " " << expected[i].widget;
      EXPECT_EQ(expected[i].state, actual[i].state) << path << " " << expected[i].widget;
      EXPECT_EQ(expected[i].flags, actual[i].flags) << path << " " << expected[i].widget;
    }
    if (!expected.empty())
      ++filesWithFields;
  }
  // The corpus has forms made by pdfTeX and LibreOffice.
  EXPECT_GE(filesWithFields, 2u);
}

} // namespace FormFieldTestDetail
} // namespace MUZ
} // namespace Brevanteclor
