#pragma once
// A page's line starts ordered by their left edge, so that the lines that
// begin near a given x are found without walking every line of the page:
// the repeated-line search asks this for each line of each page against
// every later page. The starts are also kept apart by their lead (the first
// token's text up to its first blank): two lines can only repeat each other
// when their first tokens are equal or one is the other's start followed by
// blanks, and either way their leads are equal.
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Token;

class LineStartIndex {
public:
  void Build(const std::vector<Token*>& starts);
  // Build, with every lead also given a number from numbers (one numbering
  // for all pages, so that a question hashes its lead once and not once per
  // page): a lead not numbered yet gets the next number.
  void Build(const std::vector<Token*>& starts, std::unordered_map<std::u16string, int>& numbers);
  // The positions in the built list, ascending, of the starts whose left
  // edge is not farther than reach from x (|left - x| > reach fails, in
  // float as the callers compare; a start without a number for its left
  // edge, or an x or reach without one, lets every comparison pass).
  void Near(float x, double reach, std::vector<size_t>& out) const;
  // The same, of the starts of the given lead (as Lead gives it).
  void NearWithLead(const std::u16string& lead, float x, double reach, std::vector<size_t>& out) const;
  // The same, of the lead numbered so by the numbering the list was built
  // with (none without one).
  void NearWithLeadNumber(int number, float x, double reach, std::vector<size_t>& out) const;
  // Calls f with the number of every lead of the list, as Build gave them.
  template <class F> void ForEachLeadNumber(F f) const {
    for (const auto& e : m_numbered)
      f(e.first);
  }
  // The rule of Near: |left - x| > reach, in float, fails. Defined here, as
  // the repeated-line search asks it for every candidate start of every line.
  static bool Within(float left, float x, double reach) { return !(std::fabs(left - x) > reach); }
  // text up to its first blank (all of it without one).
  static std::u16string Lead(const std::u16string& text);

private:
  struct Starts {
    std::vector<std::pair<float, size_t>> byLeft; // finite lefts, ascending
    std::vector<size_t> unordered;                // the others, which every test lets through
    void Add(float left, size_t k);
    void Near(float x, double reach, std::vector<size_t>& out) const;
  };
  Starts m_all;
  std::unordered_map<std::u16string, Starts> m_byLead;
  // By lead number, ascending; the Starts are m_byLead's.
  std::vector<std::pair<int, const Starts*>> m_numbered;
};

} // namespace WRT
} // namespace Brevanteclor
