#include "pdf/adp/Integer.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Integer::Integer(Document& document, const COS::ConstObjectPtr& object) : CommonProperties(Small, document, object) {
  if (object->type != COS::Object::Type::Number)
    MUZ_THROW(ERR_PDF_SYNTAX);
  value = object->ToInt();
}

bool Integer::Accepts(Document&, const COS::Object& object) { return object.type == COS::Object::Type::Number; }

COS::ObjectPtr Integer::SaveSerialize() const { return std::make_shared<COS::Object>(value); }

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
