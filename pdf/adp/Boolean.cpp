/*
 * Carries a boolean between its COS form and a plain bool: reading refuses any other kind, a
 * Reference included, before converting, and saving builds a new object from the current value.
 */
#include "pdf/adp/Boolean.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Boolean::Boolean(Document& document, const COS::ConstObjectPtr& object) : CommonProperties(Small, document, object) {
  if (object->type != COS::Object::Type::Boolean)
    MUZ_THROW(ERR_PDF_SYNTAX);
  value = object->ToBoolean();
}

bool Boolean::Accepts(Document&, const COS::Object& object) { return object.type == COS::Object::Type::Boolean; }

COS::ObjectPtr Boolean::SaveSerialize() const { return std::make_shared<COS::Object>(value); }

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
