#pragma once
// One column set of the table forecast: six lists with one entry per column,
// left to right (grid units of ten per point), and the set's own values.
// Sets refer to each other (LinkedSet, TwinSet, a segment's ColSet) by their
// position in one list; whoever removes a set renumbers those references.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {

struct ColumnData {
  std::vector<int32_t> Lefts;
  std::vector<int32_t> Rights;
  // -1 undetermined, 0 none, 1 left, 2 centre, 3 right, 13 right edges
  // confirmed by a merge.
  std::vector<int32_t> Aligns;
  // 0 text, 1 number, 2 an empty amount ("$ -").
  std::vector<int32_t> Flags;
  // Tolerant start of each column's text and right end of its amounts.
  std::vector<int32_t> Lows;
  std::vector<int32_t> Highs;
  // Line height of the set's rows (grid units); it also serves as the set's
  // typical gap and as the margin beyond its outer columns.
  int32_t LineHeight = 50;
  int32_t LinkedSet = -1;
  int32_t TwinSet = -1;
  int32_t LineCount = 0;
  int32_t FirstPageNo = -1;
  // -1 header zone, 0 body, 1 footer zone.
  int32_t Zone = 0;
  int32_t TextWidth = 0;

  size_t Count() const { return Lefts.size(); }
  // All six lists have one length.
  bool IsConsistent() const {
    const size_t n = Lefts.size();
    return Rights.size() == n && Aligns.size() == n && Flags.size() == n && Lows.size() == n && Highs.size() == n;
  }
  void Resize(size_t n) {
    Lefts.resize(n, 0);
    Rights.resize(n, 0);
    Aligns.resize(n, -1);
    Flags.resize(n, 0);
    Lows.resize(n, 0);
    Highs.resize(n, 0);
  }
  // Column i takes column i + 1's right edge and amount end, its alignment
  // and kind become 0 (none, text), and column i + 1 goes; nothing when
  // there is no column i + 1.
  void MergeWithNextColumn(int i) {
    if (i < 0 || static_cast<size_t>(i) + 1 >= Lefts.size() || !IsConsistent())
      return;
    const size_t a = static_cast<size_t>(i);
    Rights[a] = Rights[a + 1];
    Highs[a] = Highs[a + 1];
    Aligns[a] = 0;
    Flags[a] = 0;
    EraseColumn(a + 1);
  }
  void EraseColumn(size_t i) {
    if (i >= Lefts.size())
      return;
    Lefts.erase(Lefts.begin() + static_cast<std::ptrdiff_t>(i));
    Rights.erase(Rights.begin() + static_cast<std::ptrdiff_t>(i));
    Aligns.erase(Aligns.begin() + static_cast<std::ptrdiff_t>(i));
    Flags.erase(Flags.begin() + static_cast<std::ptrdiff_t>(i));
    Lows.erase(Lows.begin() + static_cast<std::ptrdiff_t>(i));
    Highs.erase(Highs.begin() + static_cast<std::ptrdiff_t>(i));
  }
};

} // namespace WRT
} // namespace Brevanteclor
