#pragma once
// The settings of a web capture command. /G and /C are not modelled and are
// kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_WebCapture_CommandSettings : public TypedDictionary {
public:
  Dictionary_WebCapture_CommandSettings();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_WebCapture_CommandSettings(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }
};

typedef Memory::SwapablePtr<Dictionary_WebCapture_CommandSettings> Dictionary_WebCapture_CommandSettingsPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
