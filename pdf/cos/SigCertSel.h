#pragma once
// Which certificate signs: an entry of a system certificate store (carried
// along, never used: there is no such store) and the external PKCS#12 file
// with its password, which is what signs.
#include "pdf/cos/SigExtCert.h"

#include <string>
#include <tuple>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

struct SigCertSel {
  std::tuple<std::wstring, std::wstring, std::string> StoreCert;
  SigExtCert ExtCert;

  // Empties all five strings, overwriting their characters first so that the
  // password does not linger in freed memory.
  void Clear();
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
