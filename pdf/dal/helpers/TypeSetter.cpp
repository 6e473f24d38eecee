/*
 * Lays out a text in one or more columns of a box and turns the result into PDF text operators or
 * line rectangles. Layout checks the options, encodes the text into font codes with widths, groups
 * these into words, blanks and newlines, and fills the columns line by line. GenerateOps and
 * GetLineBoxes then only read the stored columns, taking the height of each column's first line
 * from FirstBaseline. Positions are relative to the box's lower left corner, so left and bottom
 * themselves are not added.
 */
#include "pdf/dal/helpers/TypeSetter.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/Operator_BMC.h"
#include "pdf/adp/content/Operator_BT.h"
#include "pdf/adp/content/Operator_EMC.h"
#include "pdf/adp/content/Operator_ET.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_k.h"
#include "pdf/adp/content/Operator_rg.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

namespace TypeSetterDetail {

// One character of the text in the font's encoding.
struct Char {
  std::string code;
  // The character as it stood in the text, even when code holds the "?" put in its place; Split
  // goes by this value.
  char32_t unicode = 0;
  double width = 0;
};

enum PieceKind { Newline, Blank, Word };
struct Piece {
  PieceKind kind = Word;
  std::vector<Char> chars;
  double width = 0;
};

bool IsBlank(char32_t c) { return c == ' ' || c == '\t'; }

// Widths come out scaled by size, in the units of the box. Characters that yield no code are
// dropped here, so the later steps see only what can be written.
std::vector<Char> Encode(const BasicFont& font, const std::wstring& text, double size) {
  std::vector<Char> chars;
  std::string unknown;
  bool unknownLooked = false;
  for (wchar_t w : text) {
    Char c;
    c.unicode = static_cast<char32_t>(w);
    if (c.unicode == '\n' || c.unicode == '\t') {
      // Layout characters keep their own byte, as any 8-bit conversion gives them.
      c.code.assign(1, static_cast<char>(c.unicode));
    } else {
      std::u16string unit;
      if (c.unicode > 0xFFFF) {
        // Characters beyond the 16-bit range go to the font as a surrogate pair: U+1F600 gives v =
        // 0xF600, hence D83D and DE00.
        const char32_t v = c.unicode - 0x10000;
        unit = {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
      } else {
        unit.assign(1, static_cast<char16_t>(c.unicode));
      }
      try {
        font.GetCharCode(unit, c.code);
      } catch (const KOB::Errors& errors) {
        if (!errors.IsLastError(ERR_CANNOT_MAP_CHARACTER))
          throw;
        // A character the font cannot show stands as "?" (left out when the
        // font cannot show that either).
        if (!unknownLooked) {
          // Set before the attempt, so that a font without "?" is asked only once per text, not
          // again for each missing character.
          unknownLooked = true;
          try {
            font.GetCharCode(u"?", unknown);
          } catch (const KOB::Errors& again) {
            if (!again.IsLastError(ERR_CANNOT_MAP_CHARACTER))
              throw;
            unknown.clear();
          }
        }
        c.code = unknown;
      }
    }
    if (c.code.empty())
      continue;
    c.width = font.GetWidth(c.code) * size;
    chars.push_back(c);
  }
  return chars;
}

// Runs of blanks or of word characters merge into one piece, but each newline stays a piece of its
// own so that empty lines survive: "ab  c\n\n" gives Word, Blank, Word, Newline, Newline.
std::vector<Piece> Split(const std::vector<Char>& chars) {
  std::vector<Piece> pieces;
  for (const Char& c : chars) {
    const PieceKind kind = c.unicode == '\n' ? Newline : IsBlank(c.unicode) ? Blank : Word;
    if (kind == Newline || pieces.empty() || pieces.back().kind != kind)
      pieces.push_back({kind, {}, 0});
    pieces.back().chars.push_back(c);
    pieces.back().width += c.width;
  }
  return pieces;
}

} // namespace TypeSetterDetail

// In flags, bits 0-1 hold the vertical alignment plus one, bits 2-3 the horizontal alignment plus
// one, and 16 is word wrap. The defaults set here make 1 + 4 + 16 = 21.
TypeSetter::Options::Options() {
  flags = 0;
  SetHorizontalAlignment(0);
  SetVerticalAlignment(0);
  flags |= 16;
}

TypeSetter::Options& TypeSetter::Options::SetHorizontalAlignment(int alignment) {
  if (alignment >= 0 && alignment <= 2)
    flags = (flags & ~12u) | (static_cast<uint32_t>(alignment + 1) << 2);
  return *this;
}

int TypeSetter::Options::GetHorizontalAlignment() const {
  // A stored 0 means no alignment was set and reads as 3, which CheckArguments refuses; stored 1
  // to 3 read as 0 to 2.
  const int value = static_cast<int>((flags >> 2) & 3);
  return value == 0 ? 3 : value - 1;
}

TypeSetter::Options& TypeSetter::Options::SetVerticalAlignment(int alignment) {
  if (alignment >= 0 && alignment <= 2)
    flags = (flags & ~3u) | static_cast<uint32_t>(alignment + 1);
  return *this;
}

int TypeSetter::Options::GetVerticalAlignment() const {
  const int value = static_cast<int>(flags & 3);
  return value == 0 ? 3 : value - 1;
}

TypeSetter::Options& TypeSetter::Options::SetWordWrap(bool wrap) {
  // More than one column requires wrapping, so the flag can be changed only while there is a
  // single column.
  if (columnCount == 1)
    flags = wrap ? (flags | 16) : (flags & ~16u);
  return *this;
}

TypeSetter::Options& TypeSetter::Options::SetColumnCount(uint64_t count) {
  columnCount = count == 0 ? 1 : count;
  if (columnCount > 1)
    flags |= 16;
  return *this;
}

// The right and top offsets are added like the others, so negative values move those edges
// inwards. A box from 0 to 200 with offsets 2 and -2, two columns and a gap of 10 gives (196 - 10)
// / 2 = 93. A box turned inside out by its offsets counts as having no inner width.
double TypeSetter::Options::GetColumnWidth() const {
  const bool empty = left + leftOffset > right + rightOffset || bottom + bottomOffset > top + topOffset;
  const double inner = empty ? 0 : (right + rightOffset) - (left + leftOffset);
  return (inner - (static_cast<double>(columnCount) - 1) * columnGap) / static_cast<double>(columnCount);
}

void TypeSetter::Options::CheckArguments() const {
  // This comes first because comparisons with NaN are false, and such a value would pass several
  // of the range tests below.
  for (double v : {left, bottom, right, top, leftOffset, bottomOffset, rightOffset, topOffset, columnGap, fontSize})
    if (!std::isfinite(v) || std::fabs(v) > MaxDrawableCoordinate)
      MUZ_THROW(ERR_WRONG_PARAM, v);
  if (left >= right || bottom >= top)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (leftOffset < 0 || rightOffset > 0 || leftOffset - rightOffset >= right - left)
    MUZ_THROW(ERR_WRONG_PARAM, leftOffset, rightOffset, right - left);
  // The next test divides by the count. It keeps the gap below an even share of the inner width:
  // 200 units in 4 columns allow gaps under 50.
  if (columnCount == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  // Columns narrower than a point per column would only produce runaway layouts.
  if (columnCount > 10000 ||
      columnGap >= (right - left - (leftOffset - rightOffset)) / static_cast<double>(columnCount))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!font)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (fontSize <= 0)
    MUZ_THROW(ERR_WRONG_PARAM, fontSize);
  if (GetVerticalAlignment() == 3 || GetHorizontalAlignment() == 3)
    MUZ_THROW(ERR_WRONG_PARAM);
  // The setters keep this pairing themselves; the test catches flags or columnCount values that
  // did not come through them.
  const bool wrap = (flags & 16) != 0;
  if (columnCount != 1 && !wrap)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<unsigned long long>(columnCount), wrap);
}

TypeSetter::TypeSetter(const Options& options) : m_options(options) { Layout(); }

void TypeSetter::SetOptions(const Options& options) {
  // The new options are stored before they are checked: if Layout raises, the object holds them
  // with no columns.
  m_options = options;
  m_columns.clear();
  Layout();
}

// Works on local columns and swaps them in at the end, so an exception leaves m_columns empty
// rather than half filled.
void TypeSetter::Layout() {
  using namespace TypeSetterDetail;
  m_columns.clear();
  const Options& o = m_options;
  o.CheckArguments();
  const std::vector<Piece> pieces = Split(Encode(*o.font, o.text, o.fontSize));
  const double C = o.GetColumnWidth();
  const bool empty = o.left + o.leftOffset > o.right + o.rightOffset || o.bottom + o.bottomOffset > o.top + o.topOffset;
  const double H = empty ? 0 : (o.top + o.topOffset) - (o.bottom + o.bottomOffset);
  const double L = 1.2 * o.fontSize;
  std::vector<Column> columns(static_cast<size_t>(o.columnCount));
  for (size_t i = 0; i < columns.size(); ++i) {
    // With a left offset of 2, a column width of 93 and a gap of 10, the columns span 2 to 95 and
    // 105 to 198.
    columns[i].start = o.leftOffset + static_cast<double>(i) * (C + o.columnGap);
    columns[i].end = columns[i].start + C;
  }
  Line buffer;
  // Without wrapping, lines end only at newlines and go to the first column, whatever its width
  // and height.
  if ((o.flags & 16) == 0) {
    for (const Piece& piece : pieces) {
      if (piece.kind == Newline) {
        columns[0].lines.push_back(buffer);
        buffer = Line();
        continue;
      }
      for (const Char& c : piece.chars)
        buffer.text += c.code;
      buffer.width += piece.width;
    }
    // A newline at the end opens no further line here: "a\n" gives one line, while the wrapping
    // path below gives two.
    if (!pieces.empty() && pieces.back().kind != Newline)
      columns[0].lines.push_back(buffer);
    m_columns.swap(columns);
    return;
  }
  size_t column = 0;
  double y = 0;
  bool stopped = false;
  // Closes the current line, moving to the next column when the line would not fit under those
  // already placed. When the columns run out it sets stopped, and the rest of the text is left
  // out; callers that go on adding to buffer must test that first.
  auto lineBreak = [&]() {
    if (y + L > H) {
      ++column;
      y = 0;
      if (column >= columns.size()) {
        stopped = true;
        return;
      }
    }
    columns[column].lines.push_back(buffer);
    y += L;
    buffer = Line();
  };
  for (const Piece& piece : pieces) {
    if (stopped)
      break;
    if (piece.kind == Newline) {
      lineBreak();
    } else if (piece.kind == Blank) {
      // Blanks never start a line, and a run as wide as the column is dropped. A blank that would
      // reach the edge is used up by the break it causes.
      if (buffer.width == 0 || piece.width >= C)
        continue;
      if (buffer.width + piece.width >= C) {
        lineBreak();
        continue;
      }
      for (const Char& c : piece.chars)
        buffer.text += c.code;
      buffer.width += piece.width;
    } else if (piece.width < C) {
      // A word may fill the column exactly. With C = 100 and 65 already used, a word of 35 stays
      // and one of 40 starts the next line.
      if (buffer.width + piece.width > C)
        lineBreak();
      if (stopped)
        break;
      for (const Char& c : piece.chars)
        buffer.text += c.code;
      buffer.width += piece.width;
    } else {
      // A word at least as wide as the column is cut between characters, beginning on the current
      // line: with C = 100, 30 used and twelve characters of 10, seven go there and five on the
      // next.
      for (const Char& c : piece.chars) {
        if (buffer.width + c.width > C)
          lineBreak();
        if (stopped)
          break;
        buffer.text += c.code;
        buffer.width += c.width;
      }
    }
  }
  // The last line skips the height test of lineBreak, so a single line is kept even in a box lower
  // than L.
  if (!stopped && column < columns.size())
    columns[column].lines.push_back(buffer);
  m_columns.swap(columns);
}

// Gives the first baseline above the box's bottom edge. For a height of 100, no offsets, size 10
// and two lines, B is 24 and the result is 90 at the top, 52 in the middle and 14 at the bottom.
// blockExtra has no effect for top alignment; withDatum only decides whether the error carries the
// alignment.
double TypeSetter::FirstBaseline(size_t lines, double blockExtra, bool withDatum) const {
  const Options& o = m_options;
  const double L = 1.2 * o.fontSize;
  const double B = L * static_cast<double>(lines) + blockExtra;
  const bool empty = o.left + o.leftOffset > o.right + o.rightOffset || o.bottom + o.bottomOffset > o.top + o.topOffset;
  const double H = empty ? 0 : (o.top + o.topOffset) - (o.bottom + o.bottomOffset);
  switch (o.GetVerticalAlignment()) {
  case 0: return (o.top - o.bottom) + o.topOffset - o.fontSize;
  case 1: return B / 2 + o.bottomOffset + H / 2 - o.fontSize;
  case 2: return B + o.bottomOffset - o.fontSize;
  default:
    if (withDatum)
      MUZ_THROW(ERR_WRONG_PARAM, o.GetVerticalAlignment());
    MUZ_THROW(ERR_WRONG_PARAM);
  }
}

void TypeSetter::GenerateOps(ADP::Content::Operators& operators) const {
  namespace C = ADP::Content;
  const Options& o = m_options;
  operators.push_back(new C::Operator_BMC("Tx"));
  operators.push_back(new C::Operator_BT());
  operators.push_back(new C::Operator_Tf(o.fontResName, o.fontSize));
  // The number of components picks the colour space: one for gray, three for RGB, four for CMYK.
  // CheckArguments does not look at the colour, so another count raises only here, with the
  // operators pushed so far still in the list.
  const std::vector<double>& c = o.color;
  if (c.size() == 1)
    operators.push_back(new C::Operator_g(c[0]));
  else if (c.size() == 3)
    operators.push_back(new C::Operator_rg(c[0], c[1], c[2]));
  else if (c.size() == 4)
    operators.push_back(new C::Operator_k(c[0], c[1], c[2], c[3]));
  else
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<unsigned long long>(c.size()));
  const double L = 1.2 * o.fontSize;
  operators.push_back(new C::Operator_TL(L));
  const double width = o.GetColumnWidth();
  const int horizontal = o.GetHorizontalAlignment();
  if (horizontal == 3)
    MUZ_THROW(ERR_WRONG_PARAM, horizontal);
  for (const Column& column : m_columns) {
    double y = FirstBaseline(column.lines.size(), 0, true);
    for (const Line& line : column.lines) {
      // In a column 93 wide, a line of 33 is shifted by 0, 30 or 60.
      const double x = column.start + (horizontal == 0   ? 0
                                       : horizontal == 1 ? (width - line.width) / 2
                                                         : width - line.width);
      // Each line gets an absolute matrix because its shift depends on its own width; empty lines
      // are written too and still move y down.
      operators.push_back(new C::Operator_Tm(1, 0, 0, 1, x, y));
      operators.push_back(new C::Operator_TJ(C::Operator_TJ::Item(line.text)));
      y -= L;
    }
  }
  operators.push_back(new C::Operator_ET());
  operators.push_back(new C::Operator_EMC());
}

std::vector<KOB::RectAlt<UndefinedSpace>> TypeSetter::GetLineBoxes() const {
  std::vector<KOB::RectAlt<UndefinedSpace>> boxes;
  size_t total = 0;
  for (const Column& column : m_columns)
    total += column.lines.size();
  boxes.reserve(total);
  const double L = 1.2 * m_options.fontSize;
  for (const Column& column : m_columns) {
    double y = FirstBaseline(column.lines.size(), m_options.topOffset, false);
    for (size_t i = 0; i < column.lines.size(); ++i) {
      const double top = y + m_options.fontSize;
      boxes.emplace_back(std::min(column.start, column.end), std::min(y, top), std::max(column.start, column.end),
                         std::max(y, top));
      y -= L;
    }
  }
  return boxes;
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
