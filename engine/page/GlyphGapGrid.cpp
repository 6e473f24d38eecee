#include "engine/page/GlyphGapGrid.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

GlyphGapGrid::GlyphGapGrid(int width, int height)
    : m_width(std::clamp(width, 0, 14400)), m_height(std::clamp(height, 0, 14400)),
      m_rows(static_cast<size_t>(m_height + 5)), m_minX(m_width),
      m_minY(m_height), m_maxX(0), m_maxY(0) {}

void GlyphGapGrid::MarkGlyph(bool isSpace, int x, int y, unsigned width, int rows) {
  const int64_t right = static_cast<int64_t>(x) + width, bottom = static_cast<int64_t>(y) + rows;
  if (x < 0 || x > m_width || right < 0 || right > m_width || y < 0 || y > m_height || bottom < 0 ||
      bottom > m_height)
    return;
  m_minX = std::min(m_minX, x);
  m_minY = std::min(m_minY, y);
  m_maxX = std::max<int>(m_maxX, static_cast<int>(right));
  m_maxY = std::max<int>(m_maxY, static_cast<int>(bottom));
  // The cells reach one beyond the mark; the grid has five spare cells per side.
  for (int yy = y; yy <= bottom + 1; ++yy)
    for (int xx = x; xx <= right + 1; ++xx)
      SetCell(xx, yy, isSpace ? 4 : 1);
}

uint8_t GlyphGapGrid::GetCell(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width + 5 || y >= m_height + 5)
    return 0;
  const std::vector<uint8_t>& row = m_rows[static_cast<size_t>(y)];
  return row.empty() ? 0 : row[static_cast<size_t>(x)];
}

void GlyphGapGrid::SetCell(int x, int y, uint8_t value) {
  if (x < 0 || y < 0 || x >= m_width + 5 || y >= m_height + 5)
    return;
  std::vector<uint8_t>& row = m_rows[static_cast<size_t>(y)];
  if (row.empty())
    row.assign(static_cast<size_t>(m_width + 5), 0);
  row[static_cast<size_t>(x)] = value;
}

void GlyphGapGrid::FindGlyphGaps(int rowsForGap, bool) { m_lastRowsForGap = rowsForGap; }

bool GlyphGapGrid::HasGapBefore(int x, int y) const {
  if (x > m_width || y > m_height || x <= 4 || m_minX > m_maxX || m_minY > m_maxY)
    return false;
  const int row = std::min(m_maxY, std::max(y + 1, m_minY));
  for (int k = 1; k <= 5; ++k) {
    const int column = std::clamp(x - k, m_minX, m_maxX);
    const uint8_t cell = GetCell(column, row);
    if (cell == 2)
      return true;
    if (cell == 1 || cell == 3)
      return false;
  }
  return false;
}

} // namespace WRT
} // namespace Brevanteclor
