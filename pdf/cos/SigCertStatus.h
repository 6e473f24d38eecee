#pragma once
// Problems that the chain check found with one certificate of a signer's chain.
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

struct SigCertStatus {
  // Bits of errors and issuerErrors (kind 1). errors: bit 2/3 issuer or CRL not
  // found, 4 signature cannot be decrypted, 6..21 the verification code itself
  // (9 not yet valid, 10 expired, 18 self-signed leaf, 19 self-signed in chain,
  // 20 issuer not found locally, 21 leaf cannot be verified), 23..28 the code
  // (26 wrong purpose, 27 untrusted), 29..40 codes 33..44, 42..50 codes 46..54,
  // 51..56 codes 56..61, 60..62 codes 65..67, bit 1 every other code.
  // issuerErrors: bits 0..3 codes 29..32 (issuer candidates that do not fit).
  static constexpr int32_t ChainCheckKind = 1;

  std::wstring name; // left empty by the verifier
  int32_t kind = ChainCheckKind;
  uint64_t errors = 0;
  uint32_t issuerErrors = 0;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
