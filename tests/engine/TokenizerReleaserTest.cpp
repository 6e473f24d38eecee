// The forecast's tokenizer releaser: what it is handed goes once nothing
// else holds it, and is gone when the releaser is; what another holder keeps
// stays whole.
#include "engine/forecast/TokenizerReleaser.h"
#include "engine/input/AsyncPageDrawer.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

// A tokenizer with a chain of n text tokens in its reading order.
std::shared_ptr<Tokenizer> TokenizerWithTokens(int n) {
  std::vector<Token*> chain;
  for (int i = 0; i < n; ++i)
    chain.push_back(
        TokenTestSupport::MakeText(u"w" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)), 10.0f * i, 4));
  return std::shared_ptr<Tokenizer>(TokenTestSupport::SequentialOf(chain));
}

int CountTokens(const Tokenizer& tz) {
  int n = 0;
  for (const Token* t = tz.sequentialTokens; t; t = t->next)
    ++n;
  return n;
}

// Runs body with the calling thread bound to its first usable processor,
// then restores the mask.
template <class F> void OnOneProcessor(F body) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  int first = -1;
  for (int c = 0; c < CPU_SETSIZE && first < 0; ++c)
    if (CPU_ISSET(c, &all))
      first = c;
  ASSERT_GE(first, 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  ASSERT_EQ(AsyncPageDrawer::UsableProcessors(), 1u);
  body();
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

TEST(TokenizerReleaser, HandedOverTokenizersAreFreedByTheEnd) {
  std::vector<std::weak_ptr<Tokenizer>> watched;
  std::shared_ptr<Tokenizer> kept = TokenizerWithTokens(40);
  {
    TokenizerReleaser releaser;
    std::shared_ptr<Tokenizer> empty;
    releaser.Release(empty);
    EXPECT_FALSE(empty);
    for (int i = 0; i < 50; ++i) {
      std::shared_ptr<Tokenizer> tz = TokenizerWithTokens(200 + i);
      watched.push_back(tz);
      releaser.Release(tz);
      // The caller's reference went at once.
      EXPECT_FALSE(tz);
    }
    // A tokenizer someone else holds as well only loses the caller's hold.
    std::shared_ptr<Tokenizer> shared = kept;
    releaser.Release(shared);
    EXPECT_FALSE(shared);
  }
  for (const std::weak_ptr<Tokenizer>& w : watched)
    EXPECT_TRUE(w.expired());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept.use_count(), 1);
  EXPECT_EQ(CountTokens(*kept), 40);
  EXPECT_EQ(kept->sequentialTokens->AsText().GetText(), u"wa");
}

TEST(TokenizerReleaser, OneProcessorFreesOnTheCallersThread) {
  OnOneProcessor([] {
    TokenizerReleaser releaser;
    std::shared_ptr<Tokenizer> tz = TokenizerWithTokens(100);
    const std::weak_ptr<Tokenizer> w = tz;
    releaser.Release(tz);
    EXPECT_FALSE(tz);
    EXPECT_TRUE(w.expired());
  });
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
