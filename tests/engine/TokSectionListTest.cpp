// The page's table section list: its walks and its clearing stop at the last
// entry handed out for writing, so they must still reach every entry that
// holds a section, wherever it was written and however the list was resized.
#include "engine/tokens/TokSection.h"
#include "engine/tokens/TokSectionList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

// The indexes of the entries holding a section, as a walk over the list finds them.
std::vector<size_t> Walked(TokSectionList& list) {
  std::vector<size_t> held;
  size_t i = 0;
  for (const auto& entry : list) {
    if (entry)
      held.push_back(i);
    ++i;
  }
  return held;
}

// The same read entry by entry over the whole length.
std::vector<size_t> Read(const TokSectionList& list) {
  std::vector<size_t> held;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i])
      held.push_back(i);
  return held;
}

TEST(TokSectionList, WalksAndClearingReachEveryWrittenEntry) {
  const struct {
    const char* name;
    size_t length;
    std::vector<size_t> written;
    size_t shortenTo;  // 0: left as it is
  } cases[] = {
      {"none written", 10000, {}, 0},
      {"the first entries", 10000, {0, 1, 2}, 0},
      {"far apart", 10000, {3, 9999, 4711}, 0},
      {"a gap before the last", 10000, {0, 7000}, 0},
      {"shortened below a written entry", 10000, {2, 8000}, 5000},
      {"grown past its first length", 10000, {1, 25000}, 0},
  };
  for (const auto& c : cases) {
    TokSectionList list;
    list.resize(c.length);
    std::vector<size_t> expected;
    for (size_t i : c.written) {
      if (i >= list.size())
        list.resize(i + 1);
      list[i].reset(new TokSection(false));
    }
    if (c.shortenTo)
      list.resize(c.shortenTo);
    for (size_t i = 0; i < list.size(); ++i)
      if (std::find(c.written.begin(), c.written.end(), i) != c.written.end())
        expected.push_back(i);
    EXPECT_EQ(Read(list), expected) << c.name;
    EXPECT_EQ(Walked(list), expected) << c.name;
    const size_t length = list.size();
    list.ResetAll();
    EXPECT_EQ(list.size(), length) << c.name;
    EXPECT_TRUE(Read(list).empty()) << c.name;
    // Written again after the clearing, the walk finds the new entry.
    list[length - 1].reset(new TokSection(true));
    EXPECT_EQ(Walked(list), std::vector<size_t>{length - 1}) << c.name;
    list.clear();
    EXPECT_TRUE(list.empty()) << c.name;
    list.resize(c.length);
    EXPECT_TRUE(Read(list).empty()) << c.name;
    EXPECT_TRUE(Walked(list).empty()) << c.name;
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
