#pragma once
// "Tm" sets the text matrix and the text line matrix.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_Tm : public Operator {
public:
  Operator_Tm(double a, double b, double c, double d, double e, double f);
  // Keyword "Tm" ("MUZ::ERR_WRONG_PARAM"), exactly six Numbers, every kind
  // tested before any value is converted ("MUZ::ERR_PDF_SYNTAX"). Every PDF
  // version has it.
  Operator_Tm(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // Six Numbers; a value that cannot be written: "MUZ::ERR_WRONG_PARAM", out
  // unchanged.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // a, b, c, d, e, f in operand order.
  double matrix[6];
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
