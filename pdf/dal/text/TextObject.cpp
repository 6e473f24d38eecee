/*
 * Reads and edits a run of PDF text operators, from an anchor to the token's last operator. State
 * is read in two steps: one method finds the operator that set a parameter before a given place,
 * another turns it into a value, or a default if none was found. Simple setters hand both to
 * SetTextParameter, which keeps the old value for later text. Placement getters go through
 * InitTMCTMCache, which stores a decomposed matrix on the TJ operators. Font and placement changes
 * go to the TextToken that Range builds, while Delete removes operators itself.
 */
#include "pdf/dal/text/TextObject.h"

#include "common/Raise.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/content/MatrixDecomposition.h"
#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_Tc.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/adp/content/Operator_Tr.h"
#include "pdf/adp/content/Operator_Ts.h"
#include "pdf/adp/content/Operator_Tw.h"
#include "pdf/adp/content/Operator_Tz.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/text/TextBlockLayout.h"
#include "pdf/dal/text/TextToken.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include "pdf/dal/text/Affine6.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

TextObject::OldChar::OldChar(const std::wstring& text, const std::string& codes, const RectAltOC& rect)
    : text(text), codes(codes), rect(rect) {
  // Only the codes are required; an entry whose text is empty is accepted.
  if (codes.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
}

namespace TextObjectDetail {

namespace C = ADP::Content;

// The move is measured in the space that m maps from, so m scales and turns it: with a = 2 and e =
// 100 a tx of 5 gives e = 110, not 105.
MatrixUTS2C Translated(double tx, double ty, const MatrixUTS2C& m) {
  // T(tx, ty) x m
  return MatrixUTS2C(m.a, m.b, m.c, m.d, tx * m.a + ty * m.c + m.e, tx * m.b + ty * m.d + m.f);
}

// The two tests differ only in BT and ET: the backward search in GetLineFirstOpIt stops at the
// start of the text object, the forward search in GetLineLastOpIt at its end. Td, Tm and T* bound
// a line from both sides.
bool StartsLine(C::OperatorType t) { return t == C::OP_BT || t == C::OP_Td || t == C::OP_Tm || t == C::OP_T_star; }
bool EndsLine(C::OperatorType t) { return t == C::OP_ET || t == C::OP_Td || t == C::OP_Tm || t == C::OP_T_star; }

// The text state a matrix walk follows from the operator it starts at.
struct Walk {
  // These are the values PDF gives a fresh text state. There is no default font, so program stays
  // null until Font is called.
  double tc = 0, tw = 0, th = 1, tl = 0, size = 0;
  Helpers::BasicFont::Ptr program;
  bool horizontal = true;

  void Font(const Core::Ptr& core, const ADP::Dictionary_FontPtr& font, double fontSize) {
    // A null font is allowed here and counts as horizontal; it becomes an error only when Advance
    // has text to measure.
    program = font ? core->GetFonts().CacheFont(font) : Helpers::BasicFont::Ptr();
    horizontal = !program || program->IsHorizontal();
    size = fontSize;
  }
  // The text-state operators both matrix walks follow alike; false for any other.
  bool Apply(const Core::Ptr& core, const ADP::Dictionary_ResourcePtr& resources, const C::Operator& op) {
    switch (op.GetType()) {
    case C::OP_Tc: tc = static_cast<const C::Operator_Tc&>(op).charSpacing; return true;
    case C::OP_Tw: tw = static_cast<const C::Operator_Tw&>(op).wordSpacing; return true;
    case C::OP_Tz: {
      const double scaling = static_cast<const C::Operator_Tz&>(op).horScaling;
      // A scaling that is no finite number would turn the pen position, and each matrix built from
      // it, into NaN or infinity, so 1 is used.
      th = std::isfinite(scaling) ? scaling : 1.0;
      return true;
    }
    case C::OP_TL: tl = static_cast<const C::Operator_TL&>(op).leading; return true;
    case C::OP_gs: {
      if (!resources)
        MUZ_THROW(ERR_INCONSISTENCY);
      const ADP::Dictionary_GraphicsStateParameterPtr gs =
          MapGSNameToGS(resources, static_cast<const C::Operator_gs&>(op).dictName);
      // A graphics state without a font entry leaves the font in force as it was.
      if (gs && gs->Font && !gs->Font->empty())
        Font(core, gs->Font->front().first, gs->Font->front().second->GetDouble());
      return true;
    }
    case C::OP_Tf: {
      const auto& tf = static_cast<const C::Operator_Tf&>(op);
      if (resources) {
        // A name the resources do not list keeps the former font and size. The operator still
        // counts as followed, so the caller does not look at it again.
        const auto listed = resources->Font.items.find(tf.fontName);
        if (listed != resources->Font.items.end() && listed->second)
          Font(core, listed->second, tf.fontSize);
      }
      return true;
    }
    default: return false;
    }
  }
  // The pen's move over a TJ's items, along the writing direction.
  double Advance(const C::Operator_TJ& tj) const {
    // The font is asked for only here, so a walk that meets no TJ works without one.
    if (!program)
      MUZ_THROW(ERR_PDF_SYNTAX);
    // Tz scales horizontal writing only; in vertical writing the advance is taken as it is.
    const double scale = horizontal ? th : 1.0;
    double x = 0;
    for (const auto& item : tj.items) {
      if (item.isAdjustment) {
        x += item.adjTS * size * scale;
        continue;
      }
      for (size_t at = 0; at < item.str.size();) {
        const std::string rest = item.str.substr(at, 8);
        size_t n = program->GetCharCodeSize(rest);
        // At least one byte and at most what is left: this ends the loop even for a font that
        // answers 0 and keeps a cut-off code inside the string.
        n = std::min(std::max<size_t>(n, 1), item.str.size() - at);
        const std::string code = item.str.substr(at, n);
        at += n;
        const double w = program->GetWidth(code);
        const double s = (n == 1 && code[0] == ' ') ? tw : 0;
        // For a width of 0.5 at size 10, tc = 1, a one-byte space with tw = 2 and scale 0.5, the
        // step is (5 + 1 + 2) x 0.5 = 4. A width that is not finite counts as 0, but its spacing
        // still applies.
        x += ((std::isfinite(w) ? w * size : 0.0) + tc + s) * scale;
      }
    }
    return x;
  }
};

} // namespace TextObjectDetail

using namespace TextObjectDetail;

// The base class has to be built first, because GetOpIt and GetCore are used to check the anchor.
// A TJ is accepted for every token type, another text operator only for a single Text token with a
// core.
TextObject::TextObject(Token::Type type, Core::Ptr core, Content::Ptr content, const OpIt& anchor)
    : PathToken(type, std::move(core), std::move(content), anchor) {
  // A single token may also stand on a text operator given more operands
  // than it takes: other readers show its last ones, and redaction must be
  // able to take that text out.
  const C::Operator& op = **GetOpIt();
  if (op.GetType() != C::OP_TJ && !(type == Text && GetCore() && TextToken::IsAnchor(op, *GetCore())))
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<int>(op.GetType())));
}

// Finds the operator that sets the parameter for it, or the content's end when there is none. The
// strict test covers the anchor alone: for another place the end is returned, and the OpItTo...
// readers turn it into a default.
TextObject::OpIt TextObject::Locate(const OpIt& it, GSParameter parameter, bool strict) const {
  CheckNotNull();
  const OpIt found = GetParamChangingOp(it, parameter);
  // A text-showing operator needs a font; any other operator may have none
  // in effect.
  if (strict && found == GetContent()->GetOperators().end() && it == GetOpIt())
    MUZ_THROW(ERR_PDF_SYNTAX);
  return found;
}

// Only the font is looked up strictly, since the other parameters have defaults that text can be
// drawn with.
TextObject::OpIt TextObject::GetTffsOpIt(const OpIt& it) const { return Locate(it, Font, true); }
TextObject::OpIt TextObject::GetThOpIt(const OpIt& it) const { return Locate(it, HorScaling, false); }
TextObject::OpIt TextObject::GetTlOpIt(const OpIt& it) const { return Locate(it, Leading, false); }
TextObject::OpIt TextObject::GetTriseOpIt(const OpIt& it) const { return Locate(it, TextRise, false); }
TextObject::OpIt TextObject::GetTcOpIt(const OpIt& it) const { return Locate(it, CharSpacing, false); }
TextObject::OpIt TextObject::GetTwOpIt(const OpIt& it) const { return Locate(it, WordSpacing, false); }
TextObject::OpIt TextObject::GetTmodeOpIt(const OpIt& it) const { return Locate(it, RenderingMode, false); }

namespace TextObjectDetail {

// The operator a reader was given; null for the content's end.
template <class Op> const Op* Read(const C::Operators& ops, const TextObject::OpIt& it) {
  if (it == ops.end())
    return nullptr;
  if (!*it)
    MUZ_THROW(ERR_INCONSISTENCY);
  // The cast does not look at the operator's type, so the iterator has to come from the search for
  // the same parameter. Font readers ask for the plain base type, as a font can come from a Tf or
  // a gs.
  return static_cast<const Op*>(*it);
}

} // namespace TextObjectDetail

TextObject::Tffs TextObject::OpItToTffs(const OpIt& it) const {
  CheckNotNull();
  Tffs tffs;
  const C::Operator* op = Read<C::Operator>(GetContent()->GetOperators(), it);
  if (!op)
    return tffs;
  const ADP::Dictionary_ResourcePtr resources = GetContent()->GetResources();
  if (!resources)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  // What is not a Tf is read as a gs below, the other operator that can set a font. Here a font
  // name has to be resolved through the resources; a gs holds the font and size as a pair.
  if (op->GetType() == C::OP_Tf) {
    const auto* tf = static_cast<const C::Operator_Tf*>(op);
    tffs.font = MapFontNameToFont(resources, tf->fontName);
    tffs.size = tf->fontSize;
    return tffs;
  }
  const ADP::Dictionary_GraphicsStateParameterPtr gs =
      MapGSNameToGS(resources, static_cast<const C::Operator_gs*>(op)->dictName);
  if (!gs || !gs->Font || gs->Font->empty())
    MUZ_THROW(ERR_INCONSISTENCY);
  const auto& pair = gs->Font->front();
  if (!pair.second)
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  tffs.font = pair.first;
  tffs.size = pair.second->GetDouble();
  return tffs;
}

double TextObject::OpItToTh(const OpIt& it) const {
  CheckNotNull();
  const C::Operator_Tz* tz = Read<C::Operator_Tz>(GetContent()->GetOperators(), it);
  // No setter means the PDF default, which is 1 for horizontal scaling and not 0 as for the
  // spacings, the leading and the rise. The value is a factor: 1 is normal width.
  return tz ? tz->horScaling : 1.0;
}
UnscaledTextSpace::Unit TextObject::OpItToTl(const OpIt& it) const {
  CheckNotNull();
  const C::Operator_TL* tl = Read<C::Operator_TL>(GetContent()->GetOperators(), it);
  return tl ? tl->leading : 0;
}
UnscaledTextSpace::Unit TextObject::OpItToTrise(const OpIt& it) const {
  CheckNotNull();
  const C::Operator_Ts* ts = Read<C::Operator_Ts>(GetContent()->GetOperators(), it);
  return ts ? ts->rise : 0;
}
TextEffectsSpace::Unit TextObject::OpItToTc(const OpIt& it) const {
  CheckNotNull();
  const C::Operator_Tc* tc = Read<C::Operator_Tc>(GetContent()->GetOperators(), it);
  return tc ? tc->charSpacing : 0;
}
TextEffectsSpace::Unit TextObject::OpItToTw(const OpIt& it) const {
  CheckNotNull();
  const C::Operator_Tw* tw = Read<C::Operator_Tw>(GetContent()->GetOperators(), it);
  return tw ? tw->wordSpacing : 0;
}
C::Operator_Tr::TextRenderingMode TextObject::OpItToTmode(const OpIt& it) const {
  CheckNotNull();
  const C::Operator_Tr* tr = Read<C::Operator_Tr>(GetContent()->GetOperators(), it);
  // Without a Tr the text is filled, which is mode 0.
  return tr ? tr->mode : C::Operator_Tr::FillText;
}
// The size alone needs no font: a Tf naming a font the resources lack still
// gives its size operand.
double TextObject::OpItToTfs(const OpIt& it) const {
  CheckNotNull();
  const C::Operator* op = Read<C::Operator>(GetContent()->GetOperators(), it);
  // At the content's end there is no font operator, and the size is 0 before the resources are
  // even looked at.
  if (!op)
    return 0;
  const ADP::Dictionary_ResourcePtr resources = GetContent()->GetResources();
  if (!resources)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  if (op->GetType() == C::OP_Tf)
    return static_cast<const C::Operator_Tf*>(op)->fontSize;
  const ADP::Dictionary_GraphicsStateParameterPtr gs =
      MapGSNameToGS(resources, static_cast<const C::Operator_gs*>(op)->dictName);
  if (!gs || !gs->Font || gs->Font->empty())
    MUZ_THROW(ERR_INCONSISTENCY);
  const auto& size = gs->Font->front().second;
  if (!size)
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  return size->GetDouble();
}
ADP::Dictionary_FontPtr TextObject::OpItToTf(const OpIt& it) const {
  CheckNotNull();
  const C::Operator* op = Read<C::Operator>(GetContent()->GetOperators(), it);
  if (!op)
    return ADP::Dictionary_FontPtr();
  const ADP::Dictionary_ResourcePtr resources = GetContent()->GetResources();
  if (!resources)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  if (op->GetType() == C::OP_Tf)
    return MapFontNameToFont(resources, static_cast<const C::Operator_Tf*>(op)->fontName);
  const ADP::Dictionary_GraphicsStateParameterPtr gs =
      MapGSNameToGS(resources, static_cast<const C::Operator_gs*>(op)->dictName);
  // A Font entry that holds no (font, size) pair is a damaged file's: it
  // ends in the text model's own error like every other bad entry.
  if (!gs || !gs->Font || gs->Font->empty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return gs->Font->front().first;
}

// Finding and reading are split so that a setter can keep the position found and change that
// operator in place. These short forms join the two steps for callers that want just the value.
TextObject::Tffs TextObject::GetTffs(const OpIt& it) const { return OpItToTffs(GetTffsOpIt(it)); }
double TextObject::GetTh(const OpIt& it) const { return OpItToTh(GetThOpIt(it)); }
UnscaledTextSpace::Unit TextObject::GetTl(const OpIt& it) const { return OpItToTl(GetTlOpIt(it)); }
UnscaledTextSpace::Unit TextObject::GetTrise(const OpIt& it) const { return OpItToTrise(GetTriseOpIt(it)); }
TextEffectsSpace::Unit TextObject::GetTc(const OpIt& it) const { return OpItToTc(GetTcOpIt(it)); }
TextEffectsSpace::Unit TextObject::GetTw(const OpIt& it) const { return OpItToTw(GetTwOpIt(it)); }
C::Operator_Tr::TextRenderingMode TextObject::GetTmode(const OpIt& it) const { return OpItToTmode(GetTmodeOpIt(it)); }
double TextObject::GetTfs(const OpIt& it) const { return OpItToTfs(GetTffsOpIt(it)); }
ADP::Dictionary_FontPtr TextObject::GetTf(const OpIt& it) const { return OpItToTf(GetTffsOpIt(it)); }

// Goes through the lenient TffsAt, unlike GetTffs(it) with the anchor: a missing font gives an
// empty result here instead of an error.
TextObject::Tffs TextObject::GetTffs() const { return TffsAt(GetOpIt()); }

TextObject::Tffs TextObject::TffsAt(const OpIt& it) const {
  // Lenient where the readers are strict: a name the resources do not list
  // gives the size without a font.
  const OpIt found = Locate(it, Font, false);
  Tffs tffs;
  const C::Operator* op = Read<C::Operator>(GetContent()->GetOperators(), found);
  if (!op)
    return tffs;
  // Only a Tf carries a name that may be unlisted, so the strict reader can take over for the
  // rest.
  if (op->GetType() != C::OP_Tf)
    return OpItToTffs(found); // a gs: its font is a dictionary, not a name
  const auto* tf = static_cast<const C::Operator_Tf*>(op);
  tffs.size = tf->fontSize;
  if (const ADP::Dictionary_ResourcePtr resources = GetContent()->GetResources()) {
    const auto listed = resources->Font.items.find(tf->fontName);
    if (listed != resources->Font.items.end())
      tffs.font = listed->second;
  }
  return tffs;
}
// Asks for the font strictly, so an anchor with no font operator before it ends in ERR_PDF_SYNTAX
// rather than a size of 0.
double TextObject::GetFontSize() const { return GetTfs(GetOpIt()); }
TextEffectsSpace::Unit TextObject::GetTc() const { return GetTc(GetOpIt()); }
TextEffectsSpace::Unit TextObject::GetTw() const { return GetTw(GetOpIt()); }
double TextObject::GetHorScaling() const { return GetTh(GetOpIt()); }
UnscaledTextSpace::Unit TextObject::GetTl() const { return GetTl(GetOpIt()); }
ObjectContextSpace::Unit TextObject::GetTextRise() const { return GetTrise(GetOpIt()); }
C::Operator_Tr::TextRenderingMode TextObject::GetTmode() const { return GetTmode(GetOpIt()); }

namespace TextObjectDetail {

// A rendering mode as its three views: modes 4 to 7 add to the clip, and
// within each half fill, stroke, both and neither take the four places.
struct ModeViews {
  bool fill, stroke, clip;
  explicit ModeViews(int32_t mode) {
    // The mode can come straight from a file, so it is tested before it indexes the tables; a
    // negative one would give a negative remainder.
    if (mode < 0 || mode > 7)
      MUZ_THROW(ERR_INCONSISTENCY, std::to_string(mode));
    // The index is mode % 4: mode 6 gives place 2, which fills and strokes, and as 6 >= 4 it clips
    // too. Place 3 does neither.
    static const bool fills[4] = {true, false, true, false};
    static const bool strokes[4] = {false, true, true, false};
    fill = fills[mode % 4], stroke = strokes[mode % 4], clip = mode >= 4;
  }
  int32_t Mode() const {
    // The reverse of the constructor: fill and stroke with clip give 4 + 2 = 6, and none of the
    // three gives 3, invisible text.
    const int32_t half = fill ? (stroke ? 2 : 0) : (stroke ? 1 : 3);
    return (clip ? 4 : 0) + half;
  }
};

// The even-odd rule has no text rendering mode.
bool Painted(FillMode mode) {
  if (mode == FillMode::EvenOdd)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // None and NonZeroWinding are the two accepted values, and they become the single yes or no that
  // a text mode can express.
  if (mode != FillMode::None && mode != FillMode::NonZeroWinding)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<int32_t>(mode)));
  return mode == FillMode::NonZeroWinding;
}

} // namespace TextObjectDetail

namespace TextObjectDetail {

// A number with no PDF form ("inf", "nan") is never written into content.
bool WritableNumber(double value) { return std::isfinite(value); }

} // namespace TextObjectDetail

// Gives the token a new value without changing the text around it. Passing the content's end as
// found forces a new operator. In Tc 2, TJ, token, TJ a new value of 0 gives Tc 2, TJ, Tc 0,
// token, Tc 2, TJ. The caller has to read the old value for restore before calling.
void TextObject::SetTextParameter(GSParameter parameter, const OpIt& found, C::Operator* setter,
                                  C::Operator* restore) {
  // Both operators are owned from the first line on, so an exception, or a restore that turns out
  // not to be needed, leaks nothing. release hands them to the content.
  std::unique_ptr<C::Operator> set(setter), back(restore);
  const Content::Ptr& content = GetContent();
  C::Operators& ops = content->GetOperators();
  const OpIt anchor = GetOpIt();
  // An earlier setter that nothing before the token draws with takes the
  // new value in place; otherwise the value is set just before the token.
  if (found != ops.end() && IsGSParmSafeToChange(parameter, std::next(found), anchor))
    content->ReplaceOperator(found, set.release());
  else
    content->InsertOperator(anchor, set.release());
  // The text after the token keeps the value it had, unless nothing after
  // draws with it before it is set again.
  const OpIt last = GetTokenLastOpIt();
  if (!IsGSParmSafeToChange(parameter, std::next(last), ops.end()))
    content->InsertOperator(std::next(last), back.release());
}

namespace TextObjectDetail {

// Spaces for a move of distance at a space width of space: none for a
// space without width, and never more than a line's worth, so that a
// huge move read from a file cannot make a huge text.
void AppendSpaces(std::wstring& text, double distance, double space) {
  // A distance of 7 at a space width of 2.5 gives 2 spaces, one of 2 gives none. Backward moves
  // and NaN fail the comparison, and the cap is applied before the cast so that the number fits
  // size_t.
  if (space > 0 && distance >= space)
    text.append(static_cast<size_t>(std::min(std::floor(distance / space), 1000.0)), L' ');
}

} // namespace TextObjectDetail

// Builds the text by walking from the anchor to the last operator, with line breaks as newlines
// and wide gaps as spaces. The anchor's font and scaling serve the whole walk, which holds because
// an operator that changes either of them inside the token ends in the default case below.
std::wstring TextObject::GetText() const {
  CheckNotNull();
  const OpIt anchor = GetOpIt();
  const double th = GetTh(anchor);
  const Tffs tffs = GetTffs(anchor);
  const Helpers::BasicFont::Ptr program = GetCore()->GetFonts().CacheFont(tffs.font);
  if (!program)
    MUZ_THROW(ERR_PDF_SYNTAX);
  // The space width and the gaps use the same scale, so the number of spaces does not depend on
  // Tz.
  const double scale = program->IsHorizontal() ? th : 1.0;
  const double space = TextBlockLayout::SpaceWidth(*GetCore(), *program, tffs.size, scale, nullptr);
  std::wstring text;
  const OpIt last = GetTokenLastOpIt();
  const C::Operators& ops = GetContent()->GetOperators();
  for (OpIt it = anchor; it != ops.end(); ++it) {
    const C::Operator* op = *it;
    if (!op)
      MUZ_THROW(ERR_INCONSISTENCY);
    switch (op->GetType()) {
    case C::OP_Null:
    case C::OP_Tc:
    case C::OP_Tw:
    // Spacing and leading change where glyphs stand but not which characters they are.
    case C::OP_TL: break;
    case C::OP_T_star: text += L'\n'; break;
    case C::OP_Td: {
      const auto* td = static_cast<const C::Operator_Td*>(op);
      if (td->ty == 0)
        AppendSpaces(text, td->tx, space);
      else
        text += L'\n';
      break;
    }
    case C::OP_TJ: {
      for (const C::Operator_TJ::Item& item : static_cast<const C::Operator_TJ*>(op)->items) {
        if (item.isAdjustment) {
          // An adjustment of 0.5 at size 10 and scale 1 is a gap of 5, two spaces at a space width
          // of 2.5. Usual kerning is narrower than a space and adds nothing.
          AppendSpaces(text, item.AsAdjTS() * tffs.size * scale, space);
        } else {
          std::u32string u32;
          // Going through UTF-32 joins surrogate pairs first, since wchar_t holds 16 bits on some
          // platforms and 32 on others.
          KOB::U16ToU32(program->GetU16Codes(item.str), u32);
          std::wstring wide;
          KOB::U32ToWStr(u32, wide);
          text += wide;
        }
      }
      break;
    }
    default: MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>(op->GetType())));
    }
    if (it == last)
      break;
  }
  return text;
}

// Builds a token over the same core, content and operators, so what it changes is changed for this
// object too. A token of one operator uses the constructor without a last operator. It is made
// anew for each call, as the last operator can move between edits.
TextToken TextObject::Range() const {
  const OpIt last = GetTokenLastOpIt();
  return last == GetOpIt() ? TextToken(GetCore(), GetContent(), GetOpIt())
                           : TextToken(GetCore(), GetContent(), GetOpIt(), last);
}

void TextObject::SetTffs(Tffs tffs) {
  CheckNotNull();
  Range().WriteTffs(tffs);
}

RectAltUTS TextObject::GetBoundingRectOUTS() const {
  CheckNotNull();
  return Range().WalkBox();
}

RectAltOC TextObject::GetBoundingRectO() const {
  const RectAltUTS box = GetBoundingRectOUTS();
  // The numbers are copied unchanged; only the type that names their space differs.
  return RectAltOC(box.x1, box.y1, box.x2, box.y2);
}

// Instead of turning the box, the point is taken back into the box's own space, so rotated and
// skewed text is tested exactly rather than by an upright outline.
bool TextObject::IsInside(const PointUS& point) const {
  CheckNotNull();
  const MatrixOC2US f = GetTransMtxF();
  // A determinant of 0 means the text is flattened to a line or a point, and the matrix has no
  // inverse to take the point back with.
  const double det = f.a * f.d - f.b * f.c;
  if (det == 0)
    KOB_THROW(KOB::operationNotAvailable);
  const double px = point.x - f.e, py = point.y - f.f;
  // This is the inverse of the 2 x 2 part. With a = d = 2 and a translation of (100, 50) the point
  // (110, 60) becomes (5, 5), which a box from 0 to 10 contains. Points on the edge count as
  // inside.
  const double qx = (f.d * px - f.c * py) / det, qy = (f.a * py - f.b * px) / det;
  const RectAltUTS box = GetBoundingRectOUTS();
  return box.x1 <= qx && qx <= box.x2 && box.y1 <= qy && qy <= box.y2;
}

DAL::Font::Ptr TextObject::GetFont() const {
  CheckNotNull();
  const ADP::Dictionary_FontPtr dictionary = GetTf(GetOpIt());
  // A font written directly into the resources, not as an object of its own, is refused. An empty
  // dictionary passes this test.
  if (!dictionary.IsEmpty() && dictionary.IsDirect())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return std::make_shared<DAL::Font>(GetCore(), dictionary);
}

void TextObject::SetFont(DAL::Font::ConstPtr font) {
  CheckNotNull();
  if (!font)
    MUZ_THROW(ERR_WRONG_PARAM);
  // The dictionary belongs to one document's core, so a font of another document cannot be put
  // into this one's resources.
  if (font->GetCore() != GetCore())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // A standard font not written yet gets its dictionary now, shared by every
  // user of that font in the document.
  ADP::Dictionary_FontPtr dictionary = font->GetFontADP();
  if (!dictionary)
    dictionary = GetCore()->AddStdFontResADP(font->GetStandardFont());
  Tffs tffs;
  // Only the font is filled in and the size stays as a new Tffs has it; SetFontSize does the
  // reverse.
  tffs.font = dictionary;
  SetTffs(tffs);
}

void TextObject::SetFontSize(double size) {
  CheckNotNull();
  // Only an exact 0 is refused; a negative size goes through, and PDF allows it.
  if (size == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  Tffs tffs;
  tffs.size = size;
  SetTffs(tffs);
}

void TextObject::ResetPropertiesToDefaults() {
  // The base class resets its own properties first; below follow the ones that only text has.
  PathToken::ResetPropertiesToDefaults();
  C::Operators& ops = GetContent()->GetOperators();
  const OpIt anchor = GetOpIt();
  // Only a Tc (or Tw) of its own takes the new value in place: another
  // operator that sets the spacing on the way draws with it too.
  const OpIt tcAt = GetTcOpIt(anchor);
  // The old value is read before the change, because it also goes into the operator that restores
  // it after the token.
  const double tc = OpItToTc(tcAt);
  if (tc != 0) {
    const bool own = tcAt != ops.end() && *tcAt && (*tcAt)->GetType() == C::OP_Tc;
    // Passing the end instead of a foreign operator makes SetTextParameter insert a Tc before the
    // token and leave that operator as it is.
    SetTextParameter(CharSpacing, own ? tcAt : ops.end(), new C::Operator_Tc(0), new C::Operator_Tc(tc));
  }
  const OpIt twAt = GetTwOpIt(anchor);
  const double tw = OpItToTw(twAt);
  if (tw != 0) {
    const bool own = twAt != ops.end() && *twAt && (*twAt)->GetType() == C::OP_Tw;
    SetTextParameter(WordSpacing, own ? twAt : ops.end(), new C::Operator_Tw(0), new C::Operator_Tw(tw));
  }
  // These three return early when the value is already the default, so resetting plain text adds
  // no operators for them.
  SetHorScaling(1.0);
  SetTmode(C::Operator_Tr::FillText);
  SetTextRise(0);
}

void TextObject::SetHorScaling(double scaling) {
  CheckNotNull();
  // Written as a negated comparison, the first test also catches NaN along with 0 and negative
  // values; the second is left to catch infinity.
  if (!(scaling > 0) || !WritableNumber(scaling))
    MUZ_THROW(ERR_WRONG_PARAM);
  const OpIt found = GetThOpIt(GetOpIt());
  const double old = OpItToTh(found);
  // An equal value would otherwise add operators that change nothing.
  if (scaling == old)
    return;
  SetTextParameter(HorScaling, found, new C::Operator_Tz(scaling), new C::Operator_Tz(old));
}

void TextObject::SetTextRise(ObjectContextSpace::Unit rise) {
  CheckNotNull();
  // A rise may be negative, which lowers the text, so only numbers that cannot be written are
  // refused.
  if (!WritableNumber(rise))
    MUZ_THROW(ERR_WRONG_PARAM);
  const OpIt found = GetTriseOpIt(GetOpIt());
  const double old = OpItToTrise(found);
  if (rise == old)
    return;
  SetTextParameter(TextRise, found, new C::Operator_Ts(rise), new C::Operator_Ts(old));
}

void TextObject::SetTmode(C::Operator_Tr::TextRenderingMode mode) {
  CheckNotNull();
  // A Tr operand outside the eight modes is no rendering mode a reader knows.
  if (mode < 0 || mode > 7)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<int32_t>(mode)));
  const OpIt found = GetTmodeOpIt(GetOpIt());
  const C::Operator_Tr::TextRenderingMode old = OpItToTmode(found);
  if (mode == old)
    return;
  // old comes from the content and is written back as found, so later text keeps its mode.
  SetTextParameter(RenderingMode, found, new C::Operator_Tr(mode), new C::Operator_Tr(old));
}

bool TextObject::GetStrokeMode() const {
  CheckNotNull();
  // Reading goes through ModeViews, so a mode outside 0 to 7 in the content ends in an error here
  // and in the other view getters.
  return ModeViews(GetTmode(GetOpIt())).stroke;
}

FillMode TextObject::GetFillMode() const {
  CheckNotNull();
  return ModeViews(GetTmode(GetOpIt())).fill ? FillMode::NonZeroWinding : FillMode::None;
}

FillMode TextObject::GetClipMode() const {
  CheckNotNull();
  // Text clips by the nonzero winding rule, so that is the one rule reported for a clipping mode.
  return ModeViews(GetTmode(GetOpIt())).clip ? FillMode::NonZeroWinding : FillMode::None;
}

void TextObject::SetStrokeMode(bool stroke) {
  CheckNotNull();
  ModeViews views(GetTmode(GetOpIt()));
  if (views.stroke == stroke)
    return;
  // Only this view changes and the other two are kept: stroke on turns mode 0 into 2 and mode 4
  // into 6, and stroke off turns mode 1 into the invisible 3.
  views.stroke = stroke;
  SetTmode(static_cast<C::Operator_Tr::TextRenderingMode>(views.Mode()));
}

void TextObject::SetFillMode(FillMode mode) {
  CheckNotNull();
  ModeViews views(GetTmode(GetOpIt()));
  const bool fill = Painted(mode);
  if (views.fill == fill)
    return;
  // Fill off turns mode 2 into 1 and mode 0 into 3; fill on turns mode 5 into 6.
  views.fill = fill;
  SetTmode(static_cast<C::Operator_Tr::TextRenderingMode>(views.Mode()));
}

void TextObject::SetClipMode(FillMode mode) {
  CheckNotNull();
  // Tested before the current mode is read, so this error comes first even when the content holds
  // a bad mode.
  if (mode == FillMode::EvenOdd)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  ModeViews views(GetTmode(GetOpIt()));
  const bool clip = Painted(mode);
  if (views.clip == clip)
    return;
  // Clipping moves the mode by 4 and leaves the painting alone: mode 2 becomes 6 and back.
  views.clip = clip;
  SetTmode(static_cast<C::Operator_Tr::TextRenderingMode>(views.Mode()));
}

namespace TextObjectDetail {

// Walks back from it, itself included, to the operator that fixes the text matrix or, with
// lineStarts, the line's start. The content's end stands for the last operator.
TextObject::OpIt Nearest(C::Operators& ops, const TextObject::OpIt& it, bool lineStarts) {
  if (ops.empty())
    MUZ_THROW(ERR_PDF_STRUCTURE);
  TextObject::OpIt at = it == ops.end() ? std::prev(ops.end()) : it;
  for (;;) {
    // An empty slot is passed over like a null operator, while the other walks here treat it as an
    // error.
    const C::OperatorType t = *at ? (*at)->GetType() : C::OP_Null;
    if (t == C::OP_BT || t == C::OP_Tm || (lineStarts && (t == C::OP_Td || t == C::OP_T_star)))
      return at;
    // Tested before the step back, as an iterator must not go before the beginning. Getting here
    // means no BT stands before the operator.
    if (at == ops.begin())
      MUZ_THROW(ERR_PDF_STRUCTURE);
    --at;
  }
}

} // namespace TextObjectDetail

TextObject::OpIt TextObject::GetTmOpRel(const OpIt& it) const {
  return Nearest(GetContent()->GetOperators(), it, false);
}

TextObject::OpIt TextObject::GetTlmOpRel(const OpIt& it) const {
  return Nearest(GetContent()->GetOperators(), it, true);
}

// Goes back to the line's start and returns the earliest TJ passed on the way. In BT, Td, TJ, Tc,
// TJ the search from the second TJ gives the first. With no TJ before it, or from an operator that
// itself starts a line, it is returned.
TextObject::OpIt TextObject::GetLineFirstOpIt(OpIt it) const {
  C::Operators& ops = GetContent()->GetOperators();
  if (it == ops.end())
    MUZ_THROW(ERR_PDF_STRUCTURE);
  OpIt candidate = it;
  for (OpIt at = it;; --at) {
    if (!*at)
      MUZ_THROW(ERR_INCONSISTENCY);
    const C::OperatorType t = (*at)->GetType();
    if (StartsLine(t))
      return candidate;
    if (t == C::OP_TJ)
      candidate = at;
    if (at == ops.begin())
      MUZ_THROW(ERR_PDF_STRUCTURE);
  }
}

// The mirror of GetLineFirstOpIt: the last TJ before the line ends, or it when none follows. Text
// that runs to the content's end without an ET is an error.
TextObject::OpIt TextObject::GetLineLastOpIt(OpIt it) const {
  C::Operators& ops = GetContent()->GetOperators();
  if (it == ops.end())
    MUZ_THROW(ERR_PDF_STRUCTURE);
  OpIt candidate = it;
  for (OpIt at = it; at != ops.end(); ++at) {
    if (!*at)
      MUZ_THROW(ERR_INCONSISTENCY);
    const C::OperatorType t = (*at)->GetType();
    if (EndsLine(t))
      return candidate;
    if (t == C::OP_TJ)
      candidate = at;
  }
  MUZ_THROW(ERR_PDF_STRUCTURE);
}

namespace TextObjectDetail {

MatrixUTS2C Absolute(const TextObject::OpIt& rel) {
  // The only other operator GetTmOpRel returns is BT, which sets the matrix to identity.
  if ((*rel)->GetType() != C::OP_Tm)
    return MatrixUTS2C();
  const auto* tm = static_cast<const C::Operator_Tm*>(*rel);
  return MatrixUTS2C(tm->matrix[0], tm->matrix[1], tm->matrix[2], tm->matrix[3], tm->matrix[4], tm->matrix[5]);
}

} // namespace TextObjectDetail

// Follows the line matrix from the last BT or Tm up to, but not including, it. From a Tm at (100,
// 700) with a leading of 14, T* gives (100, 686) and then Td 5 -20 gives (105, 666). Shown text
// does not matter, as a TJ moves the pen and not the line start.
MatrixUTS2C TextObject::CalcTlmRel(const OpIt& it) const {
  CheckNotNull();
  const OpIt rel = GetTmOpRel(it);
  MatrixUTS2C m = Absolute(rel);
  if (rel == it)
    return m; // the operator that fixes the matrix: no walk to make
  // A TL before rel still holds after it, so the walk starts with the leading in force there.
  double leading = GetTl(rel);
  for (OpIt at = std::next(rel); at != it && at != GetContent()->GetOperators().end(); ++at) {
    const C::Operator* op = *at;
    if (!op)
      MUZ_THROW(ERR_INCONSISTENCY);
    switch (op->GetType()) {
    case C::OP_Td: {
      const auto* td = static_cast<const C::Operator_Td*>(op);
      m = Translated(td->tx, td->ty, m);
      break;
    }
    case C::OP_T_star: m = Translated(0, -leading, m); break;
    case C::OP_TL: leading = static_cast<const C::Operator_TL*>(op)->leading; break;
    default: break;
    }
  }
  return m;
}

// Like CalcTlmRel, but follows the pen too, which needs the font and the spacings. line is the
// line matrix and m the pen's: a TJ moves only m, and a Td or T* moves line and puts m back on it.
MatrixUTS2C TextObject::CalcTmRel(const OpIt& it) const {
  CheckNotNull();
  const OpIt rel = GetTmOpRel(it);
  MatrixUTS2C line = Absolute(rel), m = line;
  if (rel == it)
    return m;
  Walk walk;
  // The state in force at rel has to be loaded first, since operators before a Tm still count
  // after it.
  walk.tc = GetTc(rel), walk.tw = GetTw(rel), walk.th = GetTh(rel), walk.tl = GetTl(rel);
  {
    const Tffs tffs = GetTffs(rel);
    walk.Font(GetCore(), tffs.font, tffs.size);
  }
  const ADP::Dictionary_ResourcePtr resources = GetContent()->GetResources();
  for (OpIt at = std::next(rel); at != it && at != GetContent()->GetOperators().end(); ++at) {
    const C::Operator* op = *at;
    if (!op)
      MUZ_THROW(ERR_INCONSISTENCY);
    if (walk.Apply(GetCore(), resources, *op))
      continue;
    switch (op->GetType()) {
    case C::OP_Td: {
      const auto* td = static_cast<const C::Operator_Td*>(op);
      // The move starts from line and not from m, so the text already shown on the old line does
      // not shift the new one.
      line = Translated(td->tx, td->ty, line);
      m = line;
      break;
    }
    case C::OP_T_star:
      line = Translated(0, -walk.tl, line);
      m = line;
      break;
    case C::OP_TJ: {
      const double advance = walk.Advance(*static_cast<const C::Operator_TJ*>(op));
      // An advance of 30 in a matrix that scales by 2 moves the origin by 60, since Translated
      // applies it inside m.
      m = walk.horizontal ? Translated(advance, 0, m) : Translated(0, advance, m);
      break;
    }
    default: break;
    }
  }
  return m;
}

// Adds up how far the pen goes from the first TJ of the line to the anchor; an anchor that comes
// first has offset 0. Leading is not loaded, as no line move can be followed here.
OffsetUTS TextObject::CalcFirstOpOffset() const {
  CheckNotNull();
  const OpIt anchor = GetOpIt();
  const OpIt first = GetLineFirstOpIt(anchor);
  Walk walk;
  walk.tc = GetTc(first), walk.tw = GetTw(first), walk.th = GetTh(first);
  {
    const Tffs tffs = GetTffs(first);
    walk.Font(GetCore(), tffs.font, tffs.size);
  }
  const ADP::Dictionary_ResourcePtr resources = GetContent()->GetResources();
  OffsetUTS offset;
  C::Operators& ops = GetContent()->GetOperators();
  const OpIt end = std::next(GetTokenLastOpIt());
  for (OpIt at = first; at != end && at != ops.end(); ++at) {
    // Tested before the operator is looked at, so the anchor's own text is not counted.
    if (at == anchor)
      return offset;
    const C::Operator* op = *at;
    if (!op)
      MUZ_THROW(ERR_INCONSISTENCY);
    if (walk.Apply(GetCore(), resources, *op))
      continue;
    switch (op->GetType()) {
    case C::OP_Td:
    // GetLineFirstOpIt stops at these operators, so one between first and the anchor means the
    // content does not match the search.
    case C::OP_T_star: MUZ_THROW(ERR_INCONSISTENCY);
    case C::OP_TJ: {
      const double advance = walk.Advance(*static_cast<const C::Operator_TJ*>(op));
      if (walk.horizontal)
        offset.dx += advance;
      else
        offset.dy += advance;
      break;
    }
    default: break;
    }
  }
  return offset;
}

namespace TextObjectDetail {

using Affine = Affine6;

// The record as residual x skew x scale x rotation x translation, right
// angles exact.
Affine ComposeRecord(const DecomposedMatrixUTS2US& r) {
  Affine residual, skew, scale, rotation, translation;
  residual.a = r.a, residual.b = r.b, residual.c = r.c, residual.d = r.d, residual.e = r.e, residual.f = r.f;
  // The skews are angles in radians; b takes the tangent of skewX and c that of skewY.
  skew.b = std::tan(r.skewX);
  skew.c = std::tan(r.skewY);
  scale.a = r.scaleX, scale.d = r.scaleY;
  // The stored rotation turns the other way from the matrix: 90 gives g = 270 and so c = 0, s =
  // -1. A rotation of 0 gives 360, which fmod takes back to 0, and -30 gives 390 and then 30.
  double g = 360 - r.rotation;
  if (!std::isfinite(g))
    g = 0;
  g = std::fmod(g, 360.0);
  if (g < 0)
    g += 360;
  double c = 1, s = 0;
  // cos of 90 degrees in floating point is a tiny number and not 0, so the right angles are set by
  // hand; upright text then stays free of rounding noise.
  if (g == 90)
    c = 0, s = 1;
  else if (g == 180)
    c = -1, s = 0;
  else if (g == 270)
    c = 0, s = -1;
  else if (g != 0) {
    const double radians = g * 3.14159265358979 / 180;
    c = std::cos(radians), s = std::sin(radians);
  }
  rotation.a = c, rotation.b = s, rotation.c = -s, rotation.d = c;
  translation.e = r.translateX, translation.f = r.translateY;
  // The leftmost factor acts first on a point, so the translation comes last and is neither scaled
  // nor turned.
  return Multiply(Multiply(Multiply(Multiply(residual, skew), scale), rotation), translation);
}

DecomposedMatrixUTS2US SplitRecord(const Affine& m) {
  // The parts are copied one by one because the two records differ in the spaces their types name,
  // not in their fields.
  const DecomposedMatrixC2US d = C::DecomposeMatrix(C::CTMatrix{{m.a, m.b, m.c, m.d, m.e, m.f}});
  DecomposedMatrixUTS2US r;
  r.a = d.a, r.b = d.b, r.c = d.c, r.d = d.d, r.e = d.e, r.f = d.f;
  r.translateX = d.translateX, r.translateY = d.translateY;
  r.scaleX = d.scaleX, r.scaleY = d.scaleY;
  r.rotation = d.rotation;
  r.skewX = d.skewX, r.skewY = d.skewY;
  return r;
}

bool Agree(const Affine& m, const Affine& n) {
  const double scale =
      1 + std::max({std::fabs(m.a), std::fabs(m.b), std::fabs(m.c), std::fabs(m.d), std::fabs(m.e), std::fabs(m.f)});
  // The tolerance grows with the largest entry of m: with a translation of 700 it is 1e-9 x 701,
  // about 7e-7. The 1 keeps it above zero for tiny matrices. A NaN in n fails the comparisons, so
  // the two do not agree.
  const double tolerance = 1e-9 * scale;
  return std::fabs(m.a - n.a) <= tolerance && std::fabs(m.b - n.b) <= tolerance && std::fabs(m.c - n.c) <= tolerance &&
         std::fabs(m.d - n.d) <= tolerance && std::fabs(m.e - n.e) <= tolerance && std::fabs(m.f - n.f) <= tolerance;
}

} // namespace TextObjectDetail

// Makes sure the TJs of the token carry a placement record, and that the anchor's fits the
// operators as they stand. It is const although it writes into the operators, because the record
// is a cache and not content. Placement getters call it first, so they can follow an edit
// directly.
void TextObject::InitTMCTMCache() const {
  // The call names Token because this class's GetTransMtxF reads the cache, which would lead
  // straight back here without end.
  const MatrixOC2US ctm = Token::GetTransMtxF(); // the anchor's CTM record, composed
  const MatrixUTS2C tlm = CalcTlmRel(GetOpIt());
  Affine c, t;
  c.a = ctm.a, c.b = ctm.b, c.c = ctm.c, c.d = ctm.d, c.e = ctm.e, c.f = ctm.f;
  t.a = tlm.a, t.b = tlm.b, t.c = tlm.c, t.d = tlm.d, t.e = tlm.e, t.f = tlm.f;
  // The line matrix acts first and the CTM after it, so m takes the anchor's line to the page.
  const Affine m = Multiply(t, c);
  const OpIt anchor = GetOpIt();
  const OpIt last = GetTokenLastOpIt();
  const C::Operators& ops = GetContent()->GetOperators();
  for (OpIt it = anchor; it != ops.end(); ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    // The anchor goes through AnchorTJ because it may be another text operator than a TJ. In the
    // rest of the token only TJs carry a record.
    C::Operator_TJ* tj = it == anchor ? &AnchorTJ()
                         : (*it)->GetType() == C::OP_TJ ? static_cast<C::Operator_TJ*>(*it)
                                                        : nullptr;
    // Undo gives back the anchor's TJ with the record of the edit it takes
    // back: kept, it would place every later change where the page does
    // not show the text.
    if (tj && (!tj->TMCTMCacheInitialized || (it == anchor && !Agree(ComposeRecord(tj->TMCTMCache), m)))) {
      // A later TJ without a record gets the anchor's matrix too. One that has a record keeps it;
      // only the anchor's is compared with m.
      tj->TMCTMCache = SplitRecord(m);
      tj->TMCTMCacheInitialized = true;
    }
    if (it == last)
      break;
  }
}

const DecomposedMatrixUTS2US& TextObject::GetTMCTMCacheRef() const {
  InitTMCTMCache();
  return AnchorTJ().TMCTMCache;
}

// The reference can be written to, but a change lasts only until the next InitTMCTMCache finds
// that the operators do not agree with it. PropagateTMCTMCacheChangesToOps is the call for passing
// it on to them.
DecomposedMatrixUTS2US& TextObject::GetTMCTMCacheRef() {
  InitTMCTMCache();
  return AnchorTJ().TMCTMCache;
}

MatrixOC2U TextObject::GetTransMtxN() const {
  CheckNotNull();
  const DecomposedMatrixUTS2US& r = GetTMCTMCacheRef();
  // Only the residual part, which acts first. With the matrix of GetTransMtxD after it, it gives
  // that of GetTransMtxF.
  return MatrixOC2U(r.a, r.b, r.c, r.d, r.e, r.f);
}

MatrixU2US TextObject::GetTransMtxD() const {
  CheckNotNull();
  // A copy and not a reference: the residual is set to identity on the next line, and that must
  // not reach the cached record.
  DecomposedMatrixUTS2US r = GetTMCTMCacheRef();
  r.a = 1, r.b = 0, r.c = 0, r.d = 1, r.e = 0, r.f = 0;
  const Affine m = ComposeRecord(r);
  return MatrixU2US(m.a, m.b, m.c, m.d, m.e, m.f);
}

MatrixOC2US TextObject::GetTransMtxF() const {
  CheckNotNull();
  const Affine m = ComposeRecord(GetTMCTMCacheRef());
  return MatrixOC2US(m.a, m.b, m.c, m.d, m.e, m.f);
}

OffsetUS TextObject::GetTranslate() const {
  CheckNotNull();
  // Translation, rotation, scale and skew are read from the record directly, so they are the parts
  // as decomposed and not entries of the full matrix.
  const DecomposedMatrixUTS2US& r = GetTMCTMCacheRef();
  return OffsetUS(r.translateX, r.translateY);
}

AngleDegs TextObject::GetRotate() const {
  CheckNotNull();
  return GetTMCTMCacheRef().rotation;
}

void TextObject::GetScale(double& x, double& y) const {
  CheckNotNull();
  const DecomposedMatrixUTS2US& r = GetTMCTMCacheRef();
  x = r.scaleX, y = r.scaleY;
}

void TextObject::GetSkew(double& x, double& y) const {
  CheckNotNull();
  const DecomposedMatrixUTS2US& r = GetTMCTMCacheRef();
  x = r.skewX, y = r.skewY;
}

void TextObject::SetTransMtxF(const MatrixOC2US& m) {
  CheckNotNull();
  // Placement changes go through Range, so the operators of a longer token are treated as one
  // piece.
  Range().PlaceBy(m);
}

void TextObject::Translate(const OffsetUS& offset) {
  CheckNotNull();
  Range().MoveBy(offset.dx, offset.dy);
}

void TextObject::Rotate(const PointUS& centre, const AngleDegs& angle) {
  CheckNotNull();
  // The centre and the angle are passed on as given; the centre is a point on the page and not in
  // text space.
  Range().TurnAbout(centre.x, centre.y, angle);
}

void TextObject::Scale(const PointUS& centre, double x, double y) {
  CheckNotNull();
  Range().ScaleAbout(centre.x, centre.y, x, y);
}

void TextObject::Skew(const PointUS& centre, double x, double y) {
  CheckNotNull();
  Range().SkewAbout(centre.x, centre.y, x, y);
}

void TextObject::Shear(const PointUS& centre, double x, double y) {
  CheckNotNull();
  Range().ShearAbout(centre.x, centre.y, x, y);
}

void TextObject::FlattenTransMtx() {
  CheckNotNull();
  Range().Fold();
}

void TextObject::PropagateTMCTMCacheChangesToOps() {
  CheckNotNull();
  // Writes the record out, so it belongs after changes made through GetTMCTMCacheRef.
  Range().WritePlacement();
}

void TextObject::ExcludeOpFromLinePar(bool absolute) {
  CheckNotNull();
  Range().Shield(absolute);
}

// Takes out the shown text and the line moves between the anchor and the last operator. Deletion
// has to leave the iterator usable, because the loop steps on from it and compares it with last.
void TextObject::Delete() {
  CheckNotNull();
  const OpIt anchor = GetOpIt();
  if (anchor == GetContent()->GetOperators().end())
    MUZ_THROW(ERR_INCONSISTENCY);
  const OpIt last = GetTokenLastOpIt();
  // This has to come before the loop, while the line moves about to go are still there. The
  // absolute form is used only when the token spans more than one operator and so may contain such
  // moves.
  ExcludeOpFromLinePar(last != anchor);
  for (OpIt it = anchor;; ++it) {
    const C::OperatorType type = *it ? (*it)->GetType() : C::OP_Null;
    switch (type) {
    case C::OP_Null:
    case C::OP_Tc:
    case C::OP_Tw:
    // Spacing and leading set inside the token stay, since text after it may still draw with them.
    case C::OP_TL: break;
    case C::OP_Td:
    case C::OP_T_star:
    case C::OP_TJ: GetContent()->DeleteOperator(it); break;
    // Another operator inside the token stops the walk with an error.
    default: MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>(type)));
    }
    if (it == last)
      break;
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
