#pragma once
// A page object. Only what destinations need for now: the class is recognised the way the page tree tells pages from
// tree nodes, and every entry is kept as read and written back unchanged.
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Page : public DictionaryBase {
public:
  Dictionary_Page() {}
  // "MUZ::ERR_PDF_SYNTAX" unless object is a page dictionary.
  Dictionary_Page(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);

  COS::ObjectPtr SaveSerialize() const override;
};

typedef Memory::SwapablePtr<Dictionary_Page> Dictionary_PagePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
