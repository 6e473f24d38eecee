/*
 * Both forms draw from RAND_bytes, the string one by filling its own presized buffer through the
 * pointer one.
 */
#include "pdf/cos/RandomBytes.h"

#include "pdf/cos/sig/OpenSSLServices.h"

#include <openssl/rand.h>

#include <climits>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

void RandomBytes(uint8_t* bytes, size_t count) {
  while (count > 0) {
    // RAND_bytes takes an int length, so a larger count goes in pieces.
    const int chunk = count > size_t(INT_MAX) ? INT_MAX : int(count);
    // Failure can be 0 or -1, so only 1 counts as success.
    if (RAND_bytes(bytes, chunk) != 1)
      MUZ_THROW_OPENSSL();
    bytes += chunk;
    count -= size_t(chunk);
  }
}

std::string RandomBytes(size_t count) {
  std::string result(count, '\0');
  if (count)
    RandomBytes(reinterpret_cast<uint8_t*>(&result[0]), count);
  return result;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
