#pragma once
// Which tokenizers are known to carry no running head or foot marks on
// their text tokens. Each header or footer analysis starts by taking the
// marks off every page of its run; a forecast runs one analysis per page
// over all later pages, and walking every token of those pages again each
// time costs the square of the page count. The pages an analysis never
// marked since they were last cleared need no clearing: this keeps them.
// A tokenizer counts as known clear only while the one it was recorded for
// lives, so a new tokenizer at a freed one's address is never taken for it.
#include <memory>
#include <unordered_map>

namespace Brevanteclor {
namespace WRT {

class Tokenizer;

class BandMarkLedger {
public:
  // Whether every text token of the reading order was cleared and none
  // marked since.
  bool KnownClear(const std::shared_ptr<Tokenizer>& tokenizer) const;
  void SetClear(const std::shared_ptr<Tokenizer>& tokenizer);
  // The tokenizer's tokens may carry marks now (marked, or given tokens
  // copied from pages that may).
  void SetMayBeMarked(const Tokenizer* tokenizer);
  void Reset() { m_clear.clear(); }

private:
  std::unordered_map<const Tokenizer*, std::weak_ptr<Tokenizer>> m_clear;
};

} // namespace WRT
} // namespace Brevanteclor
