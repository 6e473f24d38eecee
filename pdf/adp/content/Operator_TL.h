#pragma once
// "TL" sets the leading (unscaled text space units) that T* and the quote
// operators move down by.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_TL : public Operator {
public:
  explicit Operator_TL(double value) : Operator(OP_TL), leading(value) {}
  // Keyword "TL" ("MUZ::ERR_WRONG_PARAM"), then exactly one Number
  // ("MUZ::ERR_PDF_SYNTAX"); errors of the number conversion pass through.
  // Every PDF version has it.
  Operator_TL(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // One Number; a value that cannot be written: "MUZ::ERR_WRONG_PARAM",
  // out then holds the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  double leading;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
