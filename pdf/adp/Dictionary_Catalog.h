#pragma once
// The document catalog. Its keys are modelled by the document model's typed
// dictionaries; until then every entry is kept as read and written back
// unchanged.
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Catalog : public DictionaryBase {
public:
  Dictionary_Catalog() {}
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary.
  Dictionary_Catalog(Document& document, const COS::ConstObjectPtr& object);

  COS::ObjectPtr SaveSerialize() const override;
};

typedef Memory::SwapablePtr<Dictionary_Catalog> Dictionary_CatalogPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
