/*
 * Keeps one column line's position, type and name, and reads them from a settings node. Load
 * resets the line, then passes each known child's parsed value to a setter that checks it before
 * storing, so a repeated child replaces the earlier value. Lines are ordered by position alone,
 * while equality also looks at type and name.
 */
#include "engine/templates/G9VertLine.h"

#include "engine/templates/PropertyNodes.h"

#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace G9 {

// The largest finite double, so SetPos refuses infinity.
VertLine::Pos VertLine::GetPosMax() { return std::numeric_limits<double>::max(); }

VertLine::VertLine(KOB::Points pos, ColumnType type, const std::wstring& name)
    : m_pos(pos), m_columnType(type), m_columnName(name) {
  if (pos < 0)
    WRT_THROW(wrongParam, pos);
}

void VertLine::SetDefaults() {
  m_pos = GetPosDefault();
  m_columnType = GetColumnTypeDefault();
  m_columnName = GetColumnNameDefault();
}

void VertLine::SetPos(Pos v) {
  // A NaN position is refused too: the loaded lines are sorted by position,
  // which a NaN leaves without an order.
  if (!(v >= GetPosMin() && v <= GetPosMax()))
    WRT_THROW(outOfRange);
  m_pos = v;
}

// Needed although the parameter is an enum: a cast can bring in a number outside 1 to 3.
void VertLine::SetColumnType(ColumnType v) {
  if (v < GetColumnTypeMin() || v > GetColumnTypeMax())
    WRT_THROW(outOfRange);
  m_columnType = v;
}

void VertLine::Load(const Property& node) {
  SetDefaults();
  for (const Property& sub : node.subs) {
    try {
      const std::wstring& key = sub.name;
      // Foreign children are passed over before the nesting check, so only the three known keys
      // are required to be plain values.
      if (key != GetPosName() && key != GetColumnTypeName() && key != GetColumnNameName())
        continue;
      if (!sub.subs.empty())
        WRT_THROW(wrongFormat, key);
      if (key == GetPosName()) {
        // Parsed into a local, so text that is no number leaves the position already stored.
        double v = 0;
        StrToProp(sub.value, v);
        SetPos(v);
      } else if (key == GetColumnTypeName()) {
        ColumnType v = automatic;
        StrToProp(sub.value, v);
        SetColumnType(v);
      } else {
        SetColumnName(sub.value);
      }
    } catch (KOB::Errors& errors) {
      // The 9.0 readers report their catch at fixed lines.
      PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, 83);
      throw;
    }
  }
}

} // namespace G9

// Takes the number, not a word: "3" gives skipped, while "0" throws and leaves type unchanged.
void StrToProp(const std::wstring& text, G9::VertLine::ColumnType& type) {
  int32_t v = 0;
  StrToProp(text, v);
  if (v < G9::VertLine::automatic || v > G9::VertLine::skipped)
    WRT_THROW(inconsistency, text);
  type = static_cast<G9::VertLine::ColumnType>(v);
}

} // namespace WRT
} // namespace Brevanteclor
