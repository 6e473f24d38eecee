#include "pdf/adp/Dictionary_Font.h"

#include "pdf/Raise.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Font::Dictionary_Font(Document& document, const COS::ConstObjectPtr& object)
    : DictionaryBase(document, object) {
  CheckDictionaryType(document, object, "Font", true, false);
  KeepAllEntries(*object);
}

bool Dictionary_Font::Accepts(Document& document, const COS::Object& object) {
  if (object.type != COS::Object::Type::Dictionary)
    return false;
  const COS::ConstObjectPtr borrowed(COS::ConstObjectPtr(), &object);
  return CheckDictionaryType(document, borrowed, "Font", false, false);
}

COS::ObjectPtr Dictionary_Font::SaveSerialize() const {
  return SerializeKeptEntries();
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
