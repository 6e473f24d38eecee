#pragma once
// Unpredictable bytes for what an attacker must not guess: AES initialisation
// vectors and the file identifiers that enter every encryption key. They come
// from OpenSSL's cryptographic generator, never from the C library's rand().
#include <cstddef>
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

// Fills count bytes. When the generator cannot deliver (it is not seeded, or it
// failed), raises an "OpenSSL::" error with OpenSSL's packed code and nothing of
// the buffer may be used.
void RandomBytes(uint8_t* bytes, size_t count);
// count fresh bytes as a byte string.
std::string RandomBytes(size_t count);

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
