/*
 * Reads one section of the page layout, its top position, column lines and settings for horizontal
 * lines, and checks that they fit together. Load clears the section, reads the keys in any order,
 * then repairs, sorts and checks the columns as a whole, so a section that loaded has at least one
 * column and its first at 0.
 */
#include "engine/templates/G8Section.h"

#include "engine/templates/PropertyNodes.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {
namespace G8 {

Section::Section(int posTop) : PosTop(posTop) {
  if (posTop < 0)
    WRT_THROW(wrongParam, posTop);
}

void Section::Clear() {
  PosTop = 0;
  VertLines.clear();
  HorLinesCalcMode = 0;
  HorLinesCalcKeyColumn = 0;
  HorLinesShift = 0;
}

// A section is skipped only if each column has type 2; one without columns is an error, not a
// skipped section.
bool Section::IsSkipped() const {
  if (VertLines.empty())
    WRT_THROW(inconsistency);
  for (const VertLine& l : VertLines)
    if (l.ColumnType != 2)
      return false;
  return true;
}

// The key column counts only in mode 2; in other modes sections differing in it alone are equal.
bool Section::operator==(const Section& o) const {
  return PosTop == o.PosTop && VertLines == o.VertLines && HorLinesCalcMode == o.HorLinesCalcMode &&
         (HorLinesCalcMode != 2 || HorLinesCalcKeyColumn == o.HorLinesCalcKeyColumn) &&
         HorLinesShift == o.HorLinesShift;
}

void Section::Load(const Property& node) {
  // In place: a failure keeps what was read, a column whose own load failed
  // included.
  Clear();
  for (const Property& sub : node.subs) {
    try {
      if (sub.name == L"PosTop") {
        StrToProp(sub.value, PosTop);
      } else if (sub.name == L"VertLine") {
        VertLines.push_back(VertLine());
        VertLines.back().Load(sub);
      } else if (sub.name == L"HorLinesCalcMode") {
        // Read into a local first, so a mode outside 0 to 2 is not stored.
        int32_t mode = 0;
        StrToProp(sub.value, mode);
        if (mode < 0 || mode > 2)
          WRT_THROW(wrongFormat, mode);
        HorLinesCalcMode = mode;
      } else if (sub.name == L"HorLinesCalcKeyColumn") {
        StrToProp(sub.value, HorLinesCalcKeyColumn);
      } else if (sub.name == L"HorLinesShift") {
        StrToProp(sub.value, HorLinesShift);
      }
    } catch (KOB::Errors& errors) {
      PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
      throw;
    }
  }
  if (PosTop < 0)
    WRT_THROW(wrongFormat, PosTop);
  std::vector<VertLine>& lines = VertLines;
  if (lines.empty())
    WRT_THROW(wrongFormat);
  // An older editor stored a skipped margin column and the first real column
  // both at 0: the real one is moved just right of the margin.
  if (lines.size() >= 3 && lines[0].Pos == 0 && lines[0].ColumnType == 2 && lines[1].Pos == 0 &&
      lines[1].ColumnType != 2 && lines[2].Pos > 2)
    lines[1].Pos = 2;
  // Has to follow the move above, which turns positions 0, 0, 50 into 0, 2, 50. The checks below
  // rely on the order: equal positions stand side by side and the smallest is in front.
  std::stable_sort(lines.begin(), lines.end());
  for (size_t i = 1; i < lines.size(); ++i)
    if (lines[i - 1].Pos == lines[i].Pos)
      WRT_THROW(wrongFormat, lines[i].Pos);
  if (lines.front().Pos != 0)
    WRT_THROW(wrongFormat);
  if (HorLinesCalcKeyColumn >= lines.size())
    WRT_THROW(wrongFormat, HorLinesCalcKeyColumn);
}

// Compares the sections, not the pointers, so neither may be null.
bool LessByPosTop(const std::shared_ptr<Section>& a, const std::shared_ptr<Section>& b) {
  return a->PosTop < b->PosTop;
}

} // namespace G8
} // namespace WRT
} // namespace Brevanteclor
