#include "pdf/adp/TreeWalk.h"

#include "pdf/Raise.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace TreeWalkDetail {

void RaiseRevisit(const COS::ObjID& id) { MUZ_THROW(ERR_PDF_STRUCTURE, id.number, id.generation); }

void RaiseTooDeep(size_t depth) { MUZ_THROW(ERR_PDF_SYNTAX, uint64_t(depth)); }

} // namespace TreeWalkDetail
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
