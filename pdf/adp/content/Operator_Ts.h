#pragma once
// "Ts" sets the text rise (unscaled text space units).
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_Ts : public Operator {
public:
  explicit Operator_Ts(double value) : Operator(OP_Ts), rise(value) {}
  // Keyword "Ts" ("MUZ::ERR_WRONG_PARAM"), then exactly one Number
  // ("MUZ::ERR_PDF_SYNTAX"); errors of the number conversion pass through.
  // Every PDF version has it.
  Operator_Ts(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // One Number; a value that cannot be written: "MUZ::ERR_WRONG_PARAM",
  // out then holds the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  double rise;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
