#pragma once
// An entry of a document's object table. Building one from a pointer to a
// direct object turns that object into the document's indirect object with
// the given identifier, for every handle that shares its record.
#include "pdf/adp/memory/SwapablePtrBase.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Memory {

class ObjRepPtr : public RefPtr {
public:
  ObjRepPtr() noexcept {}
  // "MUZ::ERR_WRONG_PARAM" for a null document, an empty pointer or an
  // invalid identifier; the record is then unchanged. Otherwise the shared
  // record becomes dirty and indirect with this identifier.
  ObjRepPtr(Document* document, const COS::ObjID& id, const SwapablePtrBase& pointer);
};

} // namespace Memory
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
