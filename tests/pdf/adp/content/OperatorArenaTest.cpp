// The storage of operator-list nodes: blocks go back to the heap once every
// node carved from them is released with its list, whichever thread made or
// releases them; requests too large to be carved are allocated alone; what is
// handed out is aligned and never overlaps.
#include "pdf/adp/content/OperatorArena.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operators.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace OperatorArenaTestNs {

namespace AC = ADP::Content;
namespace Arena = ADP::Content::OperatorArena;

// A list of count line operators, their coordinates their index.
std::unique_ptr<AC::Operators> Lines(int count) {
  auto list = std::make_unique<AC::Operators>();
  for (int i = 0; i < count; ++i)
    list->push_back(new AC::Operator_l(i, -i));
  return list;
}

bool Holds(const AC::Operators& list) {
  int i = 0;
  for (const AC::Operator* op : list) {
    const auto* l = static_cast<const AC::Operator_l*>(op);
    if (l->x != i || l->y != -i)
      return false;
    ++i;
  }
  return true;
}

TEST(OperatorArena, BlocksGoBackWhenTheirOperatorsAreReleased) {
  // The thread's block in use stays; every other is returned.
  Lines(1);
  const size_t before = Arena::LiveBlocks();
  {
    auto list = Lines(20000);
    EXPECT_GT(Arena::LiveBlocks(), before + 10);
    EXPECT_TRUE(Holds(*list));
  }
  EXPECT_LE(Arena::LiveBlocks(), before + 1);
}

TEST(OperatorArena, OperatorsMadeOnOneThreadAreReleasedOnAnother) {
  Lines(1);
  const size_t before = Arena::LiveBlocks();
  // Made by threads that end before their operators are released.
  std::vector<std::unique_ptr<AC::Operators>> lists(4);
  std::vector<std::thread> makers;
  for (size_t t = 0; t < lists.size(); ++t)
    makers.emplace_back([&lists, t] { lists[t] = Lines(5000 + static_cast<int>(t)); });
  for (std::thread& maker : makers)
    maker.join();
  for (const auto& list : lists)
    EXPECT_TRUE(Holds(*list));
  lists.clear();
  EXPECT_EQ(Arena::LiveBlocks(), before);

  // Made here, released by threads at the same time.
  std::vector<std::unique_ptr<AC::Operators>> mine;
  for (int t = 0; t < 4; ++t)
    mine.push_back(Lines(3000));
  std::vector<std::thread> releasers;
  for (auto& list : mine)
    releasers.emplace_back([&list] { list.reset(); });
  for (std::thread& releaser : releasers)
    releaser.join();
  EXPECT_LE(Arena::LiveBlocks(), before + 1);
}

TEST(OperatorArena, ThreadsMakingAndReleasingTogetherKeepTheirOperators) {
  Lines(1);
  const size_t before = Arena::LiveBlocks();
  std::mutex lock;
  std::vector<std::unique_ptr<AC::Operators>> handed;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&] {
      for (int round = 0; round < 20; ++round) {
        auto made = Lines(700);
        std::unique_ptr<AC::Operators> other;
        {
          std::lock_guard<std::mutex> guard(lock);
          if (!handed.empty()) {
            other = std::move(handed.back());
            handed.pop_back();
          }
          handed.push_back(std::move(made));
        }
        if (other) {
          EXPECT_TRUE(Holds(*other));
        }
      }
    });
  for (std::thread& worker : workers)
    worker.join();
  for (const auto& list : handed)
    EXPECT_TRUE(Holds(*list));
  handed.clear();
  EXPECT_EQ(Arena::LiveBlocks(), before);
}

TEST(OperatorArena, ListsExchangeTheirNodesFreely) {
  Lines(1);
  const size_t before = Arena::LiveBlocks();
  {
    auto first = Lines(3000);
    std::unique_ptr<AC::Operators> second;
    // Made on another thread, spliced into a list of this one.
    std::thread maker([&second] { second = Lines(2000); });
    maker.join();
    first->splice(first->begin(), *second, second->begin(), second->end());
    second.reset();
    ASSERT_EQ(first->size(), 5000u);
    AC::Operators moved(std::move(*first));
    first.reset();
    int i = 0;
    for (const AC::Operator* op : moved) {
      const auto* l = static_cast<const AC::Operator_l*>(op);
      const int expected = i < 2000 ? i : i - 2000;
      ASSERT_EQ(l->x, expected) << i;
      ++i;
    }
  }
  EXPECT_LE(Arena::LiveBlocks(), before + 1);
}

TEST(OperatorArena, SizesAreAlignedAndDistinctLargeOnesAlone) {
  const size_t sizes[] = {1, 8, 15, 16, 17, 100, Arena::LargestCarved, Arena::LargestCarved + 1, 3 * Arena::BlockSize};
  std::vector<std::pair<unsigned char*, size_t>> taken;
  for (int round = 0; round < 50; ++round)
    for (size_t size : sizes) {
      auto* p = static_cast<unsigned char*>(Arena::Allocate(size));
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % Arena::Alignment, 0u) << size;
      std::memset(p, round & 0xFF, size);
      taken.emplace_back(p, size);
    }
  // No two overlap: each still holds its own filling.
  for (size_t i = 0; i < taken.size(); ++i) {
    const unsigned char fill = static_cast<unsigned char>((i / (sizeof(sizes) / sizeof(sizes[0]))) & 0xFF);
    for (size_t k = 0; k < taken[i].second; ++k)
      ASSERT_EQ(taken[i].first[k], fill) << i;
  }
  for (const auto& t : taken)
    Arena::Release(t.first);
  Arena::Release(nullptr);
}

} // namespace OperatorArenaTestNs
} // namespace MUZ
} // namespace Brevanteclor
