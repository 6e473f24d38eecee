#pragma once
// The border style of an annotation (/BS): line width, style and dash
// pattern. Members only, no references.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_BorderStyle : public TypedDictionary {
public:
  // The style; each enumerator is the PDF name that stands for it.
  enum class S : int32_t {
    S = 0, // solid
    D = 1, // dashed (with D)
    B = 2, // beveled
    I = 3, // inset
    U = 4  // underline
  };

  Dictionary_BorderStyle();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /Border.
  Dictionary_BorderStyle(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary: a wrong /Type fails in the constructor, so that a direct
  // value with one fails its owner's reading.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  double W = 1;                      // width in points
  enum S S = static_cast<enum S>(0); // style; saving a value outside the list raises "MUZ::ERR_INCONSISTENCY"
  std::vector<double> D = {3};       // dash array; emptied when the value read is not an array
};

typedef Memory::SwapablePtr<Dictionary_BorderStyle> Dictionary_BorderStylePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
