#pragma once
// Frees the tokenizers a page loop no longer needs on a thread of its own.
// Once every page is drawn the loop runs on the calling thread alone while
// the other processors wait; freeing a page's tokens (tens of thousands of
// tokens and their texts) there would add to the loop's time. With one
// usable processor a tokenizer is freed where it is handed over.
#include <memory>

namespace Brevanteclor {
namespace WRT {

class Tokenizer;

class TokenizerReleaser {
public:
  TokenizerReleaser();
  // Waits until everything handed over is freed.
  ~TokenizerReleaser();
  TokenizerReleaser(const TokenizerReleaser&) = delete;
  TokenizerReleaser& operator=(const TokenizerReleaser&) = delete;

  // Takes the caller's reference (tokenizer is empty afterwards); the
  // tokenizer goes when no one else holds it.
  void Release(std::shared_ptr<Tokenizer>& tokenizer);

private:
  struct State;
  std::unique_ptr<State> m_state;
};

} // namespace WRT
} // namespace Brevanteclor
