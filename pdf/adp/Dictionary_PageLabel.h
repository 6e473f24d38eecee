#pragma once
// The labelling of a range of pages (a value of the /PageLabels number tree):
// numbering style, prefix and first number.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class TextString;

class Dictionary_PageLabel : public TypedDictionary {
public:
  // The numbering style; None is written as no /S.
  enum class Style : int32_t {
    None = 0,
    Decimal = 1,      // /D
    UpperRoman = 2,   // /R
    LowerRoman = 3,   // /r
    UpperLetters = 4, // /A
    LowerLetters = 5  // /a
  };

  Dictionary_PageLabel();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /PageLabel.
  Dictionary_PageLabel(Document& document, const COS::ConstObjectPtr& object);

  // For typed pointers: a Dictionary whose /Type is absent or /PageLabel.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Style S = Style::None;             // a name outside the five is refused and kept as read
  Memory::SwapablePtr<TextString> P; // prefix
  int32_t St = 1;                    // first number; only values above 0 are read, written when above 1
};

typedef Memory::SwapablePtr<Dictionary_PageLabel> Dictionary_PageLabelPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
