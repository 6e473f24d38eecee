/*
 * Raises the depth error for NestingGuard; both paths throw, as the noreturn declaration requires.
 */
#include "pdf/adp/NestingGuard.h"

#include "pdf/Raise.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

void NestingGuardSupport::RaiseTooDeep(const char* key, unsigned limit) {
  if (key)
    MUZ_THROW(ERR_PDF_SYNTAX, key, limit);
  MUZ_THROW(ERR_PDF_SYNTAX, limit);
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
