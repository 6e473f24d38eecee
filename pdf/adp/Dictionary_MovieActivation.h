#pragma once
// A movie activation dictionary (/A of a movie annotation): how the movie
// is played.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Number;

class Dictionary_MovieActivation : public TypedDictionary {
public:
  // The play mode; each enumerator is the PDF name that stands for it.
  enum Mode : int32_t { Once = 0, Open = 1, Repeat = 2, Palindrome = 3 };

  Dictionary_MovieActivation();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_MovieActivation(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Number> Rate;
  Memory::SwapablePtr<Number> Volume;
  Memory::SwapablePtr<Boolean> ShowControls;
  Mode ModeValue = Once; // Once writes no /Mode
  Memory::SwapablePtr<Boolean> Synchronous;
};

typedef Memory::SwapablePtr<Dictionary_MovieActivation> Dictionary_MovieActivationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
