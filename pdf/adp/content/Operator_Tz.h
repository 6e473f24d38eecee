#pragma once
// "Tz" sets the horizontal scaling. Held as a fraction: the operand 100
// (per cent) is 1.0, 50 is 0.5.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_Tz : public Operator {
public:
  explicit Operator_Tz(double value) : Operator(OP_Tz), horScaling(value) {}
  // Keyword "Tz" ("MUZ::ERR_WRONG_PARAM"), then exactly one Number
  // ("MUZ::ERR_PDF_SYNTAX"); errors of the number conversion pass through.
  // Every PDF version has it.
  Operator_Tz(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // One Number (horScaling times 100); a value that cannot be written: "MUZ::ERR_WRONG_PARAM",
  // out then holds the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  double horScaling;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
