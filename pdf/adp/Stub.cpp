/*
 * Holds a private copy of a COS object and returns a new copy on every save, so callers cannot
 * alter the held value.
 */
#include "pdf/adp/Stub.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Stub::Stub(Document& document, const COS::ConstObjectPtr& object)
    : CommonProperties(Bulky, document, object), Value(std::make_shared<const COS::Object>(*object)) {}

COS::ObjectPtr Stub::SaveSerialize() const {
  if (!Value)
    MUZ_THROW(ERR_INCONSISTENCY);
  return std::make_shared<COS::Object>(*Value);
}

uint64_t Stub::GetMemoryFootprint() const {
  // Counts stream data only; other types report 0.
  return Value && Value->type == COS::Object::Type::Stream ? Value->text.capacity() : 0;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
