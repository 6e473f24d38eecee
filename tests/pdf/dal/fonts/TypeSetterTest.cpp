// Text layout for appearance streams: lines wrapped in the box and its
// columns, alignments, the operators written, the line boxes, and text
// encoded with the font's own encoding whatever the locale.
#include "tests/pdf/dal/fonts/FontTestSupport.h"

#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/cos/Options.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/helpers/TypeSetter.h"
#include "pdf/io/StringBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace TypeSetterTestDetail {

using namespace FontTestSupport;
using DAL::Helpers::TypeSetter;
namespace AT = AdpTestSupport;
namespace C = ADP::Content;

// Checks TypeSetter by reading back what it produces: the operators it appends, the line boxes it
// reports, the error codes it raises and, in the last test, the text extracted from a saved PDF.
// Each test takes a WinAnsi Helvetica from Make, fills an Options record and builds a setter from
// it. Lines goes through Draw, which reduces the operator list to positioned strings. Many
// expected numbers rest on the defaults of Options: a 100 by 100 box at the origin, size 8 and a
// line pitch of 9.6.
struct FontSetup {
  DAL::Document::Ptr document;
  std::string path;
  DAL::Helpers::BasicFont::Ptr font;
};

FontSetup Make() {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
  FontSetup s;
  s.document = spec.Open(s.path);
  s.font = s.document->GetCore()->GetFonts().CacheFont(FontOf(s.document, 1));
  return s;
}

// The drawn lines, in drawing order: one Tm and one TJ of one string each.
struct Drawn {
  std::string text;
  double x = 0, y = 0;
};

// Pairs operators by order alone: a Tm opens a new entry at its translation (matrix[4],
// matrix[5]), and the strings of any TJ that follows are joined onto it. An empty line therefore
// still counts as an entry, with empty text.
std::vector<Drawn> Draw(const TypeSetter& setter) {
  C::Operators operators;
  setter.GenerateOps(operators);
  std::vector<Drawn> lines;
  for (const C::Operator* op : operators) {
    if (op->GetType() == C::OP_Tm) {
      const auto* tm = static_cast<const C::Operator_Tm*>(op);
      lines.push_back({std::string(), tm->matrix[4], tm->matrix[5]});
    } else if (op->GetType() == C::OP_TJ && !lines.empty()) {
      for (const auto& item : static_cast<const C::Operator_TJ*>(op)->items)
        lines.back().text += item.str;
    }
  }
  return lines;
}

std::vector<std::string> Lines(const TypeSetter& setter) {
  std::vector<std::string> lines;
  for (const Drawn& line : Draw(setter))
    lines.push_back(line.text);
  return lines;
}

TEST(TypeSetter, DefaultsWrapAndWriteOperators) {
  const FontSetup s = Make();
  TypeSetter::Options options;
  options.font = s.font;
  options.fontResName = "F1";
  options.text = L"Hello world\n";
  const TypeSetter setter(options);
  EXPECT_EQ(Lines(setter), (std::vector<std::string>{"Hello world", ""}));
  C::Operators operators;
  setter.GenerateOps(operators);
  // An ASSERT, because the iterator steps below reach the eighth operator and would run past the
  // end of a shorter list.
  ASSERT_EQ(operators.size(), 11u); // BMC BT Tf rg TL (Tm TJ) x2 ET EMC
  auto it = std::next(operators.begin(), 5);
  const auto* tm = static_cast<const C::Operator_Tm*>(*it);
  EXPECT_DOUBLE_EQ(tm->matrix[5], 92) << "first baseline: 100 - 8";
  const auto* tm2 = static_cast<const C::Operator_Tm*>(*std::next(it, 2));
  EXPECT_DOUBLE_EQ(tm2->matrix[5], 92 - 9.6);
  // Without wrapping, the trailing line break opens no second line and empty text gives no line at
  // all; with wrapping both leave an empty line.
  options.SetWordWrap(false);
  EXPECT_EQ(Lines(TypeSetter(options)), (std::vector<std::string>{"Hello world"}));
  options.text.clear();
  EXPECT_TRUE(Lines(TypeSetter(options)).empty());
  options.SetWordWrap(true);
  EXPECT_EQ(Lines(TypeSetter(options)), (std::vector<std::string>{""}));
}

TEST(TypeSetter, WrapsWordsSplitsLongOnesAndFlowsIntoColumns) {
  const FontSetup s = Make();
  TypeSetter::Options options;
  options.font = s.font;
  options.right = 40; // C = 40 at size 8: about nine letters
  options.text = L"  aaa bbb ccc Extraordinarily";
  // Right alignment makes the width check possible: a line wider than the column would start at a
  // negative x.
  options.SetHorizontalAlignment(2); // x = C - width: no line wider than the column
  const TypeSetter setter(options);
  const std::vector<std::string> lines = Lines(setter);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 3), "aaa") << "blanks at the start of a line are dropped";
  for (const Drawn& line : Draw(setter))
    EXPECT_GE(line.x, -1e-9) << line.text;
  // Joining the lines undoes the split of the long word, so its first eight letters are found
  // wherever it was broken.
  std::string joined;
  for (const auto& line : lines)
    joined += line;
  EXPECT_NE(joined.find("Extraord"), std::string::npos);
  // Two columns of two lines each: the third line goes to the second column;
  // the last line needs no room of its own, but a line break beyond the last
  // column drops the rest.
  options.right = 100;
  // Height 20 holds two lines (19.2) but not three (28.8). With a gap of 10 the columns are (100 -
  // 10) / 2 = 45 wide, so the second starts at 45 + 10 = 55.
  options.top = 20;
  options.SetColumnCount(2);
  options.columnGap = 10;
  options.text = L"one\ntwo\nthree\nfour\nfive";
  const TypeSetter columns(options);
  const auto boxes = columns.GetLineBoxes();
  ASSERT_EQ(boxes.size(), 5u);
  for (size_t i = 0; i < boxes.size(); ++i)
    EXPECT_DOUBLE_EQ(boxes[i].x1, i < 2 ? 0 : 55) << "two lines in the first column, three in the second";
  EXPECT_EQ(Lines(columns), (std::vector<std::string>{"one", "two", "three", "four", "five"}));
  // Here "5" is followed by a break, so unlike "five" above it is not the last line and is dropped
  // together with "6".
  options.text = L"1\n2\n3\n4\n5\n6";
  EXPECT_EQ(Lines(TypeSetter(options)), (std::vector<std::string>{"1", "2", "3", "4"}));
  options.SetWordWrap(false);
  // The braces matter: TypeSetter(options); as a statement would declare a new variable called
  // options instead of building a setter from this one.
  EXPECT_EQ(AT::CodeOf([&] { TypeSetter{options}; }), "") << "more than one column always wraps";
}

TEST(TypeSetter, EncodesWithTheFontsOwnEncoding) {
  const FontSetup s = Make();
  TypeSetter::Options options;
  options.font = s.font;
  options.SetWordWrap(false);
  // One character of each sort: é is E9 and the euro sign 80 in WinAnsi, the ideograph has no code
  // there, and the tab passes through unchanged.
  options.text = L"\u00E9\u20AC\u4E00\t.";
  EXPECT_EQ(Lines(TypeSetter(options)), (std::vector<std::string>{"\xE9\x80?\t."}))
      << "WinAnsi codes, not the locale's bytes; what the font cannot show stands as \"?\"";
}

TEST(TypeSetter, AlignmentsAndLineBoxes) {
  const FontSetup s = Make();
  TypeSetter::Options options;
  options.font = s.font;
  options.text = L"ab";
  options.SetHorizontalAlignment(2).SetVerticalAlignment(2);
  // An out-of-range alignment is ignored without an error, and the earlier value stays.
  options.SetHorizontalAlignment(5);
  EXPECT_EQ(options.GetHorizontalAlignment(), 2);
  const TypeSetter setter(options);
  C::Operators operators;
  setter.GenerateOps(operators);
  const auto* tm = static_cast<const C::Operator_Tm*>(*std::next(operators.begin(), 5));
  // GetWidth answers for size 1, hence the factor 8.
  const double width = (s.font->GetWidth("a") + s.font->GetWidth("b")) * 8;
  EXPECT_NEAR(tm->matrix[4], 100 - width, 1e-9);
  // Bottom alignment puts the line box from 0 to 9.6; the baseline lies one font size below its
  // top, at 1.6.
  EXPECT_NEAR(tm->matrix[5], 9.6 - 8, 1e-9);
  const auto boxes = setter.GetLineBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The line box spans the whole column, not just the right-aligned text.
  EXPECT_DOUBLE_EQ(boxes[0].x1, 0);
  EXPECT_DOUBLE_EQ(boxes[0].x2, 100);
  // Two components fit no colour operator. The failure comes only when the colour is due to be
  // written, fourth in the list, and what was appended before it is not taken back.
  options.color = {0.5, 0.5};
  C::Operators more;
  EXPECT_EQ(AT::CodeOf([&] { TypeSetter(options).GenerateOps(more); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(more.size(), 3u) << "BMC, BT and Tf stay in the list";
}

TEST(TypeSetter, RefusedRecords) {
  const FontSetup s = Make();
  struct Case {
    const char* what;
    std::function<void(TypeSetter::Options&)> change;
  };
  const Case cases[] = {
      {"no font", [](TypeSetter::Options& o) { o.font.reset(); }},
      {"empty box", [](TypeSetter::Options& o) { o.right = o.left; }},
      {"size 0", [](TypeSetter::Options& o) { o.fontSize = 0; }},
      {"offsets outward", [](TypeSetter::Options& o) { o.leftOffset = -1; }},
      {"gap too wide", [](TypeSetter::Options& o) { o.SetColumnCount(2).columnGap = 60; }},
      {"columns without wrap",
       [](TypeSetter::Options& o) {
         // Set directly because SetWordWrap(false) does not lead to a refused record when there
         // are several columns, as the column test shows.
         o.columnCount = 2;
         o.flags &= ~16u;
       }},
      {"beyond fixed point", [](TypeSetter::Options& o) { o.right = 1e7; }},
      {"too many columns", [](TypeSetter::Options& o) { o.SetColumnCount(20000); }},
      {"not finite", [](TypeSetter::Options& o) { o.fontSize = NAN; }},
  };
  for (const Case& c : cases) {
    TypeSetter::Options options;
    // Without a font every case would be refused for that reason alone, and the change under test
    // would prove nothing.
    options.font = s.font;
    c.change(options);
    EXPECT_EQ(AT::CodeOf([&] { TypeSetter{options}; }), "MUZ::ERR_WRONG_PARAM") << c.what;
  }
}

TEST(TypeSetter, WrittenTextReadsBack) {
  FontSetup s = Make();
  TypeSetter::Options options;
  options.font = s.font;
  options.fontResName = "F1";
  options.left = 0;
  // Wide enough to keep the sentence on one line; a wrapped one would come back with a line break
  // inside it and the search would fail.
  options.right = 200;
  options.top = 200;
  options.text = L"The quick brown fox jumps over the lazy dog \u00E9t\u00E9";
  const TypeSetter setter(options);
  const DAL::Core::Ptr core = s.document->GetCore();
  const std::shared_ptr<DAL::Content> content = core->GetContent(core->GetPages()[0]);
  // The snapshot and the operator backup are taken before the page's operators are touched, and
  // the save follows the change, since pdftotext reads the file at s.path rather than the document
  // in memory.
  s.document->TakeSnapshot();
  content->BackupOperators();
  setter.GenerateOps(content->GetOperators());
  s.document->Save(nullptr);
  std::string text;
  AT::Run("pdftotext -raw '" + s.path + "' - 2>/dev/null", &text);
  EXPECT_NE(text.find("The quick brown fox jumps over the lazy dog été"), std::string::npos) << text;
}

} // namespace TypeSetterTestDetail
} // namespace MUZ
} // namespace Brevanteclor
