#pragma once
// "M" sets the miter limit (any value is kept, one below 1 too).
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_M : public Operator {
public:
  Operator_M(double miterLimit_) : Operator(OP_M), miterLimit(miterLimit_) {}
  // Keyword "M" ("MUZ::ERR_WRONG_PARAM"), then exactly one Number
  // ("MUZ::ERR_PDF_SYNTAX"); integer and real tokens alike. Every PDF version
  // has it.
  Operator_M(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The keyword and one Number per field, in order, in the operand real form;
  // NaN or infinity: "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // In operand order.
  double miterLimit = 0;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
