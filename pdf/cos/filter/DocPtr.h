#pragma once
// The source a decode filter reads indirect parameter values through. Filters
// run for documents and for form-data files alike, so they need nothing of the
// caller but that it can hand out an object by number. Filters called without
// one (inline images, tests) still work until a parameter is indirect.
#include "pdf/cos/ObjectSource.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

class DocPtr {
public:
  explicit DocPtr(const ObjectSource* document) : m_document(document) {}

  // The source; "MUZ::ERR_PDF_SYNTAX" when there is none, because an indirect
  // value then cannot be resolved.
  const ObjectSource* operator->() const;

private:
  const ObjectSource* m_document;
};

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
