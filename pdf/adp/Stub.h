#pragma once
// A value kept exactly as read, of any kind.
#include "pdf/adp/CommonProperties.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Stub : public CommonProperties {
public:
  Stub() : CommonProperties(Bulky) {}
  // Keeps its own deep copy. "MUZ::ERR_WRONG_PARAM" for an empty object.
  Stub(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document&, const COS::Object&) { return true; }

  // A deep copy of the value. "MUZ::ERR_INCONSISTENCY" without one.
  COS::ObjectPtr SaveSerialize() const override;
  uint64_t GetMemoryFootprint() const override;

  COS::ConstObjectPtr Value;
};

typedef Memory::SwapablePtr<Stub> StubPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
