#pragma once
// The text of one text object (BT ... ET) read and edited by lines: a T*, a
// Td that moves down or up, or a Tm that puts the baseline elsewhere starts
// a new line. Lines and characters are numbered from 0 in content order.
// Edits go through the block's text tokens, so that they are confined to
// the tokens they touch and other lines never move: lines are placed by the
// positioning operators, which stay as they are.
//
// As a token (what the content editor lists in text-block mode) the block
// is its text object: from the BT (its principal operator) to the ET, its
// own space the unscaled text space of its first line, its box the union of
// its lines. It is placed by the text operators it holds, never by a cm: the
// transformation edits are refused ("MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION").
#include "pdf/dal/Font.h"
#include "pdf/dal/content/Token.h"
#include "pdf/dal/text/TextToken.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class ContentEditor;

class TextBlock : public Token {
public:
  typedef std::shared_ptr<TextBlock> Ptr;
  // Justify: the first word of a line at the block's left edge, the last
  // ending at its right edge, the gaps between words equal.
  enum AlignmentMethod { Left = 0, Right = 1, Center = 2, Justify = 3 };

  struct OldLine {
    std::vector<TextToken::Ptr> tokens;
    std::u16string text;
    // The line's box in the block's space (the unscaled text space of its
    // first line); empty (all 0) for a line that shows nothing.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty = true;
  };
  typedef std::vector<OldLine> OldLines;
  // A line to insert: its characters, and how far its start lies above
  // (negative: below) the start of the line before it, in unscaled text
  // space.
  struct NewLine {
    TextObject::NewChars chars;
    double offsetY = 0;
  };
  typedef std::vector<NewLine> NewLines;

  // The block of the text object that holds the BT at bt. "MUZ::ERR_WRONG_PARAM"
  // when bt is not a BT of the content.
  TextBlock(Core::Ptr core, Content::Ptr content, TextToken::OpIt bt);
  // One block per text object that shows text in a font, in content order.
  static std::vector<Ptr> List(const Core::Ptr& core, const Content::Ptr& content);

  OldLines GetLines() const;
  // The text tokens of each line, without measuring them.
  std::vector<std::vector<TextToken::Ptr>> GetLineTokens() const;
  // The text operators of each line, and for every line after the first
  // the operator that begins it (a T*, a Td that moves down or up, a Tm).
  void GetOpIts(std::vector<std::vector<OpIt>>& lineOps, std::vector<OpIt>& breakOps) const;
  // The lines' text joined by line feeds (bounded as the tokens' text).
  std::u16string GetText() const;
  // One line at a time, as GetLines reports it: its characters with their
  // boxes in the block's space, their number, and its text. A line that is
  // not there: "MUZ::ERR_WRONG_PARAM" (data: the line and the line count).
  size_t GetLinesNum() const;
  void GetChars(size_t line, TextObject::OldChars& chars) const;
  size_t GetCharsNum(size_t line) const;
  std::u16string GetText(size_t line) const;

  // "MUZ::ERR_WRONG_PARAM" for a line or character that is not there;
  // "MUZ::ERR_CANNOT_MAP_CHARACTER" for text the line's font cannot show
  // (nothing changed).
  void RemoveLine(size_t line);
  // count lines from first on, the last first; the lines that show nothing
  // have nothing to remove. "MUZ::ERR_WRONG_PARAM" (first, count and the
  // number of lines) when they are not all there, before anything changes.
  void RemoveLines(size_t first, size_t count);
  void SetLineText(size_t line, const std::u16string& text);
  void AddChars(size_t line, size_t position, const std::u16string& text);
  void RemoveChars(size_t line, size_t position, size_t count);
  // Aligns every line that shows text to the block's left edge, centre or
  // right edge, moving lines along themselves only; Justify moves the words
  // of each line (a line of one word goes to the left edge). Words are
  // runs of characters between spaces or gaps of a space's width or more.
  void AlignHor(AlignmentMethod alignment);
  // Every line break of the block moves down by factor times the font size
  // (a TL at the block's start, T* for breaks straight down, Td keeping
  // their horizontal move); what follows the block keeps its leading. A
  // font that writes vertically: nothing changes. An operator inside the
  // block other than text, spacing, leading and line breaks:
  // "MUZ::ERR_INCONSISTENCY" (data: its type code), nothing changed.
  void AlignVer(double factor);
  // Normalises the text operators of every line: empty items and zero
  // adjustments go, neighbours of one kind merge, text operators with only
  // placeholders between them join, an empty one goes (not the block's
  // first or last), and the line's last one loses the adjustments at its
  // end (not on the block's last line, where later text may read them).
  void OptimizeOps();
  // Inserts lines before line index (after the last for the line count),
  // in the block's font and size with the text state in effect where they
  // go. index beyond the line count, offsets that are not finite or beyond
  // 1e5: "MUZ::ERR_WRONG_PARAM", nothing changed.
  void AddLines(size_t index, const NewLines& lines);
  // The operators of new lines after a line whose state is size, tc, tw,
  // th and tl: per line a T* (offsetY equal to -tl) or a Td (0, offsetY),
  // then its text operator. ops is emptied first.
  static void NewLinesToOps(const NewLines& lines, bool horizontal, ADP::Content::Operators& ops, double size,
                            double tc, double tw, double th, double tl);

  // As a token.
  OpIt GetTokenFirstOpIt() const override; // the BT
  OpIt GetTokenLastOpIt() const override;  // the ET (the content's last operator without one)
  RectAltOC GetBoundingRectO() const override;
  bool IsInside(const PointUS& point) const override;
  // Takes the text object out: BT, ET, the text and the positioning
  // operators become placeholders; the text state it sets (font, spacing,
  // colours) stays for what follows. The block is null afterwards.
  void Delete() override;
  MatrixOC2US GetTransMtxF() const override; // the first line's space to user space
  MatrixOC2U GetTransMtxN() const override;  // identity
  MatrixU2US GetTransMtxD() const override;  // the same as GetTransMtxF
  OffsetUS GetTranslate() const override;
  AngleDegs GetRotate() const override;
  void GetScale(double& x, double& y) const override;
  void GetSkew(double& x, double& y) const override;
  void ResetPropertiesToDefaults() override;
  void SetTransMtxF(const MatrixOC2US& matrix) override;
  void Translate(const OffsetUS& offset) override;
  void Rotate(const PointUS& centre, const AngleDegs& angle) override;
  void Scale(const PointUS& centre, double x, double y) override;
  void Skew(const PointUS& centre, double x, double y) override;
  void Shear(const PointUS& centre, double x, double y) override;
  void FlattenTransMtx() override;

private:
  friend class ContentEditor;
  // A new, empty text object at the end of the content showing in font at
  // size, its text space placed by m (text space to user space): q, BT,
  // the font, the text state and colour set to their defaults where the
  // content leaves others, the placement, an empty text operator, ET, Q.
  // Its one line takes text through AddChars(0, 0, text). The content
  // editor checks the arguments first; a font program that does not load:
  // "MUZ::ERR_PDF_SYNTAX", nothing written.
  static Ptr Append(const Core::Ptr& core, const Content::Ptr& content, const Font::ConstPtr& font, double size,
                    const TextToken::MatrixOC2US& m);
  // The placement decomposed as a cm would be.
  DecomposedMatrixC2US Decomposed() const;

  // The line walk behind GetLineTokens and GetOpIts.
  void Walk(std::vector<std::vector<TextToken::Ptr>>* tokens, std::vector<std::vector<OpIt>>* lineOps,
            std::vector<OpIt>* breakOps) const;
  // The token holding character position of the line, and the position in it.
  TextToken& Locate(const OldLine& line, size_t& position, bool insertion) const;
  void JustifyLine(const OldLine& line, const double first[6], double left, double right) const;

  Core::Ptr m_core;
  Content::Ptr m_content;
  TextToken::OpIt m_bt;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
