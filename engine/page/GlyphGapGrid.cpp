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

// The passes over the grid read eight cells at a time where nothing can
// happen to them, so that long stretches of text and blank rows cost a few
// instructions per word instead of per cell.
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t kOnes = 0x0101010101010101ULL;

inline uint64_t LoadWord(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The high bit of each byte of the word that equals value, exactly (no bit
// borrows into a neighbour).
inline uint64_t BytesEqual(uint64_t word, uint8_t value) {
  const uint64_t x = word ^ (kOnes * value);
  const uint64_t t = (x & kLow7) + kLow7;
  return ~(t | x | kLow7);
}

// Index, in memory order, of the last byte whose high bit is set in mask
// (mask not zero).
inline int LastMarkedByte(uint64_t mask) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return __builtin_ctzll(mask) / 8 ^ 7;
#else
  return (63 - __builtin_clzll(mask)) / 8;
#endif
}

// Index, in memory order, of the byte holding the lowest set bit of mask
// (mask not zero).
inline int LowestMarkedByte(uint64_t mask) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return __builtin_ctzll(mask) / 8 ^ 7;
#else
  return __builtin_ctzll(mask) / 8;
#endif
}

constexpr uint64_t kHigh = 0x8080808080808080ULL;

// The first cell at or after from (below span) that is a character, or that
// is not one when characters is false; span when there is none.
inline size_t NextCharacterOrNot(const uint8_t* row, size_t from, size_t span, bool characters) {
  size_t i = from;
  for (; i + 8 <= span; i += 8) {
    const uint64_t ones = BytesEqual(LoadWord(row + i), 1);
    const uint64_t wanted = characters ? ones : ones ^ kHigh;
    if (wanted)
      return i + static_cast<size_t>(LowestMarkedByte(wanted));
  }
  for (; i < span; ++i)
    if ((row[i] == 1) == characters)
      return i;
  return span;
}

// n cells from p set to value: a glyph's row is a few cells, for which a
// call to memset costs more than the stores (two overlapping words).
inline void FillCells(uint8_t* p, uint8_t value, size_t n) {
  if (n > 16) {
    std::memset(p, value, n);
  } else if (n >= 8) {
    const uint64_t word = kOnes * value;
    std::memcpy(p, &word, sizeof word);
    std::memcpy(p + n - 8, &word, sizeof word);
  } else if (n >= 4) {
    const uint32_t word = 0x01010101U * value;
    std::memcpy(p, &word, sizeof word);
    std::memcpy(p + n - 4, &word, sizeof word);
  } else {
    for (size_t i = 0; i < n; ++i)
      p[i] = value;
  }
}

// Every byte is 0, 1 or 4.
inline bool OnlyTextCells(const uint8_t* row, size_t span) {
  size_t i = 0;
  for (; i + 8 <= span; i += 8) {
    const uint64_t word = LoadWord(row + i);
    if ((word & ~(kOnes * 5)) != 0 || BytesEqual(word, 5))
      return false;
  }
  for (; i < span; ++i)
    if (row[i] != 0 && row[i] != 1 && row[i] != 4)
      return false;
  return true;
}

// The zeroed cells a thread keeps from its last grid, and the most it keeps
// (four A3 pages' worth): a huge page's buffer is not held on to.
constexpr size_t kSpareCellsKept = size_t(4) << 20;

std::vector<uint8_t>& SpareCells() {
  static thread_local std::vector<uint8_t> spare;
  return spare;
}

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
  m_setMinX = m_width + 5;
  m_setMaxX = -1;
  m_setMinY = m_height + 5;
  m_setMaxY = -1;
  m_stride = static_cast<size_t>(m_width) + 5;
  const size_t cells = m_stride * (static_cast<size_t>(m_height) + 5);
  // Every cell of the spare buffer is 0: resizing keeps them and adds zeroes.
  m_cells.swap(D::SpareCells());
  if (m_cells.size() < cells)
    m_cells.resize(cells, 0);
  m_rowMayHoldCharacter.assign(static_cast<size_t>(m_height) + 5, 0);
}

GlyphGapGrid::~GlyphGapGrid() {
  namespace D = GlyphGapGridDetail;
  // Only what was written is not zero: the marks and the passes stay within
  // the marked area, SetCell within its own box.
  ZeroBox(m_minX, m_maxX, m_minY, m_maxY);
  ZeroBox(m_setMinX, m_setMaxX, m_setMinY, m_setMaxY);
  std::vector<uint8_t>& spare = D::SpareCells();
  // The larger buffer is kept, unless it is larger than pages usually need.
  if (m_cells.size() > spare.size() && m_cells.size() <= D::kSpareCellsKept)
    spare.swap(m_cells);
}

void GlyphGapGrid::ZeroBox(int minX, int maxX, int minY, int maxY) {
  if (minX > maxX || minY > maxY)
    return;
  const size_t span = static_cast<size_t>(maxX - minX + 1);
  for (int y = minY; y <= maxY; ++y)
    std::memset(&At(minX, y), 0, span);
}

void GlyphGapGrid::MarkGlyph(bool isSpace, int x, int y, int w, int h) {
  namespace D = GlyphGapGridDetail;
  const int64_t right = static_cast<int64_t>(x) + w, bottom = static_cast<int64_t>(y) + h;
  if (x < 0 || x > m_pageWidth || y < 0 || y > m_pageHeight || right < 0 || right > m_pageWidth || bottom < 0 ||
      bottom > m_pageHeight)
    return;
  // Into cells; with one point a cell nothing moves (and no division is
  // paid at every glyph).
  const bool unit = m_scale == 1;
  const int cx = unit ? x : x / m_scale, cy = unit ? y : y / m_scale;
  const int cw = static_cast<int>(unit ? right : right / m_scale) - cx;
  const int ch = static_cast<int>(unit ? bottom : bottom / m_scale) - cy;
  m_minX = std::min(m_minX, cx);
  m_maxX = std::max(m_maxX, cx + cw + 1);
  m_minY = std::min(m_minY, cy);
  m_maxY = std::max(m_maxY, cy + ch + 1);
  const uint8_t value = isSpace ? 4 : 1;
  if (cw + 2 <= 0)
    return;
  // A row of the box at a time: a glyph's box is a few cells wide and a
  // dozen high, and a page has thousands of them.
  const size_t span = static_cast<size_t>(cw) + 2;
  const uint8_t character = isSpace ? 0 : 1;
  for (int yy = cy; yy <= cy + ch + 1; ++yy) {
    D::FillCells(&At(cx, yy), value, span);
    m_rowMayHoldCharacter[static_cast<size_t>(yy)] |= character;
  }
}

uint8_t GlyphGapGrid::GetCell(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width + 5 || y >= m_height + 5)
    return 0;
  return At(x, y);
}

void GlyphGapGrid::SetCell(int x, int y, uint8_t value) {
  if (x < 0 || y < 0 || x >= m_width + 5 || y >= m_height + 5)
    return;
  m_setMinX = std::min(m_setMinX, x);
  m_setMaxX = std::max(m_setMaxX, x);
  m_setMinY = std::min(m_setMinY, y);
  m_setMaxY = std::max(m_setMaxY, y);
  if (value == 1)
    m_rowMayHoldCharacter[static_cast<size_t>(y)] = 1;
  At(x, y) = value;
}

void GlyphGapGrid::DetectGaps(int rows, bool shortGaps) {
  namespace D = GlyphGapGridDetail;
  m_lastRowsForGap = rows;
  if (m_maxY < m_minY || m_maxX < m_minX)
    return;
  // The passes below write characters of their own.
  struct FlagsSpent {
    bool& exact;
    ~FlagsSpent() { exact = false; }
  } spent{m_rowFlagsExact};
  // Rows without a character are blank bands.
  const size_t span = static_cast<size_t>(m_maxX - m_minX + 1);
  const size_t count = static_cast<size_t>(m_maxY - m_minY + 1);
  std::vector<uint8_t> blank(count, 0);
  // Marked glyphs leave text rows of empty, character and space cells only;
  // cells set one by one may leave anything, which the general passes take.
  bool byRows = true;
  // The text row just before, already looked at (a glyph's marks cover
  // several rows alike: the same cells again need no second look).
  const uint8_t* textAbove = nullptr;
  for (int y = m_minY; y <= m_maxY; ++y) {
    uint8_t* row = &At(m_minX, y);
    if (textAbove && std::memcmp(row, textAbove, span) == 0) {
      textAbove = row;
    } else if ((m_rowFlagsExact && !m_rowMayHoldCharacter[static_cast<size_t>(y)]) || !std::memchr(row, 1, span)) {
      std::memset(row, 3, span);
      blank[static_cast<size_t>(y - m_minY)] = 1;
      textAbove = nullptr;
    } else {
      if (byRows)
        byRows = D::OnlyTextCells(row, span);
      textAbove = row;
    }
  }
  const int extent = m_maxY - m_minY;
  const int base = extent < (2 * m_height) / 3 ? extent : m_height;
  const int minLength = shortGaps ? base / 4 : base / 2;
  if (byRows)
    DrainSpaceRiversByRows(rows, minLength, blank);
  else
    DrainSpaceRivers(rows, minLength);
  std::vector<uint8_t> lastUnturned(span);
  const uint8_t* turned = nullptr;
  for (int y = m_minY; y <= m_maxY; ++y) {
    if (byRows && blank[static_cast<size_t>(y - m_minY)])
      continue;
    uint8_t* row = &At(m_minX, y);
    // A row as the last row turned was before its turn turns into what that
    // one became (a glyph's marks cover several rows alike).
    if (turned && std::memcmp(row, lastUnturned.data(), span) == 0) {
      std::memcpy(row, turned, span);
      turned = row;
      continue;
    }
    std::memcpy(lastUnturned.data(), row, span);
    turned = row;
    size_t i = 0;
    // 4 xor 5 is 1: every space cell of the word turns into a character.
    for (; i + 8 <= span; i += 8) {
      const uint64_t word = D::LoadWord(row + i);
      const uint64_t spaces = D::BytesEqual(word, 4);
      if (spaces) {
        const uint64_t flipped = word ^ ((spaces >> 7) * 5);
        std::memcpy(row + i, &flipped, sizeof flipped);
      }
    }
    for (; i < span; ++i)
      row[i] = row[i] == 4 ? 1 : row[i];
  }
  // Rows holding a gap cell; the general pass cannot tell (cells may have
  // been set to gaps before), so there every row counts.
  std::vector<uint8_t> gapRows(count, byRows ? 0 : 1);
  if (byRows)
    FindGapColumnsByRows(rows, minLength, blank, gapRows);
  else
    FindGapColumns(rows, minLength, gapRows);
  CleanUpGaps(gapRows);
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
  namespace D = GlyphGapGridDetail;
  const size_t span = static_cast<size_t>(m_maxX - m_minX + 1);
  std::vector<River> rivers(span);
  // Each river's open flag again, packed, so that eight columns are tested at once.
  std::vector<uint8_t> open(span + 8, 0);
  for (int y = m_minY; y <= m_maxY; ++y) {
    const uint8_t* row = &At(m_minX, y);
    for (size_t i = 0; i < span; ++i) {
      // Closed rivers only wait for a space: eight such cells pass at once.
      if (i + 8 <= span && D::LoadWord(&open[i]) == 0 && !D::BytesEqual(D::LoadWord(row + i), 4)) {
        i += 7;
        continue;
      }
      const int x = m_minX + static_cast<int>(i);
      River& river = rivers[i];
      const uint8_t v = At(x, y);
      if (!river.open) {
        if (v != 4)
          continue;
        river.open = true;
        open[i] = 1;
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
      open[i] = 0;
    }
  }
}

// As DrainSpaceRivers, column by column in effect and row by row in memory;
// a row's last character is the nearest one left of the column at hand,
// which the row-major walk has just passed.
void GlyphGapGrid::FindGapColumns(int rows, int minLength, std::vector<uint8_t>& gapRows) {
  (void)gapRows; // every row is looked at afterwards
  struct Run {
    bool open = false, previousFar = false;
    int start = 0, bands = 0, farBands = 0, bandRows = 0;
  };
  namespace D = GlyphGapGridDetail;
  const size_t span = static_cast<size_t>(m_maxX - m_minX + 1);
  std::vector<Run> runs(span);
  // Each run's open flag again, packed, so that eight columns are tested at once.
  std::vector<uint8_t> open(span + 8, 0);
  const int maxBandRows = m_height / 25;
  // Rows wholly blank before the pass writes any gap.
  std::vector<uint8_t> blank(static_cast<size_t>(m_maxY - m_minY + 1), 0);
  for (int y = m_minY; y <= m_maxY; ++y) {
    const uint8_t* row = &At(m_minX, y);
    blank[static_cast<size_t>(y - m_minY)] = std::all_of(row, row + span, [](uint8_t v) { return v == 3; });
  }
  // A run ending at row y becomes a gap column when long enough and crossing
  // enough bands that lie near characters.
  const auto closeRun = [&](Run& run, size_t i, int x, int y) {
    if (y - run.start > minLength && run.bands > rows && run.bands - run.farBands > 2)
      for (int r = run.start; r <= y; ++r)
        At(x, r) = 2;
    run.open = false;
    open[i] = 0;
  };
  for (int y = m_minY; y <= m_maxY; ++y) {
    const uint8_t* row = &At(m_minX, y);
    if (y > m_minY && y < m_maxY && blank[static_cast<size_t>(y - m_minY)] &&
        blank[static_cast<size_t>(y - 1 - m_minY)]) {
      // A blank row under a blank row: closed runs stay closed, open ones
      // count one more band row (no character in the row: every column is
      // far from one) and end past the most a band may have.
      for (size_t i = 0; i < span; ++i) {
        if (i + 8 <= span && D::LoadWord(&open[i]) == 0) {
          i += 7;
          continue;
        }
        if (!open[i])
          continue;
        Run& run = runs[i];
        const int x = m_minX + static_cast<int>(i);
        run.previousFar = static_cast<int64_t>(x) + 1 > 30;
        if (++run.bandRows <= maxBandRows)
          continue;
        closeRun(run, i, x, y);
      }
      continue;
    }
    int last = -1;
    for (size_t i = 0; i < span; ++i) {
      // Closed runs only wait for an empty cell: eight cells without one
      // pass at once, leaving only the row's last character behind.
      if (i + 8 <= span && D::LoadWord(&open[i]) == 0) {
        const uint64_t word = D::LoadWord(row + i);
        if (!D::BytesEqual(word, 0)) {
          const uint64_t characters = D::BytesEqual(word, 1);
          if (characters)
            last = m_minX + static_cast<int>(i) + D::LastMarkedByte(characters);
          i += 7;
          continue;
        }
      }
      const int x = m_minX + static_cast<int>(i);
      Run& run = runs[i];
      const uint8_t v = At(x, y);
      if (v == 1)
        last = x;
      bool ends = false;
      if (!run.open) {
        if (v != 0)
          continue;
        run.open = true;
        open[i] = 1;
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
      closeRun(run, i, x, y);
    }
  }
}

// Row by row, every column's river at once: a text row changes a river only
// where a closed one meets a space or an open one a character, which a word
// of cells shows at once; a blank row after a text row is a band for every
// open river alike, and further blank rows change nothing.
void GlyphGapGrid::DrainSpaceRiversByRows(int rows, int minLength, const std::vector<uint8_t>& blank) {
  namespace D = GlyphGapGridDetail;
  const size_t span = static_cast<size_t>(m_maxX - m_minX + 1);
  std::vector<uint8_t> open(span + 8, 0), above(span + 8, 0);
  // Every open river counts every band: a river's bands are the bands begun
  // since it opened.
  int bandCount = 0;
  std::vector<int> start(span, 0), bandsAtStart(span, 0), bandsAfterEmpty(span, 0);
  const auto closeRiver = [&](size_t i, int y) {
    const int bands = bandCount - bandsAtStart[i];
    if (y - start[i] > minLength && bands > rows && bands - bandsAfterEmpty[i] > 2) {
      const int x = m_minX + static_cast<int>(i);
      for (int r = start[i]; r <= y; ++r)
        if (At(x, r) != 1 && At(x, r) != 3)
          At(x, r) = 0;
    }
    open[i] = 0;
  };
  bool previousBlank = false;
  for (int y = m_minY; y <= m_maxY; ++y) {
    if (blank[static_cast<size_t>(y - m_minY)]) {
      if (!previousBlank) {
        ++bandCount;
        // Only open rivers over an empty cell of the text row above count the
        // band as after an empty cell: a word of cells shows them at once.
        size_t i = 0;
        for (; i + 8 <= span; i += 8) {
          uint64_t afterEmpty = (D::LoadWord(&open[i]) << 7) & D::BytesEqual(D::LoadWord(&above[i]), 0);
          while (afterEmpty) {
            ++bandsAfterEmpty[i + static_cast<size_t>(D::LowestMarkedByte(afterEmpty))];
            afterEmpty &= afterEmpty - 1;
          }
        }
        for (; i < span; ++i)
          bandsAfterEmpty[i] += open[i] && above[i] == 0;
      }
      previousBlank = true;
    } else if (y > m_minY && !previousBlank && std::memcmp(&At(m_minX, y), above.data(), span) == 0) {
      // The text row above read the same: its spaces hold open rivers and
      // its characters closed ones, so this row meets no river's event.
    } else {
      previousBlank = false;
      uint8_t* row = &At(m_minX, y);
      std::memcpy(above.data(), row, span);
      const auto step = [&](size_t i) {
        const uint8_t v = above[i];
        if (!open[i] && v == 4) {
          open[i] = 1;
          start[i] = y;
          bandsAtStart[i] = bandCount;
          bandsAfterEmpty[i] = 0;
        } else if (open[i] && v == 1) {
          closeRiver(i, y);
        }
      };
      size_t i = 0;
      for (; i + 8 <= span; i += 8) {
        const uint64_t word = D::LoadWord(&above[i]);
        const uint64_t opened = D::LoadWord(&open[i]) << 7;
        uint64_t events = (D::BytesEqual(word, 1) & opened) | (D::BytesEqual(word, 4) & ~opened);
        while (events) {
          step(i + static_cast<size_t>(D::LowestMarkedByte(events)));
          events &= events - 1;
        }
      }
      for (; i < span; ++i)
        step(i);
    }
    if (y == m_maxY)
      for (size_t i = 0; i < span; ++i)
        if (open[i])
          closeRiver(i, y);
  }
}

// As DrainSpaceRiversByRows for the gap runs: after a text row exactly its
// empty cells hold open runs, so the row's events are where its cells equal
// the open flags (a character under an open run ends it, an empty cell under
// a closed one starts one). The far test of a band reads the text row above
// it; a band's blank rows past the most a band may have end every open run.
void GlyphGapGrid::FindGapColumnsByRows(int rows, int minLength, const std::vector<uint8_t>& blank,
                                        std::vector<uint8_t>& gapRows) {
  namespace D = GlyphGapGridDetail;
  const size_t span = static_cast<size_t>(m_maxX - m_minX + 1);
  const int maxBandRows = m_height / 25;
  std::vector<uint8_t> open(span + 8, 0), above(span + 8, 0);
  // Every open run counts every band: a run's bands are the bands begun since
  // it started.
  int bandCount = 0;
  // A text row has been read: from then on a band begins with every run open
  // exactly over the cells of the text row above that are no character.
  bool textRead = false;
  std::vector<int> start(span, 0), bandsAtStart(span, 0), farBands(span, 0);
  const auto closeRun = [&](size_t i, int y) {
    const int bands = bandCount - bandsAtStart[i];
    if (y - start[i] > minLength && bands > rows && bands - farBands[i] > 2) {
      const int x = m_minX + static_cast<int>(i);
      for (int r = start[i]; r <= y; ++r) {
        At(x, r) = 2;
        gapRows[static_cast<size_t>(r - m_minY)] = 1;
      }
    }
    open[i] = 0;
  };
  const auto closeAll = [&](int y) {
    for (size_t i = 0; i < span; ++i) {
      if (i + 8 <= span && D::LoadWord(&open[i]) == 0) {
        i += 7;
        continue;
      }
      if (open[i])
        closeRun(i, y);
    }
  };
  bool previousBlank = false;
  int bandStart = 0;
  // Past the most a band may have every run is closed, and none opens before
  // the next text row: the rest of the band has nothing to close.
  bool bandClosed = false;
  for (int y = m_minY; y <= m_maxY; ++y) {
    if (blank[static_cast<size_t>(y - m_minY)]) {
      if (!previousBlank) {
        bandStart = y;
        bandClosed = false;
        ++bandCount;
        // A run counts the band as far when the row above has no character
        // within 30 cells left of it: the far runs are the tails of the row's
        // stretches without a character, past 30 cells from the character
        // before (or from the cell left of the page's first).
        size_t i = textRead ? 0 : span;
        while (i < span) {
          const size_t from = D::NextCharacterOrNot(above.data(), i, span, false);
          if (from >= span)
            break;
          const size_t to = D::NextCharacterOrNot(above.data(), from, span, true);
          const int64_t last = from > 0 ? m_minX + static_cast<int64_t>(from) - 1 : -1;
          const int64_t firstFar = std::max<int64_t>(static_cast<int64_t>(from), last + 31 - m_minX);
          for (int64_t k = firstFar; k < static_cast<int64_t>(to); ++k)
            ++farBands[static_cast<size_t>(k)];
          i = to;
        }
      } else if (y - bandStart > maxBandRows && !bandClosed) {
        closeAll(y);
        bandClosed = true;
      }
      previousBlank = true;
    } else if (y > m_minY && !previousBlank && std::memcmp(&At(m_minX, y), above.data(), span) == 0) {
      // The text row above read the same (its copy, not the grid, which the
      // gaps closed since may have written): every run is open exactly over
      // its empty cells, so this row starts and ends none.
    } else {
      previousBlank = false;
      textRead = true;
      uint8_t* row = &At(m_minX, y);
      std::memcpy(above.data(), row, span);
      const auto step = [&](size_t i) {
        if (above[i] == 1) {
          closeRun(i, y);
        } else {
          start[i] = y;
          bandsAtStart[i] = bandCount;
          farBands[i] = 0;
        }
      };
      size_t i = 0;
      for (; i + 8 <= span; i += 8) {
        const uint64_t word = D::LoadWord(&above[i]);
        uint64_t events = D::BytesEqual(word ^ D::LoadWord(&open[i]), 0);
        while (events) {
          step(i + static_cast<size_t>(D::LowestMarkedByte(events)));
          events &= events - 1;
        }
        const uint64_t opened = word ^ D::kOnes;
        std::memcpy(&open[i], &opened, sizeof opened);
      }
      for (; i < span; ++i) {
        if (above[i] == open[i])
          step(i);
        open[i] = above[i] ^ 1;
      }
    }
    if (y == m_maxY)
      closeAll(y);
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
void GlyphGapGrid::CleanUpGaps(const std::vector<uint8_t>& gapRows) {
  for (int y = m_minY; y <= m_maxY; ++y) {
    // Clean-up only turns gap cells into characters: a row without one has
    // nothing to do.
    if (!gapRows[static_cast<size_t>(y - m_minY)])
      continue;
    int previous = -1;
    int u = m_minX;
    while (u <= m_maxX) {
      // Only a gap cell can start a check: eight cells without one pass.
      if (u + 7 <= m_maxX && !GlyphGapGridDetail::BytesEqual(GlyphGapGridDetail::LoadWord(&At(u, y)), 2)) {
        previous = At(u + 7, y);
        u += 8;
        continue;
      }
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
  const int cx = m_scale == 1 ? x : x / m_scale, cy = m_scale == 1 ? y : y / m_scale;
  const int row = D::RaiseThenLower(cy + 1, m_minY, m_maxY);
  if (row < 0 || row >= m_height + 5)
    return false;
  // All five cells inside the marked area (which lies inside the grid): no
  // column to raise, lower or test against the grid's edges.
  if (cx - 5 >= m_minX && cx - 1 <= m_maxX) {
    const uint8_t* cells = &m_cells[static_cast<size_t>(row) * m_stride + static_cast<size_t>(cx - 5)];
    for (int k = 4; k >= 0; --k) {
      const uint8_t cell = cells[k];
      if (cell == 2)
        return true;
      if (cell == 1 || cell == 3)
        return false;
    }
    return false;
  }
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
