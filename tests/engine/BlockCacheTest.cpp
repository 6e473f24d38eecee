#include "engine/tokens/BlockCache.h"
#include "engine/tokens/BlockCacheAllocator.h"
#include "engine/tokens/TextToken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

// Each case starts from nothing kept, on its thread and in the depot.
class BlockCacheTest : public ::testing::Test {
protected:
  void SetUp() override { BlockCache::Release(); }
  // The cases about what is kept say nothing where nothing is.
  static bool Keeps() { return BlockCache::Keeps(); }
  void TearDown() override { BlockCache::Release(); }
};

TEST_F(BlockCacheTest, BlockGivenBackIsTakenAgainForAnySizeOfItsStep) {
  if (!Keeps())
    GTEST_SKIP() << "blocks go to the heap under the address sanitizer";
  struct Case {
    size_t given;
    size_t asked;
    bool same;
  };
  const Case cases[] = {
      {64, 64, true},     // the same size
      {17, 32, true},     // both rounded to 32
      {33, 48, true},     // both rounded to 48
      {32, 33, false},    // the next step up
      {1024, 1024, true}, // the largest kept
      {1, 16, true},      // the smallest step
      {0, 1, true},       // an empty ask takes the smallest step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.given << " -> " << c.asked);
    BlockCache::Release();
    void* block = BlockCache::Take(c.given);
    ASSERT_NE(block, nullptr);
    BlockCache::Give(block, c.given);
    EXPECT_EQ(BlockCache::ThreadBlocks(), 1u);
    void* again = BlockCache::Take(c.asked);
    EXPECT_EQ(again == block, c.same);
    BlockCache::Give(again, c.asked);
  }
}

TEST_F(BlockCacheTest, LargeBlocksGoStraightToTheHeap) {
  void* block = BlockCache::Take(BlockCache::largestBlock + 1);
  std::memset(block, 0x5a, BlockCache::largestBlock + 1);
  BlockCache::Give(block, BlockCache::largestBlock + 1);
  EXPECT_EQ(BlockCache::ThreadBlocks(), 0u);
  EXPECT_EQ(BlockCache::DepotBytes(), 0u);
  BlockCache::Give(nullptr, 64);
  EXPECT_EQ(BlockCache::ThreadBlocks(), 0u);
}

// However many blocks one thread lets go of, it keeps two batches of a size
// and the depot its bytes' bound; the rest goes back to the heap.
TEST_F(BlockCacheTest, WhatIsKeptStaysBounded) {
  if (!Keeps())
    GTEST_SKIP() << "blocks go to the heap under the address sanitizer";
  for (size_t size : {size_t(16), size_t(64), size_t(768), size_t(1024)}) {
    SCOPED_TRACE(size);
    BlockCache::Release();
    std::vector<void*> blocks;
    const size_t count = BlockCache::mostDepotBytes / size + 4 * BlockCache::batchBlocks;
    for (size_t i = 0; i < count; ++i)
      blocks.push_back(BlockCache::Take(size));
    for (void* block : blocks)
      BlockCache::Give(block, size);
    EXPECT_LE(BlockCache::ThreadBlocks(), 2 * BlockCache::batchBlocks);
    EXPECT_GT(BlockCache::ThreadBlocks(), 0u);
    EXPECT_LE(BlockCache::DepotBytes(), BlockCache::mostDepotBytes);
    EXPECT_GT(BlockCache::DepotBytes(), BlockCache::mostDepotBytes / 2);
    // Taken again, every block is a distinct one, kept or new.
    std::set<void*> taken;
    for (size_t i = 0; i < count; ++i)
      EXPECT_TRUE(taken.insert(BlockCache::Take(size)).second);
    for (void* block : taken)
      BlockCache::Give(block, size);
  }
}

// Blocks a thread lets go of reach another thread through the depot: the
// thread that builds pages is not left to the heap while another frees them.
TEST_F(BlockCacheTest, BlocksFreedOnOneThreadServeAnother) {
  if (!Keeps())
    GTEST_SKIP() << "blocks go to the heap under the address sanitizer";
  const size_t size = 96;
  const size_t count = 8 * BlockCache::batchBlocks;
  std::vector<void*> blocks;
  for (size_t i = 0; i < count; ++i)
    blocks.push_back(BlockCache::Take(size));
  const std::set<void*> made(blocks.begin(), blocks.end());
  std::thread other([&] {
    for (void* block : blocks)
      BlockCache::Give(block, size);
  });
  other.join();
  // The other thread kept two batches and handed them on as it ended: all
  // of its full batches stand in the depot.
  EXPECT_EQ(BlockCache::DepotBytes(), count * size);
  size_t reused = 0;
  std::vector<void*> again;
  for (size_t i = 0; i < count; ++i) {
    again.push_back(BlockCache::Take(size));
    reused += made.count(again.back());
  }
  EXPECT_EQ(reused, count);
  EXPECT_EQ(BlockCache::DepotBytes(), 0u);
  for (void* block : again)
    BlockCache::Give(block, size);
}

// Threads taking and giving by turns, across sizes, never hand out a block
// twice: each writes its own mark over its block and finds it unchanged.
TEST_F(BlockCacheTest, ThreadsTakingAndGivingTogetherKeepTheirBlocks) {
  std::atomic<int> faults{0};
  auto work = [&faults](unsigned seed) {
    std::vector<std::pair<uint8_t*, size_t>> held;
    uint32_t state = seed;
    for (int step = 0; step < 20000; ++step) {
      state = state * 1664525u + 1013904223u;
      if (held.size() < 300 && (state >> 28) < 9) {
        const size_t size = 1 + (state >> 8) % 1100;
        uint8_t* block = static_cast<uint8_t*>(BlockCache::Take(size));
        std::memset(block, static_cast<int>(seed), size);
        held.emplace_back(block, size);
      } else if (!held.empty()) {
        const size_t at = (state >> 4) % held.size();
        auto [block, size] = held[at];
        if (std::count(block, block + size, static_cast<uint8_t>(seed)) != static_cast<std::ptrdiff_t>(size))
          ++faults;
        BlockCache::Give(block, size);
        held[at] = held.back();
        held.pop_back();
      }
    }
    for (auto [block, size] : held)
      BlockCache::Give(block, size);
  };
  std::vector<std::thread> threads;
  for (unsigned i = 1; i <= 4; ++i)
    threads.emplace_back(work, i);
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(faults.load(), 0);
  EXPECT_LE(BlockCache::DepotBytes(), BlockCache::mostDepotBytes);
}

TEST_F(BlockCacheTest, ContainersOverTheCacheKeepTheirContents) {
  std::vector<int, BlockCacheAllocator<int>> numbers;
  for (int i = 0; i < 5000; ++i)
    numbers.push_back(i * 3);
  for (int i = 0; i < 5000; ++i)
    ASSERT_EQ(numbers[static_cast<size_t>(i)], i * 3);
  std::vector<int, BlockCacheAllocator<int>> copy = numbers;
  numbers.clear();
  numbers.shrink_to_fit();
  EXPECT_EQ(copy.size(), 5000u);
  EXPECT_EQ(copy.back(), 4999 * 3);
  EXPECT_TRUE(BlockCacheAllocator<int>() == BlockCacheAllocator<double>());
}

// A page's tokens come from the cache and go back to it; a token copied and
// let go of by turns keeps its lists as they were.
// A text token's lists come whole through a clone, round after round, also
// while the thread's block cache is in use.
TEST_F(BlockCacheTest, ClonedTextTokensCarryTheirLists) {
  auto* token = new TextToken(true, 10, 0, 20, 10);
  const std::u16string text = u"1,234.56 per quarter";
  for (size_t i = 0; i < text.size(); ++i) {
    GlyphQuad quad;
    quad.x0 = 10 + double(i);
    quad.x1 = 11 + double(i);
    quad.y2 = 10;
    token->AddCharBack(text[i], FontID(i % 3), float(10 + i), quad, false);
  }
  for (int round = 0; round < 3; ++round) {
    Token* copy = token->Clone();
    EXPECT_EQ(copy->AsText().GetText(), text);
    EXPECT_EQ(copy->AsText().GetFontIDs().size(), text.size());
    EXPECT_EQ(copy->AsText().GetXPoses().back(), float(10 + text.size() - 1));
    EXPECT_EQ(copy->AsText().GetGlyphGeometries()[4].x0, 14);
    delete copy;
  }
  delete token;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
