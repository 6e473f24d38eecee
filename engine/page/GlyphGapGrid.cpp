#include "engine/page/GlyphGapGrid.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace GlyphGapGridDetail {

int64_t CellCount(int64_t width, int64_t height, int64_t scale) {
  return ((width + scale - 1) / scale + 5) * ((height + scale - 1) / scale + 5);
}

// v raised to lo, then lowered to hi (hi wins when the two cross).
int32_t RaiseThenLower(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }

} // namespace GlyphGapGridDetail

GlyphGapGrid::GlyphGapGrid(int32_t width_, int32_t height_)
    : pageWidth(std::max(width_, 0)), pageHeight(std::max(height_, 0)) {
  namespace D = GlyphGapGridDetail;
  int64_t s = 1;
  if (D::CellCount(pageWidth, pageHeight, 1) > maxCells) {
    s = static_cast<int64_t>(
        std::ceil(std::sqrt(static_cast<double>(pageWidth) * pageHeight / static_cast<double>(maxCells))));
    s = std::max<int64_t>(s, 1);
    while (D::CellCount(pageWidth, pageHeight, s) > maxCells)
      ++s;
  }
  scale = static_cast<int32_t>(s);
  width = static_cast<int32_t>(pageWidth / s);
  height = static_cast<int32_t>(pageHeight / s);
  minX = width;
  maxX = 0;
  minY = height;
  maxY = 0;
  stride = int64_t(width) + 5;
  cells.assign(static_cast<size_t>(stride * (int64_t(height) + 5)), 0);
}

GlyphGapGrid::~GlyphGapGrid() = default;

void GlyphGapGrid::MarkGlyph(bool isSpace, int32_t x, int32_t y, int32_t w, int32_t h) {
  const int64_t right = int64_t(x) + w, bottom = int64_t(y) + h;
  if (x < 0 || x > pageWidth || y < 0 || y > pageHeight || right < 0 || right > pageWidth || bottom < 0 ||
      bottom > pageHeight)
    return;
  const int32_t cx = x / scale, cy = y / scale;
  const int32_t cw = static_cast<int32_t>(right / scale) - cx, ch = static_cast<int32_t>(bottom / scale) - cy;
  minX = std::min(minX, cx);
  maxX = std::max(maxX, cx + cw + 1);
  minY = std::min(minY, cy);
  maxY = std::max(maxY, cy + ch + 1);
  const int32_t value = isSpace ? 4 : 1;
  for (int32_t yy = cy; yy <= cy + ch + 1; ++yy)
    for (int32_t xx = cx; xx <= cx + cw + 1; ++xx)
      At(xx, yy) = value;
}

void GlyphGapGrid::DetectGaps(int32_t rows, bool shortGaps) {
  if (maxY < minY)
    return;
  FillBlankRows();
  const int32_t e = maxY - minY;
  const int32_t base = e < (2 * height) / 3 ? e : height;
  const int32_t d = shortGaps ? base / 4 : base / 2;
  DrainSpaceRivers(rows, d);
  for (int32_t y = minY; y <= maxY; ++y)
    for (int32_t x = minX; x <= maxX; ++x)
      if (At(x, y) == 4)
        At(x, y) = 1;
  FindGapColumns(rows, d);
  CleanUpGaps();
}

// Rows without a character are blank bands, spaces in them included.
void GlyphGapGrid::FillBlankRows() {
  for (int32_t y = minY; y <= maxY; ++y) {
    bool character = false;
    for (int32_t x = minX; x <= maxX && !character; ++x)
      character = At(x, y) == 1;
    if (!character)
      for (int32_t x = minX; x <= maxX; ++x)
        At(x, y) = 3;
  }
}

// Spaces that line up down many text lines are white, not text: they become
// empty cells so that the gap search can run through them.
void GlyphGapGrid::DrainSpaceRivers(int32_t rows, int32_t d) {
  for (int32_t x = minX; x <= maxX; ++x) {
    bool open = false;
    int32_t g = 0, bands = 0, bandsAfterEmpty = 0;
    for (int32_t y = minY; y <= maxY; ++y) {
      const int32_t v = At(x, y);
      if (!open) {
        if (v != 4)
          continue;
        open = true;
        g = y;
        bands = 0;
        bandsAfterEmpty = 0;
      } else if (v == 3) {
        const int32_t previous = At(x, y - 1);
        if (previous != 3) {
          ++bands;
          if (previous == 0)
            ++bandsAfterEmpty;
        }
      }
      if (v != 1 && y != maxY)
        continue;
      if (y - g > d && bands > rows && bands - bandsAfterEmpty > 2)
        for (int32_t r = g; r <= y; ++r)
          if (At(x, r) != 1 && At(x, r) != 3)
            At(x, r) = 0;
      open = false;
    }
  }
}

// A run of white down a column becomes a gap column when it is long enough
// and crosses enough blank bands that lie near characters.
void GlyphGapGrid::FindGapColumns(int32_t rows, int32_t d) {
  std::vector<int32_t> lastGlyph(static_cast<size_t>(maxY - minY + 1), -1);
  const int32_t maxBandRows = height / 25;
  for (int32_t x = minX; x <= maxX; ++x) {
    bool open = false, far = false;
    int32_t s = 0, bands = 0, farBands = 0, bandRows = 0;
    for (int32_t y = minY; y <= maxY; ++y) {
      const int32_t v = At(x, y);
      int32_t& last = lastGlyph[static_cast<size_t>(y - minY)];
      if (v == 1)
        last = x;
      bool ends = false;
      if (!open) {
        if (v != 0)
          continue;
        open = true;
        s = y;
        bands = 0;
        farBands = 0;
      } else if (v == 3) {
        if (At(x, y - 1) != 3) {
          ++bands;
          if (far)
            ++farBands;
          bandRows = 0;
        } else if (++bandRows > maxBandRows) {
          ends = true;
        }
      }
      far = int64_t(x) - last > 30;
      if (!ends && v != 1 && y != maxY)
        continue;
      if (y - s > d && bands > rows && bands - farBands > 2)
        for (int32_t r = s; r <= y; ++r)
          At(x, r) = 2;
      open = false;
    }
  }
}

// Row y holds a gap cell in columns u..n and a character in columns n..o.
bool GlyphGapGrid::HasGapThenText(int32_t y, int32_t u, int32_t n, int32_t o) const {
  bool gap = false, text = false;
  for (int32_t c = u; c <= n && !gap; ++c)
    gap = At(c, y) == 2;
  for (int32_t c = n; c <= o && !text; ++c)
    text = At(c, y) == 1;
  return gap && text;
}

// A gap found right of a character only because it runs beside one block of
// text is no column gap: it goes unless the same gap-then-text pattern shows in
// other rows near the block.
void GlyphGapGrid::CleanUpGaps() {
  for (int32_t o = minY; o <= maxY; ++o) {
    int32_t previous = -1;
    int32_t u = minX;
    while (u <= maxX) {
      const int32_t v = At(u, o);
      if (v != 2 || previous != 1 || u >= maxX) {
        previous = v;
        ++u;
        continue;
      }
      int32_t n = u + 1;
      while (n <= maxX && At(n, o) != 1)
        ++n;
      if (n > maxX) {
        previous = 2;
        ++u;
        continue;
      }
      int32_t last = n;
      while (last + 1 <= maxX && At(last + 1, o) == 1)
        ++last;
      if (last == maxX || last == n) {
        previous = 2;
        ++u;
        continue;
      }
      int32_t end = o;
      for (int32_t r = o + 1; r <= maxY; ++r) {
        bool goOn = true;
        if (last == n + 1) {
          if (At(n, r) == 1 || At(last, r) == 1)
            end = r;
          else
            goOn = false;
        } else {
          for (int32_t c = n; c <= last; ++c) {
            if (At(c, r) == 1) {
              end = r;
            } else if (c > n && c < last) {
              goOn = false;
              break;
            }
          }
        }
        if (!goOn)
          break;
      }
      if (end - o > 1) {
        bool keep = true;
        for (int32_t r = o + 1; r <= end && keep; ++r) {
          bool gap = false;
          for (int32_t c = u; c <= n - 1 && !gap; ++c)
            gap = At(c, r) == 2;
          keep = gap;
        }
        if (keep) {
          int32_t found = 0;
          for (int32_t r = o - 1; r >= std::max(o - 120, minY) && found < 2; --r)
            found += HasGapThenText(r, u, n, last) ? 1 : 0;
          if (found < 2) {
            found = 0;
            const int32_t limit = std::min(o + 120, maxY);
            for (int32_t r = end + 1; r < limit && found < 2; ++r)
              found += HasGapThenText(r, u, n, last) ? 1 : 0;
          }
          keep = found >= 2;
        }
        if (!keep)
          for (int32_t r = o; r <= end; ++r)
            for (int32_t c = u; c <= n; ++c)
              if (At(c, r) == 2)
                At(c, r) = 1;
      }
      u = last + 1;
      previous = 1;
    }
  }
}

bool GlyphGapGrid::IsGapLeftOf(int32_t x, int32_t y) const {
  namespace D = GlyphGapGridDetail;
  if (x > pageWidth || y > pageHeight || x <= 4)
    return false;
  const int32_t cx = x / scale, cy = y / scale;
  const int32_t row = D::RaiseThenLower(cy + 1, minY, maxY);
  for (int32_t k = 1; k <= 5; ++k) {
    const int32_t column = D::RaiseThenLower(cx - k, minX, maxX);
    const int32_t cell = At(column, row);
    if (cell == 2)
      return true;
    if (cell == 1 || cell == 3)
      return false;
  }
  return false;
}

} // namespace WRT
} // namespace Brevanteclor
