#include "pdf/adp/KeyRules.h"

#include "pdf/Raise.h"
#include "pdf/adp/memory/SwapableRef.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace KeyRulesSupport {

void RaiseWrongKind(const char* key) {
  (void)key;
  MUZ_THROW(ERR_PDF_SYNTAX);
}

void RaiseUnknownName(const std::string& name) { MUZ_THROW(ERR_PDF_SYNTAX, name); }

void RaiseBadEnumerator(const char* key, int32_t value) {
  (void)key;
  MUZ_THROW(ERR_INCONSISTENCY, value);
}

COS::ObjectPtr WriteTextString(const TextString& text) {
  // An empty text stands for an absent entry; an empty string read from the
  // file comes back through the value kept as read.
  return text.text.empty() ? nullptr : text.SaveSerialize();
}

bool SameReals(const double* values, size_t count, const COS::Object& value) {
  if (count == 0 || value.type != COS::Object::Type::Array || value.array.Size() != count)
    return false;
  for (size_t i = 0; i < count; ++i) {
    const COS::ObjectPtr& element = value.array[i];
    if (!element || !element->IsNumberOf(values[i]))
      return false;
  }
  return true;
}

bool SameReference(const Memory::SwapablePtrBase& pointer, const COS::Object& value) {
  if (value.type != COS::Object::Type::Reference)
    return false;
  const Memory::SwapableRef* record = pointer.GetRef();
  return record && record->IsIndirect() && record->ID == value.id;
}

} // namespace KeyRulesSupport
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
