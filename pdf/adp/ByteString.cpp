/*
 * Copies a COS string's bytes out and back without converting them; the StringBase constructor
 * runs before object->text is read.
 */
#include "pdf/adp/ByteString.h"

#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

ByteString::ByteString(Document& document, const COS::ConstObjectPtr& object)
    : StringBase(document, object), bytes(object->text) {}

COS::ObjectPtr ByteString::SaveSerialize() const { return std::make_shared<COS::Object>(bytes, false); }

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
