#pragma once
// A stream without typed dictionary keys; its dictionary entries are kept as
// read and written back with it.
#include "pdf/adp/StreamBase.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Stream : public StreamBase {
public:
  Stream() {}
  Stream(Document& document, const COS::ConstObjectPtr& object);
};

typedef Memory::SwapablePtr<Stream> StreamPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
