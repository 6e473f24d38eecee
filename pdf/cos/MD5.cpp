#include "pdf/cos/MD5.h"

#include <openssl/evp.h>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

MD5::MD5() : EVPDigestEngine(EVP_md5()) {}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
