#pragma once
// An occupancy grid of a page, one cell per point: characters and spaces are
// marked on it, and the vertical white gaps between columns of characters are
// found on it. Cells: 0 empty, 1 character, 2 column gap, 3 an empty row of the
// marked area, 4 space.
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class GlyphGapGrid {
public:
  // Sizes are clamped to 0..14400 points (the largest page a PDF may have).
  GlyphGapGrid(int width, int height);

  void MarkGlyph(bool isSpace, int x, int y, unsigned width, int rows);
  // The analysis of the gaps belongs to the page layout; until it arrives the
  // grid records the request and finds no gap.
  void FindGlyphGaps(int rowsForGap, bool flag);
  bool HasGapBefore(int x, int y) const;

  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  uint8_t GetCell(int x, int y) const;
  void SetCell(int x, int y, uint8_t value);
  int GetLastRowsForGap() const { return m_lastRowsForGap; }

private:
  int m_width;
  int m_height;
  // Rows are made when first written: a large page with little text costs
  // little.
  std::vector<std::vector<uint8_t>> m_rows;
  int m_minX, m_minY, m_maxX, m_maxY;
  int m_lastRowsForGap = -1;
};

} // namespace WRT
} // namespace Brevanteclor
