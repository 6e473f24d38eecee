#pragma once
// Column sets and line ranges written by hand for the forecast pass tests:
// columns in points (stored on the grid, x 10), line ranges by their pitch.
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace ForecastSetFixtures {

typedef ForecastStructCalc F;
typedef std::vector<TableSegment> List;
typedef std::vector<std::pair<int, int>> Layout;

const Layout kFour{{50, 120}, {150, 200}, {250, 300}, {350, 400}};
const Layout kOther{{50, 80}, {100, 180}, {300, 330}, {450, 560}};

// Left-aligned text columns, font size 10 pt.
inline ColumnData Cols(const Layout& columns, int zone = 0) {
  ColumnData s;
  for (const auto& c : columns) {
    s.Lefts.push_back(c.first * 10);
    s.Rights.push_back(c.second * 10);
    s.Aligns.push_back(1);
    s.Flags.push_back(0);
    s.Lows.push_back(c.first * 10 + 5);
    s.Highs.push_back(c.first * 10 + 5);
  }
  s.LineHeight = 100;
  s.Zone = zone;
  return s;
}

// A text column followed by right-aligned number columns, font size 10 pt.
inline ColumnData NumberCols(const Layout& columns, int zone = 0) {
  ColumnData s = Cols(columns, zone);
  for (size_t i = 1; i < columns.size(); ++i) {
    s.Aligns[i] = 3;
    s.Flags[i] = 1;
  }
  for (size_t i = 0; i < columns.size(); ++i)
    s.Highs[i] = columns[i].second * 10;
  return s;
}

// The set as if `lines` lines had been counted into it.
inline ColumnData Counted(ColumnData s, int lines) {
  s.LineCount = lines;
  return s;
}

// `lines` lines `pitch` points apart from top + pitch.
inline TableSegment Group(int page, int top, int lines, int set, int pitch = 12) {
  TableSegment t;
  t.PageNo = page;
  t.Top = top;
  t.FirstLineY = top + pitch;
  t.Bottom = top + pitch * lines;
  t.LineCount = lines;
  t.ColSet = set;
  return t;
}

// The group's rows spread to pitch points from its first row on.
inline TableSegment Spread(TableSegment t, int pitch) {
  t.Bottom = t.FirstLineY + pitch * (t.LineCount - 1);
  return t;
}

// A one-line range between two y, as bands and forecast structures are kept.
inline TableSegment Band(int page, int top, int bottom, int structure) {
  TableSegment t;
  t.PageNo = page;
  t.Top = top;
  t.Bottom = bottom;
  t.FirstLineY = bottom;
  t.LineCount = 1;
  t.ColSet = structure;
  return t;
}

inline std::vector<int> SetsOf(const List& l) {
  std::vector<int> v;
  for (const TableSegment& t : l)
    v.push_back(t.ColSet);
  return v;
}

// A calculator over an empty tokenizer.
struct Calc {
  std::unique_ptr<Tokenizer> tz = TokenTestSupport::MakeTokenizer({});
  Options options;
  F calc{tz.get(), options};
};

// The main pass over given sets and groups; its output checked for sound references.
struct PassRun {
  std::unique_ptr<Tokenizer> tz = TokenTestSupport::MakeTokenizer({});
  Options options;
  F calc{tz.get(), options};
  std::vector<ColumnData> out;
  List tables;
  void operator()(const std::vector<ColumnData>& sets, const List& groups) {
    calc.ForecastTables(sets, groups, out, tables, {});
    ASSERT_EQ(F::CheckLists(out, tables), "");
  }
};

} // namespace ForecastSetFixtures
} // namespace WRT
} // namespace Brevanteclor
