// Tokens of a table set with single blanks between its columns are split
// where a channel of white space runs down through those blanks.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

using namespace TokenTestSupport;

namespace GlyphGapsTestDetail {

// A token on line `line` (row) at y = 20 * line, 5 pt per character.
TextToken* Word(const std::u16string& text, float x, int line) {
  TextToken* t = MakeText(text, x, 5, 20.0f * line, 8);
  t->row = line;
  t->lineY = 20 * line;
  return t;
}

ColumnData Three() {
  ColumnData s;
  for (int32_t left : {1000, 1200, 3000, 4000}) {
    s.Lefts.push_back(left);
    s.Rights.push_back(left + 150);
    s.Aligns.push_back(1);
    s.Flags.push_back(0);
    s.Lows.push_back(left);
    s.Highs.push_back(left);
  }
  return s;
}

// Line 1 holds "abc" and "def" apart (their edges make the channel at
// x 115..120), lines 2..lines hold "abc def" in one token, except the
// lines listed in `apart`, which hold them apart too. Every line ends with
// "zz" at x 300.
struct Table {
  std::unique_ptr<Tokenizer> tz;
  Options options;
  std::vector<ColumnData> sets{Three()};
  std::vector<TableSegment> segments;
  Table(int lines, const std::vector<int>& apart) {
    std::vector<Token*> chain;
    for (int line = 1; line <= lines; ++line) {
      bool separate = line == 1;
      for (int a : apart)
        separate = separate || a == line;
      if (separate) {
        chain.push_back(Word(u"abc", 100, line));
        chain.push_back(Word(u"def", 120, line));
      } else {
        chain.push_back(Word(u"abc def", 100, line));
      }
      chain.push_back(Word(u"zz", 300, line));
    }
    tz = SequentialOf(chain);
    tz->Page = EngineTest::DocumentPage(600, 800, 0);
    options.SetNumOfRowsForGlyphGap(4);
    TableSegment s;
    s.PageNo = tz->Page->GetNo();
    s.Top = 10;
    s.FirstLineY = 20;
    s.Bottom = 20 * lines;
    s.LineCount = lines;
    s.ColSet = 0;
    segments.push_back(s);
  }
  // The number of tokens reading "abc def" left whole.
  int Whole() const {
    int n = 0;
    for (const Token* t = tz->sequentialTokens; t; t = t->next)
      n += t->AsText().GetText() == u"abc def";
    return n;
  }
  int Count() const {
    int n = 0;
    for (const Token* t = tz->sequentialTokens; t; t = t->next)
      ++n;
    return n;
  }
};

} // namespace GlyphGapsTestDetail

TEST(ForecastGlyphGaps, UniqueKeysStaySortedWithTheirFirstToken) {
  std::vector<int32_t> keys;
  std::vector<Token*> tokens;
  Token* a = reinterpret_cast<Token*>(0x10);
  Token* b = reinterpret_cast<Token*>(0x20);
  Token* c = reinterpret_cast<Token*>(0x30);
  ForecastStructCalc::InsertUniqueKey(50, a, keys, tokens);
  ForecastStructCalc::InsertUniqueKey(20, b, keys, tokens);
  ForecastStructCalc::InsertUniqueKey(50, c, keys, tokens);
  ForecastStructCalc::InsertUniqueKey(90, c, keys, tokens);
  EXPECT_EQ(keys, (std::vector<int32_t>{20, 50, 90}));
  EXPECT_EQ(tokens, (std::vector<Token*>{b, a, c})) << "a key already held keeps its first token";
}

TEST(ForecastGlyphGaps, AChannelThroughBlanksSplitsTheTokensItCrosses) {
  namespace D = GlyphGapsTestDetail;
  struct Case {
    const char* what;
    int lines;
    std::vector<int> apart;
    bool band;
    int whole;
  } cases[] = {
      {"four line steps, as many as asked", 5, {}, false, 0},
      {"three line steps are too few", 4, {}, false, 3},
      {"two blocked pairs still split", 7, {3, 5}, false, 0},
      {"three blocked pairs prevent the split", 8, {3, 5, 7}, false, 4},
      {"a line inside a band ends the trace", 6, {}, true, 5},
  };
  for (const Case& c : cases) {
    D::Table t(c.lines, c.apart);
    ForecastStructCalc calc(t.tz.get(), t.options);
    if (c.band) {
      TableSegment band;
      band.PageNo = t.tz->Page->GetNo();
      band.Top = 55;
      band.Bottom = 65;
      calc.Bands.push_back(band);
    }
    const int before = t.Count();
    calc.SplitTokensAtGlyphGaps(0, 1000, t.sets, t.segments);
    EXPECT_EQ(t.Whole(), c.whole) << c.what;
    EXPECT_EQ(t.Count(), before + (c.lines - 1 - static_cast<int>(c.apart.size()) - c.whole))
        << c.what;
  }
  // The split halves: the left keeps its characters up to the blank, the
  // right starts at the first character after it.
  D::Table t(5, {});
  ForecastStructCalc calc(t.tz.get(), t.options);
  calc.SplitTokensAtGlyphGaps(0, 1000, t.sets, t.segments);
  const std::vector<std::u16string> texts = Texts(t.tz->sequentialTokens);
  ASSERT_EQ(texts.size(), 15u);
  for (size_t i = 0; i < texts.size(); i += 3) {
    EXPECT_EQ(texts[i], u"abc");
    EXPECT_EQ(texts[i + 1], u"def");
    EXPECT_EQ(texts[i + 2], u"zz");
  }
  const Token* second = t.tz->sequentialTokens->next->next->next->next;
  EXPECT_FLOAT_EQ(second->left, 120.0f);
  // Outside the rows asked for, nothing is split.
  D::Table outside(5, {});
  ForecastStructCalc far(outside.tz.get(), outside.options);
  far.SplitTokensAtGlyphGaps(0, 60, outside.sets, outside.segments);
  EXPECT_EQ(outside.Whole(), 4);
  // Without segments no line belongs to a table.
  D::Table loose(5, {});
  ForecastStructCalc none(loose.tz.get(), loose.options);
  none.SplitTokensAtGlyphGaps(0, 1000, loose.sets, {});
  EXPECT_EQ(loose.Whole(), 4);
}

} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {

TEST(ForecastGlyphGaps, EachTraceLooksForItsSegmentsFromThePagesFirst) {
  namespace D = GlyphGapsTestDetail;
  // Two tables: lines 1-5 with a channel at x 115..120, lines 7-11 with one
  // at x 60..65. The lower channel lies further left, so it is traced
  // first and its walk moves down to the lower table's segment; the upper
  // channel's lines must still find the upper table's.
  std::vector<Token*> chain;
  for (int line = 1; line <= 5; ++line) {
    if (line == 1) {
      chain.push_back(D::Word(u"abc", 100, line));
      chain.push_back(D::Word(u"def", 120, line));
    } else {
      chain.push_back(D::Word(u"abc def", 100, line));
    }
  }
  for (int line = 7; line <= 11; ++line) {
    if (line == 7) {
      chain.push_back(D::Word(u"ab", 50, line));
      chain.push_back(D::Word(u"cd", 65, line));
    } else {
      chain.push_back(D::Word(u"ab cd", 50, line));
    }
  }
  std::unique_ptr<Tokenizer> tz = SequentialOf(chain);
  tz->Page = EngineTest::DocumentPage(600, 800, 0);
  Options options;
  options.SetNumOfRowsForGlyphGap(4);
  std::vector<ColumnData> sets{D::Three(), D::Three()};
  std::vector<TableSegment> segments(2);
  for (int k = 0; k < 2; ++k) {
    TableSegment& s = segments[static_cast<size_t>(k)];
    s.PageNo = tz->Page->GetNo();
    s.FirstLineY = k == 0 ? 20 : 140;
    s.Top = s.FirstLineY - 10;
    s.Bottom = s.FirstLineY + 80;
    s.LineCount = 5;
    s.ColSet = k;
  }
  ForecastStructCalc calc(tz.get(), options);
  calc.SplitTokensAtGlyphGaps(0, 1000, sets, segments);
  std::vector<std::u16string> expected;
  for (int line = 1; line <= 5; ++line) {
    expected.push_back(u"abc");
    expected.push_back(u"def");
  }
  for (int line = 7; line <= 11; ++line) {
    expected.push_back(u"ab");
    expected.push_back(u"cd");
  }
  EXPECT_EQ(Texts(tz->sequentialTokens), expected);

  // One table in two segments, the channel's separate line (its first
  // token of the key) in the middle: the downward walk moves on into the
  // second segment, and the upward walk still finds the lines above in the
  // first.
  chain.clear();
  for (int line = 1; line <= 5; ++line) {
    if (line == 3) {
      chain.push_back(D::Word(u"abc", 100, line));
      chain.push_back(D::Word(u"def", 120, line));
    } else {
      chain.push_back(D::Word(u"abc def", 100, line));
    }
    chain.push_back(D::Word(u"zz", 300, line));
  }
  std::unique_ptr<Tokenizer> split = SequentialOf(chain);
  split->Page = EngineTest::DocumentPage(600, 800, 0);
  segments[0].PageNo = segments[1].PageNo = split->Page->GetNo();
  segments[0].Top = 10, segments[0].FirstLineY = 20, segments[0].Bottom = 60, segments[0].LineCount = 3;
  segments[1].Top = 61, segments[1].FirstLineY = 80, segments[1].Bottom = 100, segments[1].LineCount = 2;
  ForecastStructCalc both(split.get(), options);
  both.SplitTokensAtGlyphGaps(0, 1000, sets, segments);
  expected.clear();
  for (int line = 1; line <= 5; ++line) {
    expected.push_back(u"abc");
    expected.push_back(u"def");
    expected.push_back(u"zz");
  }
  EXPECT_EQ(Texts(split->sequentialTokens), expected);
}

} // namespace WRT
} // namespace Brevanteclor
