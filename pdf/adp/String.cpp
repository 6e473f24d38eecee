/*
 * Copies the bytes of a COS String after StringBase has checked the type, and saves them again
 * without any decoding.
 */
#include "pdf/adp/String.h"

#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

String::String(Document& document, const COS::ConstObjectPtr& object)
    : StringBase(document, object), bytes(object->text) {}

COS::ObjectPtr String::SaveSerialize() const { return std::make_shared<COS::Object>(bytes, false); }

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
