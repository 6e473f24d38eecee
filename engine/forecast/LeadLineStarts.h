#pragma once
// The line starts of many pages filed by their lead (LineStartIndex::Lead
// of the first token's text), each lead's starts in page order and, within a
// page, in line order. The repeated-line search looks for a line's
// candidates on every later page: one walk over its lead's list finds them
// all, where a look-up per page that holds the lead cost a search of that
// page each time.
#include "engine/forecast/LineStartIndex.h"

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Token;

class LeadLineStarts {
public:
  // Page `page`'s starts replace any it had; a lead seen for the first time
  // takes the next number of numbers (one numbering for all pages). Only
  // text tokens have a lead.
  void SetPage(int page, const std::vector<Token*>& starts, std::unordered_map<std::u16string, int>& numbers);
  struct Entry {
    int page;
    size_t line;
    float left;
  };
  // Lead's list (none for a lead without one): valid until SetPage.
  const std::vector<Entry>* ListOf(int lead) const;
  // The position in a list of its first start on a page not before page.
  static size_t First(const std::vector<Entry>& list, int page);
  // From position at (a page's first start) on: the positions on that page,
  // ascending, of the starts whose left edge passes the rule |left - x| >
  // reach (see LineStartIndex::Within) into out; returns the position after
  // the page's last start.
  // Defined here: the search asks it for every line against every later page.
  static size_t NearOnPage(const std::vector<Entry>& list, size_t at, float x, double reach,
                           std::vector<size_t>& out) {
    out.clear();
    const size_t n = list.size();
    if (at >= n)
      return at;
    const Entry* e = list.data();
    const int page = e[at].page;
    for (; at < n && e[at].page == page; ++at)
      if (LineStartIndex::Within(e[at].left, x, reach))
        out.push_back(e[at].line);
    return at;
  }

private:
  // By lead number; a deque, so that a lead added keeps the others in place.
  std::deque<std::vector<Entry>> m_byLead;
  // The leads each page filed starts under.
  std::unordered_map<int, std::vector<int>> m_pageLeads;
};

} // namespace WRT
} // namespace Brevanteclor
