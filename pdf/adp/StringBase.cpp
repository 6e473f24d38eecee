/*
 * Limits string values to COS Strings: the constructor raises an error for other types, while
 * Accepts answers the same question with a bool. References are not followed.
 */
#include "pdf/adp/StringBase.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

StringBase::StringBase(Document& document, const COS::ConstObjectPtr& object)
    : CommonProperties(Structure, document, object) {
  if (object->type != COS::Object::Type::String)
    MUZ_THROW(ERR_PDF_SYNTAX);
}

bool StringBase::Accepts(Document&, const COS::Object& object) { return object.type == COS::Object::Type::String; }

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
