#include "pdf/adp/Dictionary_CS_DeviceN_Attributes.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_CS_DeviceN_Attributes::Dictionary_CS_DeviceN_Attributes(Document& document,
                                                                   const COS::ConstObjectPtr& object)
    : DictionaryBase(document, object) {
  if (!CheckDictionaryNameValue(document, object, "Subtype", "DeviceN", false, true) &&
      !CheckDictionaryNameValue(document, object, "Subtype", "NChannel", false, true))
    MUZ_THROW(ERR_PDF_SYNTAX, "Subtype");
  KeepAllEntries(*object);
}

COS::ObjectPtr Dictionary_CS_DeviceN_Attributes::SaveSerialize() const {
  return SerializeKeptEntries();
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
