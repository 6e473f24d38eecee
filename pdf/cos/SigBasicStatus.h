#pragma once
// The verdict of the cryptographic check of one signature.
#include "pdf/cos/SigCertStatus.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

struct SigBasicStatus {
  // False when the signature matches the signed bytes; true when it does not,
  // or it was not checked.
  bool failed = true;
  // One record per certificate that the chain check met, in the order it first
  // reported on it; records without bits are certificates that passed.
  std::vector<SigCertStatus> certificates;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
