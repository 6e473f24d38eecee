#pragma once
// MD5 (RFC 1321), 16-byte digests.
#include "pdf/cos/EVPDigestEngine.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class MD5 : public EVPDigestEngine {
public:
  MD5();
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
