#pragma once
// The common base of every typed class. A typed class has a default
// constructor (a new value), a constructor from (Document&, ConstObjectPtr)
// that reads a COS object, public members, and SaveSerialize. The document
// given to a constructor is used to build members; the bases do not keep it.
#include "pdf/adp/memory/Swapable.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Document;

class CommonProperties : public Memory::Swapable {
public:
  explicit CommonProperties(SwappingPriority priority) : Swapable(priority) {}
  // "MUZ::ERR_WRONG_PARAM" when object is empty.
  CommonProperties(SwappingPriority priority, Document& document, const COS::ConstObjectPtr& object);
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
