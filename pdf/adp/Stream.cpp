#include "pdf/adp/Stream.h"

#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Stream::Stream(Document& document, const COS::ConstObjectPtr& object) : StreamBase(document, object) {
  KeepUnmodelled(*object, {});
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
