#include "pdf/cos/filter/DocPtr.h"

#include "pdf/Raise.h"
#include "pdf/cos/Document.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

const Document* DocPtr::operator->() const {
  if (!m_document)
    MUZ_THROW(ERR_PDF_SYNTAX);
  return m_document;
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
