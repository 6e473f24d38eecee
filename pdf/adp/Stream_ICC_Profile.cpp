#include "pdf/adp/Stream_ICC_Profile.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Stream_ICC_Profile::Stream_ICC_Profile(Document& document, const COS::ConstObjectPtr& object)
    : StreamBase(document, object) {
  const COS::Dictionary& entries = object->dictionary;
  const COS::ConstObjectPtr count = entries.Get("N");
  if (!count)
    MUZ_THROW(ERR_PDF_STRUCTURE, "N");
  GetInteger(document, count, N, true); // range-checked: 256 is refused, not taken as 0
  if (N == 0)
    MUZ_THROW(ERR_PDF_SYNTAX, "N", 0);
  KeepUnmodelled(*object, {"N", "Alternate"});
  if (const COS::ConstObjectPtr alternate = entries.Get("Alternate")) {
    Alternate = ColorSpacePtr(document, alternate, false);
    if (Alternate.IsEmpty())
      Unmodelled.Keep("Alternate", std::const_pointer_cast<COS::Object>(alternate));
  }
}

COS::ObjectPtr Stream_ICC_Profile::SaveSerialize() const {
  COS::ObjectPtr result = SerializeStreamPart();
  result->dictionary.Set("N", MakeCOSObject(N));
  if (!Alternate.IsEmpty())
    result->dictionary.Set("Alternate", SerializeValue(Alternate));
  Unmodelled.AppendTo(result->dictionary);
  return result;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
