#pragma once
// A PDF boolean.
#include "pdf/adp/CommonProperties.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean : public CommonProperties {
public:
  Boolean() : CommonProperties(Small) {}
  explicit Boolean(bool value) : CommonProperties(Small), value(value) {}
  // True exactly for the text "true". "MUZ::ERR_PDF_SYNTAX" unless object is
  // a Boolean.
  Boolean(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);

  COS::ObjectPtr SaveSerialize() const override;

  bool value = false;
};

typedef Memory::SwapablePtr<Boolean> BooleanPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
