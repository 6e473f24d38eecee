#pragma once
// The property-list operand of the marked-content operators DP and BDC: the
// name of an entry of the resources' Properties dictionary, or an inline
// dictionary held as deep copies keyed in byte order.
#include "pdf/cos/ObjectPtr.h"

#include <map>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
class Object;
} // namespace COS

namespace ADP {
namespace Content {

typedef std::map<std::string, COS::ObjectPtr> PropertyMap;

namespace PropertyLists {

// A Name fills name; a Dictionary fills properties with a deep copy of each
// value. Any other kind (or an empty pointer) is refused with
// "MUZ::ERR_PDF_SYNTAX" as an Operands::Refusal (call it through
// MUZ_READ_OPERANDS).
void Read(const COS::ObjectPtr& operand, std::string& name, PropertyMap& properties);

// A Name when name is not empty, else a Dictionary of deep copies of the
// properties in key order (an empty one for none). A NUL byte in the name or
// a key, or a Stream value, is "MUZ::ERR_WRONG_PARAM".
void Fill(COS::Object& operand, const std::string& name, const PropertyMap& properties);

// Deep copies of every value; an empty value is "MUZ::ERR_INCONSISTENCY".
PropertyMap Copy(const PropertyMap& properties);

} // namespace PropertyLists
} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
