// The ledger of tokenizers without band marks: known clear only between a
// clearing and the next mark, and only for the tokenizer it was told of.
#include "engine/forecast/BandMarkLedger.h"

#include "engine/tokens/Tokenizer.h"
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace {

std::shared_ptr<Tokenizer> SomeTokenizer() {
  return std::shared_ptr<Tokenizer>(TokenTestSupport::MakeTokenizer({}).release());
}

TEST(BandMarkLedger, ClearOnlyUntilMarkedAndOnlyForItsOwner) {
  BandMarkLedger ledger;
  const std::shared_ptr<Tokenizer> a = SomeTokenizer();
  const std::shared_ptr<Tokenizer> b = SomeTokenizer();
  // Nothing is known of a tokenizer never cleared, nor of none.
  EXPECT_FALSE(ledger.KnownClear(a));
  EXPECT_FALSE(ledger.KnownClear(nullptr));
  ledger.SetClear(a);
  ledger.SetClear(nullptr);
  EXPECT_TRUE(ledger.KnownClear(a));
  EXPECT_FALSE(ledger.KnownClear(b));
  // Another owner at a's address (as a new tokenizer where a freed one was)
  // is not a.
  const std::shared_ptr<Tokenizer> sameAddress(b, a.get());
  EXPECT_FALSE(ledger.KnownClear(sameAddress));
  ledger.SetMayBeMarked(a.get());
  EXPECT_FALSE(ledger.KnownClear(a));
  ledger.SetClear(a);
  ledger.SetClear(b);
  ledger.Reset();
  EXPECT_FALSE(ledger.KnownClear(a));
  EXPECT_FALSE(ledger.KnownClear(b));
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
