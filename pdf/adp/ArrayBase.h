#pragma once
// Base of the typed array classes.
#include "pdf/adp/CommonProperties.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
class Object;
}
namespace ADP {

class ArrayBase : public CommonProperties {
public:
  ArrayBase() : CommonProperties(Structure) {}
  // "MUZ::ERR_WRONG_PARAM" unless object is an Array.
  ArrayBase(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
