#include "engine/page/GlyphGapGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Brevanteclor {
namespace WRT {

namespace GlyphGapGridDetail {

int64_t CellCount(int64_t width, int64_t height, int64_t scale) {
  return ((width + scale - 1) / scale + 5) * ((height + scale - 1) / scale + 5);
}

// v raised to lo, then lowered to hi (hi wins when the two cross).
int RaiseThenLower(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

} // namespace GlyphGapGridDetail

GlyphGapGrid::GlyphGapGrid(int width, int height)
    : m_pageWidth(std::max(width, 0)), m_pageHeight(std::max(height, 0)) {
  namespace D = GlyphGapGridDetail;
  int64_t scale = 1;
  if (D::CellCount(m_pageWidth, m_pageHeight, 1) > maxCells) {
    scale = static_cast<int64_t>(
        std::ceil(std::sqrt(static_cast<double>(m_pageWidth) * m_pageHeight / static_cast<double>(maxCells))));
    scale = std::max<int64_t>(scale, 1);
    while (D::CellCount(m_pageWidth, m_pageHeight, scale) > maxCells)
      ++scale;
  }
  m_scale = static_cast<int>(scale);
  m_width = static_cast<int>(m_pageWidth / scale);
  m_height = static_cast<int>(m_pageHeight / scale);
  m_minX = m_width;
  m_maxX = 0;
  m_minY = m_height;
  m_maxY = 0;
  m_stride = static_cast<size_t>(m_width) + 5;
  m_cells.assign(m_stride * (static_cast<size_t>(m_height) + 5), 0);
}

void GlyphGapGrid::MarkGlyph(bool isSpace, int x, int y, int w, int h) {
  const int64_t right = static_cast<int64_t>(x) + w, bottom = static_cast<int64_t>(y) + h;
  if (x < 0 || x > m_pageWidth || y < 0 || y > m_pageHeight || right < 0 || right > m_pageWidth || bottom < 0 ||
      bottom > m_pageHeight)
    return;
  // Into cells; with one point a cell nothing moves.
  const int cx = x / m_scale, cy = y / m_scale;
  const int cw = static_cast<int>(right / m_scale) - cx, ch = static_cast<int>(bottom / m_scale) - cy;
  m_minX = std::min(m_minX, cx);
  m_maxX = std::max(m_maxX, cx + cw + 1);
  m_minY = std::min(m_minY, cy);
  m_maxY = std::max(m_maxY, cy + ch + 1);
  const uint8_t value = isSpace ? 4 : 1;
  for (int yy = cy; yy <= cy + ch + 1; ++yy)
    for (int xx = cx; xx <= cx + cw + 1; ++xx)
      At(xx, yy) = value;
}

uint8_t GlyphGapGrid::GetCell(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width + 5 || y >= m_height + 5)
    return 0;
  return At(x, y);
}

void GlyphGapGrid::SetCell(int x, int y, uint8_t value) {
  if (x < 0 || y < 0 || x >= m_width + 5 || y >= m_height + 5)
    return;
  At(x, y) = value;
}

void GlyphGapGrid::DetectGaps(int rows, bool shortGaps) {
  m_lastRowsForGap = rows;
  if (m_maxY < m_minY || m_maxX < m_minX)
    return;
  // Rows without a character are blank bands.
  const size_t span = static_cast<size_t>(m_maxX - m_minX + 1);
  for (int y = m_minY; y <= m_maxY; ++y) {
    uint8_t* row = &At(m_minX, y);
    if (!std::memchr(row, 1, span))
      std::memset(row, 3, span);
  }
  const int extent = m_maxY - m_minY;
  const int base = extent < (2 * m_height) / 3 ? extent : m_height;
  const int minLength = shortGaps ? base / 4 : base / 2;
  DrainSpaceRivers(rows, minLength);
  for (int y = m_minY; y <= m_maxY; ++y) {
    uint8_t* row = &At(m_minX, y);
    for (size_t i = 0; i < span; ++i)
      row[i] = row[i] == 4 ? 1 : row[i];
  }
  FindGapColumns(rows, minLength);
  CleanUpGaps();
}

// Spaces that line up down many text lines are white, not text: they become
// empty cells so that the gap search can run through them. Each column is
// followed on its own; the walk goes row by row (every column's state kept
// beside it) so that the grid is read in memory order.
void GlyphGapGrid::DrainSpaceRivers(int rows, int minLength) {
  struct River {
    bool open = false;
    int start = 0, bands = 0, bandsAfterEmpty = 0;
  };
  std::vector<River> rivers(static_cast<size_t>(m_maxX - m_minX + 1));
  for (int y = m_minY; y <= m_maxY; ++y) {
    for (int x = m_minX; x <= m_maxX; ++x) {
      River& river = rivers[static_cast<size_t>(x - m_minX)];
      const uint8_t v = At(x, y);
      if (!river.open) {
        if (v != 4)
          continue;
        river.open = true;
        river.start = y;
        river.bands = 0;
        river.bandsAfterEmpty = 0;
        if (y != m_maxY)
          continue;
      } else if (v == 3) {
        const uint8_t previous = At(x, y - 1);
        if (previous != 3) {
          ++river.bands;
          if (previous == 0)
            ++river.bandsAfterEmpty;
        }
      }
      if (v != 1 && y != m_maxY)
        continue;
      if (y - river.start > minLength && river.bands > rows && river.bands - river.bandsAfterEmpty > 2)
        for (int r = river.start; r <= y; ++r)
          if (At(x, r) != 1 && At(x, r) != 3)
            At(x, r) = 0;
      river.open = false;
    }
  }
}

// As DrainSpaceRivers, column by column in effect and row by row in memory;
// a row's last character is the nearest one left of the column at hand,
// which the row-major walk has just passed.
void GlyphGapGrid::FindGapColumns(int rows, int minLength) {
  struct Run {
    bool open = false, previousFar = false;
    int start = 0, bands = 0, farBands = 0, bandRows = 0;
  };
  std::vector<Run> runs(static_cast<size_t>(m_maxX - m_minX + 1));
  const int maxBandRows = m_height / 25;
  for (int y = m_minY; y <= m_maxY; ++y) {
    int last = -1;
    for (int x = m_minX; x <= m_maxX; ++x) {
      Run& run = runs[static_cast<size_t>(x - m_minX)];
      const uint8_t v = At(x, y);
      if (v == 1)
        last = x;
      bool ends = false;
      if (!run.open) {
        if (v != 0)
          continue;
        run.open = true;
        run.start = y;
        run.bands = 0;
        run.farBands = 0;
        run.bandRows = 0;
      } else if (v == 3) {
        if (At(x, y - 1) != 3) {
          ++run.bands;
          if (run.previousFar)
            ++run.farBands;
          run.bandRows = 0;
        } else if (++run.bandRows > maxBandRows) {
          ends = true;
        }
      }
      run.previousFar = static_cast<int64_t>(x) - last > 30;
      if (!ends && v != 1 && y != m_maxY)
        continue;
      if (y - run.start > minLength && run.bands > rows && run.bands - run.farBands > 2)
        for (int r = run.start; r <= y; ++r)
          At(x, r) = 2;
      run.open = false;
    }
  }
}

// Row y holds a gap cell in columns u..n and a character in columns n..o.
bool GlyphGapGrid::HasGapThenText(int y, int u, int n, int o) const {
  bool gap = false, text = false;
  for (int c = u; c <= n && !gap; ++c)
    gap = At(c, y) == 2;
  for (int c = n; c <= o && !text; ++c)
    text = At(c, y) == 1;
  return gap && text;
}

// A gap found right of a character only because it runs beside one block of
// text is no column gap: it goes unless the same gap-then-text pattern shows in
// other rows near the block.
void GlyphGapGrid::CleanUpGaps() {
  for (int y = m_minY; y <= m_maxY; ++y) {
    int previous = -1;
    int u = m_minX;
    while (u <= m_maxX) {
      const uint8_t v = At(u, y);
      if (v != 2 || previous != 1 || u >= m_maxX) {
        previous = v;
        ++u;
        continue;
      }
      int n = u + 1;
      while (n <= m_maxX && At(n, y) != 1)
        ++n;
      if (n > m_maxX) {
        previous = 2;
        ++u;
        continue;
      }
      int o = n;
      while (o + 1 <= m_maxX && At(o + 1, y) == 1)
        ++o;
      const bool reachesEdge = o == m_maxX;
      if (reachesEdge || o == n) {
        previous = 2;
        ++u;
        continue;
      }
      int end = y;
      for (int r = y + 1; r <= m_maxY; ++r) {
        bool goOn = true;
        if (o == n + 1) {
          if (At(n, r) == 1 || At(o, r) == 1)
            end = r;
          else
            goOn = false;
        } else {
          for (int c = n; c <= o; ++c) {
            if (At(c, r) == 1)
              end = r;
            else if (c > n && c < o) {
              goOn = false;
              break;
            }
          }
        }
        if (!goOn)
          break;
      }
      if (end - y > 1) {
        bool keep = true;
        for (int r = y + 1; r <= end && keep; ++r) {
          bool gap = false;
          for (int c = u; c <= n - 1 && !gap; ++c)
            gap = At(c, r) == 2;
          keep = gap;
        }
        if (keep) {
          int found = 0;
          for (int r = y - 1; r >= std::max(y - 120, m_minY) && found < 2; --r)
            found += HasGapThenText(r, u, n, o) ? 1 : 0;
          if (found < 2) {
            found = 0;
            const int limit = std::min(y + 120, m_maxY);
            for (int r = end + 1; r < limit && found < 2; ++r)
              found += HasGapThenText(r, u, n, o) ? 1 : 0;
          }
          keep = found >= 2;
        }
        if (!keep)
          for (int r = y; r <= end; ++r)
            for (int c = u; c <= n; ++c)
              if (At(c, r) == 2)
                At(c, r) = 1;
      }
      u = o + 1;
      previous = 1;
    }
  }
}

bool GlyphGapGrid::IsGapLeftOf(int x, int y) const {
  namespace D = GlyphGapGridDetail;
  if (x > m_pageWidth || y > m_pageHeight || x <= 4)
    return false;
  const int cx = x / m_scale, cy = y / m_scale;
  const int row = D::RaiseThenLower(cy + 1, m_minY, m_maxY);
  if (row < 0 || row >= m_height + 5)
    return false;
  for (int k = 1; k <= 5; ++k) {
    const int column = D::RaiseThenLower(cx - k, m_minX, m_maxX);
    if (column < 0 || column >= m_width + 5)
      return false;
    const uint8_t cell = At(column, row);
    if (cell == 2)
      return true;
    if (cell == 1 || cell == 3)
      return false;
  }
  return false;
}

} // namespace WRT
} // namespace Brevanteclor
