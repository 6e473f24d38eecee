#pragma once
// A PDF integer value.
#include "pdf/adp/CommonProperties.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Integer : public CommonProperties {
public:
  Integer() : CommonProperties(Small) {}
  explicit Integer(int64_t value) : CommonProperties(Small), value(value) {}
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Number (a Reference is not
  // followed); a text that is not an integer raises as COS::Object::ToInt.
  Integer(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);

  bool SetValue(int64_t newValue) {
    value = newValue;
    return true;
  }

  // A Number in plain decimal.
  COS::ObjectPtr SaveSerialize() const override;

  int64_t value = 0;
};

typedef Memory::SwapablePtr<Integer> IntegerPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
