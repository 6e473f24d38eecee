#pragma once
// The attributes dictionary of a DeviceN colour space (/Subtype, /Colorants,
// /Process, /MixingHints). The typed dictionaries of a later stage model its
// keys; until then /Subtype is checked and every entry is kept as read and
// written back unchanged.
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_CS_DeviceN_Attributes : public DictionaryBase {
public:
  Dictionary_CS_DeviceN_Attributes() {}
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary whose /Subtype, when
  // present, is the Name DeviceN or NChannel.
  Dictionary_CS_DeviceN_Attributes(Document& document, const COS::ConstObjectPtr& object);

  COS::ObjectPtr SaveSerialize() const override;
};

typedef Memory::SwapablePtr<Dictionary_CS_DeviceN_Attributes> Dictionary_CS_DeviceN_AttributesPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
