#pragma once
// Shared pointers to PDF objects, usable where the full Object is not needed.
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class Object;
typedef std::shared_ptr<Object> ObjectPtr;
typedef std::shared_ptr<const Object> ConstObjectPtr;

// Deepest nesting of containers that deep copies and comparisons follow (and
// that the object parser accepts): the object a copy or comparison starts from
// is level 1, its elements and values level 2, and so on. A container (Array,
// Dictionary or Stream) above this level raises "MUZ::ERR_PDF_SYNTAX", which
// also ends the walk of a structure that a caller has linked into a cycle.
constexpr unsigned MaxNestingDepth = 512;

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
