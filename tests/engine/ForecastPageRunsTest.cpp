// Decisions of the sequential page runs that do not need a whole document.
#include "engine/forecast/FullForecastPageRunsDetail.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace PageRunsTest {

// A run that kept its single row is checked across its vertical lines while
// it is young, and at any length when the page gave its row more columns.
TEST(ForecastPageRuns, LongRunsAreCheckedAcrossLinesWhenTheirRowGainsColumns) {
  const struct {
    int pagesGrown;
    size_t before, now;
    bool checked;
  } cases[] = {
      {0, 3, 3, true},    {99, 3, 3, true},   {100, 3, 3, false}, {250, 4, 4, false},
      {100, 3, 4, true},  {250, 2, 7, true},  {150, 5, 3, false}, {99, 5, 3, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.checked, FullForecastPageRunsDetail::ChecksAcrossVertLines(c.pagesGrown, c.before, c.now))
        << c.pagesGrown << " pages, " << c.before << " -> " << c.now << " columns";
}

} // namespace PageRunsTest
} // namespace WRT
} // namespace Brevanteclor
