/*
 * Checks on reading that a COS object is a Name and builds a new one on saving; the bytes pass
 * through unchanged.
 */
#include "pdf/adp/Name.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Name::Name(Document& document, const COS::ConstObjectPtr& object) : CommonProperties(Small, document, object) {
  if (object->type != COS::Object::Type::Name)
    MUZ_THROW(ERR_PDF_SYNTAX);
  text = object->text;
}

bool Name::Accepts(Document&, const COS::Object& object) { return object.type == COS::Object::Type::Name; }

// The true flag makes a Name; false would make a String of the same bytes.
COS::ObjectPtr Name::SaveSerialize() const { return std::make_shared<COS::Object>(text, true); }

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
