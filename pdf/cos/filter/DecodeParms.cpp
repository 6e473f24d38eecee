#include "pdf/cos/filter/DecodeParms.h"

#include "pdf/cos/Object.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/filter/DocPtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

ConstObjectPtr GetDecodeParm(const ConstObjectPtr& parms, std::string_view key, const Document* document) {
  if (!parms)
    return ConstObjectPtr();
  ConstObjectPtr value = parms->dictionary.Get(key);
  if (value && value->type == Object::Type::Reference) {
    // One step only: an indirect object that is itself a bare reference is not
    // a parameter value, and following such chains could go round for ever.
    const DocPtr source(document);
    value = source->ReadIndirectObjectOrDefault(value->id);
  }
  if (value && value->type == Object::Type::Null)
    return ConstObjectPtr();
  return value;
}

int64_t GetIntDecodeParm(const ConstObjectPtr& parms, std::string_view key, int64_t defaultValue,
                         const Document* document) {
  const ConstObjectPtr value = GetDecodeParm(parms, key, document);
  return value ? value->ToInt() : defaultValue;
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
