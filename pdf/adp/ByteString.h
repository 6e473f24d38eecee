#pragma once
// A PDF byte string (a /FontFamily, a page /ID and the like).
#include "pdf/adp/StringBase.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ByteString : public StringBase {
public:
  ByteString() {}
  explicit ByteString(std::string bytes) : bytes(std::move(bytes)) {}
  // The bytes of a COS String. "MUZ::ERR_PDF_SYNTAX" for another kind.
  ByteString(Document& document, const COS::ConstObjectPtr& object);

  // A String holding the bytes unchanged.
  COS::ObjectPtr SaveSerialize() const override;

  std::string bytes;
};

typedef Memory::SwapablePtr<ByteString> ByteStringPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
