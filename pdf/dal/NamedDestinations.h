#pragma once
// Named destinations: the catalog's /Dests dictionary (keys are PDF names,
// the older form) and the /Dests name tree of the catalog's /Names (keys are
// PDF strings). A value is a destination array or a dictionary whose /D
// holds one. Nothing is cached: every call looks the name up afresh.
//
// Each function: "MUZ::ERR_WRONG_PARAM" for an empty core or name,
// "MUZ::ERR_OBJECT_NOT_FOUND" when the place looked in is absent or lacks the
// name. The result shares the stored destination; a destination dictionary
// without /D gives an empty pointer.
#include "pdf/dal/Core.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Destination;
} // namespace ADP

namespace DAL {

// In the catalog's /Dests dictionary.
ADP::Memory::SwapablePtr<ADP::Destination> NameTreeGetDestADPName(Core::Ptr core, const std::string& name);
// In the /Dests name tree.
ADP::Memory::SwapablePtr<ADP::Destination> NameTreeGetDestADPStr(Core::Ptr core, const std::string& name);
// In the name tree when the document has one (the dictionary is then not
// consulted), else in the /Dests dictionary.
ADP::Memory::SwapablePtr<ADP::Destination> NameTreeGetDestADP(Core::Ptr core, const std::string& name);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
