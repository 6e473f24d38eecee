#pragma once
// "B*" fills the current path (even-odd) and strokes it.
#include "pdf/adp/content/DrawingOperator.h"
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_B_star : public Operator, public DrawingOperator {
public:
  Operator_B_star() : Operator(OP_B_star) {}
  // Keyword check first ("MUZ::ERR_WRONG_PARAM"), then no operand may be given
  // ("MUZ::ERR_PDF_SYNTAX"). Every PDF version has it.
  Operator_B_star(const COS::Content::Operator& op, PDFVersion version, bool strict);

  void SaveSerialize(COS::Content::Operator& out) const override;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
