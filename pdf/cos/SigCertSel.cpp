#include "pdf/cos/SigCertSel.h"

#include <openssl/crypto.h>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace SigCertSelDetail {
template <class S> void Wipe(S& text) {
  if (!text.empty())
    OPENSSL_cleanse(&text[0], text.size() * sizeof(text[0]));
  text.clear();
  text.shrink_to_fit();
}
} // namespace SigCertSelDetail

void SigCertSel::Clear() {
  SigCertSelDetail::Wipe(std::get<0>(StoreCert));
  SigCertSelDetail::Wipe(std::get<1>(StoreCert));
  SigCertSelDetail::Wipe(std::get<2>(StoreCert));
  SigCertSelDetail::Wipe(ExtCert.first);
  SigCertSelDetail::Wipe(ExtCert.second);
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
