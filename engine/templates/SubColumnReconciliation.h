#pragma once
// The sub-columns of one column: the ranges of the widest confirmed row
// against the list of every token range, with number tokens to explain the
// ranges the row does not hold.
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace CustEForecastTokens {

// A number token of the column: its hit point (left edge plus the
// vertical-line hit tolerance) and its right edge.
struct NumberSpan {
  float x;
  float right;
};

// Reconciles the sorted list L, R with the best row's ranges A, B (their
// first `bestCount` entries; nothing after them is read).
// A range explained by a number token moves onto it and the walk starts
// again; a range of the list that sits where the best row has one adopts the
// best row. False when the restarts pass `restartBudget`.
bool ReconcileSubColumns(std::vector<float>& L, std::vector<float>& R, const std::vector<float>& A,
                         const std::vector<float>& B, int bestCount, const std::vector<NumberSpan>& numbers,
                         int restartBudget);

} // namespace CustEForecastTokens
} // namespace WRT
} // namespace Brevanteclor
