/*
 * Records by address which tokenizers are clear of marks, and confirms the owner before trusting a
 * record.
 */
#include "engine/forecast/BandMarkLedger.h"

namespace Brevanteclor {
namespace WRT {

bool BandMarkLedger::KnownClear(const std::shared_ptr<Tokenizer>& tokenizer) const {
  if (!tokenizer)
    return false;
  const auto it = m_clear.find(tokenizer.get());
  if (it == m_clear.end())
    return false;
  // The same owner, not merely the same address.
  const std::weak_ptr<Tokenizer>& recorded = it->second;
  // The weak pointer keeps the old control block allocated, so a later tokenizer cannot share it.
  return !recorded.owner_before(tokenizer) && !tokenizer.owner_before(recorded);
}

void BandMarkLedger::SetClear(const std::shared_ptr<Tokenizer>& tokenizer) {
  if (tokenizer)
    m_clear[tokenizer.get()] = tokenizer;
}

void BandMarkLedger::SetMayBeMarked(const Tokenizer* tokenizer) { m_clear.erase(tokenizer); }

} // namespace WRT
} // namespace Brevanteclor
