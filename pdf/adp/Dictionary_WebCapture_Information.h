#pragma once
// The web capture information dictionary of the catalog (/SpiderInfo):
// the version and the commands that captured the content.
#include "pdf/adp/Array.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Number;
class Dictionary_WebCapture_Command;

class Dictionary_WebCapture_Information : public TypedDictionary {
public:
  Dictionary_WebCapture_Information();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_WebCapture_Information(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::Number> V;                                // version of the web capture extension
  Memory::SwapablePtr<ADP::Array<Memory::SwapablePtr<ADP::Dictionary_WebCapture_Command>>> C; // the commands
};

typedef Memory::SwapablePtr<Dictionary_WebCapture_Information> Dictionary_WebCapture_InformationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
