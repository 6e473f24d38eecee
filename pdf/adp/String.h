#pragma once
// A string whose bytes are used as they are (a /DA string and the like).
#include "pdf/adp/StringBase.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class String : public StringBase {
public:
  String() {}
  explicit String(std::string bytes) : bytes(std::move(bytes)) {}
  // The bytes of a COS String. "MUZ::ERR_PDF_SYNTAX" for another kind.
  String(Document& document, const COS::ConstObjectPtr& object);

  // A String holding the bytes unchanged.
  COS::ObjectPtr SaveSerialize() const override;

  std::string bytes;
};

typedef Memory::SwapablePtr<String> StringPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
