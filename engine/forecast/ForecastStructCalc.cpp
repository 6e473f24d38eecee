// The structure calculator's construction, its grid arithmetic, the one
// renumbering of set references and the list checker.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/Raise.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace Brevanteclor {
namespace WRT {

// The tokenizer and options are kept by address and must outlive the calculator. The page and
// token questions below use SourceTokenizer without a check, so null is refused here.
ForecastStructCalc::ForecastStructCalc(Tokenizer* tokenizer, const Options& options)
    : SourceTokenizer(tokenizer), SourceOptions(&options), EuropNumbers(options.GetEuropNumbers()) {
  // The raised line is the calculator's own fixed number, the one its
  // callers' logs have always shown for a missing tokenizer.
  if (!tokenizer)
    throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(wrongParam)), __PRETTY_FUNCTION__, 42);
}

ForecastStructCalc::~ForecastStructCalc() = default;

int32_t ForecastStructCalc::GridX(float x) {
  // A point value beyond what the grid holds is clamped first: the product
  // then stays inside int range and the cast is defined.
  constexpr float limit = 2.0e8f;
  // Only NaN differs from itself; it becomes 0, as casting it to an integer would be undefined.
  if (!(x == x))
    return 0;
  x = std::max(-limit, std::min(limit, x));
  // Ten grid steps to the point, cut toward zero: 12.37 gives 123.
  return static_cast<int32_t>(x * 10.0f);
}

// Takes 64 bits so that a sum of two 32-bit coordinates can be passed without overflow. Half(-3)
// is -1, and results outside int32 stop at its limits.
int32_t ForecastStructCalc::Half(int64_t a) {
  const int64_t h = a / 2; // C++ division truncates toward zero
  return static_cast<int32_t>(std::max<int64_t>(std::numeric_limits<int32_t>::min(),
                                                std::min<int64_t>(std::numeric_limits<int32_t>::max(), h)));
}

// The bounds may come in either order and both count as inside: 5 is in range for 9 and 2.
bool ForecastStructCalc::InRange(int64_t a, int64_t lo, int64_t hi) {
  if (lo > hi)
    std::swap(lo, hi);
  return lo <= a && a <= hi;
}

int ForecastStructCalc::PageNumber() const {
  const std::shared_ptr<Page>& page = SourceTokenizer->GetPage();
  return page ? static_cast<int>(page->GetNo()) : 0;
}

int ForecastStructCalc::PageHeight() const {
  const std::shared_ptr<Page>& page = SourceTokenizer->GetPage();
  if (!page)
    return 0;
  const double h = page->GetHeight();
  // The negated test also catches NaN, which gives 0 like a height below 1. Anything above the
  // cap, infinity included, becomes 1000000000.
  if (!(h >= 1) || h > 1.0e9)
    return h > 1.0e9 ? 1000000000 : 0;
  return static_cast<int>(h);
}

Token* ForecastStructCalc::FirstToken() const { return SourceTokenizer->sequentialTokens; }

int32_t ForecastStructCalc::PageTextWidth() const {
  bool any = false;
  float left = 0, right = 0;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!t->selected || t->GetKind() != Token::Text)
      continue;
    // The first token sets both edges; starting from the initial 0 would pull left to the page
    // edge. Edges 50 and 545.5 give 4955.
    left = any ? std::min(left, t->left) : t->left;
    right = any ? std::max(right, t->right) : t->right;
    any = true;
  }
  // A page without selected text has no text area.
  if (!any || !(right > left))
    return 0;
  return GridX(right - left);
}

// Erases one set and brings the references to it in the sets, segment lists and tried pairs into
// line. replacement is an index in the old numbering; one that is out of range or equal to removed
// counts as none. A removed index out of range changes nothing.
void ForecastStructCalc::RemoveColSet(std::vector<ColumnData>& sets, int removed, int replacement,
                                      const std::vector<std::vector<TableSegment>*>& segmentLists,
                                      std::vector<std::pair<int, int>>* triedPairs) {
  if (removed < 0 || static_cast<size_t>(removed) >= sets.size())
    return;
  if (replacement == removed || replacement < -1 || replacement >= static_cast<int>(sets.size()))
    replacement = -1;
  // A reference to the removed set moves to its replacement; any reference
  // above the removed index (the replacement's too) drops by one.
  auto renumber = [&](int32_t ref) -> int32_t {
    // The replacement is put in before the drop because it is an old index too. Removing set 1 in
    // favour of 3 turns references 1 and 3 into 2, and 4 into 3, while 0 and -1 stay.
    if (ref == removed)
      ref = replacement;
    if (ref > removed)
      --ref;
    return ref;
  };
  sets.erase(sets.begin() + removed);
  for (ColumnData& set : sets) {
    set.LinkedSet = renumber(set.LinkedSet);
    set.TwinSet = renumber(set.TwinSet);
  }
  for (std::vector<TableSegment>* list : segmentLists) {
    if (!list)
      continue;
    for (auto it = list->begin(); it != list->end();) {
      // This must be tested before renumbering: afterwards a lost reference would be -1, the same
      // as a segment that never had a set, and those are kept.
      if (it->ColSet == removed && replacement < 0) {
        it = list->erase(it);
        continue;
      }
      it->ColSet = renumber(it->ColSet);
      ++it;
    }
  }
  if (triedPairs)
    for (auto it = triedPairs->begin(); it != triedPairs->end();) {
      it->first = renumber(it->first);
      it->second = renumber(it->second);
      // A pair survives only while both its sets do.
      if (it->first < 0 || it->second < 0)
        it = triedPairs->erase(it);
      else
        ++it;
    }
}

// Gathers every problem into one text instead of stopping at the first; an empty text means the
// lists agree. A reference of -1 means none and is accepted.
std::string ForecastStructCalc::CheckLists(const std::vector<ColumnData>& sets,
                                           const std::vector<TableSegment>& segments) {
  std::ostringstream why;
  const int n = static_cast<int>(sets.size());
  for (int i = 0; i < n; ++i) {
    const ColumnData& s = sets[static_cast<size_t>(i)];
    if (!s.IsConsistent())
      why << "set " << i << ": lists of different lengths; ";
    if (s.LinkedSet < -1 || s.LinkedSet >= n)
      why << "set " << i << ": linked set " << s.LinkedSet << " out of range; ";
    if (s.TwinSet < -1 || s.TwinSet >= n)
      why << "set " << i << ": twin set " << s.TwinSet << " out of range; ";
  }
  for (size_t k = 0; k < segments.size(); ++k) {
    const TableSegment& g = segments[k];
    if (g.ColSet < -1 || g.ColSet >= n)
      why << "segment " << k << ": set " << g.ColSet << " out of range; ";
    if (k > 0) {
      const TableSegment& p = segments[k - 1];
      // Comparing neighbours is enough to prove the whole order. Equal tops on a page are allowed.
      if (g.PageNo < p.PageNo || (g.PageNo == p.PageNo && g.Top < p.Top))
        why << "segment " << k << ": out of page and top order; ";
    }
  }
  return why.str();
}

void ForecastStructCalc::VerifyLists(const char* pass) const { VerifyLists(pass, ColSets, Segments); }

// Checks only in builds without NDEBUG, where a problem is thrown with the name of the pass;
// otherwise it does nothing, so no caller may depend on the throw.
void ForecastStructCalc::VerifyLists(const char* pass, const std::vector<ColumnData>& sets,
                                     const std::vector<TableSegment>& segments) {
#ifndef NDEBUG
  const std::string why = CheckLists(sets, segments);
  if (!why.empty())
    WRT_THROW(inconsistency, std::string(pass ? pass : ""), why);
#else
  (void)pass;
  (void)sets;
  (void)segments;
#endif
}

// A fresh segment refers to no set and no page. Placed after a segment of page 0 or later, it
// fails the order check until PageNo is filled in.
TableSegment ForecastStructCalc::FreshSegment() {
  TableSegment t;
  t.Top = -1;
  t.Bottom = 0;
  t.LineCount = 0;
  t.FirstLineY = 0;
  t.ColSet = -1;
  t.PageNo = -1;
  return t;
}

} // namespace WRT
} // namespace Brevanteclor
