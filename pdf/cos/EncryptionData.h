#pragma once
// Keys, padded passwords, O and U values and file identifiers travel between the
// security handler and the ciphers as plain byte strings: raw 8-bit values that
// know their length and copy by value.
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

typedef std::string EncryptionData;

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
