#pragma once
// A signature dictionary. The typed document hands its COS form to the
// signature check; its keys are modelled later, until then every entry is
// kept as read and written back unchanged.
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Signature : public DictionaryBase {
public:
  Dictionary_Signature() {}
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary.
  Dictionary_Signature(Document& document, const COS::ConstObjectPtr& object);

  COS::ObjectPtr SaveSerialize() const override;
};

typedef Memory::SwapablePtr<Dictionary_Signature> Dictionary_SignaturePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
