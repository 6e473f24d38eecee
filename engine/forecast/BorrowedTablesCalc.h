#pragma once
// A calculator that reads tables kept elsewhere without copying them: it
// takes the column sets and segments over for its lifetime and hands them
// back, unchanged by its const questions, when it goes. The sequential page
// runs ask the run's tables of every page they look at; a copy per question
// made that walk grow with the document twice over.
#include "engine/forecast/ForecastStructCalc.h"

#include <vector>

namespace Brevanteclor {
namespace WRT {

class BorrowedTablesCalc : public ForecastStructCalc {
public:
  BorrowedTablesCalc(Tokenizer* tokenizer, const Options& options, std::vector<ColumnData>& sets,
                     std::vector<TableSegment>& segments)
      : ForecastStructCalc(tokenizer, options), OwnerSets(sets), OwnerSegments(segments) {
    ColSets.swap(OwnerSets);
    Segments.swap(OwnerSegments);
  }
  ~BorrowedTablesCalc() {
    ColSets.swap(OwnerSets);
    Segments.swap(OwnerSegments);
  }
  BorrowedTablesCalc(const BorrowedTablesCalc&) = delete;
  BorrowedTablesCalc& operator=(const BorrowedTablesCalc&) = delete;

private:
  std::vector<ColumnData>& OwnerSets;
  std::vector<TableSegment>& OwnerSegments;
};

} // namespace WRT
} // namespace Brevanteclor
