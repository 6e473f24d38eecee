#include "pdf/dal/text/TextToken.h"

#include "pdf/dal/text/TextStateIndex.h"

#include "common/Raise.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Warnings.h"
#include "pdf/adp/content/MatrixDecomposition.h"
#include "pdf/adp/content/Operator_BT.h"
#include "pdf/adp/content/Operator_CS.h"
#include "pdf/adp/content/Operator_ET.h"
#include "pdf/adp/content/Operator_G.h"
#include "pdf/adp/content/Operator_Null.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_Tc.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/adp/content/Operator_Tr.h"
#include "pdf/adp/content/Operator_Ts.h"
#include "pdf/adp/content/Operator_Tw.h"
#include "pdf/adp/content/Operator_Tz.h"
#include "pdf/adp/content/Operator_Undocumented.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_cs.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Operator_w.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/SystemFonts.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/dal/helpers/Fonts.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include "pdf/dal/text/Affine6.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace TextTokenDetail {

namespace C = ADP::Content;

using M6 = Affine6;

bool Finite(double v) { return std::isfinite(v) && std::fabs(v) <= 1e5; }

// The operator types that set a parameter, and those that read it.
bool Reads(C::OperatorType param, C::OperatorType type) {
  return param == C::OP_TL ? type == C::OP_T_star : type == C::OP_TJ;
}

size_t CodeSize(const Helpers::BasicFont& font, const std::string& bytes, size_t offset) {
  size_t size = 1;
  try {
    size = font.GetCharCodeSize(offset == 0 ? bytes : bytes.substr(offset, 8));
  } catch (const KOB::Errors&) {
    size = 1; // a code no codespace holds: one byte
  }
  return std::min(std::max<size_t>(size, 1), bytes.size() - offset);
}

double Width(const Helpers::BasicFont& font, const std::string& code) {
  try {
    const double w = font.GetWidth(code);
    return std::isfinite(w) ? w : 0.0;
  } catch (const KOB::Errors&) {
    return 0;
  }
}

// The operator before it, at the same nesting level, walking back: a Q
// skips its whole q ... Q stretch, an enclosing q is passed over. Returns
// false at the list's start. sameRun turns false once a q or Q is passed.
bool StepBack(C::Operators& ops, C::Operators::iterator& it, bool& sameRun) {
  if (it == ops.begin())
    return false;
  --it;
  if ((*it)->GetType() == C::OP_Q) {
    sameRun = false;
    size_t depth = 1;
    while (depth > 0) {
      if (it == ops.begin())
        return false;
      --it;
      const C::OperatorType t = (*it)->GetType();
      if (t == C::OP_Q)
        ++depth;
      else if (t == C::OP_q)
        --depth;
    }
    return true; // at the q, which sets nothing
  }
  if ((*it)->GetType() == C::OP_q)
    sameRun = false;
  return true;
}

// The font and size a line's gs or Tf sets, read the same way by every walk
// over the line: false for other operators and for a name the resources do
// not hold (the font in effect stays).
bool FontSetBy(const C::Operator& op, const ADP::Dictionary_ResourcePtr& resources, TextObject::Tffs& tffs) {
  if (op.GetType() == C::OP_gs) {
    if (!resources)
      MUZ_THROW(ERR_INCONSISTENCY);
    const ADP::Dictionary_GraphicsStateParameterPtr gs =
        MapGSNameToGS(resources, static_cast<const C::Operator_gs&>(op).dictName);
    if (!gs || !gs->Font || gs->Font->empty())
      return false;
    tffs.font = gs->Font->front().first;
    tffs.size = gs->Font->front().second->GetDouble();
    return true;
  }
  if (op.GetType() != C::OP_Tf || !resources)
    return false;
  const auto& f = static_cast<const C::Operator_Tf&>(op);
  const auto found = resources->Font.items.find(f.fontName);
  if (found == resources->Font.items.end())
    return false;
  tffs.font = found->second;
  tffs.size = f.fontSize;
  return true;
}

} // namespace TextTokenDetail

using namespace TextTokenDetail;

struct TextToken::State {
  Tffs tffs;
  double tc = 0, tw = 0, th = 1, tl = 0, rise = 0;
  int32_t tr = 0;
};

struct TextToken::Font {
  Helpers::BasicFont::Ptr program;
  bool horizontal = true;
  double bottom = -0.2, top = 0.8; // the box per unit of size
};

TextToken::TextToken(Core::Ptr core, Content::Ptr content, OpIt anchor)
    : TextObject(Token::Text, core, content, anchor), m_core(std::move(core)), m_content(std::move(content)),
      m_anchor(anchor), m_last(anchor) {
  if (!m_core)
    MUZ_THROW(ERR_WRONG_PARAM);
}

TextToken::TextToken(Core::Ptr core, Content::Ptr content, OpIt anchor, OpIt last)
    : TextToken(std::move(core), std::move(content), anchor) {
  if (last == m_content->GetOperators().end() || !*last || (*last)->GetType() != C::OP_TJ)
    MUZ_THROW(ERR_WRONG_PARAM);
  m_last = last;
}

TextToken::TextToken(Core::Ptr core, Content::Ptr content, OpIt anchor, const DAL::Font::ConstPtr& font, double size,
                     const MatrixOC2US& placement)
    : TextToken(std::move(core), std::move(content), anchor) {
  if (!font)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (font->GetCore() != m_core)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (!(size > 0))
    MUZ_THROW(ERR_WRONG_PARAM, size);
  if (placement.a * placement.d - placement.c * placement.b == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  // A standard font not written yet gets its dictionary now, shared by every
  // user of that font in the document.
  ADP::Dictionary_FontPtr dictionary = font->GetFontADP();
  if (!dictionary)
    dictionary = m_core->AddStdFontResADP(font->GetStandardFont());
  C::Operators& ops = m_content->GetOperators();
  if (std::next(m_anchor) == ops.end()) {
    m_content->InsertOperator(m_anchor, new C::Operator_BT());
    const std::string name = m_content->AddResourceIfNotExists(dictionary);
    m_content->InsertOperator(m_anchor, new C::Operator_Tf(name, size));
    m_content->InsertOperator(ops.end(), new C::Operator_ET());
    ResetPropertiesToDefaults();
  } else {
    // With no font in effect there is none to change and none for the text
    // after the token to get back, and no size to place the text by: the
    // token's own Tf goes just before it first.
    const bool fontInEffect = static_cast<bool>(TffsAt(m_anchor).font);
    if (!fontInEffect)
      m_content->InsertOperator(m_anchor, new C::Operator_Tf(m_content->AddResourceIfNotExists(dictionary), size));
    // The new text must not move the text after it in its text object.
    ExcludeOpFromLinePar(false);
    ResetPropertiesToDefaults();
    if (fontInEffect) {
      SetFont(font);
      SetFontSize(size);
    }
  }
  SetTransMtxF(placement);
}

TextToken::OpIt TextToken::GetTokenLastOpIt() const { return m_last; }

namespace TextTokenDetail {

// A character's text is one or two UTF-16 units: read and written here
// without the general converters, which every character of a page goes
// through. An unpaired surrogate stays as it is.
std::wstring WideText(const std::u16string& units) {
  std::wstring wide;
  for (size_t i = 0; i < units.size(); ++i) {
    const char32_t u = units[i];
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      wide.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
      ++i;
    } else {
      wide.push_back(static_cast<wchar_t>(u));
    }
  }
  return wide;
}

// The one text-showing operator an operator given more operands than it
// takes stands for; empty for anything else (a ' or " stands for several).
std::unique_ptr<C::Operator_TJ> ShownForm(const C::Operator& op, const Core& core) {
  if (op.GetType() != C::OP_Undocumented)
    return nullptr;
  std::vector<std::unique_ptr<C::Operator>> made =
      static_cast<const C::Operator_Undocumented&>(op).WithLastOperands(core.GetDocument().GetFormat().Version);
  if (made.size() != 1 || made[0]->GetType() != C::OP_TJ)
    return nullptr;
  return std::unique_ptr<C::Operator_TJ>(static_cast<C::Operator_TJ*>(made[0].release()));
}

} // namespace TextTokenDetail

bool TextToken::IsAnchor(const C::Operator& op, const Core& core) {
  return op.GetType() == C::OP_TJ || TextTokenDetail::ShownForm(op, core) != nullptr;
}

C::Operator_TJ* TextToken::ShownTJ() const {
  C::Operator* op = *m_anchor;
  if (!op)
    return nullptr;
  if (op->GetType() == C::OP_TJ)
    return static_cast<C::Operator_TJ*>(op);
  if (m_shownOf != op) {
    m_shown = TextTokenDetail::ShownForm(*op, *m_core);
    m_shownOf = op;
    if (m_shown)
      ADP::Warn("text operator with " +
                std::to_string(static_cast<const C::Operator_Undocumented*>(op)->operands.size()) +
                " operands: read with the last ones it takes");
  }
  return m_shown.get();
}

void TextToken::BackupForEdit() {
  m_content->BackupOperators();
  C::Operator* op = *m_anchor;
  if (!op || op->GetType() == C::OP_TJ || !ShownTJ())
    return;
  // Every node is recorded now, so undo brings the operator back as it was
  // read; the shown form (which callers may hold) takes its place.
  C::Operator_TJ* shown = m_shown.release();
  m_shownOf = nullptr;
  *m_anchor = shown;
  delete op;
  if (dynamic_cast<C::DrawingOperator*>(shown))
    m_content->CalcCTMCache(m_anchor);
}

std::vector<TextToken::Ptr> TextToken::List(const Core::Ptr& core, const Content::Ptr& content) {
  std::vector<Ptr> tokens;
  if (!content)
    MUZ_THROW(ERR_WRONG_PARAM);
  // One pass forwards, keeping the font in effect through q and Q, so that
  // listing stays linear in the content's length.
  C::Operators& ops = content->GetOperators();
  ADP::Dictionary_ResourcePtr resources;
  if (content->GetForm() && content->GetForm()->Resources)
    resources = content->GetForm()->Resources;
  else if (content->GetPage())
    resources = GetInheritedResources(content->GetPage());
  std::vector<bool> saved;
  bool font = false;
  for (auto it = ops.begin(); it != ops.end(); ++it) {
    if (!*it)
      continue;
    switch ((*it)->GetType()) {
    case C::OP_q: saved.push_back(font); break;
    case C::OP_Q:
      if (!saved.empty()) {
        font = saved.back();
        saved.pop_back();
      }
      break;
    case C::OP_Tf:
      font = resources && resources->Font.items.count(static_cast<const C::Operator_Tf*>(*it)->fontName) &&
             resources->Font.items.at(static_cast<const C::Operator_Tf*>(*it)->fontName);
      break;
    case C::OP_TJ:
      if (font)
        tokens.push_back(std::make_shared<TextToken>(core, content, it));
      break;
    default: break;
    }
  }
  return tokens;
}

bool TextToken::IsNull() const { return ShownTJ() == nullptr; }

void TextToken::Check() const {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

C::Operator_TJ& TextToken::TJ() const {
  C::Operator_TJ* tj = ShownTJ();
  if (!tj)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return *tj;
}

ADP::Dictionary_ResourcePtr TextToken::GetResources() const {
  if (m_content->GetForm() && m_content->GetForm()->Resources)
    return m_content->GetForm()->Resources;
  if (m_content->GetPage())
    return GetInheritedResources(m_content->GetPage());
  return ADP::Dictionary_ResourcePtr();
}

TextToken::State TextToken::ReadState() const {
  Check();
  return ReadStateAt(m_anchor);
}

TextToken::State TextToken::ReadStateAt(OpIt at) const {
  // Each lookup reads the content's state index while the content is not
  // being edited, so reading every token of a page stays in step with it.
  State state;
  // A font missing or not listed reads as none here: the readers that need
  // one say so (ReadFont), the setters of other parameters do not.
  state.tffs = TffsAt(at);
  state.tc = GetTc(at);
  state.tw = GetTw(at);
  state.th = GetTh(at);
  state.tl = GetTl(at);
  state.rise = GetTrise(at);
  state.tr = GetTmode(at);
  return state;
}

TextToken::Font TextToken::ReadFont(const State& state) const { return ReadFont(state.tffs.font); }

TextToken::Font TextToken::ReadFont(const ADP::Dictionary_FontPtr& dictionary) const {
  if (!dictionary)
    MUZ_THROW(ERR_PDF_SYNTAX);
  Font font;
  font.program = m_core->GetFonts().CacheFont(dictionary);
  if (!font.program)
    MUZ_THROW(ERR_PDF_SYNTAX);
  font.horizontal = font.program->IsHorizontal();
  RectAltTS box;
  try {
    font.program->GetBoundingBox(box);
    if (std::isfinite(box.y1) && std::isfinite(box.y2) && box.y2 > box.y1 && box.y2 - box.y1 < 100) {
      font.bottom = box.y1;
      font.top = box.y2;
    }
  } catch (const KOB::Errors&) {
  }
  return font;
}

double TextToken::Advance(const C::Operator_TJ& tj, const State& state, const Font& font) const {
  const double size = state.tffs.size;
  const double th = font.horizontal ? state.th : 1.0;
  double x = 0;
  size_t count = 0;
  for (const auto& item : tj.items) {
    if (item.isAdjustment) {
      x += item.adjTS * size * th;
      continue;
    }
    for (size_t at = 0; at < item.str.size() && count < MaxChars; ++count) {
      const size_t length = CodeSize(*font.program, item.str, at);
      const std::string code = item.str.substr(at, length);
      at += length;
      const double spacing = (length == 1 && code[0] == ' ') ? state.tw : 0;
      x += (Width(*font.program, code) * size + state.tc + spacing) * th;
    }
  }
  return x;
}

bool TextToken::LaterTextDependsOnEnd() const {
  C::Operators& ops = m_content->GetOperators();
  for (auto it = std::next(m_anchor); it != ops.end(); ++it) {
    const C::OperatorType t = (*it)->GetType();
    if (t == C::OP_BT || t == C::OP_ET || t == C::OP_Tm || t == C::OP_Td || t == C::OP_T_star)
      return false;
    if (t == C::OP_TJ)
      return true;
  }
  return false;
}

void TextToken::KeepEnd(double before, const State& state, const Font& font, bool keep) {
  C::Operator_TJ& tj = TJ();
  const double after = Advance(tj, state, font);
  const double unit = state.tffs.size * (font.horizontal ? state.th : 1.0);
  const double adjustment = unit != 0 ? (before - after) / unit : 0;
  // An adjustment beyond what content can sensibly hold (degenerate sizes
  // or scalings) is not written.
  if (keep && std::fabs(after - before) > 1e-9 && std::isfinite(adjustment) && std::fabs(adjustment) <= 1e7 &&
      LaterTextDependsOnEnd())
    tj.items.emplace_back(TextSpace::Unit(adjustment));
  OptimizeTJItems(tj.items);
}

void TextToken::GetLineMatrix(double m[6]) const {
  double line[6], ctm[6];
  GetMatrices(line, ctm);
  M6 l, c;
  l.a = line[0], l.b = line[1], l.c = line[2], l.d = line[3], l.e = line[4], l.f = line[5];
  c.a = ctm[0], c.b = ctm[1], c.c = ctm[2], c.d = ctm[3], c.e = ctm[4], c.f = ctm[5];
  const M6 r = Multiply(l, c);
  m[0] = r.a, m[1] = r.b, m[2] = r.c, m[3] = r.d, m[4] = r.e, m[5] = r.f;
}

void TextToken::GetMatrices(double lineOut[6], double ctmOut[6]) const {
  Check();
  if (const std::shared_ptr<const TextStateIndex> index = m_content->GetTextStateIndex()) {
    TextStateIndex::At found;
    if (index->Find(&*m_anchor, found)) {
      std::copy(found.line->begin(), found.line->end(), lineOut);
      std::copy(found.ctm->begin(), found.ctm->end(), ctmOut);
      return;
    }
  }
  C::Operators& ops = m_content->GetOperators();
  std::vector<M6> saved;
  M6 ctm, line;
  double leading = 0;
  for (auto it = ops.begin(); it != m_anchor && it != ops.end(); ++it) {
    const C::Operator* op = *it;
    switch (op->GetType()) {
    case C::OP_q: saved.push_back(ctm); break;
    case C::OP_Q:
      if (!saved.empty()) {
        ctm = saved.back();
        saved.pop_back();
      }
      break;
    case C::OP_cm: {
      const auto* cm = static_cast<const C::Operator_cm*>(op);
      M6 n;
      n.a = cm->matrix[0], n.b = cm->matrix[1], n.c = cm->matrix[2], n.d = cm->matrix[3], n.e = cm->matrix[4],
      n.f = cm->matrix[5];
      ctm = Multiply(n, ctm);
      break;
    }
    case C::OP_BT: line = M6(); break;
    case C::OP_Tm: {
      const auto* tm = static_cast<const C::Operator_Tm*>(op);
      line.a = tm->matrix[0], line.b = tm->matrix[1], line.c = tm->matrix[2], line.d = tm->matrix[3],
      line.e = tm->matrix[4], line.f = tm->matrix[5];
      break;
    }
    case C::OP_TL: leading = static_cast<const C::Operator_TL*>(op)->leading; break;
    case C::OP_Td:
    case C::OP_T_star: {
      M6 t;
      if (op->GetType() == C::OP_Td) {
        t.e = static_cast<const C::Operator_Td*>(op)->tx;
        t.f = static_cast<const C::Operator_Td*>(op)->ty;
      } else {
        t.f = -leading;
      }
      line = Multiply(t, line);
      break;
    }
    default: break;
    }
  }
  lineOut[0] = line.a, lineOut[1] = line.b, lineOut[2] = line.c, lineOut[3] = line.d, lineOut[4] = line.e,
  lineOut[5] = line.f;
  ctmOut[0] = ctm.a, ctmOut[1] = ctm.b, ctmOut[2] = ctm.c, ctmOut[3] = ctm.d, ctmOut[4] = ctm.e, ctmOut[5] = ctm.f;
}

double TextToken::PenAtAnchor() const {
  OldChars chars;
  GetChars(chars);
  // The first character's left edge less what the anchor's leading
  // adjustments moved it; without characters, the pen after the earlier
  // operators of the line, found the same way from an empty reading.
  const State state = ReadState();
  const Font font = ReadFont(state);
  double lead = 0;
  for (const auto& item : TJ().items) {
    if (!item.isAdjustment)
      break;
    lead += item.adjTS * state.tffs.size * (font.horizontal ? state.th : 1.0);
  }
  if (!chars.empty())
    return (font.horizontal ? chars.front().rect.x1 : chars.front().rect.y2) - lead;
  return 0;
}

size_t TextToken::GetCharsNum() const {
  Check();
  const ADP::Dictionary_FontPtr tf = GetTf(m_anchor);
  const Helpers::BasicFont::Ptr program = tf ? m_core->GetFonts().CacheFont(tf) : Helpers::BasicFont::Ptr();
  if (!program)
    MUZ_THROW(ERR_PDF_SYNTAX);
  size_t count = 0;
  for (const auto& item : TJ().items)
    if (!item.isAdjustment)
      for (size_t at = 0; at < item.str.size() && count < MaxChars; ++count)
        at += CodeSize(*program, item.str, at);
  return count;
}

void TextToken::GetChars(OldChars& chars) const {
  chars.clear();
  Check();
  // The line's earlier TJ operators move the pen; the state is read where
  // the line's first one stands and followed from there.
  const auto first = GetLineFirstOpIt(m_anchor);
  double x = 0, y = 0;
  const ADP::Dictionary_ResourcePtr resources = GetResources();
  State state;
  state.tffs = GetTffs(first);
  state.tc = GetTc(first);
  state.tw = GetTw(first);
  state.th = GetTh(first);
  state.rise = GetTrise(first);
  size_t count = 0;
  for (auto it = first;; ++it) {
    const C::Operator* op = it == m_anchor ? &TJ() : *it;
    switch (op->GetType()) {
    case C::OP_gs:
    case C::OP_Tf: FontSetBy(*op, resources, state.tffs); break;
    case C::OP_Tc: state.tc = static_cast<const C::Operator_Tc*>(op)->charSpacing; break;
    case C::OP_Tw: state.tw = static_cast<const C::Operator_Tw*>(op)->wordSpacing; break;
    case C::OP_Tz: state.th = static_cast<const C::Operator_Tz*>(op)->horScaling; break;
    case C::OP_Ts: state.rise = static_cast<const C::Operator_Ts*>(op)->rise; break;
    case C::OP_TJ: {
      if (!state.tffs.font)
        break;
      const Font font = ReadFont(state);
      const double size = state.tffs.size;
      const double th = font.horizontal ? state.th : 1.0;
      const bool anchor = it == m_anchor;
      for (const auto& item : static_cast<const C::Operator_TJ*>(op)->items) {
        if (item.isAdjustment) {
          (font.horizontal ? x : y) += item.adjTS * size * th;
          continue;
        }
        for (size_t at = 0; at < item.str.size() && count < MaxChars; ++count) {
          const size_t length = CodeSize(*font.program, item.str, at);
          const std::string code = item.str.substr(at, length);
          at += length;
          const double w = Width(*font.program, code);
          if (anchor) {
            std::u16string unicode;
            try {
              font.program->GetU16Code(code, unicode);
            } catch (const KOB::Errors&) {
              unicode.clear(); // kept without text
            }
            // Vertical writing: the glyph hangs below the pen, centred on
            // it, as tall as its vertical advance.
            const RectAltOC box = font.horizontal ? RectAltOC(x, y + state.rise + font.bottom * size, x + w * size * th,
                                                              y + state.rise + font.top * size)
                                                  : RectAltOC(x - size / 2, y, x + size / 2, y + w * size);
            chars.emplace_back(WideText(unicode), code, box);
          }
          const double spacing = (length == 1 && code[0] == ' ') ? state.tw : 0;
          const double advance = w * size + state.tc + spacing;
          if (font.horizontal)
            x += advance * th;
          else
            y += advance; // the vertical advance is negative: downwards
        }
      }
      break;
    }
    default: break;
    }
    if (it == m_anchor)
      break;
  }
}

bool TextToken::GetBoundingRect(double& x0, double& y0, double& x1, double& y1) const {
  OldChars chars;
  GetChars(chars);
  double m[6];
  GetLineMatrix(m);
  bool any = false;
  x0 = y0 = HUGE_VAL;
  x1 = y1 = -HUGE_VAL;
  for (const OldChar& c : chars) {
    if (!(c.rect.x2 > c.rect.x1) && !(c.rect.y2 > c.rect.y1))
      continue;
    const double xs[2] = {c.rect.x1, c.rect.x2}, ys[2] = {c.rect.y1, c.rect.y2};
    for (double x : xs)
      for (double y : ys) {
        const double ux = m[0] * x + m[2] * y + m[4], uy = m[1] * x + m[3] * y + m[5];
        x0 = std::min(x0, ux), x1 = std::max(x1, ux), y0 = std::min(y0, uy), y1 = std::max(y1, uy);
      }
    any = true;
  }
  if (!any || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
    x0 = y0 = x1 = y1 = 0;
    return false;
  }
  return true;
}

namespace TextTokenDetail {

// The walk of the token's line that measures its glyphs: the font's vertical
// extent at the size in effect, the line start and the pen.
struct BoxWalk {
  Helpers::BasicFont::Ptr program;
  bool horizontal = true;
  double size = 0, lo = 0, hi = 0;
  double tc = 0, tw = 0, tl = 0, th = 1, rise = 0;
  double lx = 0, ly = 0, x = 0, y = 0;
  bool glyph = false;
  RectAltUTS result = RectAltUTS(0, 0, 0, 0);

  void Add(double x1, double y1, double x2, double y2) {
    const double bx1 = std::min(th * x1, th * x2) + x, bx2 = std::max(th * x1, th * x2) + x;
    const double by1 = std::min(y1, y2) + rise + y, by2 = std::max(y1, y2) + rise + y;
    if (!(bx1 < bx2) || !(by1 < by2))
      return;
    if (!(result.x1 < result.x2) || !(result.y1 < result.y2)) {
      result = RectAltUTS(bx1, by1, bx2, by2);
      return;
    }
    result.x1 = std::min(result.x1, bx1);
    result.y1 = std::min(result.y1, by1);
    result.x2 = std::max(result.x2, bx2);
    result.y2 = std::max(result.y2, by2);
  }
  // A line without glyphs still counts with the font's height.
  void EndLine() {
    if (glyph)
      glyph = false;
    else
      Add(0, lo, 0.001, hi);
  }
};

} // namespace TextTokenDetail

RectAltUTS TextToken::WalkBox() const {
  Check();
  const OpIt first = GetLineFirstOpIt(m_anchor);
  const OpIt last = GetTokenLastOpIt();
  const ADP::Dictionary_ResourcePtr resources = GetResources();
  BoxWalk walk;
  auto setFont = [&](const ADP::Dictionary_FontPtr& font, double size) {
    if (size < 0)
      KOB_THROW(KOB::wrongParam, std::to_string(size));
    walk.size = size;
    walk.program = font ? m_core->GetFonts().CacheFont(font) : Helpers::BasicFont::Ptr();
    walk.horizontal = !walk.program || walk.program->IsHorizontal();
    RectAltTS box(0, 0, 0, 0);
    if (walk.program) {
      try {
        walk.program->GetBoundingBox(box);
      } catch (const KOB::Errors&) {
        box = RectAltTS(0, 0, 0, 0);
      }
    }
    // A box the font file gives as nonsense measures nothing.
    walk.lo = std::isfinite(box.y1) ? box.y1 * size : 0;
    walk.hi = std::isfinite(box.y2) ? box.y2 * size : 0;
  };
  walk.tc = GetTc(first);
  walk.tw = GetTw(first);
  walk.tl = last != m_anchor ? GetTl(first) : 0;
  walk.th = GetTh(first);
  walk.rise = GetTrise(first);
  const Tffs tffs = GetTffs(first);
  setFont(tffs.font, tffs.size);
  bool inside = false;
  for (auto it = first;; ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    const C::Operator* op = it == m_anchor ? &TJ() : *it;
    switch (op->GetType()) {
    case C::OP_gs:
    case C::OP_Tf: {
      Tffs set;
      if (FontSetBy(*op, resources, set))
        setFont(set.font, set.size);
      break;
    }
    case C::OP_Tc: walk.tc = static_cast<const C::Operator_Tc*>(op)->charSpacing; break;
    case C::OP_Tw: walk.tw = static_cast<const C::Operator_Tw*>(op)->wordSpacing; break;
    case C::OP_TL: walk.tl = static_cast<const C::Operator_TL*>(op)->leading; break;
    case C::OP_Tz: walk.th = static_cast<const C::Operator_Tz*>(op)->horScaling; break;
    case C::OP_Ts: walk.rise = static_cast<const C::Operator_Ts*>(op)->rise; break;
    case C::OP_Td: {
      const auto* td = static_cast<const C::Operator_Td*>(op);
      if (inside && td->ty != 0)
        walk.EndLine();
      walk.lx += td->tx;
      walk.ly += td->ty;
      walk.x = walk.lx, walk.y = walk.ly;
      break;
    }
    case C::OP_T_star:
      if (inside)
        walk.EndLine();
      walk.ly -= walk.tl;
      walk.x = walk.lx, walk.y = walk.ly;
      break;
    case C::OP_TJ: {
      if (it == m_anchor)
        inside = true;
      for (const auto& item : static_cast<const C::Operator_TJ*>(op)->items) {
        if (item.isAdjustment) {
          if (walk.horizontal)
            walk.x += item.adjTS * walk.size * walk.th;
          else
            walk.y += item.adjTS * walk.size;
          continue;
        }
        // No font in effect: nothing to measure the codes by.
        if (!walk.program)
          continue;
        for (size_t at = 0; at < item.str.size();) {
          const size_t length = CodeSize(*walk.program, item.str, at);
          const std::string code = item.str.substr(at, length);
          at += length;
          const double w = Width(*walk.program, code) * walk.size;
          if (inside)
            walk.Add(std::min(0.0, w), walk.lo, std::max(0.0, w), walk.hi);
          const double advance = w + walk.tc + (length == 1 && code[0] == ' ' ? walk.tw : 0);
          if (walk.horizontal)
            walk.x += advance * walk.th;
          else
            walk.y += advance;
          if (inside)
            walk.glyph = true;
        }
      }
      break;
    }
    default: break;
    }
    if (it == last)
      break;
  }
  if (!walk.glyph)
    walk.Add(0, walk.lo, 0.001, walk.hi);
  return walk.result;
}

std::string TextToken::Encode(const std::u16string& text) const {
  Check();
  const Font font = ReadFont(GetTf(m_anchor));
  std::string codes;
  for (size_t at = 0; at < text.size();) {
    std::string code;
    const size_t used = font.program->GetCharCode(text.substr(at, 16), code);
    if (used == 0 || code.empty())
      MUZ_THROW(ERR_CANNOT_MAP_CHARACTER);
    codes += code;
    at += used;
  }
  return codes;
}

void TextToken::SetText(const std::wstring& text) {
  Check();
  const std::string codes = Encode(KOB::WStrToU16(text));
  if (codes.empty())
    return;
  const State state = ReadState();
  const Font font = ReadFont(state);
  const double before = Advance(TJ(), state, font);
  BackupForEdit();
  TJ().items.assign(1, C::Operator_TJ::Item(codes));
  KeepEnd(before, state, font, true);
}

bool TextToken::AddChars(size_t position, const std::u16string& text, bool keepFollowing) {
  Check();
  if (text.empty())
    return false;
  const std::string codes = Encode(text);
  if (codes.empty())
    return false;
  const State state = ReadState();
  const Font font = ReadFont(state);
  C::Operator_TJ& tj = TJ();
  std::vector<C::Operator_TJ::Item> items = tj.items;
  OptimizeTJItems(items);
  bool done = false;
  size_t count = 0;
  if (position == 0) {
    auto first =
        std::find_if(items.begin(), items.end(), [](const C::Operator_TJ::Item& i) { return !i.isAdjustment; });
    if (first == items.end())
      items.insert(items.begin(), C::Operator_TJ::Item(codes));
    else
      first->str.insert(0, codes);
    done = true;
  }
  for (auto item = items.begin(); !done && item != items.end(); ++item) {
    if (item->isAdjustment)
      continue;
    for (size_t at = 0; at < item->str.size() && !done;) {
      at += CodeSize(*font.program, item->str, at);
      if (++count == position) {
        item->str.insert(at, codes);
        done = true;
      }
    }
  }
  if (!done)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(position));
  const double before = Advance(tj, state, font);
  BackupForEdit();
  tj.items = std::move(items);
  KeepEnd(before, state, font, keepFollowing);
  return true;
}

void TextToken::RemoveChars(size_t position, size_t count, bool keepFollowing) {
  Check();
  if (count == 0)
    return;
  const Font font = ReadFont(GetTf(m_anchor));
  C::Operator_TJ& tj = TJ();
  std::vector<C::Operator_TJ::Item> items = tj.items;
  OptimizeTJItems(items);
  size_t index = 0, removed = 0;
  for (auto& item : items) {
    if (item.isAdjustment)
      continue;
    for (size_t at = 0; at < item.str.size() && removed < count;) {
      const size_t length = CodeSize(*font.program, item.str, at);
      if (index >= position) {
        item.str.erase(at, length);
        ++removed;
      } else {
        at += length;
      }
      ++index;
    }
  }
  if (removed == 0)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(position));
  if (removed < count)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(count - removed));
  const State state = ReadState();
  const double before = Advance(tj, state, font);
  BackupForEdit();
  tj.items = std::move(items);
  KeepEnd(before, state, font, keepFollowing);
}

void TextToken::OffsetChar(size_t position, double offset, bool keepFollowing) {
  Check();
  if (offset == 0)
    return;
  if (!Finite(offset))
    MUZ_THROW(ERR_WRONG_PARAM);
  const Tffs tffs = GetTffs(m_anchor);
  const Font font = ReadFont(tffs.font);
  const double unit = tffs.size * (font.horizontal ? GetTh(m_anchor) : 1.0);
  if (unit == 0 || !std::isfinite(unit) || !(std::fabs(offset / unit) <= 1e7))
    MUZ_THROW(ERR_WRONG_PARAM);
  const State state = ReadState();
  C::Operator_TJ& tj = TJ();
  std::vector<C::Operator_TJ::Item> items = tj.items;
  OptimizeTJItems(items);
  size_t index = 0;
  bool done = false;
  for (size_t i = 0; i < items.size() && !done; ++i) {
    if (items[i].isAdjustment)
      continue;
    for (size_t at = 0; at < items[i].str.size() && !done;) {
      if (index++ == position) {
        if (at > 0) {
          const std::string head = items[i].str.substr(0, at);
          items[i].str.erase(0, at);
          items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), C::Operator_TJ::Item(head));
          ++i;
        }
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(i),
                     C::Operator_TJ::Item(TextSpace::Unit(offset / unit)));
        done = true;
        break;
      }
      at += CodeSize(*font.program, items[i].str, at);
    }
  }
  if (!done)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(position));
  const double before = Advance(tj, state, font);
  BackupForEdit();
  tj.items = std::move(items);
  KeepEnd(before, state, font, keepFollowing);
}

void TextToken::MoveWithLine(double offset) {
  Check();
  if (offset == 0)
    return;
  if (!Finite(offset))
    MUZ_THROW(ERR_WRONG_PARAM);
  const State state = ReadState();
  const Font font = ReadFont(state);
  const double unit = state.tffs.size * (font.horizontal ? state.th : 1.0);
  if (unit == 0 || !std::isfinite(unit) || !(std::fabs(offset / unit) <= 1e7))
    MUZ_THROW(ERR_WRONG_PARAM);
  BackupForEdit();
  C::Operator_TJ& tj = TJ();
  tj.items.insert(tj.items.begin(), C::Operator_TJ::Item(TextSpace::Unit(offset / unit)));
  OptimizeTJItems(tj.items);
}

void TextToken::MoveBy(double dx, double dy) {
  Check();
  if (!Finite(dx) || !Finite(dy))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (dx == 0 && dy == 0)
    return;
  DecomposedMatrixUTS2US record = GetTMCTMCacheRef();
  record.translateX += dx;
  record.translateY += dy;
  Place(record);
}

void TextToken::SetParameter(int type, C::Operator* setter, C::Operator* restore) {
  std::unique_ptr<C::Operator> set(setter), back(restore);
  const C::OperatorType param = static_cast<C::OperatorType>(type);
  C::Operators& ops = m_content->GetOperators();
  // The operator that sets the value in effect, when it stands in the same
  // run as the token and nothing between reads the value: it is rewritten.
  auto found = ops.end();
  {
    auto it = m_anchor;
    bool sameRun = true;
    bool read = false;
    while (StepBack(ops, it, sameRun) && sameRun) {
      const C::OperatorType t = (*it)->GetType();
      if (t == param) {
        if (!read)
          found = it;
        break;
      }
      if (Reads(param, t))
        read = true;
    }
  }
  // Whether later content reads the value before it is set again or the
  // state is restored.
  bool laterReads = false;
  {
    std::vector<bool> setInside;
    for (auto it = std::next(m_anchor); it != ops.end(); ++it) {
      const C::OperatorType t = (*it)->GetType();
      if (t == C::OP_q) {
        setInside.push_back(false);
      } else if (t == C::OP_Q) {
        if (setInside.empty())
          break;
        setInside.pop_back();
      } else if (t == param) {
        if (setInside.empty())
          break;
        setInside.back() = true;
      } else if (Reads(param, t) && std::find(setInside.begin(), setInside.end(), true) == setInside.end()) {
        laterReads = true;
        break;
      }
    }
  }
  BackupForEdit();
  if (found != ops.end()) {
    delete *found;
    *found = set.release();
  } else {
    ops.insert(m_anchor, set.release());
  }
  if (laterReads && back)
    ops.insert(std::next(m_anchor), back.release());
}

void TextToken::SetTc(double value) {
  if (!Finite(value))
    MUZ_THROW(ERR_WRONG_PARAM);
  const State state = ReadState();
  const Font font = ReadFont(state);
  const double before = Advance(TJ(), state, font);
  SetParameter(C::OP_Tc, new C::Operator_Tc(value), new C::Operator_Tc(state.tc));
  State now = state;
  now.tc = value;
  KeepEnd(before, now, font);
}

void TextToken::SetTw(double value) {
  if (!Finite(value))
    MUZ_THROW(ERR_WRONG_PARAM);
  const State state = ReadState();
  const Font font = ReadFont(state);
  const double before = Advance(TJ(), state, font);
  SetParameter(C::OP_Tw, new C::Operator_Tw(value), new C::Operator_Tw(state.tw));
  State now = state;
  now.tw = value;
  KeepEnd(before, now, font);
}

void TextToken::WriteTffs(const Tffs& tffs) {
  Check();
  if (!tffs.font && tffs.size == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (tffs.size != 0 && !Finite(tffs.size))
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(tffs.size));
  C::Operators& ops = m_content->GetOperators();
  const OpIt last = GetTokenLastOpIt();
  const OpIt setter = GetTffsOpIt(m_anchor);
  const Tffs old = OpItToTffs(setter);
  Tffs now = tffs;
  if (!now.font)
    now.font = old.font;
  if (now.size == 0)
    now.size = old.size;
  const bool fontChanges = !old.font || &*now.font != &*old.font;
  const bool sizeChanges = now.size != old.size;
  if (!fontChanges && !sizeChanges)
    return;
  // The codes in the new font are made before anything is written, so that
  // a character the new font cannot show leaves the page as it was.
  std::vector<Recoded> recoded;
  if (fontChanges)
    recoded = Recode(old.font, now.font);
  Shield(sizeChanges && last != m_anchor);
  BackupForEdit();
  auto* written = new C::Operator_Tf(m_content->AddResourceIfNotExists(now.font), now.size);
  if (setter != ops.end() && (*setter)->GetType() == C::OP_Tf &&
      IsGSParmSafeToChange(Token::Font, std::next(setter), m_anchor))
    m_content->ReplaceOperator(setter, written);
  else
    ops.insert(m_anchor, written);
  if (!IsGSParmSafeToChange(Token::Font, std::next(last), ops.end()))
    ops.insert(std::next(last), new C::Operator_Tf(m_content->AddResourceIfNotExists(old.font), old.size));
  if (fontChanges) {
    // Every TJ of the token is shown in the new font: one left with the old
    // codes would show other characters.
    for (Recoded& tj : recoded) {
      C::Operator_TJ& target = tj.at == m_anchor ? TJ() : static_cast<C::Operator_TJ&>(**tj.at);
      m_content->BackupOperator(tj.at, Content::Modified);
      target.items = std::move(tj.items);
    }
    IncSysFontRefCount(*m_core, now.font);
    DecSysFontRefCount(*m_core, old.font);
  }
  if (!sizeChanges)
    return;
  // Spacing, leading and line steps inside the token grow with the size;
  // TJ adjustments already count in units of the size and stay as they are.
  const double r = now.size / old.size;
  for (OpIt it = m_anchor;; ++it) {
    C::Operator* op = *it;
    if (!op)
      MUZ_THROW(ERR_INCONSISTENCY);
    switch (op->GetType()) {
    case C::OP_Tc:
    case C::OP_Tw:
    case C::OP_TL: {
      const C::OperatorType t = op->GetType();
      const GSParameter p = t == C::OP_Tc ? CharSpacing : t == C::OP_Tw ? WordSpacing : Leading;
      if (!IsGSParmSafeToChange(p, std::next(last), ops.end())) {
        C::Operator* restore = t == C::OP_Tc   ? static_cast<C::Operator*>(new C::Operator_Tc(GetTc(last)))
                               : t == C::OP_Tw ? static_cast<C::Operator*>(new C::Operator_Tw(GetTw(last)))
                                               : static_cast<C::Operator*>(new C::Operator_TL(GetTl(last)));
        ops.insert(std::next(last), restore);
      }
      C::Operator* scaled =
          t == C::OP_Tc
              ? static_cast<C::Operator*>(new C::Operator_Tc(static_cast<C::Operator_Tc*>(op)->charSpacing * r))
          : t == C::OP_Tw
              ? static_cast<C::Operator*>(new C::Operator_Tw(static_cast<C::Operator_Tw*>(op)->wordSpacing * r))
              : static_cast<C::Operator*>(new C::Operator_TL(static_cast<C::Operator_TL*>(op)->leading * r));
      m_content->ReplaceOperator(it, scaled);
      break;
    }
    case C::OP_Td: {
      if (r < 0)
        KOB_THROW(KOB::wrongParam, std::to_string(r));
      const auto* td = static_cast<const C::Operator_Td*>(op);
      m_content->ReplaceOperator(it, new C::Operator_Td(td->tx * r, td->ty * r));
      break;
    }
    case C::OP_TJ:
    case C::OP_Null:
    case C::OP_T_star: break;
    default: MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>(op->GetType())));
    }
    if (it == last)
      break;
  }
}

namespace TextTokenDetail {

// The string items re-encoded from source to target through their Unicode
// text; false when no code changes.
bool RecodeItems(const Helpers::BasicFont& source, const Helpers::BasicFont& target,
                 std::vector<C::Operator_TJ::Item>& items) {
  bool changed = false;
  for (auto& item : items) {
    if (item.isAdjustment || item.str.empty())
      continue;
    std::string codes;
    for (size_t at = 0; at < item.str.size();) {
      const size_t length = CodeSize(source, item.str, at);
      const std::string code = item.str.substr(at, length);
      at += length;
      std::u16string text;
      source.GetU16Code(code, text);
      if (text.empty()) {
        // No Unicode value, so no text to encode anew: the code is kept as
        // it is rather than dropped from the string.
        codes += code;
        continue;
      }
      for (size_t u = 0; u < text.size();) {
        std::string mapped;
        const size_t used = target.GetCharCode(text.substr(u), mapped);
        if (used == 0 || mapped.empty())
          MUZ_THROW(ERR_CANNOT_MAP_CHARACTER);
        codes += mapped;
        u += used;
      }
    }
    if (codes != item.str) {
      item.str = codes;
      changed = true;
    }
  }
  return changed;
}

} // namespace TextTokenDetail

std::vector<TextToken::Recoded> TextToken::Recode(const ADP::Dictionary_FontPtr& from,
                                                  const ADP::Dictionary_FontPtr& to) const {
  const Helpers::BasicFont::Ptr source = from ? m_core->GetFonts().CacheFont(from) : Helpers::BasicFont::Ptr();
  const Helpers::BasicFont::Ptr target = to ? m_core->GetFonts().CacheFont(to) : Helpers::BasicFont::Ptr();
  if (!source || !target)
    MUZ_THROW(ERR_PDF_SYNTAX);
  std::vector<Recoded> recoded;
  for (OpIt it = m_anchor;; ++it) {
    if (it == m_content->GetOperators().end() || !*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    if (it == m_anchor || (*it)->GetType() == C::OP_TJ) {
      const C::Operator_TJ& tj = it == m_anchor ? TJ() : static_cast<const C::Operator_TJ&>(**it);
      std::vector<C::Operator_TJ::Item> items = tj.items;
      if (RecodeItems(*source, *target, items))
        recoded.push_back(Recoded{it, std::move(items)});
    }
    if (it == m_last)
      break;
  }
  return recoded;
}

void TextToken::SetGraphicsParameter(const std::vector<int>& setters, const std::vector<int>& readers,
                                     C::Operator* setter, C::Operator* fallback) {
  std::unique_ptr<C::Operator> set(setter), standard(fallback);
  Check();
  auto in = [](const std::vector<int>& types, C::OperatorType t) {
    return std::find(types.begin(), types.end(), static_cast<int>(t)) != types.end();
  };
  C::Operators& ops = m_content->GetOperators();
  // The operators that give the old value: the last setter before the
  // token, and for a colour given in a colour space of its own (sc, scn,
  // SC, SCN) the space operator before it too.
  std::vector<C::Operator*> restore;
  {
    auto it = m_anchor;
    bool sameRun = true;
    bool needSpace = false;
    while (StepBack(ops, it, sameRun)) {
      const C::OperatorType t = (*it)->GetType();
      if (!in(setters, t))
        continue;
      if (needSpace) {
        if (t == C::OP_cs || t == C::OP_CS) {
          restore.insert(restore.begin(), (*it)->Clone());
          break;
        }
        continue;
      }
      restore.push_back((*it)->Clone());
      if (t == C::OP_sc || t == C::OP_scn || t == C::OP_SC || t == C::OP_SCN)
        needSpace = true;
      else
        break;
    }
    if (needSpace && restore.size() == 1) {
      // A colour in the initial space, DeviceGray.
      const bool stroke = restore[0]->GetType() == C::OP_SC || restore[0]->GetType() == C::OP_SCN;
      restore.insert(restore.begin(), stroke ? static_cast<C::Operator*>(new C::Operator_CS("DeviceGray"))
                                             : static_cast<C::Operator*>(new C::Operator_cs("DeviceGray")));
    }
  }
  if (restore.empty())
    restore.push_back(standard.release());
  std::vector<std::unique_ptr<C::Operator>> owned;
  for (C::Operator* op : restore)
    owned.emplace_back(op);
  bool laterReads = false;
  std::vector<bool> setInside;
  for (auto it = std::next(m_anchor); it != ops.end(); ++it) {
    const C::OperatorType t = (*it)->GetType();
    if (t == C::OP_q) {
      setInside.push_back(false);
    } else if (t == C::OP_Q) {
      if (setInside.empty())
        break;
      setInside.pop_back();
    } else if (in(setters, t) && t != C::OP_sc && t != C::OP_scn && t != C::OP_SC && t != C::OP_SCN) {
      // (sc and friends keep the colour space: they do not reset it all)
      if (setInside.empty())
        break;
      setInside.back() = true;
    } else if (in(readers, t) && std::find(setInside.begin(), setInside.end(), true) == setInside.end()) {
      laterReads = true;
      break;
    }
  }
  BackupForEdit();
  ops.insert(m_anchor, set.release());
  if (laterReads) {
    const auto after = std::next(m_anchor);
    for (auto& op : owned)
      ops.insert(after, op.release());
  }
}

namespace TextTokenDetail {
bool Unit(double v) { return std::isfinite(v) && v >= 0 && v <= 1; }
// What reads a colour or the line width: text, painted paths, and images
// and forms (stencil masks and forms paint in the current colour).
const std::vector<int> kFillReaders = {C::OP_TJ, C::OP_f,      C::OP_f_star,   C::OP_B, C::OP_B_star,
                                       C::OP_b,  C::OP_b_star, C::OP_BI_ID_EI, C::OP_Do};
const std::vector<int> kStrokeReaders = {C::OP_TJ, C::OP_S,      C::OP_s,        C::OP_B, C::OP_B_star,
                                         C::OP_b,  C::OP_b_star, C::OP_BI_ID_EI, C::OP_Do};
} // namespace TextTokenDetail

void TextToken::SetFillColorRGB(double red, double green, double blue) {
  if (!Unit(red) || !Unit(green) || !Unit(blue))
    MUZ_THROW(ERR_WRONG_PARAM);
  SetGraphicsParameter({C::OP_cs, C::OP_sc, C::OP_scn, C::OP_g, C::OP_rg, C::OP_k}, kFillReaders,
                       new C::Operator_rg(red, green, blue), new C::Operator_g(0));
}

void TextToken::SetStrokeColorRGB(double red, double green, double blue) {
  if (!Unit(red) || !Unit(green) || !Unit(blue))
    MUZ_THROW(ERR_WRONG_PARAM);
  SetGraphicsParameter({C::OP_CS, C::OP_SC, C::OP_SCN, C::OP_G, C::OP_RG, C::OP_K}, kStrokeReaders,
                       new C::Operator_RG(red, green, blue), new C::Operator_G(0));
}

void TextToken::SetLineWidth(double width) {
  if (!std::isfinite(width) || width < 0 || width > 1e5)
    MUZ_THROW(ERR_WRONG_PARAM);
  SetGraphicsParameter({C::OP_w}, kStrokeReaders, new C::Operator_w(width), new C::Operator_w(1));
}

namespace TextTokenDetail {

// The rotation's sine and cosine, exact at right angles.
void SinCos(double degrees, double& s, double& c) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0)
    r += 360;
  if (r == 0) {
    s = 0, c = 1;
  } else if (r == 90) {
    s = 1, c = 0;
  } else if (r == 180) {
    s = 0, c = -1;
  } else if (r == 270) {
    s = -1, c = 0;
  } else {
    const double radians = r * 3.14159265358979 / 180.0;
    s = std::sin(radians), c = std::cos(radians);
  }
}

// Skew, scale, rotation (clockwise with y upwards) and translation.
M6 Decomposition(const DecomposedMatrixUTS2US& r) {
  M6 k, scale, rotation, translation;
  k.b = std::tan(r.skewX);
  k.c = std::tan(r.skewY);
  scale.a = r.scaleX, scale.d = r.scaleY;
  double s, c;
  SinCos(r.rotation, s, c);
  rotation.a = c, rotation.b = -s, rotation.c = s, rotation.d = c;
  translation.e = r.translateX, translation.f = r.translateY;
  return Multiply(Multiply(Multiply(k, scale), rotation), translation);
}

M6 Residual(const DecomposedMatrixUTS2US& r) {
  M6 m;
  m.a = r.a, m.b = r.b, m.c = r.c, m.d = r.d, m.e = r.e, m.f = r.f;
  return m;
}

M6 Compose(const DecomposedMatrixUTS2US& r) { return Multiply(Residual(r), Decomposition(r)); }

// A matrix split as the content reader splits a CTM: translation apart, a
// scale and right-angle turn apart when that is all there is.
DecomposedMatrixUTS2US Split(const M6& m) {
  const DecomposedMatrixC2US d = C::DecomposeMatrix(C::CTMatrix{{m.a, m.b, m.c, m.d, m.e, m.f}});
  DecomposedMatrixUTS2US r;
  r.a = d.a, r.b = d.b, r.c = d.c, r.d = d.d, r.e = d.e, r.f = d.f;
  r.translateX = d.translateX, r.translateY = d.translateY;
  r.scaleX = d.scaleX, r.scaleY = d.scaleY;
  r.rotation = d.rotation;
  r.skewX = d.skewX, r.skewY = d.skewY;
  return r;
}

bool IsFiniteM(const M6& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.e) &&
         std::isfinite(m.f);
}

bool Close(const M6& m, const M6& n) {
  const double scale =
      1 + std::max({std::fabs(m.a), std::fabs(m.b), std::fabs(m.c), std::fabs(m.d), std::fabs(m.e), std::fabs(m.f)});
  const double tolerance = 1e-9 * scale;
  return std::fabs(m.a - n.a) <= tolerance && std::fabs(m.b - n.b) <= tolerance && std::fabs(m.c - n.c) <= tolerance &&
         std::fabs(m.d - n.d) <= tolerance && std::fabs(m.e - n.e) <= tolerance && std::fabs(m.f - n.f) <= tolerance;
}

// The inverse, "KOB::operationNotAvailable" for a singular matrix.
M6 Invert(const M6& m) {
  const KOB::Matrix<UserSpace, ContentSpace> k(m.a, m.b, m.c, m.d, m.e, m.f);
  const KOB::Matrix<ContentSpace, UserSpace> i = k.GetInverted();
  M6 r;
  r.a = i.a, r.b = i.b, r.c = i.c, r.d = i.d, r.e = i.e, r.f = i.f;
  return r;
}

} // namespace TextTokenDetail

void TextToken::Place(const DecomposedMatrixUTS2US& record) {
  // The anchor is recorded before its record changes, so that undo gives
  // back the placement it had.
  m_content->BackupOperator(m_anchor, Content::Modified);
  C::Operator_TJ& tj = TJ();
  tj.TMCTMCache = record;
  tj.TMCTMCacheInitialized = true;
  WritePlacement();
}

void TextToken::WritePlacement() {
  Check();
  Shield(true);
  // The record as the caller changed it: not made anew from the content.
  DecomposedMatrixUTS2US record = TJ().TMCTMCache;
  const M6 target = Compose(record);
  const State state = ReadState();
  const Font font = ReadFont(state);
  // The CTM at the anchor as its record holds it, composed as the text
  // record is.
  const MatrixOC2US c = Token::GetTransMtxF();
  M6 ctm;
  ctm.a = c.a, ctm.b = c.b, ctm.c = c.c, ctm.d = c.d, ctm.e = c.e, ctm.f = c.f;
  const M6 inverse = Invert(ctm);
  // The token starts pen units along its line; a new line matrix puts its
  // origin where the token starts, so that the token alone moves.
  const double pen = PenAtAnchor();
  M6 shift;
  (font.horizontal ? shift.e : shift.f) = pen;
  const M6 tm = Multiply(Multiply(shift, target), inverse);
  if (!IsFiniteM(target) || !IsFiniteM(tm))
    MUZ_THROW(ERR_WRONG_PARAM);
  C::Operators& ops = m_content->GetOperators();
  // A Tm that places nothing but this token (no Td, T* or TJ between) is
  // rewritten; otherwise a Tm goes before the token.
  auto placing = ops.end();
  const OpIt rel = GetTmOpRel(m_anchor);
  {
    if ((*rel)->GetType() == C::OP_Tm) {
      placing = rel;
      for (auto it = std::next(rel); it != m_anchor; ++it) {
        const C::OperatorType t = *it ? (*it)->GetType() : C::OP_Null;
        if (t == C::OP_ET || t == C::OP_Td || t == C::OP_T_star || t == C::OP_TJ) {
          placing = ops.end();
          break;
        }
      }
    }
  }
  // The record moves by the pen below.
  m_content->BackupOperator(m_anchor, Content::Modified);
  auto* written = new C::Operator_Tm(tm.a, tm.b, tm.c, tm.d, tm.e, tm.f);
  if (placing != ops.end()) {
    m_content->ReplaceOperator(placing, written);
  } else {
    m_content->InsertOperator(m_anchor, written);
  }
  if (pen != 0 && m_last != m_anchor)
    KeepLaterLines(pen, font.horizontal);
  // The token's own space now starts where it starts.
  record.translateX += pen * (font.horizontal ? target.a : target.c);
  record.translateY += pen * (font.horizontal ? target.b : target.d);
  C::Operator_TJ& tj = TJ();
  tj.TMCTMCache = record;
  tj.TMCTMCacheInitialized = true;
}

void TextToken::Shield(bool absolute) {
  Check();
  C::Operators& ops = m_content->GetOperators();
  const OpIt last = GetTokenLastOpIt();
  const OpIt next = std::next(last);
  if (next == ops.end())
    MUZ_THROW(ERR_PDF_STRUCTURE);
  auto type = [](const C::Operator* op) { return op ? op->GetType() : C::OP_Null; };
  if (type(*next) == C::OP_Tm)
    return; // what follows is placed absolutely already
  OpIt lastShown = last;
  OpIt end = next;
  for (; end != ops.end(); ++end) {
    const C::OperatorType t = type(*end);
    if (t == C::OP_Tm || t == C::OP_ET)
      break;
    if (t == C::OP_TJ)
      lastShown = end;
  }
  if (end == ops.end())
    MUZ_THROW(ERR_PDF_STRUCTURE);
  if (lastShown == last)
    return; // no text follows before the next Tm or ET
  const OpIt lineEnd = GetLineLastOpIt(last);
  if (lineEnd == last) {
    if (!absolute)
      return;
    const MatrixUTS2C m = CalcTmRel(GetLineFirstOpIt(last));
    m_content->InsertOperator(std::next(last), new C::Operator_Tm(m.a, m.b, m.c, m.d, m.e, m.f));
    return;
  }
  // The line that last ends: for text running over several lines the pen
  // after it and the Td of the next line count from that line's start.
  const MatrixUTS2C m1 = CalcTmRel(GetLineFirstOpIt(last));
  const MatrixUTS2C m2 = CalcTmRel(next);
  // Td moves in the line's own space: the content-space step from M1 to M2
  // is taken back through the line's linear part, so that a scaled text
  // matrix ("1 Tf" under a Tm of 12) moves the pen by the step, not twelve
  // times it.
  const double det = m1.a * m1.d - m1.b * m1.c;
  const double dx = m2.e - m1.e, dy = m2.f - m1.f;
  // A line matrix that cannot be taken back leaves the step as it is.
  const double tx = det != 0 ? (dx * m1.d - dy * m1.c) / det : dx;
  const double ty = det != 0 ? (dy * m1.a - dx * m1.b) / det : dy;
  if (!std::isfinite(tx) || !std::isfinite(ty))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (absolute)
    m_content->InsertOperator(std::next(last), new C::Operator_Tm(m2.a, m2.b, m2.c, m2.d, m2.e, m2.f));
  else
    m_content->InsertOperator(std::next(last), new C::Operator_Td(tx, ty));
  if (lastShown == lineEnd)
    return; // no later line is placed from this one
  for (OpIt it = std::next(lineEnd); it != ops.end(); ++it) {
    const C::OperatorType t = type(*it);
    if (t == C::OP_Td) {
      auto* td = static_cast<C::Operator_Td*>(*it);
      m_content->ReplaceOperator(it, new C::Operator_Td(td->tx - tx, td->ty - ty));
      return;
    }
    if (t == C::OP_T_star) {
      m_content->InsertOperator(it, new C::Operator_Td(-tx, -ty));
      return;
    }
  }
}

void TextToken::KeepLaterLines(double pen, bool horizontal) {
  C::Operators& ops = m_content->GetOperators();
  // The new line matrix starts pen units further along than the old one;
  // the first line break after the anchor steps back by as much, and every
  // later break counts from there.
  for (OpIt it = std::next(m_anchor); it != ops.end(); ++it) {
    const C::OperatorType t = *it ? (*it)->GetType() : C::OP_Null;
    if (t == C::OP_Td) {
      const auto* td = static_cast<const C::Operator_Td*>(*it);
      m_content->ReplaceOperator(it,
                                 new C::Operator_Td(td->tx - (horizontal ? pen : 0), td->ty - (horizontal ? 0 : pen)));
      return;
    }
    if (t == C::OP_T_star) {
      if (horizontal)
        m_content->InsertOperator(it, new C::Operator_Td(-pen, 0));
      else
        m_content->ReplaceOperator(it, new C::Operator_Td(0, -GetTl(it) - pen));
      return;
    }
    if (it == m_last)
      return;
  }
}

template <class Change> void TextToken::TransformAbout(double x, double y, Change change) {
  if (!Finite(x) || !Finite(y))
    MUZ_THROW(ERR_WRONG_PARAM);
  DecomposedMatrixUTS2US record = GetTMCTMCacheRef();
  const M6 before = Compose(record);
  // The point in the token's own space, found again after the change.
  const M6 inverse = Invert(before);
  const double ox = inverse.a * x + inverse.c * y + inverse.e, oy = inverse.b * x + inverse.d * y + inverse.f;
  change(record);
  const M6 after = Compose(record);
  record.translateX += x - (after.a * ox + after.c * oy + after.e);
  record.translateY += y - (after.b * ox + after.d * oy + after.f);
  Place(record);
}

void TextToken::TurnAbout(double x, double y, double degrees) {
  Check();
  if (!std::isfinite(degrees))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (degrees == 0)
    return;
  TransformAbout(x, y, [degrees](DecomposedMatrixUTS2US& r) {
    // fmod rather than repeated steps of 360: a huge angle ends at once.
    double rotation = std::fmod(r.rotation + degrees, 360.0);
    if (rotation < 0)
      rotation += 360;
    if (rotation >= 360)
      rotation -= 360;
    r.rotation = rotation;
  });
}

void TextToken::ScaleAbout(double x, double y, double factorX, double factorY) {
  Check();
  if (!Finite(factorX) || !Finite(factorY))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (factorX == 1 && factorY == 1)
    return;
  TransformAbout(x, y, [factorX, factorY](DecomposedMatrixUTS2US& r) {
    r.scaleX *= factorX;
    r.scaleY *= factorY;
  });
}

void TextToken::SkewAbout(double x, double y, double angleX, double angleY) {
  Check();
  if (!std::isfinite(angleX) || !std::isfinite(angleY))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (angleX == 0 && angleY == 0)
    return;
  TransformAbout(x, y, [angleX, angleY](DecomposedMatrixUTS2US& r) {
    r.skewX += angleX;
    r.skewY += angleY;
  });
}

void TextToken::ShearAbout(double x, double y, double horizontal, double vertical) {
  Check();
  if (!Finite(horizontal) || !Finite(vertical))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (horizontal == 0 && vertical == 0)
    return;
  TransformAbout(x, y, [horizontal, vertical](DecomposedMatrixUTS2US& r) {
    r.skewX += std::atan(vertical);
    r.skewY += std::atan(horizontal);
  });
}

void TextToken::PlaceBy(const MatrixOC2US& m) {
  Check();
  const double det = m.a * m.d - m.b * m.c;
  if (!m.IsFinite() || det == 0 || !std::isfinite(det))
    MUZ_THROW(ERR_WRONG_PARAM);
  const M6 now = Compose(GetTMCTMCacheRef());
  if (now.a == m.a && now.b == m.b && now.c == m.c && now.d == m.d && now.e == m.e && now.f == m.f)
    return;
  M6 target;
  target.a = m.a, target.b = m.b, target.c = m.c, target.d = m.d, target.e = m.e, target.f = m.f;
  Place(Split(target));
}

void TextToken::Fold() {
  Check();
  const DecomposedMatrixUTS2US record = GetTMCTMCacheRef();
  const M6 m = Compose(record);
  DecomposedMatrixUTS2US flat;
  flat.a = m.a, flat.b = m.b, flat.c = m.c, flat.d = m.d, flat.e = m.e, flat.f = m.f;
  // The split is part of the anchor's state: undo brings back the one read
  // before the fold, though no operator is rewritten.
  m_content->BackupOperator(m_anchor, Content::Modified);
  C::Operator_TJ& tj = TJ();
  tj.TMCTMCache = flat;
  tj.TMCTMCacheInitialized = true;
}

void NewCharsToTJItems(const TextObject::NewChars& chars, bool horizontal, std::vector<C::Operator_TJ::Item>& items,
                       double size, double tc, double tw, double th) {
  items.clear();
  for (const TextObject::NewChar& c : chars) {
    const double s = c.codes.size() == 1 && c.codes[0] == ' ' ? tw : 0;
    const double a = (c.offset / (horizontal ? th : 1.0) - s - tc) / size;
    if (a != 0 && std::isfinite(a))
      items.emplace_back(TextSpace::Unit(a));
    if (items.empty() || items.back().isAdjustment)
      items.emplace_back(c.codes);
    else
      items.back().str += c.codes;
  }
}

bool TextToken::AddChars(size_t position, const NewChars& chars, bool keepFollowing) {
  Check();
  if (chars.empty())
    return false;
  const State state = ReadState();
  const Font font = ReadFont(state);
  if (state.tffs.size == 0 || !std::isfinite(state.tffs.size))
    MUZ_THROW(ERR_WRONG_PARAM);
  for (const NewChar& c : chars)
    if (c.codes.empty() || CodeSize(*font.program, c.codes, 0) != c.codes.size() || !Finite(c.offset))
      MUZ_THROW(ERR_WRONG_PARAM);
  std::vector<C::Operator_TJ::Item> added;
  NewCharsToTJItems(chars, font.horizontal, added, state.tffs.size, state.tc, state.tw, state.th);
  for (const auto& item : added)
    if (item.isAdjustment && !(std::fabs(item.adjTS) <= 1e7))
      MUZ_THROW(ERR_WRONG_PARAM);
  C::Operator_TJ& tj = TJ();
  std::vector<C::Operator_TJ::Item> items = tj.items;
  OptimizeTJItems(items);
  // The item and byte where character position starts (the end for the
  // position after the last character).
  size_t count = 0;
  bool done = false;
  for (size_t i = 0; i < items.size() && !done; ++i) {
    if (items[i].isAdjustment) {
      if (count == position) {
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), added.begin(), added.end());
        done = true;
      }
      continue;
    }
    for (size_t at = 0; at < items[i].str.size() && !done; ++count) {
      if (count == position) {
        if (added.size() == 1 && !added[0].isAdjustment) {
          items[i].str.insert(at, added[0].str);
        } else {
          std::vector<C::Operator_TJ::Item> parts;
          if (at > 0)
            parts.emplace_back(items[i].str.substr(0, at));
          parts.insert(parts.end(), added.begin(), added.end());
          parts.emplace_back(items[i].str.substr(at));
          items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
          items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), parts.begin(), parts.end());
        }
        done = true;
        break;
      }
      at += CodeSize(*font.program, items[i].str, at);
    }
  }
  if (!done && count == position) {
    items.insert(items.end(), added.begin(), added.end());
    done = true;
  }
  if (!done)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(position));
  const double before = Advance(tj, state, font);
  BackupForEdit();
  tj.items = std::move(items);
  KeepEnd(before, state, font, keepFollowing);
  return true;
}

double TextToken::GetSpaceWidth() const {
  const State state = ReadState();
  const Font font = ReadFont(state);
  const double scale = font.horizontal ? state.th : 1.0;
  try {
    std::string code;
    if (font.program->GetCharCode(u" ", code) > 0 && !code.empty())
      return std::fabs(Width(*font.program, code) * state.tffs.size * scale);
  } catch (const KOB::Errors&) {
  }
  // A font without a space: the core's ratio of the font size, the one the
  // document was opened with.
  double ratio = m_core ? m_core->GetSettings().quadMergeRatio : 0.2;
  if (!std::isfinite(ratio) || ratio < 0)
    ratio = 0;
  return std::fabs(state.tffs.size * ratio * scale);
}

bool TextToken::GetFontExtent(double& bottom, double& top) const {
  bottom = top = 0;
  const State state = ReadState();
  const Font font = ReadFont(state);
  RectAltTS box;
  try {
    if (!font.program->GetBoundingBox(box) || !std::isfinite(box.y1) || !std::isfinite(box.y2))
      return false;
  } catch (const KOB::Errors&) {
    return false;
  }
  bottom = std::min(box.y1, box.y2);
  top = std::max(box.y1, box.y2);
  return true;
}

void OptimizeTJItems(std::vector<C::Operator_TJ::Item>& items) {
  std::vector<C::Operator_TJ::Item> out;
  out.reserve(items.size());
  for (auto& item : items) {
    if (item.isAdjustment ? item.adjTS == 0 : item.str.empty())
      continue;
    if (!out.empty() && out.back().isAdjustment == item.isAdjustment) {
      if (item.isAdjustment)
        out.back().adjTS += item.adjTS;
      else
        out.back().str += item.str;
      continue;
    }
    out.push_back(std::move(item));
  }
  out.erase(std::remove_if(out.begin(), out.end(),
                           [](const C::Operator_TJ::Item& i) { return i.isAdjustment && i.adjTS == 0; }),
            out.end());
  items = std::move(out);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
