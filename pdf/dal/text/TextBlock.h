#pragma once
// A block of text lines inside one BT ... ET: a text object anchored on a
// TJ that runs on over TJ, Td, T*, TL, Tc, Tw and placeholders and ends at
// the last TJ before anything else (a Tf, Tz, Tr, Ts, gs, Tm or ET among
// them), so the font, size, scaling, rise and rendering mode are those at
// the anchor throughout. A T*, or a Td that moves up or down, starts a new
// line; lines and characters are numbered from 0 in content order.
//
// The block keeps nothing of its own: every call reads the operators again.
// Positions are in the unscaled text space of the anchor's text line, whose
// origin is the start of that line; GetTransMtxF maps it to user space.
// Edits rewrite the block's TJ items in place through the content, which
// records them for undo.
#include "common/RectAlt.h"
#include "pdf/Spaces.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Font.h"
#include "pdf/dal/text/TextObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace Helpers {
class BasicFont;
}

class TextToken;

class TextBlock : public TextObject {
public:
  typedef std::shared_ptr<TextBlock> Ptr;
  typedef TextObject::OpIt OpIt;

  enum AlignmentMethod : int32_t { Left = 0, Right = 1, Center = 2, Justify = 3 };

  struct OldLine {
    TextObject::OldChars chars;
    // The union of the characters' boxes; for a line without characters a
    // box 0.001 wide, as high as the font's box, where the line ends.
    RectAltOC rect;
  };
  typedef std::vector<OldLine> OldLines;
  // A line to insert: its characters, and the move from the start of the
  // line before it to its own start (negative: downwards).
  struct NewLine {
    TextObject::NewChars chars;
    double offsetY = 0;
  };
  typedef std::vector<NewLine> NewLines;

  // On the TJ at it ("MUZ::ERR_WRONG_PARAM", data: the type code, for any
  // other operator). Writes nothing.
  TextBlock(Core::Ptr core, Content::Ptr content, const OpIt& it);
  // For new text on the empty TJ at it: writes what the TJ needs to show in
  // font at size placed by m.
  TextBlock(Core::Ptr core, Content::Ptr content, const OpIt& it, Font::ConstPtr font, double size,
            const MatrixOC2US& m);
  ~TextBlock() override;

  // The blocks of a content: one at each TJ inside a BT ... ET with a font
  // in effect, the next looked for after the block's last TJ.
  static std::vector<Ptr> List(const Core::Ptr& core, const Content::Ptr& content);

  OpIt GetTokenLastOpIt() const override;
  void GetOpIts(std::vector<std::vector<OpIt>>& lineOps, std::vector<OpIt>& breakOps) const;
  size_t GetLinesNum() const;
  void GetLines(OldLines& lines) const;
  void GetChars(size_t line, TextObject::OldChars& chars) const;
  size_t GetCharsNum(size_t line) const;
  std::wstring GetText(size_t line) const;
  using TextObject::GetText;

  void RemoveLines(size_t first, size_t count);
  void AlignVer(double factor);
  // Not available: "MUZ::ERR_NOT_IMPLEMENTED".
  virtual void SetText(const std::wstring& text);
  void SetText(size_t line, const std::wstring& text);
  void SetLineSpacing(size_t line, ObjectContextSpace::Unit spacing);
  static void NewLinesToOps(const NewLines& lines, bool horizontal, ADP::Content::Operators& ops, double size,
                            double tc, double tw, double th, double tl);

  void OptimizeOps();
  bool AddChars(size_t line, size_t pos, const std::wstring& text);
  bool AddChars(size_t line, size_t pos, const NewChars& chars);
  void RemoveChars(size_t line, size_t first, size_t count);
  void OffsetChar(size_t line, size_t index, ObjectContextSpace::Unit offset);
  void AddLines(size_t index, const NewLines& lines);

  void AlignHor(AlignmentMethod method);

  void ResetPropertiesToDefaults() override;
  // The text line matrix at the anchor times the CTM (content to user
  // space for the block's positions), as a text token gives its own.
  void GetLineMatrix(double m[6]) const;

private:
  // The block's layout walk is part of the block, kept in a file of its own.
  friend class TextBlockLayout;

  ADP::Content::Operator_TJ& AnchorTJ() const override;
  TextToken Anchor() const;
  // The block's text from its anchor to its last TJ, placed as one.
  TextToken Whole() const;
  // The program of the font the block is set in; "MUZ::ERR_PDF_SYNTAX" when
  // the font cannot be read.
  std::shared_ptr<Helpers::BasicFont> FontProgram() const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
