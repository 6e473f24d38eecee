// Combo and list boxes: options, selections from /V, /I and /DV up the tree,
// setters that check before they write, option lists compared by values and
// texts, the MultiSelect flag, resets, new boxes saved both ways and read
// back by qpdf, highlighted list appearances and hostile option lists.
#include "tests/pdf/dal/FieldTestSupport.h"

#include "common/StringConversions.h"
#include "pdf/dal/Font.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/forms/ComboBox.h"
#include "pdf/dal/forms/ListBox.h"
#include "tests/pdf/dal/WidgetLookSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace FieldTestSupport;
typedef DAL::ComboBox Combo;
typedef DAL::ListBox List;

const std::string kChoiceWidget = " /Type /Annot /Subtype /Widget /Rect [0 0 120 60] /P 10 0 R";

std::string ChoiceV(const DAL::FormField& field) {
  const auto& f = *field.GetFieldDictionary();
  if (!f.V_TextString.IsEmpty())
    return KOB::U16ToStr(f.V_TextString->text, '?');
  if (f.V_Array.IsEmpty())
    return "<none>";
  std::string out = "[";
  for (const auto& e : *f.V_Array)
    out += (out.size() > 1 ? " " : "") + KOB::U16ToStr(e->text, '?');
  return out + "]";
}

std::string ChoiceI(const DAL::FormField& field) {
  const auto& f = *field.GetFieldDictionary();
  if (f.I.IsEmpty())
    return "<none>";
  std::string out = "[";
  for (const auto& e : *f.I)
    out += (out.size() > 1 ? " " : "") + std::to_string(e->value);
  return out + "]";
}

const size_t kNoOption = static_cast<size_t>(-1);

TEST(DalComboBox, SelectionsComeFromTheValueTheDefaultAndTheEditFlag) {
  const struct {
    const char* name;
    std::string entries;
    int32_t kind;
    size_t index; // all bits set: no option
    const char* text;
  } cases[] = {
      {"option by export value", "/Opt [(a) [(x) (Ex)] [(y)]] /V (x)", 1, 1, ""},
      {"no such option", "/Opt [(a) [(x) (Ex)]] /V (z)", 0, kNoOption, ""},
      {"typed value", "/Ff 393216 /Opt [(a)] /V (z)", 2, kNoOption, "z"},
      {"no options, though typing is allowed", "/Ff 393216 /V (z)", 0, kNoOption, ""},
      {"several values", "/Ff 393216 /Opt [(a) (x)] /V [(x) (a)]", 0, kNoOption, ""},
      {"one-element array", "/Opt [(a) (x)] /V [(x)]", 1, 1, ""},
      {"default only", "/Opt [(a) (x)] /DV (x)", 1, 1, ""},
      {"empty option is the default", "/Opt [(a) ()]", 1, 1, ""},
      {"nothing", "/Opt [(a) (x)]", 0, kNoOption, ""},
      {"a name is no value", "/Opt [(a) (x)] /V /x", 0, kNoOption, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string entries = c.entries;
    if (entries.find("/Ff") == std::string::npos)
      entries += " /Ff 131072";
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        FieldFormDocument({{20, "<< /FT /Ch /T (c) " + entries + kChoiceWidget + " >>"}}, "20 0 R", "20 0 R"), path);
    const auto combo = FieldAt<Combo>(document, 0);
    ASSERT_TRUE(combo);
    const Combo::Selection s = combo->GetSelection();
    EXPECT_EQ(s.kind, c.kind);
    EXPECT_EQ(s.index, c.index);
    EXPECT_EQ(KOB::U16ToStr(KOB::WStrToU16(s.text), '?'), c.text);
  }
}

TEST(DalComboBox, SettersCheckEverythingBeforeTheyWrite) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(FieldFormDocument({{20, "<< /FT /Ch /T (c) /Ff 131072 /Opt [(a) [(x) (Ex)]] /V (a) /I [0]" +
                                               kChoiceWidget + " >>"},
                                      {21, "<< /FT /Ch /T (r) /Ff 131073 /Opt [(a)]" + kChoiceWidget + " >>"}},
                                     "20 0 R 21 0 R", "20 0 R 21 0 R"),
                   path);
  const auto combo = FieldAt<Combo>(document, 0);
  ASSERT_TRUE(combo);
  Combo::Selection bad;
  bad.kind = 5;
  EXPECT_EQ(CodeOf([&] { combo->SetSelection(bad); }), "MUZ::ERR_WRONG_PARAM");
  Combo::Selection typed;
  typed.kind = 2;
  typed.text = L"x";
  EXPECT_EQ(CodeOf([&] { combo->SetSelection(typed); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  Combo::Selection far;
  far.kind = 1;
  far.index = 9;
  EXPECT_EQ(CodeOf([&] { combo->SetSelection(far); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { combo->SetSelection(far); }, 1), "9");
  // Nothing was written by the refused calls.
  EXPECT_EQ(ChoiceV(*combo), "a");
  EXPECT_EQ(ChoiceI(*combo), "[0]");
  Combo::Selection x;
  x.kind = 1;
  x.index = 1;
  combo->SetSelection(x);
  EXPECT_EQ(ChoiceV(*combo), "x"); // the export value, never the display text
  EXPECT_EQ(ChoiceI(*combo), "<none>");
  EXPECT_NE(NormalContent(*combo).find("(Ex)"), std::string::npos) << NormalContent(*combo);
  EXPECT_FALSE(combo->GetDefaultAppStm(DAL::FormField::Normal));

  // The same options, a single string given as a pair: nothing changes.
  const auto opt = combo->GetFieldDictionary()->Opt;
  DAL::FormField::Options same = combo->GetOptions();
  same[0].isPair = false;
  same[0].text.clear();
  combo->SetOptions(same);
  EXPECT_TRUE(combo->GetFieldDictionary()->Opt == opt);
  EXPECT_EQ(ChoiceV(*combo), "x");
  DAL::FormField::Options other = same;
  other.push_back({L"n", L"New", true});
  combo->SetOptions(other);
  EXPECT_EQ(combo->GetOptions().size(), 3u);
  EXPECT_EQ(ChoiceV(*combo), "<none>"); // a new list resets the value

  combo->SetDefaultSelection(2);
  EXPECT_EQ(combo->GetSelection().index, 2u);
  EXPECT_TRUE(combo->GetDefaultAppStm(DAL::FormField::Normal));
  EXPECT_EQ(CodeOf([&] { combo->SetDefaultSelection(3); }), "MUZ::ERR_WRONG_PARAM");

  // Turning Edit off drops a typed value with the right to type it.
  combo->SetFlag(DAL::FormField::Edit, true);
  typed.text = L"zz";
  combo->SetSelection(typed);
  EXPECT_EQ(ChoiceV(*combo), "zz");
  EXPECT_EQ(combo->GetSelection().kind, 2);
  combo->SetFlag(DAL::FormField::Edit, false);
  EXPECT_EQ(ChoiceV(*combo), "<none>");

  const auto readOnly = FieldAt<Combo>(document, 1);
  ASSERT_TRUE(readOnly);
  EXPECT_EQ(CodeOf([&] { readOnly->SetSelection(x); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&] { readOnly->GetFlag(static_cast<DAL::FormField::Flag>(14)); }), "MUZ::ERR_WRONG_PARAM");
}

// Choosing nothing in a combo box that inherits a value holds: an empty
// array on the field shadows the parent's value, which stays for the others.
TEST(DalComboBox, NothingChosenOverAnInheritedValueHolds) {
  std::string path;
  const std::string kid = " /Opt [(a) (b)]" + kChoiceWidget + " /Parent 30 0 R >>";
  const DAL::Document::Ptr document = OpenDocument(
      FieldFormDocument({{30, "<< /FT /Ch /T (p) /Ff 131072 /V (b) /Kids [20 0 R 21 0 R] >>"},
                         {20, "<< /T (k0)" + kid},
                         {21, "<< /T (k1)" + kid}},
                        "30 0 R", "20 0 R 21 0 R"),
      path);
  const auto first = FieldAt<Combo>(document, 0);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->GetSelection().index, 1u);
  first->SetSelection(Combo::Selection());
  EXPECT_EQ(first->GetSelection().kind, 0);
  EXPECT_EQ(ChoiceV(*first), "[]");
  EXPECT_EQ(FieldAt<Combo>(document, 1)->GetSelection().index, 1u);
}

// A reset of one kid of a parent holding the value: the other kids keep
// it as copies of their own, the parent loses it with its /I; a reset of all
// fields leaves them without a value. Only dictionaries holding a value lose
// their /I.
// A new font is patched into every Tf the streams hold; a widget without
// streams is left without them, and a stream with no Tf to rename leads to a
// rebuild of all three looks.
TEST(DalComboBox, ANewFontRenamesEveryTfOrRebuildsTheLooks) {
  const auto form = [](const std::string& content) {
    return "<< /BBox [0 0 120 60] /Resources << >> /Length " + std::to_string(content.size()) + " >>stream\n" +
           content + "\nendstream";
  };
  const struct {
    const char* name;
    const char* ap;  // the widget's AP entry, empty for none
    const char* n;   // content of 30
    const char* d;   // content of 31
    bool rebuilt;
  } cases[] = {
      {"no appearance", "", "", "", false},
      {"two Tf in N", " /AP << /N 30 0 R >>", "BT /Helv 12 Tf (a) Tj /Helv 8 Tf (b) Tj ET", "", false},
      {"N patched, D without Tf", " /AP << /N 30 0 R /D 31 0 R >>", "BT /Helv 12 Tf (a) Tj ET", "q 0 g 0 0 5 5 re f Q",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        FieldFormDocument({{20, std::string("<< /FT /Ch /Ff 131072 /T (c) /Opt [(a) (b)] /V (a) /DA (/Helv 12 Tf 0 g)") +
                                    kChoiceWidget + c.ap + " >>"},
                           {30, form(c.n)},
                           {31, form(c.d)}},
                          "20 0 R", "20 0 R"),
        path);
    const auto combo = FieldAt<Combo>(document, 0);
    ASSERT_TRUE(combo);
    EXPECT_TRUE(combo->SetFont(std::make_shared<DAL::Font>(document->GetCore(), DAL::StandardFontCourier)));
    const std::string name = combo->GetDAFontName();
    ASSERT_NE(name, "Helv");
    const auto& w = combo->GetWidgetDictionary();
    if (!*c.ap) {
      EXPECT_TRUE(w->AP.IsEmpty()) << "no stream is made";
      continue;
    }
    const std::string n = w->AP->N_Form->GetData();
    EXPECT_EQ(n.find("/Helv"), std::string::npos) << n;
    if (!c.rebuilt) {
      EXPECT_NE(n.find("/" + name + " 12 Tf"), std::string::npos) << n;
      EXPECT_NE(n.find("/" + name + " 8 Tf"), std::string::npos) << n;
      EXPECT_TRUE(w->AP->R_Form.IsEmpty()) << "patched, not rebuilt";
      EXPECT_TRUE(w->AP->D_Form.IsEmpty());
    } else {
      ASSERT_FALSE(w->AP->R_Form.IsEmpty()) << "rebuilt";
      ASSERT_FALSE(w->AP->D_Form.IsEmpty());
      const std::string d = w->AP->D_Form->GetData();
      EXPECT_NE(d.find("/" + name + " "), std::string::npos) << d;
      EXPECT_EQ(d.find("0 0 5 5 re"), std::string::npos) << d;
    }
  }
}

// With neither a value nor a default the box shows its default already: the
// default look is the current stream.
TEST(DalListBox, NoValueAndNoDefaultMakeTheCurrentLookTheDefaultOne) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      FieldFormDocument({{20, "<< /FT /Ch /T (l) /Opt [(a) (b)] /DA (/Helv 12 Tf 0 g)" + kChoiceWidget +
                                  " /AP << /N 30 0 R >> >>"},
                         {30, "<< /BBox [0 0 120 60] /Resources << >> /Length 3 >>stream\nq Q\nendstream"}},
                        "20 0 R", "20 0 R"),
      path);
  const auto list = FieldAt<List>(document, 0);
  ASSERT_TRUE(list);
  const auto current = list->GetAppStm(DAL::FormField::Normal);
  ASSERT_FALSE(current.IsEmpty());
  EXPECT_TRUE(list->GetDefaultAppStm(DAL::FormField::Normal) == current);
  EXPECT_TRUE(list->GetDefaultAppStm(DAL::FormField::Down) == list->GetAppStm(DAL::FormField::Down));
}

TEST(DalChoiceFields, AResetPushesAnInheritedValueDownUnlessAllAreReset) {
  const struct {
    const char* name;
    const char* parentValue;
    bool all;
    const char* others; // V of the two other kids afterwards
  } cases[] = {
      {"combo, one reset", "/Ff 131072 /V (b)", false, "b"},
      {"combo, all reset", "/Ff 131072 /V (b)", true, "<none>"},
      {"list, one reset", "/Ff 2097152 /V [(a) (b)]", false, "[a b]"},
      {"list, all reset", "/Ff 2097152 /V [(a) (b)]", true, "<none>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string kid = " /Opt [(a) (b)]" + kChoiceWidget + " /Parent 30 0 R >>";
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        FieldFormDocument({{30, std::string("<< /FT /Ch /T (p) /I [1] ") + c.parentValue +
                                    " /Kids [20 0 R 21 0 R 22 0 R] >>"},
                           {20, "<< /T (k0) /I [0]" + kid},
                           {21, "<< /T (k1)" + kid},
                           {22, "<< /T (k2)" + kid}},
                          "30 0 R", "20 0 R 21 0 R 22 0 R"),
        path);
    const auto fields = document->GetPage(1)->EnumerateFormFields();
    ASSERT_EQ(fields.size(), 3u);
    fields[0]->Reset(c.all);
    const auto parent = fields[0]->GetFieldDictionary()->Parent;
    EXPECT_TRUE(parent->V_TextString.IsEmpty() && parent->V_Array.IsEmpty());
    EXPECT_TRUE(parent->I.IsEmpty());
    EXPECT_EQ(ChoiceV(*fields[0]), "<none>");
    // The kid reset held no value of its own: its /I stays.
    EXPECT_EQ(ChoiceI(*fields[0]), "[0]");
    EXPECT_EQ(ChoiceV(*fields[1]), c.others);
    EXPECT_EQ(ChoiceV(*fields[2]), c.others);
    SaveDocument(*document, SaveWay::Full);
    ExpectSoundFile(path);
  }
}

TEST(DalListBox, SelectionsFollowValueIndicesAndTheMultiSelectFlag) {
  const struct {
    const char* name;
    std::string parent, entries;
    List::Selection selection;
  } cases[] = {
      {"two values", "", "/Ff 2097152 /V [(c) (a)]", {0, 2}},
      {"two values, single selection: the first", "", "/V [(c) (a)]", {0}},
      {"no such option", "", "/V (x)", {}},
      {"more values than options", "", "/Ff 2097152 /V [(a) (b) (c) (a)]", {}},
      {"indices that agree", "", "/V [(b)] /I [1]", {1}},
      {"indices that disagree", "", "/V [(b)] /I [0]", {1}},
      {"index out of range", "", "/V [(a)] /I [7]", {0}},
      {"too many indices", "", "/V [(a)] /I [0 1]", {0}},
      {"parent array beats own text", "/V [(a)]", "/V (b)", {0}},
      {"default only", "", "/DV (c)", {2}},
      {"a name is no value", "", "/V /b /DV /c", {}},
      {"empty array shadows the parent", "/V [(a)]", "/V []", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        FieldFormDocument({{30, "<< /T (p) /FT /Ch " + c.parent + " /Kids [20 0 R] >>"},
                           {20, "<< /Parent 30 0 R /T (l) /Opt [(a) (b) (c)] " + c.entries + kChoiceWidget + " >>"}},
                          "30 0 R", "20 0 R"),
        path);
    const auto list = FieldAt<List>(document, 0);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetSelection(), c.selection);
  }
}

TEST(DalListBox, SettersWriteValueAndIndicesTogetherAndCheckFirst) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      FieldFormDocument({{30, "<< /T (p) /FT /Ch /Ff 2097152 /V [(b)] /DV [(a) (c)] /Kids [20 0 R 21 0 R] >>"},
                         {20, "<< /Parent 30 0 R /T (l) /Opt [(a) (b) [(c) (Cee)]]" + kChoiceWidget + " >>"},
                         {21, "<< /Parent 30 0 R /T (m) /Opt [(a) (b)]" + kChoiceWidget + " >>"}},
                        "30 0 R", "20 0 R 21 0 R"),
      path);
  const auto list = FieldAt<List>(document, 0);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->GetSelection(), (List::Selection{1}));
  EXPECT_EQ(list->GetDefaultSelection(), (List::Selection{0, 2}));
  EXPECT_EQ(CodeOf([&] { list->SetSelection({1, 1}); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf(
                [&] {
                  list->SetSelection({1, 1});
                },
                1) +
                DataOf(
                    [&] {
                      list->SetSelection({1, 1});
                    },
                    2) +
                DataOf(
                    [&] {
                      list->SetSelection({1, 1});
                    },
                    3),
            "011");
  EXPECT_EQ(CodeOf([&] { list->SetSelection({5}); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { list->SetSelection({5}); }, 2) + DataOf([&] { list->SetSelection({5}); }, 3), "53");
  EXPECT_TRUE(list->GetFieldDictionary()->V_Array.IsEmpty());

  list->SetSelection({2, 0});
  EXPECT_EQ(ChoiceV(*list), "[a c]");
  EXPECT_EQ(ChoiceI(*list), "[0 2]");
  EXPECT_EQ(list->GetSelection(), (List::Selection{0, 2}));
  // Highlights for both selected lines, behind the texts.
  const std::string content = NormalContent(*list);
  size_t highlights = 0;
  for (size_t at = content.find("0.601568 0.882352 0.984312 rg"); at != std::string::npos;
       at = content.find("0.601568 0.882352 0.984312 rg", at + 1))
    ++highlights;
  EXPECT_EQ(highlights, 2u) << content;
  EXPECT_LT(content.find("0.601568"), content.find("(Cee)")) << content;

  // Nothing selected over the parent's value: an empty array shadows it.
  list->SetSelection({});
  EXPECT_EQ(ChoiceV(*list), "[]");
  EXPECT_TRUE(list->GetSelection().empty());
  const auto sibling = FieldAt<List>(document, 1);
  ASSERT_TRUE(sibling);
  EXPECT_EQ(sibling->GetSelection(), (List::Selection{1}));

  // Clearing MultiSelect keeps the first of V, I and DV.
  list->SetSelection({0, 1});
  list->SetFlag(DAL::FormField::MultiSelect, false);
  EXPECT_EQ(ChoiceV(*list), "[a]");
  EXPECT_EQ(ChoiceI(*list), "[0]");
  EXPECT_EQ(list->GetDefaultSelection(), (List::Selection{0}));
  EXPECT_EQ(CodeOf([&] { list->SetSelection({0, 1}); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");

  // A default selection replaces the value.
  list->SetDefaultSelection({2});
  EXPECT_EQ(list->GetSelection(), (List::Selection{2}));
  EXPECT_EQ(ChoiceV(*list), "<none>");
}

TEST(DalChoiceFields, NewBoxesSavedBothWaysReopenAndAgreeWithQpdf) {
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(FieldBlankDocument(), path);
    const auto page = document->GetPage(1)->GetDictionary();
    const DAL::Core::Ptr core = document->GetCore();
    EXPECT_EQ(CodeOf([&] { List(core, page, u"a.b", RectAltUS(10, 10, 100, 30)); }), "MUZ::ERR_WRONG_PARAM");
    const auto combo = std::make_shared<Combo>(core, page, u"combo", RectAltUS(10, 10, 150, 30));
    const auto list = std::make_shared<List>(core, page, u"list", RectAltUS(10, 40, 150, 120));
    EXPECT_TRUE(list->GetFlag(DAL::FormField::MultiSelect));
    const DAL::FormField::Options options = {{L"r", L"Red", true}, {L"g", L"Green", true}, {L"b", L"Blue", true}};
    combo->SetOptions(options);
    list->SetOptions(options);
    Combo::Selection green;
    green.kind = 1;
    green.index = 1;
    combo->SetSelection(green);
    list->SetSelection({0, 2});
    SaveDocument(*document, way);
    ExpectSoundFile(path);
    const auto values = QpdfValues(path);
    EXPECT_EQ(values.at("combo"), "u:g");
    EXPECT_EQ(values.at("list"), "u:r|u:b");
    const DAL::Document::Ptr reopened = OpenDocumentFile(path);
    EXPECT_EQ(FieldAt<Combo>(reopened, 0)->GetSelection().index, 1u);
    EXPECT_EQ(FieldAt<List>(reopened, 1)->GetSelection(), (List::Selection{0, 2}));
  }
}

// A list box's look: every option one a line from the top left of the box
// shrunk by the border width, the selected lines highlighted after the
// border's clip and before the text, the same in N, R and D.
TEST(DalListBox, LooksLayOutEveryOptionAndHighlightTheSelectedLinesByPosition) {
  std::string many = "/Opt [";
  for (int i = 0; i < 12; ++i)
    many += "(o" + std::to_string(i) + ") ";
  many += "]";
  const struct {
    const char* name;
    std::string entries;
    List::Selection selection;
    std::vector<std::string> inOrder;
    std::vector<std::string> absent;
    size_t highlights;
    int style = -1; // a border style set before the build; -1: as the widget has it
  } cases[] = {
      {"three options, the second selected",
       "/Opt [(a) (b) (c)] /Rect [0 0 120 60] /MK << /BC [0 0 1] >>",
       {1},
       {"0 0 120 60 re\nn\n", "1 w\n", "1 1 118 58 re\nW\nn\n", "1 35.3333 118 11.6667 re\nf\n", "/Tx BMC",
        "1 0 0 1 1 49 Tm", "(a)", "(b)", "(c)", "EMC"},
       {},
       1},
      {"more options than the box shows: all laid out",
       many + " /Rect [0 0 120 20] /MK << /BC [0] >>",
       {11},
       {"(o0)", "(o5)", "(o11)"},
       {},
       1},
      {"no border colour: no border and no clip, the text still inset",
       "/Opt [(a)] /Rect [0 0 120 60] /MK << >>",
       {},
       {"0 0 120 60 re\nn\n", "1 0 0 1 1 49 Tm", "(a)"},
       {" w\n", "W\n"},
       0},
      {"a border half the box high: a clip of no height, the text laid out",
       "/Opt [(a)] /Rect [0 0 100 30] /BS << /W 20 >> /MK << /BC [0] >>",
       {0},
       {"15 w\n", "15 15 70 0 re\nW\nn\n", "BT", "1 0 0 1 15 5 Tm", "(a)"},
       {},
       1},
      {"an option of two lines: option 1's highlight on the second line",
       "/Opt [(a\\nb) (c)] /Rect [0 0 120 60]",
       {1},
       {"1 35.3333 118 11.6667 re\nf\n", "(a)", "(b)", "(c)"},
       {},
       1},
      {"a widget of no size builds, with no text", "/Opt [(a)] /Rect [0 0 0 0]", {0}, {"0 0 0 0 re\nn\n"}, {"BT"}, 0},
      {"a border style of no known kind: its width and the inner clip, no stroke",
       "/Opt [(a)] /Rect [0 0 120 60] /BS << /W 1 >> /MK << /BC [0 0 1] >>",
       {},
       {"0 0 120 60 re\nn\n", "1 w\n", "1 1 118 58 re\nW\nn\n", "/Tx BMC", "(a)"},
       {"RG\n", "\nS\n", " m\n", " l\n", " d\n"},
       0,
       7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(FieldFormDocument({{20, "<< /FT /Ch /T (l) /Ff 2097152 " + c.entries +
                                                 " /Type /Annot /Subtype /Widget /P 10 0 R >>"}},
                                       "20 0 R", "20 0 R"),
                     path);
    const auto list = FieldAt<List>(document, 0);
    ASSERT_TRUE(list);
    if (c.style >= 0) {
      // The setter refuses such a value: only a model changed in place holds it.
      auto widget = list->GetWidgetDictionary();
      ASSERT_FALSE(widget->BS.IsEmpty());
      widget->BS->S = WidgetLookSupport::StyleOf(c.style);
    }
    const std::string code = CodeOf([&] { list->BuildAppStms(c.selection); });
    ASSERT_TRUE(code.empty()) << code;
    const std::string content = NormalContent(*list);
    size_t at = 0;
    for (const std::string& part : c.inOrder) {
      const size_t found = content.find(part, at);
      ASSERT_NE(found, std::string::npos) << "'" << part << "' in order in\n" << content;
      at = found + part.size();
    }
    for (const std::string& part : c.absent)
      EXPECT_EQ(content.find(part), std::string::npos) << part << " in\n" << content;
    size_t highlights = 0;
    for (size_t h = content.find("0.601568 0.882352 0.984312 rg"); h != std::string::npos;
         h = content.find("0.601568 0.882352 0.984312 rg", h + 1))
      ++highlights;
    EXPECT_EQ(highlights, c.highlights) << content;
    EXPECT_EQ(list->GetAppStm(DAL::FormField::Rollover)->GetData(), content);
    EXPECT_EQ(list->GetAppStm(DAL::FormField::Down)->GetData(), content);
  }
}

// A quarter turn (/MK /R 270 counter-clockwise, 90 clockwise as the model
// holds it): the Matrix turns the box, which is drawn in the turned space (h
// by w), and the stream's box is that space: a box of the widget's own w by h
// would clip the turned drawing.
TEST(DalListBox, AQuarterTurnDrawsInTheTurnedBox) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      FieldFormDocument({{20, "<< /FT /Ch /T (l) /Opt [(a)] /Rect [0 0 100 20] /MK << /R 270 /BC [0] >>"
                              " /Type /Annot /Subtype /Widget /P 10 0 R >>"}},
                        "20 0 R", "20 0 R"),
      path);
  const auto list = FieldAt<List>(document, 0);
  ASSERT_TRUE(list);
  list->BuildAppStms({});
  const auto stream = list->GetAppStm(DAL::FormField::Normal);
  ASSERT_FALSE(stream.IsEmpty());
  EXPECT_EQ(std::vector<double>(stream->Matrix, stream->Matrix + 6), (std::vector<double>{0, -1, 1, 0, 0, 20}));
  EXPECT_EQ(std::vector<double>(stream->BBox, stream->BBox + 4), (std::vector<double>{0, 0, 20, 100}));
  EXPECT_EQ(stream->GetData().rfind("0 0 20 100 re\nn\n", 0), 0u) << stream->GetData();
}

// A default appearance naming a standard font the form's /DR lacks: the
// stream's resources hold it beside the copied /DR entries, so that the
// text's Tf names a font that is there.
TEST(DalListBox, TheStreamHoldsTheFontItsTextNames) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(FieldFormDocument({{20, "<< /FT /Ch /T (l) /Opt [(a)] /Rect [0 0 120 60] /DA (/Cour 9 Tf 0 g)"
                                           " /Type /Annot /Subtype /Widget /P 10 0 R >>"}},
                                     "20 0 R", "20 0 R"),
                   path);
  const auto list = FieldAt<List>(document, 0);
  ASSERT_TRUE(list);
  list->BuildAppStms({});
  const auto stream = list->GetAppStm(DAL::FormField::Normal);
  ASSERT_FALSE(stream.IsEmpty());
  EXPECT_NE(stream->GetData().find("/Cour 9 Tf"), std::string::npos) << stream->GetData();
  ASSERT_FALSE(stream->Resources.IsEmpty());
  EXPECT_EQ(stream->Resources->Font.items.count("Cour"), 1u);
}

// A build that cannot finish leaves the widget as it was: a colour of two
// numbers put in the model stops it (one read from a file is dropped on
// reading), and so does a catalog without an interactive form (no /DR to
// look in); a widget without /AP is not left with an /AP lacking /N.
TEST(DalListBox, ABuildThatStopsLeavesTheWidgetAsItWas) {
  const struct {
    const char* name;
    int colour; // 0 none, 1 border, 2 background of two numbers
    bool dropForm;
    const char* code;
  } cases[] = {
      {"a border of two numbers", 1, false, "MUZ::ERR_WRONG_PARAM"},
      {"a background of two numbers", 2, false, "MUZ::ERR_WRONG_PARAM"},
      {"no interactive form", 0, true, "MUZ::ERR_MM_GENERAL_FAILURE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(FieldFormDocument({{20, "<< /FT /Ch /T (l) /Opt [(a)] /Rect [0 0 120 60] /MK << /BC [0] >>"
                                             " /Type /Annot /Subtype /Widget /P 10 0 R >>"}},
                                       "20 0 R", "20 0 R"),
                     path);
    const auto list = FieldAt<List>(document, 0);
    ASSERT_TRUE(list);
    if (c.colour) {
      ADP::Memory::SwapablePtr<ADP::Dictionary_AppearanceCharacteristics> mk = list->GetWidgetDictionary()->MK;
      mk.MarkModified();
      auto& colour = c.colour == 1 ? mk->BC : mk->BG;
      colour.present = true;
      colour.components = {0.5, 0.5};
    }
    if (c.dropForm) {
      ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = document->GetCore()->GetCatalog();
      catalog.MarkModified();
      catalog->AcroForm = decltype(catalog->AcroForm)();
    }
    EXPECT_EQ(CodeOf([&] { list->BuildAppStms({0}); }), c.code);
    EXPECT_TRUE(list->GetWidgetDictionary()->AP.IsEmpty());
  }
}

TEST(DalChoiceFields, HostileOptionListsEndSoundlyAndDrawBoundedLooks) {
  std::string huge = "/Opt [";
  for (int i = 0; i < 10000; ++i)
    huge += "(option " + std::to_string(i) + ") ";
  huge += "]";
  const struct {
    const char* name;
    std::string entries;
  } cases[] = {
      {"nested options", "/Opt [[[(a)] (b)] [(x) [(y)]] (c) [(d) (e) (f)]] /V (c)"},
      {"huge options", huge + " /V [(option 9999) (option 0)] /I [9999 0]"},
      {"indices out of range", "/Opt [(a) (b)] /V [(a)] /I [-4 99999999999]"},
      {"indices of wrong kinds", "/Opt [(a) (b)] /V [(a)] /I [(x) /y 1.5]"},
      {"value of wrong kind", "/Opt [(a) (b)] /V 42"},
      // A font the form does not hold, or a default appearance that does not
      // parse, still lets the value be set and drawn (in Helvetica).
      {"DA naming no known font", "/Opt [(a) (b)] /V (a) /DA (/Nope 9 Tf 1 0 0 rg)"},
      {"DA of garbage", "/Opt [(a) (b)] /V (a) /DA (] [ 1 2 Tf rg /x)"},
  };
  for (const char* flags : {"/Ff 2097152", "/Ff 131072"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + flags);
      std::string path;
      const DAL::Document::Ptr document = OpenDocument(
          FieldFormDocument({{20, "<< /FT /Ch /T (c) " + std::string(flags) + " " + c.entries + kChoiceWidget + " >>"}},
                            "20 0 R", "20 0 R"),
          path);
      const auto fields = document->GetPage(1)->EnumerateFormFields();
      ASSERT_EQ(fields.size(), 1u);
      // What is read names options that exist; what is set reads back; a
      // reset returns to the default.
      size_t optionCount = 0;
      const std::string code = CodeOf([&] {
        if (const auto list = std::dynamic_pointer_cast<List>(fields[0])) {
          optionCount = list->GetOptions().size();
          const List::Selection read = list->GetSelection();
          EXPECT_LE(read.size(), optionCount);
          for (const size_t index : read)
            EXPECT_LT(index, optionCount);
          list->SetSelection({0});
          EXPECT_EQ(list->GetSelection(), List::Selection{0});
          list->Reset(true);
          EXPECT_EQ(list->GetSelection(), list->GetDefaultSelection());
        } else if (const auto combo = std::dynamic_pointer_cast<Combo>(fields[0])) {
          optionCount = combo->GetOptions().size();
          const Combo::Selection read = combo->GetSelection();
          if (read.kind == 1) {
            EXPECT_LT(read.index, optionCount);
          }
          Combo::Selection first;
          first.kind = 1;
          first.index = 0;
          combo->SetSelection(first);
          EXPECT_TRUE(combo->GetSelection() == first);
          combo->Reset(true);
          EXPECT_NE(combo->GetSelection().kind, 1);
        }
      });
      EXPECT_TRUE(code.empty()) << code;
      // Only texts and arrays of exactly two texts are options.
      EXPECT_GE(optionCount, 1u);
      // The look drawn at the reset grows with the option list by a bounded
      // number of bytes per option, never more.
      const auto look = fields[0]->GetAppStm(DAL::FormField::Normal);
      ASSERT_FALSE(look.IsEmpty());
      EXPECT_GT(look->GetData().size(), 0u);
      EXPECT_LT(look->GetData().size(), 2000u + 64u * optionCount);
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
