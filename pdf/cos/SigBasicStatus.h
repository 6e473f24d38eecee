#pragma once
// The verdict of the cryptographic check of one signature.
#include "pdf/cos/SigCertIssue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

struct SigBasicStatus {
  // 0: the signature matches the signed bytes; 1: it does not, or it was not checked.
  uint8_t Verdict = 1;
  // One record per certificate that the chain check met, in the order it first
  // reported on it; records without bits are certificates that passed.
  std::vector<SigCertIssue> CertIssues;
  // Added to the basic verdict: the message digest algorithm of the signer
  // ("SHA256", "SHA1", ...), and whether it is a weak one that is still
  // accepted (SHA-1).
  std::string DigestAlgorithm;
  bool WeakDigest = false;

  // True when any certificate of the chain carries a problem bit.
  bool HasCertProblems() const {
    for (const SigCertIssue& issue : CertIssues)
      if (issue.HasProblem())
        return true;
    return false;
  }
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
