/*
 * Keeps a table's name, column lines and row-line settings, and answers which columns are in use.
 * Load fills the object child by child through the setters, then sorts the lines and checks them
 * as a whole, because children may come in any order. The key column is an index into the line
 * list, so whatever reorders or drops lines has to keep it in step or give up the key column mode.
 * The column queries rely on list order and do not sort for themselves.
 */
#include "engine/templates/G9TableStructure.h"

#include "engine/templates/PropertyNodes.h"
#include "engine/templates/TableStructure.h"

#include <algorithm>
#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace G9 {

TableStructure::HorLinesShift TableStructure::GetHorLinesShiftMax() { return std::numeric_limits<double>::max(); }

void TableStructure::SetDefaults() {
  m_name = GetNameDefault();
  m_vertLines.clear();
  m_mode = GetHorLinesCalcModeDefault();
  m_keyColumn = GetHorLinesCalcKeyColumnDefault();
  m_shift = GetHorLinesShiftDefault();
}

// The empty name bypasses IsValidName, which lets the default name be set again explicitly.
void TableStructure::SetName(const std::wstring& name) {
  if (!name.empty() && !IsValidName(name))
    WRT_THROW(wrongParam, name);
  m_name = name;
}

void TableStructure::SetHorLinesCalcMode(HorLinesCalcMode v) {
  if (v < GetHorLinesCalcModeMin() || v > GetHorLinesCalcModeMax())
    WRT_THROW(outOfRange);
  m_mode = v;
}

void TableStructure::SetHorLinesShift(HorLinesShift v) {
  if (v < GetHorLinesShiftMin() || v > GetHorLinesShiftMax())
    WRT_THROW(outOfRange);
  m_shift = v;
}

bool TableStructure::IsSkipped() const {
  if (m_vertLines.empty())
    WRT_THROW(inconsistency);
  for (const VertLine& l : m_vertLines)
    if (l.GetColumnType() != VertLine::skipped)
      return false;
  return true;
}

// Zero-based number of the first column not skipped, which is also the number of its left line.
// Types skipped, automatic, text, skipped give 1.
size_t TableStructure::GetTableLeftVLNo() const {
  if (m_vertLines.empty())
    WRT_THROW(inconsistency);
  for (size_t i = 0; i < m_vertLines.size(); ++i)
    if (m_vertLines[i].GetColumnType() != VertLine::skipped)
      return i;
  WRT_THROW(inconsistency);
}

// Returns one past the last column not skipped, the line that closes it on the right. Types
// skipped, automatic, text, skipped give 3. If the last column is in use the result equals the
// line count, so it must not be used as an index unchecked.
size_t TableStructure::GetTableRightVLNo() const {
  if (m_vertLines.empty())
    WRT_THROW(inconsistency);
  for (size_t i = m_vertLines.size(); i > 0; --i)
    if (m_vertLines[i - 1].GetColumnType() != VertLine::skipped)
      return i;
  WRT_THROW(inconsistency);
}

// Thins out lines in one pass over a list that has to be in ascending order. The first line is
// always kept.
void TableStructure::RemoveCloseVLs(double distance) {
  if (m_vertLines.empty())
    return;
  std::vector<VertLine> kept;
  kept.reserve(m_vertLines.size());
  kept.push_back(m_vertLines.front());
  for (size_t i = 1; i < m_vertLines.size(); ++i) {
    // The gap is measured from the last kept line, not from the direct neighbour, and a gap equal
    // to the distance counts as close. Positions 0, 3, 5, 20 with distance 4: 3 goes, 5 stays
    // since it is 5 away from 0, and 20 stays.
    if (kept.back().GetPos() >= m_vertLines[i].GetPos() - distance) {
      if (m_mode == modeKeyCol && kept.size() <= m_keyColumn)
        m_mode = modeStd;
      continue;
    }
    kept.push_back(m_vertLines[i]);
  }
  m_vertLines.swap(kept);
}

bool TableStructure::operator==(const TableStructure& o) const {
  return m_name == o.m_name && m_vertLines == o.m_vertLines && m_mode == o.m_mode &&
         (m_mode != modeKeyCol || m_keyColumn == o.m_keyColumn) && m_shift == o.m_shift;
}

void TableStructure::Load(const Property& node) {
  SetDefaults();
  for (const Property& sub : node.subs) {
    try {
      const std::wstring& key = sub.name;
      if (key == L"VertLine") {
        // A default line, then read: a line that fails stays as far as read.
        m_vertLines.emplace_back();
        m_vertLines.back().Load(sub);
        continue;
      }
      if (key != GetNameName() && key != GetHorLinesCalcModeName() && key != GetHorLinesCalcKeyColumnName() &&
          key != GetHorLinesShiftName())
        continue;
      if (!sub.subs.empty())
        WRT_THROW(wrongFormat, key);
      if (key == GetNameName()) {
        SetName(sub.value);
      } else if (key == GetHorLinesCalcModeName()) {
        HorLinesCalcMode v = modeStd;
        StrToProp(sub.value, v);
        SetHorLinesCalcMode(v);
      } else if (key == GetHorLinesCalcKeyColumnName()) {
        uint32_t v = 0;
        StrToProp(sub.value, v);
        SetHorLinesCalcKeyColumn(v);
      } else {
        double v = 0;
        StrToProp(sub.value, v);
        SetHorLinesShift(v);
      }
    } catch (KOB::Errors& errors) {
      // The 9.0 readers report their catch at fixed lines.
      PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, 99);
      throw;
    }
  }
  std::vector<VertLine>& lines = m_vertLines;
  if (lines.empty())
    WRT_THROW(wrongFormat);
  // The key column is not remapped here, so it counts columns in sorted order, not in the order of
  // the children.
  std::stable_sort(lines.begin(), lines.end());
  // After the sort equal positions are neighbours, so comparing adjacent pairs finds every
  // duplicate.
  for (size_t i = 1; i < lines.size(); ++i)
    if (lines[i - 1].GetPos() == lines[i].GetPos())
      WRT_THROW(wrongFormat, lines[i].GetPos());
  // Line positions below 0 were refused while reading, so the smallest one is either 0 or too far
  // right.
  if (lines.front().GetPos() != 0)
    WRT_THROW(wrongFormat);
  // Decided after the loop, as mode, key column and lines may come in any order. With three lines,
  // key column 3 is an error in mode 2; in the other modes it is unused and becomes 0.
  if (m_keyColumn >= lines.size()) {
    if (m_mode == modeKeyCol)
      WRT_THROW(wrongFormat, static_cast<int>(m_mode));
    m_keyColumn = 0;
  }
}

} // namespace G9

// The number is checked before the cast and the result assigned last, so a failure leaves mode as
// it was. "2" gives modeKeyCol, "3" throws.
void StrToProp(const std::wstring& text, G9::TableStructure::HorLinesCalcMode& mode) {
  int32_t v = 0;
  StrToProp(text, v);
  if (v < G9::TableStructure::modeStd || v > G9::TableStructure::modeKeyCol)
    WRT_THROW(inconsistency, text);
  mode = static_cast<G9::TableStructure::HorLinesCalcMode>(v);
}

} // namespace WRT
} // namespace Brevanteclor
