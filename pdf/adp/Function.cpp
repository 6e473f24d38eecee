#include "pdf/adp/Function.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace FunctionDetail {
// A required array of numbers whose count is even and not zero: pairs of
// minimum and maximum, one per input (/Domain) or output (/Range).
void CheckPairs(Document& document, const COS::Dictionary& entries, const char* key) {
  const COS::ConstObjectPtr value = entries.Get(key);
  if (!value)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, key);
  const COS::ConstObjectPtr array = ResolveCOSObjectUndecoded(document, value, true);
  if (!array || array->type != COS::Object::Type::Array || array->array.IsEmpty() || array->array.Size() % 2 != 0)
    MUZ_THROW(ERR_PDF_SYNTAX, key);
  for (const COS::ObjectPtr& element : array->array) {
    double number = 0;
    if (!element || !GetDouble(document, element, number, false))
      MUZ_THROW(ERR_PDF_SYNTAX, key);
  }
}
} // namespace FunctionDetail

Function::Function(Document& document, const COS::ConstObjectPtr& object) : CommonProperties(Bulky, document, object) {
  if (!Accepts(document, *object))
    MUZ_THROW(ERR_PDF_SYNTAX);
  kind = object->type == COS::Object::Type::Stream ? Stream : Dictionary;
  const COS::Dictionary& entries = object->dictionary;
  const COS::ConstObjectPtr typeValue = entries.Get("FunctionType");
  if (!typeValue)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "FunctionType");
  GetInteger(document, typeValue, functionType, true);
  const bool sampledOrCalculator = functionType == 0 || functionType == 4;
  if (!(sampledOrCalculator || functionType == 2 || functionType == 3) || sampledOrCalculator != (kind == Stream))
    MUZ_THROW(ERR_PDF_SYNTAX, "FunctionType", functionType);
  FunctionDetail::CheckPairs(document, entries, "Domain");
  if (sampledOrCalculator)
    FunctionDetail::CheckPairs(document, entries, "Range");
  Value = std::make_shared<const COS::Object>(*object);
}

bool Function::Accepts(Document&, const COS::Object& object) {
  return object.type == COS::Object::Type::Dictionary || object.type == COS::Object::Type::Stream;
}

COS::ObjectPtr Function::SaveSerialize() const {
  if (!Value)
    MUZ_THROW(ERR_INCONSISTENCY);
  return std::make_shared<COS::Object>(*Value);
}

uint64_t Function::GetMemoryFootprint() const {
  return Value && Value->type == COS::Object::Type::Stream ? Value->text.capacity() : 0;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
