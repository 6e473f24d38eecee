#include "pdf/dal/text/TextBlock.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tm.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace TextBlockDetail {
namespace C = ADP::Content;
} // namespace TextBlockDetail

using namespace TextBlockDetail;

TextBlock::TextBlock(Core::Ptr core, Content::Ptr content, TextToken::OpIt bt)
    : m_core(std::move(core)), m_content(std::move(content)), m_bt(bt) {
  if (!m_core || !m_content || m_bt == m_content->GetOperators().end() || !*m_bt ||
      (*m_bt)->GetType() != C::OP_BT)
    MUZ_THROW(ERR_WRONG_PARAM);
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
    const std::vector<Line> lines = block->GetLines();
    if (std::any_of(lines.begin(), lines.end(), [](const Line& l) { return !l.tokens.empty(); }))
      blocks.push_back(std::move(block));
  }
  return blocks;
}

std::vector<TextBlock::Line> TextBlock::GetLines() const {
  std::vector<Line> lines(1);
  C::Operators& ops = m_content->GetOperators();
  double lastF = 0;
  bool haveF = false;
  for (auto it = std::next(m_bt); it != ops.end() && (*it)->GetType() != C::OP_ET; ++it) {
    const C::OperatorType t = (*it)->GetType();
    bool newLine = false;
    if (t == C::OP_T_star) {
      newLine = true;
    } else if (t == C::OP_Td) {
      newLine = static_cast<const C::Operator_Td*>(*it)->ty != 0;
    } else if (t == C::OP_Tm) {
      const double f = static_cast<const C::Operator_Tm*>(*it)->matrix[5];
      newLine = !haveF || std::fabs(f - lastF) > 0.01;
      lastF = f;
      haveF = true;
    } else if (t == C::OP_TJ) {
      auto token = std::make_shared<TextToken>(m_core, m_content, it);
      if (token->GetTffs().font)
        lines.back().tokens.push_back(std::move(token));
    }
    if (newLine && !lines.back().tokens.empty())
      lines.emplace_back();
  }
  if (lines.back().tokens.empty() && lines.size() > 1)
    lines.pop_back();
  // Boxes in the space of the first line: user space back through its matrix.
  double first[6] = {1, 0, 0, 1, 0, 0};
  bool haveFirst = false;
  double inverse[6] = {1, 0, 0, 1, 0, 0};
  for (Line& line : lines) {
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
  const std::vector<Line> lines = GetLines();
  for (size_t i = 0; i < lines.size() && text.size() < TextToken::MaxChars; ++i)
    text += (i ? u"\n" : u"") + lines[i].text;
  return text;
}

TextToken& TextBlock::Locate(const Line& line, size_t& position, bool insertion) const {
  for (size_t i = 0; i < line.tokens.size(); ++i) {
    const size_t count = line.tokens[i]->GetCharsNum();
    if (position < count || (insertion && position == count && i + 1 == line.tokens.size()))
      return *line.tokens[i];
    position -= count;
  }
  MUZ_THROW(ERR_WRONG_PARAM, std::to_string(position));
}

void TextBlock::RemoveLine(size_t index) {
  const std::vector<Line> lines = GetLines();
  if (index >= lines.size() || lines[index].tokens.empty())
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(index));
  // From the last token back: each leaves nothing that later text needs.
  for (auto it = lines[index].tokens.rbegin(); it != lines[index].tokens.rend(); ++it)
    (*it)->Delete();
}

void TextBlock::SetLineText(size_t index, const std::u16string& text) {
  const std::vector<Line> lines = GetLines();
  if (index >= lines.size() || lines[index].tokens.empty())
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(index));
  const Line& line = lines[index];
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
  const std::vector<Line> lines = GetLines();
  if (index >= lines.size() || lines[index].tokens.empty())
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(index));
  TextToken& token = Locate(lines[index], position, true);
  token.AddChars(position, text, false);
}

void TextBlock::RemoveChars(size_t index, size_t position, size_t count) {
  const std::vector<Line> lines = GetLines();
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

void TextBlock::SetAlignment(Alignment alignment) {
  if (alignment != Left && alignment != Center && alignment != Right)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<int>(alignment)));
  const std::vector<Line> lines = GetLines();
  double left = 0, right = 0;
  bool any = false;
  for (const Line& line : lines) {
    if (line.empty)
      continue;
    left = any ? std::min(left, line.x0) : line.x0;
    right = any ? std::max(right, line.x1) : line.x1;
    any = true;
  }
  for (const Line& line : lines) {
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
