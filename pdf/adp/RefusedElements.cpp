#include "pdf/adp/RefusedElements.h"

#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

void RefusedElements::Note(const COS::ConstObjectPtr& element, bool taken) {
  // A null element needs no keeping: it is written back as null anyway.
  const bool keep = !taken && element && element->type != COS::Object::Type::Null;
  m_raw.push_back(keep ? element : COS::ConstObjectPtr());
}

bool RefusedElements::AppendIfRefused(COS::Object& array, size_t position, size_t currentSize) const {
  if (currentSize != m_raw.size() || position >= m_raw.size() || !m_raw[position])
    return false;
  array.array.PushBack(std::make_shared<COS::Object>(*m_raw[position]));
  return true;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
