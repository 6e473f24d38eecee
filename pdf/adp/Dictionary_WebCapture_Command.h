#pragma once
// A web capture command: the address, link levels, flags, posted data and
// the command's settings.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_WebCapture_CommandSettings;
class Integer;
class Stream;
class String;

class Dictionary_WebCapture_Command : public TypedDictionary {
public:
  Dictionary_WebCapture_Command();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_WebCapture_Command(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<String> URL;                              // initial address
  Memory::SwapablePtr<Integer> L;                               // levels of links to follow
  Memory::SwapablePtr<Integer> F;                               // command flags
  Memory::SwapablePtr<String> P_String;                         // data to post as a string
  Memory::SwapablePtr<Stream> P_Stream;                         // data to post as a stream
  Memory::SwapablePtr<String> CT;                               // content type of the posted data
  Memory::SwapablePtr<String> H;                                // additional request headers
  Memory::SwapablePtr<Dictionary_WebCapture_CommandSettings> S; // command settings
};

typedef Memory::SwapablePtr<Dictionary_WebCapture_Command> Dictionary_WebCapture_CommandPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
