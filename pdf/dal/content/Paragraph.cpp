/*
 * Groups the text tokens of one content into rows and handles them as one paragraph. AddToken
 * tests a token against the last token and the rows so far, files it if accepted, then has
 * UpdateFlags narrow four flags telling whether size, font, stroke and fill still agree. The
 * getters answer from the first token while the matching flag holds, and the setters pass a value
 * to the tokens one by one. A deleted token keeps its place in its row, so the property methods
 * run CheckTextTokens first.
 */
#include "pdf/dal/content/Paragraph.h"

#include "pdf/Raise.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/dal/Colors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ParagraphDetail {

// Measures in user space, except a: the token's horizontal scale, kept so that widths taken from
// the token's own box can be brought into user space.
struct Geometry {
  double size = 0, top = 0, x = 0, baseline = 0, a = 1;
};

// With a = d = 2, e = 100, f = 500 and font size 12, size is 24, top 524 and baseline 500; a box
// starting at 3 gives x = 2 × 3 + 100 = 106.
Geometry Of(const TextToken::ConstPtr& token) {
  if (!token)
    MUZ_THROW(ERR_WRONG_PARAM);
  const MatrixOC2US m = token->GetTransMtxF();
  const double s = token->GetFontSize();
  Geometry g;
  g.a = m.a;
  g.size = m.a * s;
  g.top = m.f + m.d * s;
  g.baseline = m.f;
  // Text tokens are placed by their line's matrix: the token starts where
  // its first character does.
  const RectAltUTS box = token->GetBoundingRectOUTS();
  // An empty box has no left edge to measure from, so the matrix origin stands in for it.
  g.x = box.IsEmpty() ? m.e : m.a * box.x1 + m.e;
  return g;
}

// These are the PDF text rendering modes: 4 to 6 repeat 0 to 2 and add clipping, so 2 and 6 pass
// both tests, while 3 and 7 paint nothing and pass neither.
bool Strokes(int32_t mode) { return mode == 1 || mode == 2 || mode == 5 || mode == 6; }
bool Fills(int32_t mode) { return mode == 0 || mode == 2 || mode == 4 || mode == 6; }

// A stroke or fill colour in sRGB, read by get; false when the content gives
// none that converts (a pattern, a colour space it does not name): such a
// colour agrees with no other.
template <typename Get> bool ColorOf(Get get, std::vector<double>& color) {
  try {
    color = get();
    return true;
  } catch (const KOB::Errors&) {
    color.clear();
    return false;
  }
}

} // namespace ParagraphDetail

Paragraph::Paragraph(Core::Ptr core, Content::Ptr content, const TextToken::ConstPtr& first)
    : m_core(core), m_release(core), m_content(std::move(content)) {
  if (!first)
    MUZ_THROW(ERR_WRONG_PARAM);
  // From here on there is at least one row and no row is empty: rows are only made around a token
  // and none is removed. First, Last and the unchecked front and back calls depend on this.
  m_rows.push_back(Row{first});
}

Paragraph::~Paragraph() {}

TextToken& Paragraph::Editable(const TextToken::ConstPtr& token) {
  // The paragraph hands its tokens out as constant; it changes them only
  // through its own property setters.
  return const_cast<TextToken&>(*token);
}

bool Paragraph::IsSameRow(const TextToken::ConstPtr& a, const TextToken::ConstPtr& b, const RecognizingParams& params) {
  const ParagraphDetail::Geometry ga = ParagraphDetail::Of(a), gb = ParagraphDetail::Of(b);
  // Tops are compared, not baselines, so a large initial level with the top of small text shares
  // its row. With a factor of 0.5 and sizes 12 and 10 the limit is 6: tops 5 apart are one row, 6
  // apart are two.
  return std::fabs(ga.top - gb.top) < params.sameRowFactor * std::max(ga.size, gb.size);
}

bool Paragraph::SameRowAsLastToken(const TextToken::ConstPtr& token, const RecognizingParams& params) const {
  if (!token)
    MUZ_THROW(ERR_WRONG_PARAM);
  return IsSameRow(Last(), token, params);
}

bool Paragraph::IsFontSizeOk(const TextToken::ConstPtr& token, const RecognizingParams& params) const {
  if (!token)
    MUZ_THROW(ERR_WRONG_PARAM);
  return std::fabs(ParagraphDetail::Of(token).size - ParagraphDetail::Of(Last()).size) <= params.fontSizeTolerance;
}

bool Paragraph::IsNewVerticalSpacingOk(const TextToken::ConstPtr& token, const RecognizingParams& params) const {
  if (!token)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (SameRowAsLastToken(token, params))
    return true;
  const ParagraphDetail::Geometry t = ParagraphDetail::Of(token), last = ParagraphDetail::Of(Last());
  const double gap = last.top - t.top;
  if (gap > params.maxRowGapFactor * t.size)
    return false;
  if (m_rows.size() == 1)
    return true;
  // The last gap between rows is the yardstick for the new one. For tops 700, 686 and 671,
  // previous is 14 and gap 15; a growth factor of 0.1 allows 1.4 more, so 15 passes and 16 would
  // not. With a single row there is no earlier gap, hence the return above.
  const double previous = ParagraphDetail::Of(m_rows[m_rows.size() - 2].front()).top - last.top;
  return gap - previous <= params.spacingGrowthFactor * previous;
}

bool Paragraph::IsNewIndentationOk(const TextToken::ConstPtr& token, const RecognizingParams& params) const {
  const double x = ParagraphDetail::Of(token).x;
  // The new row is measured against the start of the row before it. The second row gets a wider
  // tolerance, a share of the first row's width, because a first line is often indented or
  // outdented.
  const double dx = std::fabs(ParagraphDetail::Of(m_rows.back().front()).x - x);
  if (m_rows.size() == 1)
    return dx <= params.secondRowIndentFactor * GetRowWidth(0);
  if (dx <= params.indentTolerance)
    return true;
  // Rows beside a drop cap start to the right of it, and the first row below it returns to the
  // letter's own left edge. That jump is accepted by comparing with the paragraph's first token.
  if (params.detectDropCaps && HasDropCap(params))
    return std::fabs(ParagraphDetail::Of(First()).x - x) < params.indentTolerance;
  return false;
}

bool Paragraph::SameFontAsLastToken(const TextToken::ConstPtr& token) const {
  if (!token)
    MUZ_THROW(ERR_WRONG_PARAM);
  return Font(m_core, Last()->GetTffs().font).GetName() == Font(m_core, token->GetTffs().font).GetName();
}

bool Paragraph::HasDropCap(const RecognizingParams& params) const {
  const Row& row = m_rows.front();
  if (row.size() < 2 || row[0]->GetCharsNum() != 1)
    return false;
  // With a ratio of 2, a letter of size 30 before text of size 12 counts, since 30 exceeds 24.
  return ParagraphDetail::Of(row[0]).size > params.dropCapRatio * ParagraphDetail::Of(row[1]).size;
}

bool Paragraph::AddToken(const TextToken::ConstPtr& token, const RecognizingParams& params) {
  if (!token)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (params.fontNameCheck != 0 && !SameFontAsLastToken(token))
    return false;
  // A token continuing the row skips the size, spacing and indentation tests, so small text after
  // a drop cap is not refused for its size. The font name test above applies in either case.
  if (SameRowAsLastToken(token, params)) {
    m_rows.back().push_back(token);
  } else {
    if (params.checkFontSize && !IsFontSizeOk(token, params))
      return false;
    if (params.checkVerticalSpacing && !IsNewVerticalSpacingOk(token, params))
      return false;
    if (params.checkIndentation && !IsNewIndentationOk(token, params))
      return false;
    m_rows.push_back(Row{token});
  }
  UpdateFlags(token);
  return true;
}

void Paragraph::UpdateFlags(const TextToken::ConstPtr& token) {
  const TextToken::ConstPtr& first = First();
  // Font sizes are compared exactly and without the matrix scale, unlike in IsFontSizeOk. The
  // flags only ever fall here; SetFontSize and SetFont raise theirs again.
  if (sameFontSize && first->GetFontSize() != token->GetFontSize())
    sameFontSize = false;
  if (sameFont)
    sameFont = Font(m_core, first->GetTffs().font) == Font(m_core, token->GetTffs().font);
  // Stroke and fill agree when neither paints that way, or both do in the
  // same colour (compared in sRGB). The paragraph's side is read through its
  // own getters, so a token deleted since it joined fails the update as it
  // fails every property operation. A colour that cannot be read counts as
  // differing; the tokens are checked by the mode getter before it.
  const int32_t tm = token->GetTmode();
  if (sameStroke) {
    const bool a = GetStrokeMode(), b = ParagraphDetail::Strokes(tm);
    std::vector<double> ca, cb;
    const bool read = !(a && b) || (ParagraphDetail::ColorOf([&] { return GetStrokeColor(ColorSpaceSRGB); }, ca) &&
                                    ParagraphDetail::ColorOf([&] { return token->GetStrokeColor(ColorSpaceSRGB); }, cb));
    sameStroke = read && SameStrokeColor(a, ca, b, cb);
  }
  if (sameFill) {
    const FillMode a = GetFillMode();
    const FillMode b = ParagraphDetail::Fills(tm) ? FillMode::NonZeroWinding : FillMode::None;
    std::vector<double> ca, cb;
    const bool read = a == FillMode::None || b == FillMode::None ||
                      (ParagraphDetail::ColorOf([&] { return GetFillColor(ColorSpaceSRGB); }, ca) &&
                       ParagraphDetail::ColorOf([&] { return token->GetFillColor(ColorSpaceSRGB); }, cb));
    sameFill = read && SameFillColor(a, ca, b, cb);
  }
}

void Paragraph::GetRow(uint32_t index, Row& row) const {
  if (index >= m_rows.size())
    MUZ_THROW(ERR_OUT_OF_RANGE);
  row = m_rows[index];
}

size_t Paragraph::GetRowsNum() const {
  CheckTextTokens();
  return m_rows.size();
}

double Paragraph::GetRowWidth(uint32_t index) const {
  if (index >= m_rows.size())
    MUZ_THROW(ERR_OUT_OF_RANGE);
  const Row& row = m_rows[index];
  const ParagraphDetail::Geometry first = ParagraphDetail::Of(row.front());
  const TextToken::ConstPtr& last = row.back();
  const RectAltUTS box = last->GetBoundingRectOUTS();
  const ParagraphDetail::Geometry l = ParagraphDetail::Of(last);
  if (row.size() == 1)
    return (box.x2 - box.x1) * first.a;
  // The distance between the starts of the first and last tokens plus the last token's width, so
  // gaps inside the row count. Starts at 100 and 160 with a last box 20 wide at scale 2 give 60 +
  // 40 = 100.
  return (box.x2 - box.x1) * l.a + (l.x - first.x);
}

RectAltUS Paragraph::GetBoundingRect() const {
  CheckTextTokens();
  double left = std::numeric_limits<double>::max(), right = 0;
  for (uint32_t i = 0; i < m_rows.size(); ++i) {
    const double x = ParagraphDetail::Of(m_rows[i].front()).x;
    left = std::min(left, x);
    right = std::max(right, x + GetRowWidth(i));
  }
  RectAltUS r;
  r.x1 = left;
  r.x2 = right;
  r.y2 = ParagraphDetail::Of(First()).top;
  // The lower edge is the last row's baseline, so descenders hang below the box.
  r.y1 = ParagraphDetail::Of(m_rows.back().front()).baseline;
  return r;
}

void Paragraph::CheckTextTokens() const {
  for (const Row& row : m_rows)
    for (const TextToken::ConstPtr& token : row)
      if (token->IsNull())
        MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

bool Paragraph::GetFontSize(double& size) const {
  CheckTextTokens();
  // When the sizes differ, size keeps the caller's value and only the result tells.
  if (sameFontSize)
    size = First()->GetFontSize();
  return sameFontSize;
}

void Paragraph::SetFontSize(double size) {
  // Checking before the loop means a deleted token stops the call before any token has been
  // changed.
  CheckTextTokens();
  for (const Row& row : m_rows)
    for (const TextToken::ConstPtr& token : row)
      Editable(token).SetFontSize(size);
  sameFontSize = true;
}

Font::Ptr Paragraph::GetFont() const {
  CheckTextTokens();
  if (!sameFont)
    return Font::Ptr();
  return First()->GetFont();
}

void Paragraph::SetFont(const Font::ConstPtr& font) {
  CheckTextTokens();
  if (!font)
    MUZ_THROW(ERR_WRONG_PARAM);
  // Checked here too, so that a refused font leaves every token as it was.
  if (font->GetCore() != m_core)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  for (const Row& row : m_rows)
    for (const TextToken::ConstPtr& token : row)
      Editable(token).SetFont(font);
  sameFont = true;
}

bool Paragraph::GetStrokeMode() const {
  CheckTextTokens();
  // Disagreeing tokens also answer true, so true alone does not prove that each token strokes.
  return sameStroke ? ParagraphDetail::Strokes(First()->GetTmode()) : true;
}

void Paragraph::SetStrokeMode(bool stroke) {
  CheckTextTokens();
  for (const Row& row : m_rows)
    for (const TextToken::ConstPtr& token : row)
      Editable(token).SetStrokeMode(stroke);
}

std::vector<double> Paragraph::GetStrokeColor(DAL::ColorSpace space) const {
  CheckTextTokens();
  return sameStroke ? First()->GetStrokeColor(space) : std::vector<double>();
}

std::vector<double> Paragraph::GetFillColor(DAL::ColorSpace space) const {
  CheckTextTokens();
  return sameFill ? First()->GetFillColor(space) : std::vector<double>();
}

void Paragraph::SetStrokeColor(DAL::ColorSpace space, const std::vector<double>& values) {
  CheckTextTokens();
  for (const Row& row : m_rows)
    for (const TextToken::ConstPtr& token : row)
      Editable(token).SetStrokeColor(space, values);
}

void Paragraph::SetFillColor(DAL::ColorSpace space, const std::vector<double>& values) {
  CheckTextTokens();
  for (const Row& row : m_rows)
    for (const TextToken::ConstPtr& token : row)
      Editable(token).SetFillColor(space, values);
}

FillMode Paragraph::GetFillMode() const {
  CheckTextTokens();
  // Mixed fills answer NonZeroWinding, the same as agreeing fills; None is returned only while the
  // tokens agree.
  if (!sameFill)
    return FillMode::NonZeroWinding;
  return ParagraphDetail::Fills(First()->GetTmode()) ? FillMode::NonZeroWinding : FillMode::None;
}

void Paragraph::SetFillMode(FillMode fill) {
  CheckTextTokens();
  for (const Row& row : m_rows)
    for (const TextToken::ConstPtr& token : row)
      Editable(token).SetFillMode(fill);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
