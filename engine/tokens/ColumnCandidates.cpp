#include "engine/tokens/ColumnCandidates.h"

#include "engine/Raise.h"
#include "engine/tokens/LineSorter.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Brevanteclor {
namespace WRT {

void ColumnCandidates::CopyOf(const LineSorter& sorter) {
  if (!sorter.IsAscending())
    WRT_THROW(wrongParam);
  Changed();
  m_lines.clear();
  m_lines.reserve(sorter.GetLines()->size());
  // The sorter's list rises strictly: each line after the first goes in at
  // the end of the fresh sorter.
  for (const Line& l : *sorter.GetLines())
    m_lines.push_back(LineSorter::MakeLine(l.Value, l.Count, l.Length, l.Min, l.Max, l.Size, l.Marked, l.FontID));
  if (m_lines.empty()) {
    m_minValue = m_maxValue = m_minAdded = m_maxAdded = 0;
    return;
  }
  m_minValue = m_minAdded = m_lines.front().Value;
  m_maxValue = m_maxAdded = m_lines.back().Value;
}

void ColumnCandidates::CopyOf(const ColumnCandidates& other) {
  Changed();
  m_tableMode = other.m_tableMode;
  m_lines = other.m_lines;
  m_minValue = other.m_minValue;
  m_maxValue = other.m_maxValue;
  m_minAdded = other.m_minAdded;
  m_maxAdded = other.m_maxAdded;
}

void ColumnCandidates::Cluster(int32_t tolerance) {
  if (m_lines.empty())
    return;
  Changed();
  // The sorter's walk merges each line into the line before it while they
  // are close, or moves on to it: the lines kept are written over the front.
  const size_t n = m_lines.size();
  size_t kept = 0;
  for (size_t r = 1; r < n; ++r) {
    Line& l = m_lines[kept];
    const Line& next = m_lines[r];
    const int32_t e = LineSorter::NeighbourTolerance(l.Size, next.Size, tolerance, false, m_tableMode);
    if (std::llabs(static_cast<int64_t>(l.Value) - static_cast<int64_t>(next.Value)) >= static_cast<int64_t>(e)) {
      ++kept;
      if (kept != r)
        m_lines[kept] = next;
      continue;
    }
    l.Value = LineSorter::ClusteredValue(l, next);
    LineSorter::ClusterInto(l, next);
    // What the sorter's removal of the line after l, once l has its merged
    // value, does to its extremes.
    if (kept == 0)
      m_minValue = l.Value;
    if (r + 1 == n)
      m_maxValue = l.Value;
  }
  m_lines.resize(kept + 1);
}

void ColumnCandidates::AddFromRising(const Line& l, size_t& next) {
  const Line line = LineSorter::MakeLine(l.Value, l.Count, l.Length, l.Min, l.Max, l.Size, l.Marked, l.FontID);
  // The list as it stands: m_merged (all below l) then m_lines from next on.
  if (m_merged.empty() && next == m_lines.size()) {
    m_merged.push_back(line);
    m_minValue = m_maxValue = m_minAdded = m_maxAdded = l.Value;
    return;
  }
  while (next < m_lines.size() && m_lines[next].Value < l.Value)
    m_merged.push_back(m_lines[next++]);
  if (next < m_lines.size() && m_lines[next].Value == l.Value) {
    Line same = m_lines[next++];
    LineSorter::AddInto(same, l.Count, l.Length, l.Min, l.Max, l.Size, l.Marked, l.FontID);
    m_merged.push_back(same);
    return;
  }
  if (m_merged.empty())
    m_minValue = m_minAdded = l.Value;
  else if (next == m_lines.size())
    m_maxValue = m_maxAdded = l.Value;
  m_merged.push_back(line);
}

void ColumnCandidates::Merge(const ColumnCandidates& other) {
  if (other.m_lines.empty())
    return;
  Changed();
  m_merged.clear();
  size_t next = 0;
  // other's lines rise strictly, so each goes in after the one before it.
  for (const Line& l : other.m_lines)
    AddFromRising(l, next);
  m_merged.insert(m_merged.end(), m_lines.begin() + static_cast<std::ptrdiff_t>(next), m_lines.end());
  std::swap(m_lines, m_merged);
}

int32_t ColumnCandidates::GetClosestLineIndex(int32_t value, bool markedOnly) {
  if (!m_indexed) {
    m_indexed = true;
    m_values.clear();
    m_markedValues.clear();
    m_markedPositions.clear();
    for (const Line& l : m_lines) {
      if (l.Marked) {
        m_markedPositions.push_back(static_cast<int32_t>(m_values.size()));
        m_markedValues.push_back(l.Value);
      }
      m_values.push_back(l.Value);
    }
  }
  if (m_values.empty())
    return -1;
  if (!markedOnly)
    return LineSorter::NearestOfRising(m_values, value);
  if (m_markedValues.empty())
    WRT_THROW(unknown);
  return m_markedPositions[static_cast<size_t>(LineSorter::NearestOfRising(m_markedValues, value))];
}

} // namespace WRT
} // namespace Brevanteclor
