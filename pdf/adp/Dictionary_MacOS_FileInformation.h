#pragma once
// The /Mac dictionary of an embedded file's parameters: Mac OS file type and
// creator codes and the resource fork.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Integer;
class Stream;

class Dictionary_MacOS_FileInformation : public TypedDictionary {
public:
  Dictionary_MacOS_FileInformation();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_MacOS_FileInformation(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Integer> Subtype; // file type code (an integer, not a type rule)
  Memory::SwapablePtr<Integer> Creator; // creator signature
  Memory::SwapablePtr<Stream> ResFork;  // the resource fork
};

typedef Memory::SwapablePtr<Dictionary_MacOS_FileInformation> Dictionary_MacOS_FileInformationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
