#pragma once
// "cm": concatenates a matrix onto the current transformation matrix.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_cm : public Operator {
public:
  Operator_cm(double a, double b, double c, double d, double e, double f);
  // Keyword "cm" ("MUZ::ERR_WRONG_PARAM"), exactly six Numbers
  // ("MUZ::ERR_PDF_SYNTAX"); conversion errors of a number pass through.
  Operator_cm(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // Six Numbers in the operand real form (2.0 as 2, 1e-11 kept); NaN or
  // infinity: "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // a, b, c, d, e, f of the PDF matrix [a b c d e f], in operand order.
  double matrix[6];
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
