/*
 * Settles the object's kind once for the derived array classes: a Reference is refused like any
 * other non-Array, so their constructors can walk object->array directly.
 */
#include "pdf/adp/ArrayBase.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

ArrayBase::ArrayBase(Document& document, const COS::ConstObjectPtr& object)
    : CommonProperties(Structure, document, object) {
  if (object->type != COS::Object::Type::Array)
    MUZ_THROW(ERR_WRONG_PARAM);
}

bool ArrayBase::Accepts(Document&, const COS::Object& object) {
  return object.type == COS::Object::Type::Array;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
