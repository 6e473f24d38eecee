#include "pdf/cos/SHA1.h"

#include <openssl/evp.h>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

SHA1::SHA1() : EVPDigestEngine(EVP_sha1()) {}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
