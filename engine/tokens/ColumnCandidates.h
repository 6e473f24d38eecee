#pragma once
// The column edge candidates of one table section as a plain array of lines
// in rising order, with the few operations of a line sorter that the search
// for a section's widest conflict-free clustering repeats at each of its
// steps: a copy of the section's edges, clustering and merging. Each leaves
// the lines, the extremes and the lookups exactly as a fresh ascending
// sorter (without size-dependent tolerance) would have them, without a list
// node and a map entry per line and without a sorter's blocks: the search
// builds three of them at every step and keeps only the last one.
#include "engine/tokens/Line.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class LineSorter;

class ColumnCandidates {
public:
  explicit ColumnCandidates(bool tableMode) : m_tableMode(tableMode) {}

  // What a fresh sorter holds once the lines of sorter (ascending) are
  // merged into it. "WRT::wrongParam" for a descending sorter.
  void CopyOf(const LineSorter& sorter);
  // Becomes a copy of other (keeping this one's storage).
  void CopyOf(const ColumnCandidates& other);
  // As LineSorter::Cluster.
  void Cluster(int32_t tolerance);
  // As LineSorter::Merge: the lines of other added one by one in their order.
  void Merge(const ColumnCandidates& other);
  // As LineSorter::GetClosestLineIndex; the lookup follows every change.
  int32_t GetClosestLineIndex(int32_t value, bool markedOnly);

  const std::vector<Line>& GetLines() const { return m_lines; }
  int32_t GetMinValue() const { return m_minValue; }
  int32_t GetMaxValue() const { return m_maxValue; }
  int32_t GetMinAdded() const { return m_minAdded; }
  int32_t GetMaxAdded() const { return m_maxAdded; }

private:
  // Adds one line as LineSorter::AddLine does, at its place in a list
  // being rebuilt into m_merged (lines come in rising order).
  void AddFromRising(const Line& l, size_t& next);
  void Changed() { m_indexed = false; }

  bool m_tableMode = false;
  std::vector<Line> m_lines;
  // The list being built by a merge; kept for its capacity.
  std::vector<Line> m_merged;
  int32_t m_minValue = 0;
  int32_t m_maxValue = 0;
  int32_t m_minAdded = 0;
  int32_t m_maxAdded = 0;
  bool m_indexed = false;
  std::vector<int32_t> m_values;
  std::vector<int32_t> m_markedValues;
  std::vector<int32_t> m_markedPositions;
};

} // namespace WRT
} // namespace Brevanteclor
