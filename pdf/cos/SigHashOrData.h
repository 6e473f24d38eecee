#pragma once
// The signed bytes of a signature as the cryptographic functions see them:
// one piece per byte range in file order, or exactly one element, a digest.
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

typedef std::vector<std::string> SigHashOrData;

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
