#pragma once
// The external signing certificate: the path of a PKCS#12 file (first) and its
// password (second). The password is user input: it is never logged, written
// into an error record or stored in a file, and holders wipe it when done.
#include <string>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

typedef std::pair<std::wstring, std::wstring> SigExtCert;

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
