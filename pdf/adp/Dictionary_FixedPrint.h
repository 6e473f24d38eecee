#pragma once
// The fixed print placement of a watermark annotation (/FixedPrint): a matrix
// and a horizontal and vertical translation relative to the printed media.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_FixedPrint : public TypedDictionary {
public:
  Dictionary_FixedPrint();
  // /Type is required: "MUZ::ERR_PDF_OBJECT_DAMAGED" when absent,
  // "MUZ::ERR_PDF_SYNTAX" when not /FixedPrint.
  Dictionary_FixedPrint(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary: a direct one without /Type /FixedPrint fails in the
  // constructor, and its owner keeps it as read.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  double Matrix[6] = {1, 0, 0, 1, 0, 0}; // a b c d e f
  double H = 0;                          // horizontal translation, fraction of the media width
  double V = 0;                          // vertical translation, fraction of the media height
};

typedef Memory::SwapablePtr<Dictionary_FixedPrint> Dictionary_FixedPrintPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
