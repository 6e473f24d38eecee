#pragma once
// A PDF name, held as its bytes without the leading slash.
#include "pdf/adp/CommonProperties.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Name : public CommonProperties {
public:
  Name() : CommonProperties(Small) {}
  explicit Name(const std::string& text) : CommonProperties(Small), text(text) {}
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Name (a String with the same
  // bytes or a Reference included).
  Name(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);

  bool SetValue(const std::string& newText) {
    text = newText;
    return true;
  }

  // A Name object. A text holding a zero byte cannot be written:
  // "MUZ::ERR_WRONG_PARAM".
  COS::ObjectPtr SaveSerialize() const override;

  std::string text;
};

typedef Memory::SwapablePtr<Name> NamePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
