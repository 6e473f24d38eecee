#include "pdf/adp/KeyRules.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace KeyRulesSupport {

void RaiseWrongKind(const char* key) { MUZ_THROW(ERR_PDF_SYNTAX, key); }

void RaiseUnknownName(const std::string& name) { MUZ_THROW(ERR_PDF_SYNTAX, name); }

void RaiseBadEnumerator(const char* key, int32_t value) {
  (void)key;
  MUZ_THROW(ERR_INCONSISTENCY, value);
}

COS::ObjectPtr WriteTextString(const TextString& text) {
  // An empty text stands for an absent entry; an empty string read from the
  // file comes back through the value kept as read.
  return text.text.empty() ? nullptr : text.SaveSerialize();
}

} // namespace KeyRulesSupport
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
