#include "pdf/dal/text/TextBlock.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_T_star.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/dal/helpers/Fonts.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace TextBlockLinesDetail {

namespace C = ADP::Content;

bool IsTJ(const C::Operator* op) { return op && op->GetType() == C::OP_TJ; }

// The first and the last text operator of the block.
bool Extent(const std::vector<std::vector<OpIt>>& lineOps, OpIt& first, OpIt& last) {
  bool any = false;
  for (const auto& line : lineOps) {
    if (line.empty())
      continue;
    if (!any)
      first = line.front();
    last = line.back();
    any = true;
  }
  return any;
}

bool Bounded(double v) { return std::isfinite(v) && std::fabs(v) <= 1e5; }

} // namespace TextBlockLinesDetail

using namespace TextBlockLinesDetail;

size_t TextBlock::GetLinesNum() const { return GetLineTokens().size(); }

namespace TextBlockLinesDetail {

const std::vector<TextToken::Ptr>& LineOf(const std::vector<std::vector<TextToken::Ptr>>& lines, size_t line) {
  if (line >= lines.size())
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(line), std::to_string(lines.size()));
  return lines[line];
}

} // namespace TextBlockLinesDetail

void TextBlock::GetChars(size_t line, TextObject::OldChars& chars) const {
  chars.clear();
  const std::vector<std::vector<TextToken::Ptr>> lines = GetLineTokens();
  const std::vector<TextToken::Ptr>& tokens = LineOf(lines, line);
  // The block's space is the unscaled text space of its first line, as the
  // line boxes of GetLines are.
  const TextToken::Ptr* first = nullptr;
  for (const auto& l : lines)
    if (!l.empty()) {
      first = &l.front();
      break;
    }
  if (!first)
    return;
  double f[6];
  (*first)->GetLineMatrix(f);
  const double det = f[0] * f[3] - f[1] * f[2];
  if (det == 0 || !std::isfinite(det))
    MUZ_THROW(ERR_WRONG_PARAM);
  const double inverse[6] = {f[3] / det, -f[1] / det, -f[2] / det, f[0] / det, (f[2] * f[5] - f[3] * f[4]) / det,
                             (f[1] * f[4] - f[0] * f[5]) / det};
  for (const TextToken::Ptr& token : tokens) {
    double m[6];
    token->GetLineMatrix(m);
    TextObject::OldChars own;
    token->GetChars(own);
    for (TextObject::OldChar& c : own) {
      bool any = false;
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      for (double x : {c.x0, c.x1})
        for (double y : {c.y0, c.y1}) {
          const double ux = m[0] * x + m[2] * y + m[4], uy = m[1] * x + m[3] * y + m[5];
          const double bx = inverse[0] * ux + inverse[2] * uy + inverse[4];
          const double by = inverse[1] * ux + inverse[3] * uy + inverse[5];
          x0 = any ? std::min(x0, bx) : bx, x1 = any ? std::max(x1, bx) : bx;
          y0 = any ? std::min(y0, by) : by, y1 = any ? std::max(y1, by) : by;
          any = true;
        }
      c.x0 = x0, c.y0 = y0, c.x1 = x1, c.y1 = y1;
      chars.push_back(std::move(c));
    }
  }
}

size_t TextBlock::GetCharsNum(size_t line) const {
  const std::vector<std::vector<TextToken::Ptr>> lines = GetLineTokens();
  size_t count = 0;
  for (const TextToken::Ptr& token : LineOf(lines, line))
    count += token->GetCharsNum();
  return count;
}

std::u16string TextBlock::GetText(size_t line) const {
  const std::vector<std::vector<TextToken::Ptr>> lines = GetLineTokens();
  std::u16string text;
  for (const TextToken::Ptr& token : LineOf(lines, line))
    if (text.size() < TextToken::MaxChars)
      text += token->GetText();
  return text;
}

void TextBlock::NewLinesToOps(const NewLines& lines, bool horizontal, C::Operators& ops, double size, double tc,
                              double tw, double th, double tl) {
  for (C::Operator* op : ops)
    delete op;
  ops.clear();
  for (const NewLine& line : lines) {
    if (line.offsetY == -tl)
      ops.push_back(new C::Operator_T_star());
    else
      ops.push_back(new C::Operator_Td(0, line.offsetY));
    auto* tj = new C::Operator_TJ();
    ops.push_back(tj);
    tj->items = TextToken::NewCharsToTJItems(line.chars, horizontal, size, tc, tw, th);
  }
}

void TextBlock::AlignVer(double factor) {
  CheckNotNull();
  if (!Bounded(factor))
    MUZ_THROW(ERR_WRONG_PARAM);
  std::vector<std::vector<OpIt>> lineOps;
  std::vector<OpIt> breakOps;
  GetOpIts(lineOps, breakOps);
  OpIt anchor, last;
  if (!Extent(lineOps, anchor, last))
    return;
  const TextToken first(m_core, m_content, anchor);
  const Helpers::BasicFont::Ptr program = m_core->GetFonts().CacheFont(first.GetTf(anchor));
  if (!program || !program->IsHorizontal())
    return;
  const double leading = factor * first.GetTfs(anchor);
  if (!std::isfinite(leading) || std::fabs(leading) > 1e7)
    MUZ_THROW(ERR_WRONG_PARAM);
  C::Operators& ops = m_content->GetOperators();
  // The block's operators are checked before anything is written.
  for (OpIt at = anchor;; ++at) {
    if (!*at)
      MUZ_THROW(ERR_INCONSISTENCY);
    const C::OperatorType t = (*at)->GetType();
    if (t != C::OP_TJ && t != C::OP_Td && t != C::OP_T_star && t != C::OP_TL && t != C::OP_Tc && t != C::OP_Tw &&
        t != C::OP_Null)
      MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>(t)));
    if (at == last)
      break;
  }
  // What follows the block keeps the leading it had.
  const OpIt after = std::next(last);
  if (!first.IsGSParmSafeToChange(Token::Leading, after, ops.end()))
    m_content->InsertOperator(after, new C::Operator_TL(first.GetTl(last)));
  const OpIt set = first.GetTlOpIt(anchor);
  if (set != ops.end() && first.IsGSParmSafeToChange(Token::Leading, std::next(set), anchor))
    m_content->ReplaceOperator(set, new C::Operator_TL(leading));
  else
    m_content->InsertOperator(anchor, new C::Operator_TL(leading));
  for (OpIt at = anchor;; ++at) {
    const C::OperatorType t = (*at)->GetType();
    if (t == C::OP_TL) {
      m_content->RemoveOperator(at);
    } else if (t == C::OP_Td) {
      const auto* td = static_cast<const C::Operator_Td*>(*at);
      if (td->ty != 0) {
        if (td->tx == 0)
          m_content->ReplaceOperator(at, new C::Operator_T_star());
        else
          m_content->ReplaceOperator(at, new C::Operator_Td(td->tx, -leading));
      }
    }
    if (at == last)
      break;
  }
}

void TextBlock::OptimizeOps() {
  if (IsNull())
    return;
  std::vector<std::vector<OpIt>> lineOps;
  std::vector<OpIt> breakOps;
  GetOpIts(lineOps, breakOps);
  OpIt anchor, blockLast;
  if (!Extent(lineOps, anchor, blockLast))
    return;
  size_t lastLine = 0;
  for (size_t i = 0; i < lineOps.size(); ++i)
    if (!lineOps[i].empty())
      lastLine = i;
  for (size_t i = 0; i < lineOps.size(); ++i) {
    if (lineOps[i].empty())
      continue;
    const OpIt from = lineOps[i].front(), to = lineOps[i].back();
    const OpIt end = std::next(to);
    // Items: a pass that changes nothing leaves the operator unrecorded.
    for (OpIt at = from; at != end; ++at) {
      if (!IsTJ(*at))
        continue;
      auto* tj = static_cast<C::Operator_TJ*>(*at);
      std::vector<C::Operator_TJ::Item> items = tj->items;
      for (size_t before = items.size() + 1; items.size() != before;) {
        before = items.size();
        OptimizeTJItems(items);
      }
      if (items.size() != tj->items.size()) {
        m_content->BackupOperator(at, Content::Modify);
        tj->items = std::move(items);
      }
    }
    for (bool changed = true; changed;) {
      changed = false;
      for (OpIt at = from; at != end; ++at)
        if (IsTJ(*at) && at != anchor && at != blockLast && static_cast<C::Operator_TJ*>(*at)->items.empty()) {
          m_content->RemoveOperator(at);
          changed = true;
        }
      for (OpIt at = from; at != end; ++at) {
        if (at == to || !IsTJ(*at))
          continue;
        for (OpIt next = std::next(at); next != end; ++next) {
          if ((*next)->GetType() == C::OP_Null)
            continue;
          if (IsTJ(*next)) {
            m_content->BackupOperator(at, Content::Modify);
            auto& items = static_cast<C::Operator_TJ*>(*at)->items;
            const auto& more = static_cast<const C::Operator_TJ*>(*next)->items;
            items.insert(items.end(), more.begin(), more.end());
            m_content->RemoveOperator(next);
            changed = true;
          }
          break;
        }
      }
      // Only the line's end: an adjustment inside the line places the text
      // after it.
      if (i != lastLine) {
        OpIt end_ = to;
        while (!IsTJ(*end_) && end_ != from)
          --end_;
        if (IsTJ(*end_)) {
          auto& items = static_cast<C::Operator_TJ*>(*end_)->items;
          if (!items.empty() && items.back().isAdjustment) {
            m_content->BackupOperator(end_, Content::Modify);
            while (!items.empty() && items.back().isAdjustment)
              items.pop_back();
            changed = true;
          }
        }
      }
    }
  }
}

void TextBlock::AddLines(size_t index, const NewLines& lines) {
  CheckNotNull();
  if (lines.empty())
    return;
  for (const NewLine& line : lines) {
    if (!Bounded(line.offsetY))
      MUZ_THROW(ERR_WRONG_PARAM);
    for (const TextObject::NewChar& c : line.chars)
      if (!Bounded(c.offset) || c.codes.empty())
        MUZ_THROW(ERR_WRONG_PARAM);
  }
  std::vector<std::vector<OpIt>> lineOps;
  std::vector<OpIt> breakOps;
  GetOpIts(lineOps, breakOps);
  if (index > lineOps.size())
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(index), std::to_string(lineOps.size()));
  OpIt anchor, last;
  if (!Extent(lineOps, anchor, last) || lineOps.front().empty())
    MUZ_THROW(ERR_INCONSISTENCY);
  OptimizeOps();
  GetOpIts(lineOps, breakOps);
  Extent(lineOps, anchor, last);
  const TextToken first(m_core, m_content, anchor);
  const double size = first.GetFontSize();
  const Helpers::BasicFont::Ptr program = m_core->GetFonts().CacheFont(first.GetTf(anchor));
  const bool horizontal = !program || program->IsHorizontal();
  const OpIt at = index == 0 ? anchor : index == lineOps.size() ? std::next(last) : breakOps[index - 1];
  C::Operators made;
  NewLinesToOps(lines, horizontal, made, size, first.GetTc(at), first.GetTw(at), first.GetTh(at), first.GetTl(at));
  std::vector<C::Operator*> written(made.begin(), made.end());
  for (C::Operator*& op : made)
    op = nullptr; // the content takes them over below
  made.clear();
  if (index > 0) {
    for (C::Operator* op : written)
      m_content->InsertOperator(at, op);
    return;
  }
  // Before the first line: the anchor shows the first new line and the
  // former first line follows the new ones, one font size down.
  const OpIt copy = m_content->InsertOperator(std::next(anchor), (*anchor)->Clone());
  m_content->InsertOperator(copy, new C::Operator_Td(0, -size));
  if (lines.front().offsetY != 0)
    m_content->InsertOperator(anchor, written[0]);
  else
    delete written[0];
  m_content->ReplaceOperator(anchor, written[1]);
  const OpIt rest = std::next(anchor);
  for (size_t k = 2; k < written.size(); ++k)
    m_content->InsertOperator(rest, written[k]);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
