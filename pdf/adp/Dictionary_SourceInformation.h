#pragma once
// Where captured web content came from (/SI of a web-capture content set).
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Date;
class Dictionary_URL_Alias;
class Dictionary_WebCapture_Command;
class Integer;
class String;

class Dictionary_SourceInformation : public TypedDictionary {
public:
  Dictionary_SourceInformation();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_SourceInformation(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<String> AU_String;                  // source address as a string
  Memory::SwapablePtr<Dictionary_URL_Alias> AU_URL_Alias; // source address as a URL alias
  Memory::SwapablePtr<Date> TS;                           // time stamp of the capture
  Memory::SwapablePtr<Date> E;                            // expiry date
  Memory::SwapablePtr<Integer> S;                         // submission type
  Memory::SwapablePtr<Dictionary_WebCapture_Command> C;   // the command that fetched the content
};

typedef Memory::SwapablePtr<Dictionary_SourceInformation> Dictionary_SourceInformationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
