#pragma once
// Base of the string value classes: checks that the COS object is a String.
#include "pdf/adp/CommonProperties.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class StringBase : public CommonProperties {
public:
  StringBase() : CommonProperties(Structure) {}
  // "MUZ::ERR_PDF_SYNTAX" unless object is a String (a Reference included).
  StringBase(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
