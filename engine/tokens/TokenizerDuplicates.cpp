// Text drawn twice at one place: the later copies are made void. Copies are
// looked for among tokens of the same text only, by their left edge, so a
// page of many equal short texts is not compared pair by pair.
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerDuplicatesDetail {

bool CloseRotations(int a, int b) {
  int64_t d = std::llabs(static_cast<int64_t>(a) - b);
  if (2 * d >= 361)
    d = 360 - d;
  return d <= 2;
}

bool IsDuplicate(const Token& p, const Token& q) {
  const double h = 0.3 * std::min(std::fabs(p.bottom - p.top), std::fabs(q.bottom - q.top));
  return std::fabs(q.left - p.left) < h && std::fabs(q.right - p.right) < h && std::fabs(q.bottom - p.bottom) < h &&
         std::fabs(q.top - p.top) < h && CloseRotations(p.rotation, q.rotation);
}

} // namespace TokenizerDuplicatesDetail

void Tokenizer::MarkDuplicateTextTokens() {
  namespace D = TokenizerDuplicatesDetail;
  struct Entry {
    Token* token;
    size_t order;
  };
  std::unordered_map<std::u16string, std::vector<Entry>> byText;
  size_t order = 0;
  for (Token* t = tokens; t; t = t->next, ++order)
    if (t->kind == Token::text && !t->empty)
      byText[t->AsText().GetText()].push_back(Entry{t, order});
  for (auto& group : byText) {
    std::vector<Entry>& inOrder = group.second;
    if (inOrder.size() < 2)
      continue;
    std::vector<Entry> byLeft = inOrder;
    std::sort(byLeft.begin(), byLeft.end(), [](const Entry& a, const Entry& b) { return a.token->left < b.token->left; });
    for (const Entry& p : inOrder) {
      if (p.token->empty)
        continue;
      const double reach = 0.3 * std::fabs(p.token->bottom - p.token->top);
      auto from = std::lower_bound(byLeft.begin(), byLeft.end(), p.token->left - reach,
                                   [](const Entry& e, double v) { return e.token->left < v; });
      for (auto it = from; it != byLeft.end() && it->token->left <= p.token->left + reach; ++it)
        if (it->order > p.order && !it->token->empty && D::IsDuplicate(*p.token, *it->token))
          it->token->empty = true;
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
