// Text fields: values and default values up the tree, MaxLen, resets with
// and without shared values, flags (password values kept out of the file,
// comb and rich text taking the streams away), new fields saved both ways and
// read back by qpdf, and the generated appearance streams.
#include "tests/pdf/dal/FieldTestSupport.h"

#include "common/StringConversions.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/forms/ListBox.h"
#include "pdf/dal/forms/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace FieldTestSupport;
typedef DAL::Text Text;

const std::string kTextWidget = " /Type /Annot /Subtype /Widget /Rect [0 0 120 20] /P 10 0 R";

std::string TextUtf8(const std::u16string& text) { return KOB::U16ToStr(text, '?'); }

TEST(DalTextField, ValuesDefaultsAndMaxLenComeFromTheNearestHolder) {
  const struct {
    const char* name;
    std::string parent; // object 30, parent of 20
    std::string field;  // object 20
    const char* text;
    const char* defaultText;
    int64_t maxLen;
    bool hasValue;
  } cases[] = {
      {"own value", "<< /T (p) /Kids [20 0 R] >>", "/V (own)", "own", "", 0, true},
      {"inherited value", "<< /T (p) /V (up) /Kids [20 0 R] >>", "", "up", "", 0, true},
      {"own beats parent", "<< /T (p) /V (up) /Kids [20 0 R] >>", "/V (own)", "own", "", 0, true},
      {"default only", "<< /T (p) /Kids [20 0 R] >>", "/DV (abc)", "abc", "abc", 0, true},
      {"a name is no value", "<< /T (p) /Kids [20 0 R] >>", "/V /Nm", "", "", 0, false},
      {"a name is no value, the default shows", "<< /T (p) /Kids [20 0 R] >>", "/V /Nm /DV (d)", "d", "d", 0, true},
      {"nothing", "<< /T (p) /Kids [20 0 R] >>", "", "", "", 0, false},
      {"inherited MaxLen", "<< /T (p) /MaxLen 4 /Kids [20 0 R] >>", "", "", "", 4, false},
      {"negative MaxLen", "<< /T (p) /Kids [20 0 R] >>", "/MaxLen -3", "", "", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        FieldFormDocument({{30, c.parent}, {20, "<< /FT /Tx /Parent 30 0 R /T (t) " + c.field + kTextWidget + " >>"}},
                          "30 0 R", "20 0 R"),
        path);
    const auto text = FieldAt<Text>(document, 0);
    ASSERT_TRUE(text);
    EXPECT_EQ(TextUtf8(text->GetText()), c.text);
    EXPECT_EQ(TextUtf8(text->GetDefaultText()), c.defaultText);
    EXPECT_EQ(text->GetMaxLen(), c.maxLen);
    EXPECT_EQ(text->HasValue(), c.hasValue);
  }
}

TEST(DalTextField, SetTextCutsToMaxLenRefusesReadOnlyAndWritesNothingForTheSameText) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(FieldFormDocument({{20, "<< /FT /Tx /T (t) /DV (abc) /MaxLen 3" + kTextWidget + " >>"},
                                      {21, "<< /FT /Tx /T (r) /Ff 1 /V (keep)" + kTextWidget + " >>"}},
                                     "20 0 R 21 0 R", "20 0 R 21 0 R"),
                   path);
  const auto text = FieldAt<Text>(document, 0);
  ASSERT_TRUE(text);
  // The default value is the current text: setting it writes nothing.
  text->SetText(u"abc");
  EXPECT_TRUE(text->GetFieldDictionary()->V_TextString.IsEmpty());
  EXPECT_TRUE(text->GetFieldDictionary()->AP.IsEmpty());
  text->SetText(u"abcdef");
  EXPECT_EQ(TextUtf8(text->GetFieldDictionary()->V_TextString->text), "abc");
  // Same text as the default again, but now as the field's own value.
  EXPECT_TRUE(text->GetDefaultAppStm(DAL::FormField::Normal));
  text->SetText(u"xy");
  EXPECT_FALSE(text->GetDefaultAppStm(DAL::FormField::Normal));
  EXPECT_NE(NormalContent(*text).find("Tx BMC"), std::string::npos);
  EXPECT_NE(NormalContent(*text).find("(xy)"), std::string::npos) << NormalContent(*text);

  const auto readOnly = FieldAt<Text>(document, 1);
  ASSERT_TRUE(readOnly);
  EXPECT_EQ(CodeOf([&] { readOnly->SetText(u"x"); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(TextUtf8(readOnly->GetText()), "keep");
  EXPECT_EQ(CodeOf([&] { readOnly->SetMaxLen(-1); }), "MUZ::ERR_WRONG_PARAM");
  readOnly->SetDefaultText(u"dv"); // no read-only test for the default
  EXPECT_EQ(TextUtf8(readOnly->GetDefaultText()), "dv");
}

TEST(DalTextField, ResetCopiesSharedValuesToSiblingsOrRemovesThemForAll) {
  for (bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "all fields" : "one field");
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(FieldFormDocument({{30, "<< /FT /Tx /T (p) /V (up) /DV (dv) /Kids [20 0 R 21 0 R 22 0 R] >>"},
                                        {20, "<< /Parent 30 0 R /T (a)" + kTextWidget + " >>"},
                                        {21, "<< /Parent 30 0 R /T (b)" + kTextWidget + " >>"},
                                        {22, "<< /Parent 30 0 R /T (c)" + kTextWidget + " >>"}},
                                       "30 0 R", "20 0 R 21 0 R 22 0 R"),
                     path);
    const auto a = FieldAt<Text>(document, 0);
    ASSERT_TRUE(a);
    const auto parentValue = a->GetFieldDictionary()->Parent->V_TextString;
    a->Reset(shared);
    EXPECT_EQ(TextUtf8(a->GetText()), "dv");
    EXPECT_NE(NormalContent(*a).find("(dv)"), std::string::npos) << NormalContent(*a);
    const auto b = FieldAt<Text>(document, 1);
    ASSERT_TRUE(b);
    EXPECT_EQ(TextUtf8(b->GetText()), shared ? "dv" : "up");
    EXPECT_EQ(b->GetFieldDictionary()->V_TextString.IsEmpty(), shared);
    // Each kid gets a text string of its own, not the parent's.
    if (!shared) {
      EXPECT_FALSE(b->GetFieldDictionary()->V_TextString == parentValue);
    }
  }
}

TEST(DalTextField, FlagsMapToTheirBitsAndCombOrRichTextTakeTheStreamsAway) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      FieldFormDocument({{20, "<< /FT /Tx /T (t) /V (a\\nb) /MaxLen 4" + kTextWidget + " >>"}}, "20 0 R", "20 0 R"),
      path);
  const auto text = FieldAt<Text>(document, 0);
  ASSERT_TRUE(text);
  const struct {
    int32_t flag;
    uint32_t bit;
  } flags[] = {{5, 0x1000}, {7, 0x100000}, {8, 0x400000}, {9, 0x800000}, {10, 0x1000000}, {11, 0x2000000}};
  for (const auto& f : flags) {
    SCOPED_TRACE(f.flag);
    const auto flag = static_cast<DAL::FormField::Flag>(f.flag);
    EXPECT_FALSE(text->GetFlag(flag));
    text->SetFlag(flag, true);
    EXPECT_TRUE(text->GetFlag(flag));
    EXPECT_EQ(static_cast<uint32_t>(text->GetFieldDictionary()->FfValue->value) & f.bit, f.bit);
    // Comb and rich text take the look away until the next build; the other
    // flags keep it.
    EXPECT_EQ(text->GetFieldDictionary()->AP.IsEmpty(), f.flag == 10 || f.flag == 11);
    text->BuildAppStms(text->GetText());
    text->SetFlag(flag, false);
    EXPECT_FALSE(text->GetFlag(flag));
  }
  EXPECT_EQ(CodeOf([&] { text->GetFlag(static_cast<DAL::FormField::Flag>(12)); }), "MUZ::ERR_WRONG_PARAM");
  // Comb: one Tm a character, in MaxLen cells of 30 each across 120; the
  // next value builds the look again.
  text->SetFlag(static_cast<DAL::FormField::Flag>(10), true);
  EXPECT_TRUE(text->GetFieldDictionary()->AP.IsEmpty());
  text->SetText(u"WXYZ");
  EXPECT_FALSE(text->GetFieldDictionary()->AP->N_Form.IsEmpty());
  EXPECT_FALSE(text->GetFieldDictionary()->AP->R_Form.IsEmpty());
  EXPECT_FALSE(text->GetFieldDictionary()->AP->D_Form.IsEmpty());
  const std::string comb = NormalContent(*text);
  size_t tms = 0;
  for (size_t at = comb.find(" Tm "); at != std::string::npos; at = comb.find(" Tm ", at + 1))
    ++tms;
  EXPECT_EQ(tms, 4u) << comb;
  EXPECT_NE(comb.find("<57> Tj"), std::string::npos) << comb;
}

// Text, combo and list fields after a property change: a new font size
// builds the streams anew, a move keeps them, a new text colour is written
// into them as they are.
TEST(DalTextField, PropertyChangesBringTheStreamsInStep) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      FieldFormDocument({{20, "<< /FT /Tx /T (t) /V (abc) /DA (/Helv 12 Tf 0 g)" + kTextWidget + " >>"},
                         {21, "<< /FT /Ch /Ff 131072 /T (c) /Opt [(a) (b)] /V (a) /DA (/Helv 12 Tf 0 g)" +
                                  kTextWidget + " >>"},
                         {22, "<< /FT /Ch /T (l) /Opt [(a) (b)] /V (a) /DA (/Helv 12 Tf 0 g)" + kTextWidget + " >>"}},
                        "20 0 R 21 0 R 22 0 R", "20 0 R 21 0 R 22 0 R"),
      path);
  for (size_t i = 0; i < 3; ++i) {
    const DAL::FormField::Ptr field = document->GetPage(1)->EnumerateFormFields().at(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(NormalContent(*field), "<none>");
    EXPECT_TRUE(field->SetFontSize(11));
    const std::string built = NormalContent(*field);
    EXPECT_NE(built.find("11 Tf"), std::string::npos) << built;
    // Moved: the streams are left as they are.
    const RectAltUS at = field->GetRect();
    field->SetRect(RectAltUS(at.x1 + 5, at.y1 + 5, at.x2 + 5, at.y2 + 5));
    EXPECT_EQ(NormalContent(*field), built);
    EXPECT_TRUE(field->SetFontSize(9));
    const std::string smaller = NormalContent(*field);
    EXPECT_NE(smaller.find("9 Tf"), std::string::npos) << smaller;
    EXPECT_FALSE(field->SetFontSize(9));
    EXPECT_TRUE(field->SetFontColor({1, 0, 0}));
    const std::string red = NormalContent(*field);
    EXPECT_NE(red.find("1 0 0 rg"), std::string::npos) << red;
    EXPECT_EQ(red.find(" 0 g"), std::string::npos) << red;
  }
}

TEST(DalTextField, PasswordValuesStayInMemoryAndNeverReachTheFile) {
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(FieldFormDocument({{20, "<< /FT /Tx /T (pw) /V (OldSecret1)" + kTextWidget + " >>"},
                                        {21, "<< /FT /Tx /T (pw2) /Ff 8192" + kTextWidget + " >>"}},
                                       "20 0 R 21 0 R", "20 0 R 21 0 R"),
                     path);
    const auto text = FieldAt<Text>(document, 0);
    ASSERT_TRUE(text);
    // Setting the flag takes the value out of the dictionary, into memory.
    text->SetFlag(DAL::FormField::Password, true);
    EXPECT_TRUE(text->GetFieldDictionary()->V_TextString.IsEmpty());
    EXPECT_EQ(TextUtf8(text->GetText()), "OldSecret1");
    const auto other = FieldAt<Text>(document, 1);
    ASSERT_TRUE(other);
    other->SetText(u"NewSecret2");
    EXPECT_TRUE(other->GetFieldDictionary()->V_TextString.IsEmpty());
    // A new wrapper of the same field still sees the value (submission does).
    EXPECT_EQ(TextUtf8(FieldAt<Text>(document, 1)->GetText()), "NewSecret2");
    EXPECT_TRUE(other->HasValue());
    // Masked with bullets (WinAnsi's bullet code), one a character.
    const std::string masked = NormalContent(*other);
    EXPECT_TRUE(masked.find("(" + std::string(10, '\x95') + ")") != std::string::npos ||
                masked.find("(" + std::string(10, '\x7f') + ")") != std::string::npos)
        << masked;
    SaveDocument(*document, way);
    const std::string bytes = ReadFile(path);
    EXPECT_EQ(bytes.find("NewSecret2"), std::string::npos);
    ExpectSoundFile(path);
    std::string strings;
    AdpTestSupport::Run("qpdf --qdf --object-streams=disable '" + path + "' - | strings", &strings);
    EXPECT_EQ(strings.find("Secret"), std::string::npos);
    // A reset drops the kept value.
    other->Reset(true);
    EXPECT_EQ(TextUtf8(other->GetText()), "");
  }
}

TEST(DalTextField, NewFieldsSavedBothWaysReopenAndAgreeWithQpdf) {
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(FieldBlankDocument(), path);
    const auto page = document->GetPage(1)->GetDictionary();
    const DAL::Core::Ptr core = document->GetCore();
    EXPECT_EQ(CodeOf([&] { Text(core, page, u"a.b", RectAltUS(10, 10, 100, 30)); }), "MUZ::ERR_WRONG_PARAM");
    const auto plain = std::make_shared<Text>(core, page, u"plain", RectAltUS(10, 10, 150, 30));
    const auto multi = std::make_shared<Text>(core, page, u"multi", RectAltUS(10, 40, 150, 100));
    const auto empty = std::make_shared<Text>(core, page, u"", RectAltUS(10, 110, 150, 130));
    // A new field: N, R and D alike, gray border, white background, no text.
    const std::string fresh = NormalContent(*plain);
    EXPECT_NE(fresh.find("0.6 0.6 0.6 RG"), std::string::npos) << fresh;
    EXPECT_NE(fresh.find("1 1 1 rg"), std::string::npos) << fresh;
    EXPECT_EQ(plain->GetAppStm(DAL::FormField::Down)->GetData(), fresh);
    plain->SetText(u"Hello \u00e9t\u00e9");
    multi->SetFlag(DAL::FormField::Multiline, true);
    multi->SetText(u"first line\nsecond line that is long enough to wrap somewhere");
    plain->SetTextQuadding(DAL::FormField::Centered);
    plain->SetText(u"Hello again");
    SaveDocument(*document, way);
    ExpectSoundFile(path);
    const auto values = QpdfValues(path);
    EXPECT_EQ(values.at("plain"), "u:Hello again");
    EXPECT_EQ(values.at("multi"), "u:first line\\nsecond line that is long enough to wrap somewhere");
    EXPECT_EQ(values.count(""), 1u); // the empty partial name
    EXPECT_EQ(empty->GetText(), u"");
    const DAL::Document::Ptr reopened = OpenDocumentFile(path);
    const auto again = FieldAt<Text>(reopened, 0);
    ASSERT_TRUE(again);
    EXPECT_EQ(TextUtf8(again->GetText()), "Hello again");
    EXPECT_EQ(again->GetTextQuadding(), DAL::FormField::Centered);
  }
}

// The first line's text position ("x y Tm") in the normal look.
std::pair<double, double> FirstLineAt(const DAL::FormField& field) {
  const std::string content = NormalContent(field);
  const size_t tm = content.find(" Tm");
  EXPECT_NE(tm, std::string::npos) << content;
  if (tm == std::string::npos)
    return {NAN, NAN};
  std::istringstream in(content.substr(content.rfind("1 0 0 1 ", tm) + 8, tm));
  double x = NAN, y = NAN;
  in >> x >> y;
  return {x, y};
}

// A single line is placed in the box shrunk on every side by the border
// width and, above and below, by half of what the font's bounding box leaves
// free: it starts at the border and stays centred as the box grows. Several
// lines start at the top less the border width and stay there.
TEST(DalTextField, ASingleLineIsCentredByTheFontBoxAndSeveralStartAtTheTop) {
  const struct {
    const char* name;
    std::string flags;
    double share; // how much of a taller box the first line moves up by
  } cases[] = {{"a single line", "", 0.5}, {"several lines", " /Ff 4096", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<double, double>> at;
    for (const double border : {1.0, 3.0})
      for (const double height : {30.0, 50.0}) {
        std::string path;
        const DAL::Document::Ptr document = OpenDocument(
            FieldFormDocument({{20, "<< /FT /Tx /T (t) /V (abc) /DA (/Helv 12 Tf 0 g)" + c.flags +
                                        " /MK << /BC [0] >> /BS << /W " + std::to_string(border) +
                                        " >> /Type /Annot /Subtype /Widget /P 10 0 R /Rect [0 0 120 " +
                                        std::to_string(height) + "] >>"}},
                              "20 0 R", "20 0 R"),
            path);
        const auto text = FieldAt<DAL::Text>(document, 0);
        ASSERT_TRUE(text);
        text->BuildAppStms(text->GetText());
        at.push_back(FirstLineAt(*text));
      }
    // Left, at the border itself.
    EXPECT_NEAR(at[0].first, 1, 1e-3);
    EXPECT_NEAR(at[2].first, 3, 1e-3);
    // Twenty points taller.
    EXPECT_NEAR(at[1].second - at[0].second, 20 * c.share, 1e-3);
    EXPECT_NEAR(at[3].second - at[2].second, 20 * c.share, 1e-3);
    // Two points more border: a single line's area loses one point at its
    // top (the border less half of it again in the offset), several lines
    // start two points lower.
    EXPECT_NEAR(at[2].second - at[0].second, c.share == 1 ? -2.0 : -1.0, 1e-3);
  }
}

// /Q places a single line: left at the border, centred in the box, or right
// up to the border, as a viewer lays out a field it fills itself. The value's
// advance is Helvetica's a, b and c (556, 556, 500) at 12.
TEST(DalTextField, TheQuaddingPlacesALineLeftCentredOrRight) {
  const double advance = (556 + 556 + 500) * 12 / 1000.0;
  const struct {
    const char* q;
    double x;
  } cases[] = {{"0", 1}, {"1", 1 + (118 - advance) / 2}, {"2", 119 - advance}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.q);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        FieldFormDocument({{20, std::string("<< /FT /Tx /T (t) /V (abc) /DA (/Helv 12 Tf 0 g) /Q ") + c.q +
                                    " /MK << /BC [0] >>" + kTextWidget + " >>"}},
                          "20 0 R", "20 0 R"),
        path);
    const auto text = FieldAt<Text>(document, 0);
    ASSERT_TRUE(text);
    text->BuildAppStms(text->GetText());
    EXPECT_NEAR(FirstLineAt(*text).first, c.x, 1e-3);
  }
}

// A dashed border draws a negative length as none; when nothing but zeros is
// left the list would be one a reader must refuse, so the border is drawn
// unbroken instead: for text fields and list boxes alike.
TEST(DalTextField, ADashOfNoLengthDrawsTheBorderUnbroken) {
  const struct {
    const char* dash;
    const char* op; // the dash operator written, or "" for none
  } cases[] = {{"[3]", "[3] 0 d"}, {"[-3 2]", "[0 2] 0 d"}, {"[-3 -2]", ""}, {"[0]", ""}};
  for (const char* kind : {"/FT /Tx /V (abc)", "/FT /Ch /Opt [(a) (b)]"})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(kind) + " " + c.dash);
      std::string path;
      const DAL::Document::Ptr document = OpenDocument(
          FieldFormDocument({{20, std::string("<< ") + kind + " /T (t) /DA (/Helv 12 Tf 0 g) /MK << /BC [0] >>" +
                                      " /BS << /S /D /D " + c.dash + " >>" + kTextWidget + " >>"}},
                            "20 0 R", "20 0 R"),
          path);
      const auto field = FieldAt<DAL::FormField>(document, 0);
      ASSERT_TRUE(field);
      if (const auto text = std::dynamic_pointer_cast<Text>(field))
        text->BuildAppStms(text->GetText());
      else if (const auto list = std::dynamic_pointer_cast<DAL::ListBox>(field))
        list->BuildAppStms(list->GetSelection());
      else
        FAIL() << "no text field or list box";
      const std::string content = NormalContent(*field);
      if (*c.op)
        EXPECT_NE(content.find(std::string(c.op) + "\n"), std::string::npos) << content;
      else
        EXPECT_EQ(content.find(" d\n"), std::string::npos) << content;
      // The border is stroked either way.
      EXPECT_NE(content.find("\nS\n"), std::string::npos) << content;
    }
}

// A quarter turn (/MK /R 270 counter-clockwise, 90 clockwise as the model
// holds it): the Matrix turns the box, the text is laid out in the turned
// space (h by w) and the stream's box is that space; a box of the widget's own
// w by h would clip away the lower part of the turned drawing.
TEST(DalTextField, AQuarterTurnDrawsInTheTurnedBox) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      FieldFormDocument({{20, "<< /FT /Tx /T (t) /V (abc) /DA (/Helv 8 Tf 0 g) /Rect [0 0 100 20]"
                              " /MK << /R 270 /BC [0] >> /Type /Annot /Subtype /Widget /P 10 0 R >>"}},
                        "20 0 R", "20 0 R"),
      path);
  const auto text = FieldAt<DAL::Text>(document, 0);
  ASSERT_TRUE(text);
  text->BuildAppStms(text->GetText());
  const auto stream = text->GetAppStm(DAL::FormField::Normal);
  ASSERT_FALSE(stream.IsEmpty());
  EXPECT_EQ(std::vector<double>(stream->Matrix, stream->Matrix + 6), (std::vector<double>{0, -1, 1, 0, 0, 20}));
  EXPECT_EQ(std::vector<double>(stream->BBox, stream->BBox + 4), (std::vector<double>{0, 0, 20, 100}));
  EXPECT_EQ(stream->GetData().rfind("0 0 20 100 re\nn\n", 0), 0u) << stream->GetData();
}

// A carriage return, alone or before a line feed, breaks the lines of a
// multi-line value as a line feed does; laid out as they stand, the lines
// would run together on one. A single-line value is laid out as it stands.
TEST(DalTextField, EveryLineBreakOfAMultiLineValueStartsALine) {
  const struct {
    const char* name;
    std::u16string value;
    std::string flags;
    size_t lines;
  } cases[] = {
      {"carriage return", u"ab\rcd\ref", " /Ff 4096", 3},
      {"carriage return and line feed", u"ab\r\ncd", " /Ff 4096", 2},
      {"line feed", u"ab\ncd", " /Ff 4096", 2},
      {"password, carriage return", u"ab\rcd", " /Ff 12288", 2},
      {"single line, line feed", u"ab\ncd", "", 2},
      {"single line, carriage return", u"ab\rcd", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        FieldFormDocument({{20, "<< /FT /Tx /T (t) /DA (/Helv 10 Tf 0 g)" + c.flags +
                                    " /Type /Annot /Subtype /Widget /P 10 0 R /Rect [0 0 120 80] >>"}},
                          "20 0 R", "20 0 R"),
        path);
    const auto text = FieldAt<DAL::Text>(document, 0);
    ASSERT_TRUE(text);
    text->SetText(c.value);
    const std::string content = NormalContent(*text);
    size_t lines = 0;
    for (size_t at = content.find(" Tm"); at != std::string::npos; at = content.find(" Tm", at + 1))
      ++lines;
    EXPECT_EQ(lines, c.lines) << content;
  }
}

TEST(DalTextField, HostileFieldsEndSoundlyAndDrawBoundedLooks) {
  const struct {
    const char* name;
    std::vector<std::pair<COS::ObjNo, std::string>> objects;
  } cases[] = {
      {"DA without size", {{20, "<< /FT /Tx /T (t) /DA (/Helv Tf) /V (x)" + kTextWidget + " >>"}}},
      {"DA of garbage", {{20, "<< /FT /Tx /T (t) /DA (] [ 1 2 Tf rg /x) /V (x)" + kTextWidget + " >>"}}},
      {"unknown font", {{20, "<< /FT /Tx /T (t) /DA (/Nope 9 Tf 1 0 0 rg) /V (x)" + kTextWidget + " >>"}}},
      {"form font that cannot be loaded",
       {{20, "<< /FT /Tx /T (t) /DA (/Helv 9 Tf 0 g) /V (x)" + kTextWidget + " >>"},
        {5, "<< /Type /Font /Subtype /Type0 /BaseFont /Broken /Encoding /Identity-H >>"}}},
      {"huge size", {{20, "<< /FT /Tx /T (t) /DA (/Helv 1e30 Tf) /V (x)" + kTextWidget + " >>"}}},
      {"negative MaxLen comb", {{20, "<< /FT /Tx /T (t) /Ff 16777216 /MaxLen -5 /V (x)" + kTextWidget + " >>"}}},
      {"huge MaxLen comb", {{20, "<< /FT /Tx /T (t) /Ff 16777216 /MaxLen 99999999999 /V (x)" + kTextWidget + " >>"}}},
      {"1 by 1 widget, wide border",
       {{20, "<< /FT /Tx /T (t) /V (x) /Type /Annot /Subtype /Widget /Rect [0 0 1 1] /P 10 0 R /BS << /W 40 >> "
             "/MK << /BC [0 0 1] >> >>"}}},
      {"Parent cycle", {{20, "<< /FT /Tx /T (t) /Parent 30 0 R" + kTextWidget + " >>"}, {30, "<< /Parent 20 0 R >>"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      std::string path;
      const DAL::Document::Ptr document = OpenDocument(FieldFormDocument(c.objects, "20 0 R", "20 0 R"), path);
      const auto fields = document->GetPage(1)->EnumerateFormFields();
      ASSERT_EQ(fields.size(), 1u);
      const auto text = std::dynamic_pointer_cast<Text>(fields[0]);
      ASSERT_TRUE(text);
      // The value set reads back and its look is drawn (two characters, however
      // many comb cells or points the field asks for); the reset empties it.
      size_t drawn = 0;
      const std::string code = CodeOf([&] {
        text->SetText(u"yz");
        EXPECT_EQ(text->GetText(), u"yz");
        drawn = text->GetAppStm(DAL::FormField::Normal)->GetData().size();
        text->Reset(true);
        EXPECT_EQ(text->GetText(), u"");
      });
      EXPECT_TRUE(code.empty()) << code;
      EXPECT_GT(drawn, 0u);
      EXPECT_LT(drawn, 4096u);
      EXPECT_FALSE(text->GetFieldDictionary()->AP.IsEmpty());
      SaveDocument(*document, SaveWay::Full);
      ExpectSoundFile(path);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    } catch (const KOB::Errors& e) {
      ADD_FAILURE() << CodeOf(e);
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
