#include "pdf/dal/rendering/TileSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

TileSource::TileSource(std::vector<uint8_t>& cell, uint32_t width, uint32_t height, int colors,
                       const agg::trans_affine& deviceToCell)
    : m_cell(cell), m_width(width), m_height(height), m_colors(colors), m_inverse(deviceToCell),
      m_widthInverse(1.0 / width), m_heightInverse(1.0 / height) {
  const agg::trans_affine& t = m_inverse;
  // Bounded factors keep every place finite over a page of the largest
  // size, so that no column falls back to the cell's corner.
  const double bound = 1e15;
  m_aligned = t.shx == 0 && t.shy == 0 && std::fabs(t.sx) < bound && std::fabs(t.sy) < bound &&
              std::fabs(t.tx) < bound && std::fabs(t.ty) < bound && width > 0 && height > 0;
  if (!m_aligned)
    return;
  // Colours and alpha apart, so that a run is two copies; the cell as
  // drawn is let go.
  const size_t pixels = static_cast<size_t>(width) * height;
  const int pb = colors + 1;
  m_planeColors.resize(pixels * static_cast<size_t>(colors));
  m_planeAlpha.resize(pixels);
  const uint8_t* from = cell.data();
  uint8_t* toColors = m_planeColors.data();
  for (size_t i = 0; i < pixels; ++i, from += pb, toColors += colors) {
    std::memcpy(toColors, from, static_cast<size_t>(colors));
    m_planeAlpha[i] = from[colors];
  }
  std::vector<uint8_t>().swap(cell);
}

void TileSource::Generate(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha) {
  if (m_aligned)
    GenerateAligned(x, y, len, colors, alpha);
  else
    GenerateEach(x, y, len, colors, alpha);
}

void TileSource::GenerateEach(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha) {
  const int pb = m_colors + 1;
  for (uint32_t i = 0; i < len; ++i) {
    // In doubles: x + i alone would be unsigned, wrong left of the origin.
    double u = static_cast<double>(x) + i + 0.5, v = y + 0.5;
    m_inverse.transform(&u, &v);
    double fx = Wrap(Floor(u), m_width, m_widthInverse);
    double fy = Wrap(Floor(v), m_height, m_heightInverse);
    if (!(fx == fx) || !(fy == fy))
      fx = fy = 0;
    const size_t at = (static_cast<size_t>(fy) * m_width + static_cast<size_t>(fx)) * static_cast<size_t>(pb);
    const uint8_t* from = m_cell.data() + at;
    uint8_t* to = colors + i * m_colors;
    // The usual sizes copied in place rather than through a call.
    switch (m_colors) {
    case 1: to[0] = from[0]; break;
    case 3:
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
      break;
    case 4: std::memcpy(to, from, 4); break;
    default: std::memcpy(to, from, static_cast<size_t>(m_colors));
    }
    alpha[i] = from[m_colors];
  }
}

void TileSource::GenerateAligned(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha) {
  if (len == 0)
    return;
  Columns(x, len);
  // The row as the per-pixel road finds it: without skew the column
  // adds nothing to it.
  double u = x + 0.5, v = y + 0.5;
  m_inverse.transform(&u, &v);
  const double fy = Wrap(Floor(v), m_height, m_heightInverse);
  const size_t row = static_cast<size_t>(fy) * m_width;
  const size_t colorBytes = static_cast<size_t>(m_colors);
  const uint32_t* place = m_place.data() + (static_cast<int64_t>(x) - m_firstColumn);
  const uint32_t* run = m_run.data() + (static_cast<int64_t>(x) - m_firstColumn);
  for (uint32_t i = 0; i < len;) {
    const uint32_t n = std::min(run[i], len - i);
    const size_t at = row + place[i];
    std::memcpy(colors + i * colorBytes, m_planeColors.data() + at * colorBytes, n * colorBytes);
    std::memcpy(alpha + i, m_planeAlpha.data() + at, n);
    i += n;
  }
}

// The cell column of every device column from x for len, kept for the
// spans that follow, and from each column the length of the run of
// columns that go on one cell pixel at a time.
void TileSource::Columns(int32_t x, uint32_t len) {
  const int64_t first = x, last = static_cast<int64_t>(x) + len;
  if (!m_place.empty() && first >= m_firstColumn && last <= m_firstColumn + static_cast<int64_t>(m_place.size()))
    return;
  int64_t from = first, to = last;
  if (!m_place.empty()) {
    // Grown by at least what is kept on the side that falls short, so that
    // spans that each start a column further out (a staircase) work the
    // columns out a few times in all rather than once a row.
    const int64_t kept = static_cast<int64_t>(m_place.size());
    const int64_t end = m_firstColumn + kept;
    from = first < m_firstColumn ? std::min(first, m_firstColumn - kept) : m_firstColumn;
    to = last > end ? std::max(last, end + kept) : end;
  }
  const size_t count = static_cast<size_t>(to - from);
  m_firstColumn = from;
  m_place.resize(count);
  m_run.resize(count);
  for (size_t i = 0; i < count; ++i) {
    double u = static_cast<double>(from + static_cast<int64_t>(i)) + 0.5, v = 0.5;
    m_inverse.transform(&u, &v);
    const double fx = Wrap(Floor(u), m_width, m_widthInverse);
    m_place[i] = static_cast<uint32_t>(fx);
  }
  m_run[count - 1] = 1;
  for (size_t i = count - 1; i-- > 0;)
    m_run[i] = m_place[i + 1] == m_place[i] + 1 ? m_run[i + 1] + 1 : 1;
}

// A whole number's place in a cell of size places, 0 <= place < size
// (NaN for NaN or an infinity). A remainder by multiplying with the
// size's inverse and one correction, exact where whole numbers are (the
// quotient's rounding is off by one at most); fmod, a hundred times
// dearer, a point of every tile of the page, only beyond that.
// std::floor without the library call: exact below 2^52, where a double
// still has a fraction; anything larger (or not finite) is its own floor.
double TileSource::Floor(double value) {
  if (std::fabs(value) < 0x1p52) {
    const double truncated = static_cast<double>(static_cast<int64_t>(value));
    return truncated > value ? truncated - 1 : truncated;
  }
  return value;
}

double TileSource::Wrap(double whole, uint32_t size, double inverse) {
  const double cells = static_cast<double>(size);
  if (std::fabs(whole) < 0x1p50) {
    double place = whole - Floor(whole * inverse) * cells;
    if (place < 0)
      place += cells;
    else if (place >= cells)
      place -= cells;
    return place;
  }
  double place = std::fmod(whole, cells);
  if (place < 0)
    place += cells;
  return place;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
