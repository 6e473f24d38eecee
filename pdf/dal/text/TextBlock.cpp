/*
 * Builds and reads a run of PDF text lines that hangs on a single TJ operator. Reading goes two
 * ways: counts and plain text come from the operators sorted into lines by GetOpIts, while boxes
 * come from a TextBlockLayout walk that reports to a collector. Both start at the anchor and stop
 * at GetTokenLastOpIt, which relies on EndsBlock to tell where the run is over. Since nothing is
 * cached, line numbers and operator lists taken before an edit have to be fetched again after it.
 * The text object properties are delegated to a TextToken made on the spot.
 */
#include "pdf/dal/text/TextBlock.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/content/Operator_BT.h"
#include "pdf/adp/content/Operator_ET.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/text/TextBlockLayout.h"
#include "pdf/dal/text/TextToken.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace TextBlockDetail {
namespace C = ADP::Content;

// Whether the operator of type t ends a block (true), belongs to one
// (false), or cannot stand in a parsed content (throws).
bool EndsBlock(int t) {
  // These types may stand inside a block. GetOpIts has its own list of them, and so does the
  // rewriting loop in AlignHor, so a type added here has to be handled in both or they throw on
  // it.
  switch (t) {
  case C::OP_TJ:
  case C::OP_Null:
  case C::OP_Tc:
  case C::OP_Tw:
  case C::OP_TL:
  case C::OP_Td:
  case C::OP_T_star: return false;
  default: break;
  }
  // The types that end a block are spelled out instead of being the default, so that an unknown
  // code raises an error and does not quietly cut a block short.
  if (t == C::OP_Undocumented || (t >= 10 && t <= 20) || (t >= 30 && t <= 36) || (t >= 40 && t <= 42) ||
      (t >= 44 && t <= 51) || t == C::OP_BT || t == C::OP_ET || t == C::OP_Tz || t == C::OP_Tf || t == C::OP_Tr ||
      t == C::OP_Ts || t == C::OP_Tm || t == 100 || t == 101 || (t >= 110 && t <= 121) || t == 130 || t == 140 ||
      t == 150 || (t >= 160 && t <= 164) || t == 170 || t == 171)
    return true;
  MUZ_THROW(ERR_INCONSISTENCY, std::to_string(t));
}

// Goes through UTF-32 because wchar_t is 16 bits wide on some platforms and 32 on others; a
// surrogate pair is joined first and then stored as the platform needs it.
std::wstring Wide(const std::u16string& text) {
  std::u32string u32;
  KOB::U16ToU32(text, u32);
  std::wstring wide;
  KOB::U32ToWStr(u32, wide);
  return wide;
}

} // namespace TextBlockDetail

using namespace TextBlockDetail;

TextBlock::TextBlock(Core::Ptr core, Content::Ptr content, const OpIt& it)
    : TextObject(Token::TextBlock, std::move(core), std::move(content), it) {}

TextBlock::TextBlock(Core::Ptr core, Content::Ptr content, const OpIt& it, Font::ConstPtr font, double size,
                     const MatrixOC2US& m)
    : TextObject(Token::TextBlock, std::move(core), std::move(content), it) {
  // The slot itself may be null, so it is tested before its type is read, and the error then
  // reports 0 as the type.
  if (!*GetOpIt() || (*GetOpIt())->GetType() != C::OP_TJ)
    MUZ_THROW(ERR_INCONSISTENCY, std::to_string(*GetOpIt() ? static_cast<int>((*GetOpIt())->GetType()) : 0));
  if (!font)
    MUZ_THROW(ERR_WRONG_PARAM);
  // The font's dictionary is about to be referred to from this content, so both must belong to the
  // same core.
  if (font->GetCore() != GetCore())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // Written as a negation so that a NaN size is refused too; size <= 0 would let it pass.
  if (!(size > 0))
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(size));
  // A zero determinant means the matrix flattens text to a line or a point and cannot be inverted,
  // as with a=2, b=4, c=1, d=2: 2*2 - 1*4 = 0.
  if (m.a * m.d - m.c * m.b == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  // A font without a dictionary of its own is taken as a standard font, and a resource for it is
  // added to the core.
  ADP::Dictionary_FontPtr dictionary = font->GetFontADP();
  if (!dictionary)
    dictionary = GetCore()->AddStdFontResADP(font->GetStandardFont());
  const Content::Ptr& target = GetContent();
  C::Operators& ops = target->GetOperators();
  // A TJ that is the last operator has no text object around it yet. Inserting before the TJ twice
  // and at the end once gives BT, Tf, TJ, ET in that order.
  if (std::next(GetOpIt()) == ops.end()) {
    target->InsertOperator(GetOpIt(), new C::Operator_BT());
    const std::string name = target->AddResourceIfNotExists(dictionary);
    target->InsertOperator(GetOpIt(), new C::Operator_Tf(name, size));
    target->InsertOperator(ops.end(), new C::Operator_ET());
    ResetPropertiesToDefaults();
  } else {
    // The TJ already stands among other operators, so it is first detached from its line's
    // parameters. The defaults are written before the font and size, so that the caller's values
    // are the ones that remain.
    ExcludeOpFromLinePar(false);
    ResetPropertiesToDefaults();
    TextToken anchor = Anchor();
    anchor.SetFont(font);
    anchor.SetFontSize(size);
  }
  SetTransMtxF(m);
}

TextBlock::~TextBlock() {}

std::vector<TextBlock::Ptr> TextBlock::List(const Core::Ptr& core, const Content::Ptr& content) {
  std::vector<Ptr> blocks;
  if (!core || !content)
    MUZ_THROW(ERR_WRONG_PARAM);
  C::Operators& ops = content->GetOperators();
  const ADP::Dictionary_ResourcePtr resources = content->GetResources();
  // Two cheap tests that spare building a block for a TJ that cannot show text. The font flag
  // survives an ET because the font is text state, which a PDF keeps from one text object to the
  // next.
  bool inText = false, font = false;
  for (auto it = ops.begin(); it != ops.end(); ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    const C::OperatorType t = (*it)->GetType();
    if (t == C::OP_BT) {
      inText = true;
    } else if (t == C::OP_ET) {
      inText = false;
    } else if (t == C::OP_Tf) {
      font = font || inText;
    } else if (t == C::OP_gs && resources) {
      const auto found = resources->ExtGState.items.find(static_cast<const C::Operator_gs*>(*it)->dictName);
      // A graphics state dictionary can set the font as well, and it may do so outside BT ... ET,
      // hence no test of inText here.
      font = font || (found != resources->ExtGState.items.end() && found->second && found->second->Font);
    } else if (t == C::OP_TJ && inText && font) {
      auto block = std::make_shared<TextBlock>(core, content, it);
      // A text whose font the resources lack is no block.
      if (block->GetTffs().font) {
        // Continues behind the block, so that its later TJs do not start blocks of their own. When
        // the font is missing the iterator stays put and the next TJ is tried by itself.
        it = block->GetTokenLastOpIt();
        blocks.push_back(std::move(block));
      }
    }
  }
  return blocks;
}

// Remembers the latest TJ while looking ahead for the end. With TJ, T*, TJ, Td, Tf the result is
// the second TJ: the Td behind it shows nothing and is left outside the block.
OpIt TextBlock::GetTokenLastOpIt() const {
  const C::Operators& ops = GetContent()->GetOperators();
  OpIt last = GetOpIt();
  for (OpIt it = GetOpIt(); it != ops.end(); ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    const int t = static_cast<int>((*it)->GetType());
    if (EndsBlock(t))
      break;
    if (t == C::OP_TJ)
      last = it;
  }
  return last;
}

// Sorts the block's TJs by line. breakOps has one entry fewer than lineOps, and breakOps[i] is the
// move that leads to line i + 1. TJ, T*, T*, TJ gives three lines with one, no and one TJ, so a
// middle line can be empty; the first and the last cannot, as the block starts and ends on a TJ.
void TextBlock::GetOpIts(std::vector<std::vector<OpIt>>& lineOps, std::vector<OpIt>& breakOps) const {
  const OpIt last = GetTokenLastOpIt();
  lineOps.assign(1, std::vector<OpIt>());
  breakOps.clear();
  for (OpIt it = GetOpIt();; ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    const C::OperatorType t = (*it)->GetType();
    if (t == C::OP_TJ) {
      // A Td with ty of 0 merely shifts the pen along the line, so the TJs on both sides of it
      // stay in one line.
      lineOps.back().push_back(it);
    } else if (t == C::OP_T_star || (t == C::OP_Td && !(static_cast<const C::Operator_Td*>(*it)->ty == 0))) {
      lineOps.emplace_back();
      breakOps.push_back(it);
    } else if (t != C::OP_Td && t != C::OP_TL && t != C::OP_Tc && t != C::OP_Tw && t != C::OP_Null) {
      MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>(t)));
    }
    if (it == last)
      break;
  }
}

size_t TextBlock::GetLinesNum() const {
  std::vector<std::vector<OpIt>> lineOps;
  std::vector<OpIt> breakOps;
  GetOpIts(lineOps, breakOps);
  return lineOps.size();
}

namespace TextBlockDetail {

// Lines and characters as they are laid out: a closed line's box is the
// union of its characters', or a thin box where it ends.
struct LinesCollector : TextBlockLayout::Visitor {
  TextBlock::OldLines& lines;
  // Kept apart from the box: a character with an empty box leaves the line's rect empty, yet the
  // line does have characters and must not get the thin box.
  bool hasChars = false;
  explicit LinesCollector(TextBlock::OldLines& out) : lines(out) { lines.assign(1, TextBlock::OldLine()); }
  // Has to be called while the walk still stands at the end of the line, because the thin box is
  // taken at the current pen position.
  void Close(const TextBlockLayout& walk) {
    if (!hasChars)
      lines.back().rect = walk.GlyphBox(0.001);
    hasChars = false;
  }
  void LineBreak(const TextBlockLayout& walk) override {
    Close(walk);
    lines.emplace_back();
  }
  void Glyph(const TextBlockLayout& walk, const std::string& code, const RectAltOC& box) override {
    std::u16string unicode;
    walk.Program().GetU16Code(code, unicode);
    lines.back().chars.emplace_back(Wide(unicode), code, box);
    RectAltOC& rect = lines.back().rect;
    // Boxes (0, 0, 5, 10) and (5, -2, 9, 8) join to (0, -2, 9, 10). An empty box is left out,
    // since its coordinates would pull the union towards a place where nothing is drawn.
    if (!box.IsEmpty())
      rect = rect.IsEmpty() ? box
                            : RectAltOC(std::min(rect.x1, box.x1), std::min(rect.y1, box.y1), std::max(rect.x2, box.x2),
                                        std::max(rect.y2, box.y2));
    hasChars = true;
  }
};

} // namespace TextBlockDetail

void TextBlock::GetLines(OldLines& lines) const {
  lines.clear();
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  LinesCollector collector(lines);
  TextBlockLayout walk(*this);
  walk.Run(collector);
  // A line break closes the line before it, and no break follows the last line, so that one is
  // closed by hand.
  collector.Close(walk);
}

namespace TextBlockDetail {

// The characters of one line only: the other lines are counted past, and
// no line boxes are made.
struct LineCharsCollector : TextBlockLayout::Visitor {
  const size_t wanted;
  TextObject::OldChars& chars;
  size_t line = 0;
  LineCharsCollector(size_t n, TextObject::OldChars& out) : wanted(n), chars(out) {}
  void LineBreak(const TextBlockLayout&) override { ++line; }
  void Glyph(const TextBlockLayout& walk, const std::string& code, const RectAltOC& box) override {
    if (line != wanted)
      return;
    std::u16string unicode;
    walk.Program().GetU16Code(code, unicode);
    chars.emplace_back(Wide(unicode), code, box);
  }
};

} // namespace TextBlockDetail

// Walks the whole block even for one line, because the start of a line depends on the moves before
// it. A line number beyond the last matches nothing and leaves chars empty.
void TextBlock::GetChars(size_t line, TextObject::OldChars& chars) const {
  chars.clear();
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  LineCharsCollector collector(line, chars);
  TextBlockLayout walk(*this);
  walk.Run(collector);
}

// The font at the anchor serves for the whole block, since a Tf or gs would have ended it.
std::shared_ptr<Helpers::BasicFont> TextBlock::FontProgram() const {
  return GetCore()->GetFonts().CacheFont(GetTf(GetOpIt()));
}

// Counts character codes, not bytes: a string of four bytes in a font with two-byte codes adds 2.
// Adjustments add nothing, so these numbers are the positions the editing methods take.
size_t TextBlock::GetCharsNum(size_t line) const {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const Helpers::BasicFont::Ptr program = FontProgram();
    std::vector<std::vector<OpIt>> lineOps;
  std::vector<OpIt> breakOps;
  GetOpIts(lineOps, breakOps);
  if (line >= lineOps.size())
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(line), std::to_string(lineOps.size()));
  size_t count = 0;
  for (const OpIt& it : lineOps[line]) {
    if ((*it)->GetType() != C::OP_TJ)
      MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>((*it)->GetType())));
    for (const C::Operator_TJ::Item& item : static_cast<const C::Operator_TJ*>(*it)->items)
      if (!item.isAdjustment)
        for (size_t at = 0; at < item.str.size(); ++count)
          at += TextBlockLayout::CodeSize(*program, item.str, at);
  }
  return count;
}

std::wstring TextBlock::GetText(size_t line) const {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const double th = GetTh(GetOpIt());
  const Tffs tffs = GetTffs(GetOpIt());
  const Helpers::BasicFont::Ptr program = GetCore()->GetFonts().CacheFont(tffs.font);
  if (!program)
    MUZ_THROW(ERR_PDF_SYNTAX);
  // Horizontal scaling stretches advances along the line in horizontal writing only, so a vertical
  // font gets a factor of 1.
  const double hs = program->IsHorizontal() ? th : 1.0;
  const double space = TextBlockLayout::SpaceWidth(*GetCore(), *program, tffs.size, hs, nullptr);
  std::vector<std::vector<OpIt>> lineOps;
  std::vector<OpIt> breakOps;
  GetOpIts(lineOps, breakOps);
  if (line >= lineOps.size())
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(line), std::to_string(lineOps.size()));
  std::wstring text;
  for (const OpIt& it : lineOps[line]) {
    for (const C::Operator_TJ::Item& item : static_cast<const C::Operator_TJ*>(*it)->items) {
      // Tested between items, so a long result can exceed the limit by the text of one item.
      if (text.size() >= TextToken::MaxChars)
        return text;
      if (item.isAdjustment) {
        // Adjustments are in units of the font size and positive ones widen the gap. At size 12,
        // scaling 1 and a space 3 wide, 0.6 gives 7.2, which becomes floor(7.2 / 3) = 2 spaces.
        const double gap = item.adjTS * tffs.size * hs;
        // A gap of many spaces is a move, not text: a line's worth at most.
        if (space > 0 && gap >= space)
          text.append(static_cast<size_t>(std::min(std::floor(gap / space), 1000.0)), L' ');
      } else {
        text += Wide(program->GetU16Codes(item.str));
      }
    }
  }
  return text;
}

// ---- as a text object, through the text of the anchor ----

TextToken TextBlock::Anchor() const { return TextToken(GetCore(), GetContent(), GetOpIt()); }
TextToken TextBlock::Whole() const {
  CheckNotNull();
  return TextToken(GetCore(), GetContent(), GetOpIt(), GetTokenLastOpIt());
}

// The cast relies on the anchor being a TJ, which the block requires of its operator from the
// start.
ADP::Content::Operator_TJ& TextBlock::AnchorTJ() const {
  CheckNotNull();
  return static_cast<C::Operator_TJ&>(**GetOpIt());
}

void TextBlock::GetLineMatrix(double m[6]) const { Anchor().GetLineMatrix(m); }

void TextBlock::ResetPropertiesToDefaults() { Whole().ResetPropertiesToDefaults(); }

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
