#pragma once
// A group of text tokens of one content arranged in rows, as paragraph
// recognition builds it: tokens are offered in reading order, and a token
// either continues the last row, starts a new row of the paragraph, or does
// not belong to it, by geometric tests whose tolerances come in a
// RecognizingParams record. A finished paragraph gives its rows, its box and
// the properties that apply to all its tokens at once.
//
// A token's geometry is read in user space from its matrix M (GetTransMtxF)
// and its font size s: its size is M.a × s, its top M.f + M.d × s, and its x
// where its first character starts.
#include "pdf/Spaces.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Font.h"
#include "pdf/dal/TokenColors.h"
#include "pdf/dal/text/TextToken.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// Set every field: the record carries no defaults.
struct RecognizingParams {
  bool keepDropCaps;
  uint8_t minRowsNum;
  double fontSizeTolerance;
  double spacingGrowthFactor;
  double maxRowGapFactor;
  double sameRowFactor;
  double secondRowIndentFactor;
  double indentTolerance;
  double dropCapRatio;
  double fontNameCheck;
  bool enabled;
  bool detectDropCaps;
  bool checkFontSize;
  bool checkRowContinuation;
  bool checkVerticalSpacing;
  bool checkIndentation;
  uint32_t paragraphsToTry;
};

class Paragraph {
public:
  typedef std::shared_ptr<Paragraph> Ptr;
  typedef std::vector<TextToken::ConstPtr> Row;

  // One row holding first. "MUZ::ERR_WRONG_PARAM" for an empty core or token.
  Paragraph(Core::Ptr core, Content::Ptr content, const TextToken::ConstPtr& first);
  virtual ~Paragraph();

  static bool IsSameRow(const TextToken::ConstPtr& a, const TextToken::ConstPtr& b, const RecognizingParams& params);
  // Takes token into the last row or a new row and answers true, or leaves
  // the paragraph as it was and answers false.
  bool AddToken(const TextToken::ConstPtr& token, const RecognizingParams& params);
  bool SameRowAsLastToken(const TextToken::ConstPtr& token, const RecognizingParams& params) const;
  bool IsFontSizeOk(const TextToken::ConstPtr& token, const RecognizingParams& params) const;
  bool IsNewVerticalSpacingOk(const TextToken::ConstPtr& token, const RecognizingParams& params) const;
  bool IsNewIndentationOk(const TextToken::ConstPtr& token, const RecognizingParams& params) const;
  bool SameFontAsLastToken(const TextToken::ConstPtr& token) const;
  // The first row starts with a one-character token dropCapRatio times
  // larger than the next.
  bool HasDropCap(const RecognizingParams& params) const;

  // "MUZ::ERR_OUT_OF_RANGE" for an index beyond the rows.
  void GetRow(uint32_t index, Row& row) const;
  size_t GetRowsNum() const;
  double GetRowWidth(uint32_t index) const;
  RectAltUS GetBoundingRect() const;

  // Properties of all tokens; each first fails with
  // "MUZ::ERR_OBJECT_NOT_FOUND" when a token was deleted.
  bool GetFontSize(double& size) const;
  void SetFontSize(double size);
  // Null unless every token has the first one's font.
  Font::Ptr GetFont() const;
  void SetFont(const Font::ConstPtr& font);
  bool GetStrokeMode() const;
  void SetStrokeMode(bool stroke);
  FillMode GetFillMode() const;
  void SetFillMode(FillMode mode);
  // The first token's colours in space while every token strokes (fills)
  // as it does, in the same colour; empty otherwise.
  std::vector<double> GetStrokeColor(DAL::ColorSpace space) const;
  std::vector<double> GetFillColor(DAL::ColorSpace space) const;
  // Paints every token in values of space (as many as it has components,
  // each 0 to 1, else "MUZ::ERR_WRONG_PARAM"), confined to the tokens.
  // The flags stay as they are: the tokens' colours are read again only
  // as tokens join.
  void SetStrokeColor(DAL::ColorSpace space, const std::vector<double>& values);
  void SetFillColor(DAL::ColorSpace space, const std::vector<double>& values);
  void CheckTextTokens() const;

private:
  const TextToken::ConstPtr& First() const { return m_rows.front().front(); }
  const TextToken::ConstPtr& Last() const { return m_rows.back().back(); }
  void UpdateFlags(const TextToken::ConstPtr& token);
  static TextToken& Editable(const TextToken::ConstPtr& token);

  Core::Ptr m_core;
  Core::AutoContentRelease m_release;
  Content::Ptr m_content;
  std::vector<Row> m_rows;
  bool sameFontSize = true, sameFont = true, sameStroke = true, sameFill = true;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
