// Text drawn twice at one place: the later copies are made void. Copies are
// looked for among tokens of the same text only (sorted together), by their left edge, so a
// page of many equal short texts is not compared pair by pair.
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
    const std::u16string* text;
    Token* token;
    size_t order;
  };
  // Kept from page to page on each thread: one sorted list instead of a
  // table of lists built afresh for every page.
  thread_local std::vector<Entry> all;
  thread_local std::vector<Entry> byLeft;
  all.clear();
  size_t order = 0;
  for (Token* t = tokens; t; t = t->next, ++order)
    if (t->kind == Token::Text && !t->empty)
      all.push_back(Entry{&t->AsText().GetText(), t, order});
  // Equal texts together, each group in drawing order.
  std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
    const int c = a.text->compare(*b.text);
    return c != 0 ? c < 0 : a.order < b.order;
  });
  for (size_t first = 0, last; first < all.size(); first = last) {
    last = first + 1;
    while (last < all.size() && *all[last].text == *all[first].text)
      ++last;
    if (last - first < 2)
      continue;
    byLeft.assign(all.begin() + static_cast<std::ptrdiff_t>(first), all.begin() + static_cast<std::ptrdiff_t>(last));
    std::sort(byLeft.begin(), byLeft.end(), [](const Entry& a, const Entry& b) { return a.token->left < b.token->left; });
    for (size_t i = first; i < last; ++i) {
      const Entry& p = all[i];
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
