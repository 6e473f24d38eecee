#pragma once
// SHA-1 (FIPS 180), 20-byte digests. Weak for new signatures; kept to check old ones.
#include "pdf/cos/EVPDigestEngine.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class SHA1 : public EVPDigestEngine {
public:
  SHA1();
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
