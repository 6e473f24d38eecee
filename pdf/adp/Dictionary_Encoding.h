#pragma once
// The encoding dictionary of a simple font (/Encoding given as a dictionary):
// a base encoding and the differences from it, code by code.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Array_Font_Encoding_Differences;
class Name;

class Dictionary_Encoding : public TypedDictionary {
public:
  Dictionary_Encoding();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary. /Type is an ordinary member
  // (any name). A /Differences whose elements are not codes and names is kept
  // as read (warned), not fatal to the font.
  Dictionary_Encoding(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;
  Memory::SwapablePtr<Name> BaseEncoding; // StandardEncoding, WinAnsiEncoding, MacRomanEncoding ... (not tested)
  Memory::SwapablePtr<Array_Font_Encoding_Differences> Differences;
};

typedef Memory::SwapablePtr<Dictionary_Encoding> Dictionary_EncodingPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
