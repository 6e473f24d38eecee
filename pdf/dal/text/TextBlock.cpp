#include "pdf/dal/text/TextBlock.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator_BT.h"
#include "pdf/adp/content/Operator_ET.h"
#include "pdf/adp/content/MatrixDecomposition.h"
#include "pdf/adp/content/Operator_Null.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Tc.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/adp/content/Operator_Tr.h"
#include "pdf/adp/content/Operator_Ts.h"
#include "pdf/adp/content/Operator_Tw.h"
#include "pdf/adp/content/Operator_Tz.h"
#include "pdf/adp/content/Operator_Undocumented.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/helpers/Fonts.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace TextBlockDetail {
namespace C = ADP::Content;

// The name under which the content's resources list font, added under a
// new name (into the page's own copy of its resources, or the form's) when
// it is not listed.
std::string FontName(const Content::Ptr& content, const ADP::Dictionary_FontPtr& font) {
  ADP::Dictionary_ResourcePtr resources;
  const bool form = static_cast<bool>(content->GetForm());
  if (form)
    resources = content->GetForm()->Resources;
  else if (content->GetPage())
    resources = GetInheritedResources(content->GetPage());
  else
    MUZ_THROW(ERR_PDF_STRUCTURE);
  if (resources)
    for (const auto& entry : resources->Font.items)
      if (entry.second == font)
        return entry.first;
  ADP::Dictionary_ResourcePtr own;
  if (resources && form)
    own = resources;
  else if (resources)
    own = CopyResources(resources);
  else
    own.New();
  std::string name;
  for (int n = 0;; ++n) {
    name = "F" + std::to_string(n);
    if (!own->Font.items.count(name))
      break;
  }
  own->Font.items[name] = font;
  if (form) {
    ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> held = content->GetForm();
    held.MarkModified();
    held->Resources = own;
  } else {
    ADP::Memory::SwapablePtr<ADP::Dictionary_Page> held = content->GetPage();
    held.MarkModified();
    held->Resources = own;
  }
  return name;
}

// Whether a fill colour other than the initial black is in effect at the
// content's end (outside nested q ... Q stretches).
bool FillColourSet(C::Operators& ops) {
  size_t depth = 0;
  for (auto it = ops.end(); it != ops.begin();) {
    --it;
    const C::OperatorType t = (*it)->GetType();
    if (t == C::OP_Q)
      ++depth;
    else if (t == C::OP_q && depth > 0)
      --depth;
    else if (depth == 0 && (t == C::OP_cs || t == C::OP_sc || t == C::OP_scn || t == C::OP_g || t == C::OP_rg ||
                            t == C::OP_k))
      return true;
  }
  return false;
}

// What a block's deletion takes away: the text object's bounds and what
// shows or places its text.
bool ShowsOrPlaces(C::OperatorType t) {
  return t == C::OP_BT || t == C::OP_ET || t == C::OP_TJ || t == C::OP_Td || t == C::OP_Tm || t == C::OP_T_star;
}

} // namespace TextBlockDetail

using namespace TextBlockDetail;

TextBlock::TextBlock(Core::Ptr core, Content::Ptr content, TextToken::OpIt bt)
    : Token(Token::Block, core, content, bt), m_core(std::move(core)), m_content(std::move(content)), m_bt(bt) {
  if ((*m_bt)->GetType() != C::OP_BT)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<int>((*m_bt)->GetType())));
}

std::vector<TextBlock::Ptr> TextBlock::List(const Core::Ptr& core, const Content::Ptr& content) {
  std::vector<Ptr> blocks;
  if (!content)
    MUZ_THROW(ERR_WRONG_PARAM);
  C::Operators& ops = content->GetOperators();
  for (auto it = ops.begin(); it != ops.end(); ++it) {
    if (!*it || (*it)->GetType() != C::OP_BT)
      continue;
    auto block = std::make_shared<TextBlock>(core, content, it);
    const OldLines lines = block->GetLines();
    if (std::any_of(lines.begin(), lines.end(), [](const OldLine& l) { return !l.tokens.empty(); }))
      blocks.push_back(std::move(block));
  }
  return blocks;
}

TextBlock::Ptr TextBlock::Append(const Core::Ptr& core, const Content::Ptr& content, const Font::ConstPtr& font,
                                  double size, const TextToken::MatrixOC2US& m) {
  if (!core || !content || !font)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (font->GetCore() != core)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (!(size > 0) || !std::isfinite(size) || size > 1e5)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(size));
  const double det = m.a * m.d - m.b * m.c;
  if (!m.IsFinite() || det == 0 || !std::isfinite(det))
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Dictionary_FontPtr dictionary = font->GetFontADP();
  if (!dictionary)
    dictionary = core->AddStdFontResADP(font->GetStandardFont());
  // The program must load before anything is written.
  if (!core->GetFonts().CacheFont(dictionary))
    MUZ_THROW(ERR_PDF_SYNTAX);
  const std::string name = FontName(content, dictionary);
  C::Operators& ops = content->GetOperators();
  const bool black = !FillColourSet(ops);
  content->BackupOperators();
  // The q ... Q keeps what is set here from everything after, and the
  // defaults keep what the content set before from the new text.
  ops.push_back(new C::Operator_q());
  auto bt = ops.insert(ops.end(), new C::Operator_BT());
  ops.push_back(new C::Operator_Tf(name, size));
  auto tj = ops.insert(ops.end(), new C::Operator_TJ());
  ops.push_back(new C::Operator_ET());
  ops.push_back(new C::Operator_Q());
  TextToken token(core, content, tj);
  if (token.GetTc() != 0)
    ops.insert(tj, new C::Operator_Tc(0));
  if (token.GetTw() != 0)
    ops.insert(tj, new C::Operator_Tw(0));
  if (token.GetHorScaling() != 1)
    ops.insert(tj, new C::Operator_Tz(1));
  if (token.GetTmode() != 0)
    ops.insert(tj, new C::Operator_Tr(C::Operator_Tr::TextRenderingMode(0)));
  if (token.GetTextRise() != 0)
    ops.insert(tj, new C::Operator_Ts(0));
  if (!black)
    ops.insert(tj, new C::Operator_g(0));
  token.SetTransMtxF(m);
  return std::make_shared<TextBlock>(core, content, bt);
}

// ---- as a token ----

OpIt TextBlock::GetTokenFirstOpIt() const {
  CheckNotNull();
  return m_bt;
}

OpIt TextBlock::GetTokenLastOpIt() const {
  CheckNotNull();
  C::Operators& ops = m_content->GetOperators();
  auto it = m_bt;
  for (auto next = std::next(it); next != ops.end(); it = next++) {
    if (!*next)
      MUZ_THROW(ERR_INCONSISTENCY);
    if ((*next)->GetType() == C::OP_ET)
      return next;
  }
  return it;
}

RectAltOC TextBlock::GetBoundingRectO() const {
  CheckNotNull();
  RectAltOC box;
  bool any = false;
  for (const OldLine& line : GetLines()) {
    if (line.empty)
      continue;
    if (!any) {
      box = RectAltOC(line.x0, line.y0, line.x1, line.y1);
      any = true;
    } else {
      box = RectAltOC(std::min(box.x1, line.x0), std::min(box.y1, line.y0), std::max(box.x2, line.x1),
                      std::max(box.y2, line.y1));
    }
  }
  return box;
}

bool TextBlock::IsInside(const PointUS& point) const {
  CheckNotNull();
  for (const std::vector<TextToken::Ptr>& line : GetLineTokens())
    for (const TextToken::Ptr& token : line)
      if (token->IsInside(point.x, point.y))
        return true;
  return false;
}

void TextBlock::Delete() {
  CheckNotNull();
  const OpIt last = GetTokenLastOpIt();
  m_content->BackupOperators();
  // Text state operators may stand outside a text object and later text
  // may read them: they stay. What shows or positions text goes.
  C::Operators& ops = m_content->GetOperators();
  for (auto it = m_bt;; ++it) {
    const C::OperatorType t = (*it)->GetType();
    if (ShowsOrPlaces(t)) {
      delete *it;
      *it = new C::Operator_Null();
    } else if (t == C::OP_Undocumented) {
      // Read with its last operands, as it is drawn: what of it shows or
      // places text goes, what sets the text state stays typed in its place.
      std::vector<std::unique_ptr<C::Operator>> made = static_cast<const C::Operator_Undocumented*>(*it)->WithLastOperands(
          m_core->GetDocument().GetFormat().Version);
      if (std::any_of(made.begin(), made.end(), [](const std::unique_ptr<C::Operator>& op) {
            return ShowsOrPlaces(op->GetType());
          })) {
        for (std::unique_ptr<C::Operator>& op : made)
          if (!ShowsOrPlaces(op->GetType()))
            ops.insert(it, op.release());
        delete *it;
        *it = new C::Operator_Null();
      }
    }
    if (it == last)
      break;
  }
}

MatrixOC2US TextBlock::GetTransMtxF() const {
  CheckNotNull();
  // The space GetLines gives its boxes in: the first token's line.
  for (const std::vector<TextToken::Ptr>& line : GetLineTokens())
    if (!line.empty()) {
      double m[6];
      line.front()->GetLineMatrix(m);
      return MatrixOC2US(m[0], m[1], m[2], m[3], m[4], m[5]);
    }
  return MatrixOC2US();
}

MatrixOC2U TextBlock::GetTransMtxN() const {
  CheckNotNull();
  return MatrixOC2U();
}

MatrixU2US TextBlock::GetTransMtxD() const {
  const MatrixOC2US f = GetTransMtxF();
  return MatrixU2US(f.a, f.b, f.c, f.d, f.e, f.f);
}

DecomposedMatrixC2US TextBlock::Decomposed() const {
  const MatrixOC2US f = GetTransMtxF();
  return C::DecomposeMatrix(C::CTMatrix{{f.a, f.b, f.c, f.d, f.e, f.f}});
}

OffsetUS TextBlock::GetTranslate() const {
  const DecomposedMatrixC2US d = Decomposed();
  return OffsetUS(d.translateX, d.translateY);
}

AngleDegs TextBlock::GetRotate() const { return Decomposed().rotation; }

void TextBlock::GetScale(double& x, double& y) const {
  const DecomposedMatrixC2US d = Decomposed();
  x = d.scaleX;
  y = d.scaleY;
}

void TextBlock::GetSkew(double& x, double& y) const {
  const DecomposedMatrixC2US d = Decomposed();
  x = d.skewX;
  y = d.skewY;
}

void TextBlock::ResetPropertiesToDefaults() { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
void TextBlock::SetTransMtxF(const MatrixOC2US&) { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
void TextBlock::Translate(const OffsetUS&) { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
void TextBlock::Rotate(const PointUS&, const AngleDegs&) { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
void TextBlock::Scale(const PointUS&, double, double) { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
void TextBlock::Skew(const PointUS&, double, double) { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
void TextBlock::Shear(const PointUS&, double, double) { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
void TextBlock::FlattenTransMtx() { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }

std::vector<std::vector<TextToken::Ptr>> TextBlock::GetLineTokens() const {
  std::vector<std::vector<TextToken::Ptr>> lines;
  Walk(&lines, nullptr, nullptr);
  return lines;
}

void TextBlock::GetOpIts(std::vector<std::vector<OpIt>>& lineOps, std::vector<OpIt>& breakOps) const {
  lineOps.clear();
  breakOps.clear();
  Walk(nullptr, &lineOps, &breakOps);
}

void TextBlock::Walk(std::vector<std::vector<TextToken::Ptr>>* tokens, std::vector<std::vector<OpIt>>* lineOps,
                     std::vector<OpIt>* breakOps) const {
  // A deleted block has no text object to read (and nothing ends the walk).
  CheckNotNull();
  std::vector<std::vector<TextToken::Ptr>> lines(1);
  std::vector<std::vector<OpIt>> ops(1);
  std::vector<OpIt> breaks;
  C::Operators& list = m_content->GetOperators();
  double lastF = 0;
  bool haveF = false;
  const auto version = m_core->GetDocument().GetFormat().Version;
  for (auto it = std::next(m_bt); it != list.end() && (*it)->GetType() != C::OP_ET; ++it) {
    // An operator given more operands than it takes counts as the one its
    // last operands make, as drawing reads it.
    const C::Operator* op = *it;
    std::vector<std::unique_ptr<C::Operator>> made;
    if (op->GetType() == C::OP_Undocumented) {
      made = static_cast<const C::Operator_Undocumented*>(op)->WithLastOperands(version);
      if (made.size() == 1)
        op = made[0].get();
    }
    const C::OperatorType t = op->GetType();
    bool newLine = false;
    if (t == C::OP_T_star) {
      newLine = true;
    } else if (t == C::OP_Td) {
      newLine = static_cast<const C::Operator_Td*>(op)->ty != 0;
    } else if (t == C::OP_Tm) {
      const double f = static_cast<const C::Operator_Tm*>(op)->matrix[5];
      newLine = !haveF || std::fabs(f - lastF) > 0.01;
      lastF = f;
      haveF = true;
    } else if (t == C::OP_TJ) {
      auto token = std::make_shared<TextToken>(m_core, m_content, it);
      if (token->GetTffs().font) {
        lines.back().push_back(std::move(token));
        ops.back().push_back(it);
      }
    }
    if (newLine && !lines.back().empty()) {
      lines.emplace_back();
      ops.emplace_back();
      breaks.push_back(it);
    }
  }
  if (lines.back().empty() && lines.size() > 1) {
    lines.pop_back();
    ops.pop_back();
    breaks.pop_back();
  }
  if (tokens)
    *tokens = std::move(lines);
  if (lineOps)
    *lineOps = std::move(ops);
  if (breakOps)
    *breakOps = std::move(breaks);
}

TextBlock::OldLines TextBlock::GetLines() const {
  const std::vector<std::vector<TextToken::Ptr>> tokens = GetLineTokens();
  OldLines lines(tokens.size());
  for (size_t i = 0; i < tokens.size(); ++i)
    lines[i].tokens = tokens[i];
  // Boxes in the space of the first line: user space back through its matrix.
  double first[6] = {1, 0, 0, 1, 0, 0};
  bool haveFirst = false;
  double inverse[6] = {1, 0, 0, 1, 0, 0};
  for (OldLine& line : lines) {
    for (const TextToken::Ptr& token : line.tokens) {
      if (line.text.size() < TextToken::MaxChars)
        line.text += token->GetText();
      double x0, y0, x1, y1;
      if (!haveFirst) {
        token->GetLineMatrix(first);
        const double det = first[0] * first[3] - first[1] * first[2];
        if (det != 0 && std::isfinite(det)) {
          inverse[0] = first[3] / det;
          inverse[1] = -first[1] / det;
          inverse[2] = -first[2] / det;
          inverse[3] = first[0] / det;
          inverse[4] = (first[2] * first[5] - first[3] * first[4]) / det;
          inverse[5] = (first[1] * first[4] - first[0] * first[5]) / det;
        }
        haveFirst = true;
      }
      if (!token->GetBoundingRect(x0, y0, x1, y1))
        continue;
      const double xs[2] = {x0, x1}, ys[2] = {y0, y1};
      for (double x : xs)
        for (double y : ys) {
          const double bx = inverse[0] * x + inverse[2] * y + inverse[4];
          const double by = inverse[1] * x + inverse[3] * y + inverse[5];
          if (line.empty) {
            line.x0 = line.x1 = bx;
            line.y0 = line.y1 = by;
            line.empty = false;
          }
          line.x0 = std::min(line.x0, bx), line.x1 = std::max(line.x1, bx);
          line.y0 = std::min(line.y0, by), line.y1 = std::max(line.y1, by);
        }
    }
  }
  return lines;
}

std::u16string TextBlock::GetText() const {
  std::u16string text;
  const OldLines lines = GetLines();
  for (size_t i = 0; i < lines.size() && text.size() < TextToken::MaxChars; ++i)
    text += (i ? u"\n" : u"") + lines[i].text;
  return text;
}

TextToken& TextBlock::Locate(const OldLine& line, size_t& position, bool insertion) const {
  for (size_t i = 0; i < line.tokens.size(); ++i) {
    const size_t count = line.tokens[i]->GetCharsNum();
    if (position < count || (insertion && position == count && i + 1 == line.tokens.size()))
      return *line.tokens[i];
    position -= count;
  }
  MUZ_THROW(ERR_WRONG_PARAM, std::to_string(position));
}

void TextBlock::RemoveLine(size_t index) {
  const OldLines lines = GetLines();
  if (index >= lines.size() || lines[index].tokens.empty())
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(index));
  // From the last token back: each leaves nothing that later text needs.
  for (auto it = lines[index].tokens.rbegin(); it != lines[index].tokens.rend(); ++it)
    (*it)->Delete();
}

void TextBlock::RemoveLines(size_t first, size_t count) {
  const OldLines lines = GetLines();
  if (first > lines.size() || count > lines.size() - first)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(first), std::to_string(count), std::to_string(lines.size()));
  for (size_t i = first + count; i-- > first;)
    if (!lines[i].tokens.empty())
      RemoveLine(i);
}

void TextBlock::SetLineText(size_t index, const std::u16string& text) {
  const OldLines lines = GetLines();
  if (index >= lines.size() || lines[index].tokens.empty())
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(index));
  const OldLine& line = lines[index];
  if (text.empty()) {
    RemoveLine(index);
    return;
  }
  // The new text goes into the first token (which fails before writing
  // when its font cannot show it); the others of the line go after that.
  line.tokens.front()->SetText(text, false);
  for (size_t i = line.tokens.size(); i-- > 1;)
    line.tokens[i]->Delete();
}

void TextBlock::AddChars(size_t index, size_t position, const std::u16string& text) {
  if (text.empty())
    return;
  // Characters are counted across the line's text operators: one operator
  // per run keeps an insertion from landing between two of them.
  OptimizeOps();
  const OldLines lines = GetLines();
  if (index >= lines.size() || lines[index].tokens.empty())
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(index));
  TextToken& token = Locate(lines[index], position, true);
  token.AddChars(position, text, false);
}

void TextBlock::RemoveChars(size_t index, size_t position, size_t count) {
  OptimizeOps();
  const OldLines lines = GetLines();
  if (index >= lines.size() || lines[index].tokens.empty())
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(index));
  // All of it must be there before anything goes.
  size_t total = 0;
  for (const TextToken::Ptr& token : lines[index].tokens)
    total += token->GetCharsNum();
  if (position >= total || count > total - position)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(position));
  // From the end back, so that earlier positions stay valid.
  while (count > 0) {
    size_t at = position + count - 1;
    TextToken& token = Locate(lines[index], at, false);
    const size_t here = std::min(count, at + 1);
    token.RemoveChars(at + 1 - here, here, false);
    count -= here;
  }
}

void TextBlock::JustifyLine(const OldLine& line, const double first[6], double left, double right) const {
  const double det = first[0] * first[3] - first[1] * first[2];
  if (det == 0 || !std::isfinite(det))
    return;
  const double inverse[6] = {first[3] / det,
                             -first[1] / det,
                             -first[2] / det,
                             first[0] / det,
                             (first[2] * first[5] - first[3] * first[4]) / det,
                             (first[1] * first[4] - first[0] * first[5]) / det};
  // A character's left and right in the block's space (x alone: the block's
  // lines run along its x axis).
  auto span = [&](const double m[6], const TextToken::OldChar& c, double& x0, double& x1) {
    x0 = HUGE_VAL, x1 = -HUGE_VAL;
    const double xs[2] = {c.x0, c.x1}, ys[2] = {c.y0, c.y1};
    for (double x : xs)
      for (double y : ys) {
        const double ux = m[0] * x + m[2] * y + m[4], uy = m[1] * x + m[3] * y + m[5];
        const double bx = inverse[0] * ux + inverse[2] * uy + inverse[4];
        x0 = std::min(x0, bx), x1 = std::max(x1, bx);
      }
  };
  struct Word {
    size_t token, index;
    double x0, x1;
  };
  std::vector<Word> words;
  const TextToken& front = *line.tokens.front();
  double own[6];
  front.GetLineMatrix(own);
  const double along = std::hypot(own[0], own[1]), base = std::hypot(first[0], first[1]);
  const double space = base > 0 ? front.GetSpaceWidth() * along / base : 0;
  bool inWord = false;
  double last = 0;
  for (size_t t = 0; t < line.tokens.size(); ++t) {
    TextToken::OldChars chars;
    line.tokens[t]->GetChars(chars);
    double m[6];
    line.tokens[t]->GetLineMatrix(m);
    for (size_t i = 0; i < chars.size(); ++i) {
      if (chars[i].text == u" ") {
        inWord = false;
        continue;
      }
      double x0, x1;
      span(m, chars[i], x0, x1);
      if (!std::isfinite(x0) || !std::isfinite(x1))
        continue;
      if (inWord && space > 0 && x0 - last >= space * 0.999)
        inWord = false;
      if (inWord) {
        words.back().x1 = std::max(words.back().x1, x1);
      } else {
        words.push_back({t, i, x0, x1});
        inWord = true;
      }
      last = x1;
    }
  }
  if (words.empty())
    return;
  double total = 0;
  for (const Word& w : words)
    total += w.x1 - w.x0;
  const double gap = words.size() > 1 ? (right - left - total) / static_cast<double>(words.size() - 1) : 0;
  double target = left;
  for (const Word& w : words) {
    // Where the word starts now: earlier moves on its line moved it too.
    TextToken& token = *line.tokens[w.token];
    TextToken::OldChars chars;
    token.GetChars(chars);
    double m[6];
    token.GetLineMatrix(m);
    if (w.index < chars.size()) {
      double x0, x1;
      span(m, chars[w.index], x0, x1);
      const double shift = target - x0;
      const double tdet = m[0] * m[3] - m[1] * m[2];
      if (std::fabs(shift) > 1e-6 && std::isfinite(shift) && tdet != 0 && std::isfinite(tdet)) {
        const double ux = first[0] * shift, uy = first[1] * shift;
        token.OffsetChar(w.index, (m[3] * ux - m[2] * uy) / tdet, false);
      }
    }
    target += (w.x1 - w.x0) + gap;
  }
}

void TextBlock::AlignHor(AlignmentMethod alignment) {
  if (alignment != Left && alignment != Center && alignment != Right && alignment != Justify)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<int>(alignment)));
  // Lines move by an adjustment before their first text operator: one text
  // operator per run makes that adjustment the only one.
  OptimizeOps();
  const OldLines lines = GetLines();
  double left = 0, right = 0;
  bool any = false;
  for (const OldLine& line : lines) {
    if (line.empty)
      continue;
    left = any ? std::min(left, line.x0) : line.x0;
    right = any ? std::max(right, line.x1) : line.x1;
    any = true;
  }
  if (alignment == Justify) {
    if (!any)
      return;
    double first[6];
    lines.front().tokens.front()->GetLineMatrix(first);
    for (const OldLine& line : lines)
      if (!line.empty && !line.tokens.empty())
        JustifyLine(line, first, left, right);
    return;
  }
  for (const OldLine& line : lines) {
    if (line.empty || line.tokens.empty())
      continue;
    double shift = 0;
    switch (alignment) {
    case Left: shift = left - line.x0; break;
    case Right: shift = right - line.x1; break;
    default: shift = (left + right) / 2 - (line.x0 + line.x1) / 2; break;
    }
    if (std::fabs(shift) <= 1e-6)
      continue;
    // The shift is along the first line; the line's own text space may be
    // scaled otherwise (a Tm per line).
    double first[6], own[6];
    lines.front().tokens.front()->GetLineMatrix(first);
    line.tokens.front()->GetLineMatrix(own);
    const double ux = first[0] * shift, uy = first[1] * shift;
    const double det = own[0] * own[3] - own[1] * own[2];
    if (det == 0 || !std::isfinite(det))
      continue;
    const double along = (own[3] * ux - own[2] * uy) / det;
    line.tokens.front()->MoveWithLine(along);
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
