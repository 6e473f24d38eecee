#include "engine/tokens/Tokenizer.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

Tokenizer::Tokenizer(const KOB::SimpleMatrix<UnrotatedSpace, Space>& toDisplay) : m_toDisplay(toDisplay) {}

void Tokenizer::Add(std::unique_ptr<Token> token) { m_tokens.push_back(std::move(token)); }

void Tokenizer::MarkSelectedTokens(const Selections& selections) {
  std::vector<RectAlt> areas;
  areas.reserve(selections.size());
  for (const UnrotatedRect& s : selections)
    areas.push_back(m_toDisplay.Transform(s));
  for (const auto& token : m_tokens) {
    const double cx = (token->box.x1 + token->box.x2) / 2, cy = (token->box.y1 + token->box.y2) / 2;
    token->selected = false;
    for (const RectAlt& a : areas)
      if (cx >= a.x1 && cx <= a.x2 && cy >= a.y1 && cy <= a.y2) {
        token->selected = true;
        break;
      }
  }
}

void Tokenizer::CalcLayout(bool, int, int) {}

Token* Tokenizer::SortTokensForSequentialAccess(const std::shared_ptr<Page>&, int, int) {
  std::vector<Token*> order;
  order.reserve(m_tokens.size());
  for (const auto& token : m_tokens)
    order.push_back(token.get());
  std::stable_sort(order.begin(), order.end(), [](const Token* a, const Token* b) {
    const int32_t ra = a->GetKind() == Token::text ? a->AsText().rowNo : 0;
    const int32_t rb = b->GetKind() == Token::text ? b->AsText().rowNo : 0;
    if (ra != rb)
      return ra < rb;
    return a->box.x1 < b->box.x1;
  });
  for (size_t i = 0; i < order.size(); ++i)
    order[i]->next = i + 1 < order.size() ? order[i + 1] : nullptr;
  return order.empty() ? nullptr : order.front();
}

Token* Tokenizer::GetFirstContentToken() {
  for (size_t i = 0; i < m_tokens.size(); ++i)
    m_tokens[i]->next = i + 1 < m_tokens.size() ? m_tokens[i + 1].get() : nullptr;
  return m_tokens.empty() ? nullptr : m_tokens.front().get();
}

void Tokenizer::AddChar(uint16_t code, const double (&box)[4], const int& rotation, const double (&outline)[6],
                        int paintOrder, int32_t color, const std::shared_ptr<Font>& font, bool, bool gapBefore, bool,
                        int, uint16_t nextCode, uint16_t afterNextCode) {
  DrawnChar c;
  c.code = code;
  std::copy(std::begin(box), std::end(box), c.box);
  c.rotation = rotation;
  std::copy(std::begin(outline), std::end(outline), c.outline);
  c.paintOrder = paintOrder;
  c.color = color;
  c.font = font;
  c.gapBefore = gapBefore;
  c.nextCode = nextCode;
  c.afterNextCode = afterNextCode;
  m_chars.push_back(c);
}

} // namespace WRT
} // namespace Brevanteclor
