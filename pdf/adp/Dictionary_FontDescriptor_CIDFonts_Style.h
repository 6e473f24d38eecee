#pragma once
// The /Style dictionary of a CIDFont's descriptor: its Panose classification.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class String;

class Dictionary_FontDescriptor_CIDFonts_Style : public TypedDictionary {
public:
  Dictionary_FontDescriptor_CIDFonts_Style();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_FontDescriptor_CIDFonts_Style(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<String> Panose; // the classification bytes, unchanged
};

typedef Memory::SwapablePtr<Dictionary_FontDescriptor_CIDFonts_Style> Dictionary_FontDescriptor_CIDFonts_StylePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
