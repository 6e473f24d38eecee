#include "engine/forecast/LeadLineStarts.h"

#include "engine/forecast/LineStartIndex.h"
#include "engine/tokens/TextToken.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

namespace {
template <class E> bool BeforePage(const E& e, int page) { return e.page < page; }
} // namespace

const std::vector<LeadLineStarts::Entry>* LeadLineStarts::ListOf(int lead) const {
  return lead >= 0 && static_cast<size_t>(lead) < m_byLead.size() ? &m_byLead[static_cast<size_t>(lead)] : nullptr;
}

void LeadLineStarts::SetPage(int page, const std::vector<Token*>& starts,
                             std::unordered_map<std::u16string, int>& numbers) {
  // The page's earlier starts go first: a page read again after a split may
  // have gained or lost leads.
  auto known = m_pageLeads.find(page);
  if (known != m_pageLeads.end()) {
    for (int lead : known->second) {
      std::vector<Entry>& list = m_byLead[static_cast<size_t>(lead)];
      const auto from = std::lower_bound(list.begin(), list.end(), page, BeforePage<Entry>);
      auto to = from;
      while (to != list.end() && to->page == page)
        ++to;
      list.erase(from, to);
    }
    known->second.clear();
  }
  std::vector<int>& leads = m_pageLeads[page];
  // The page's starts by lead, in line order, then each block put in its
  // place among the other pages.
  std::unordered_map<int, std::vector<Entry>> blocks;
  for (size_t k = 0; k < starts.size(); ++k) {
    const Token* t = starts[k];
    if (!t || t->GetKind() != Token::Text)
      continue;
    // Most leads are numbered already: looked up before a node is made.
    std::u16string key = LineStartIndex::Lead(t->AsText().GetText());
    const auto numbered = numbers.find(key);
    const int lead = numbered != numbers.end()
                         ? numbered->second
                         : numbers.emplace(std::move(key), static_cast<int>(numbers.size())).first->second;
    std::vector<Entry>& block = blocks[lead];
    if (block.empty())
      leads.push_back(lead);
    block.push_back(Entry{page, k, t->left});
  }
  if (m_byLead.size() < numbers.size())
    m_byLead.resize(numbers.size());
  for (int lead : leads) {
    std::vector<Entry>& list = m_byLead[static_cast<size_t>(lead)];
    const std::vector<Entry>& block = blocks[lead];
    const auto at = std::lower_bound(list.begin(), list.end(), page, BeforePage<Entry>);
    list.insert(at, block.begin(), block.end());
  }
}

size_t LeadLineStarts::First(const std::vector<Entry>& list, int page) {
  return static_cast<size_t>(std::lower_bound(list.begin(), list.end(), page, BeforePage<Entry>) - list.begin());
}

} // namespace WRT
} // namespace Brevanteclor
