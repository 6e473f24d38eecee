#include "pdf/adp/DictionaryBase.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

DictionaryBase::DictionaryBase(Document& document, const COS::ConstObjectPtr& object)
    : CommonProperties(Structure, document, object) {
  if (object->type != COS::Object::Type::Dictionary)
    MUZ_THROW(ERR_PDF_SYNTAX);
}

bool DictionaryBase::Accepts(Document&, const COS::Object& object) {
  return object.type == COS::Object::Type::Dictionary;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
