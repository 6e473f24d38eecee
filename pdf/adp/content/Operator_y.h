#pragma once
// "y" appends a cubic Bezier curve whose second control point is its end
// point.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_y : public Operator {
public:
  // Keyword "y" ("MUZ::ERR_WRONG_PARAM"), then exactly 4 Numbers
  // ("MUZ::ERR_PDF_SYNTAX"); integer and real tokens alike. Every PDF version
  // has it.
  Operator_y(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The keyword and one Number per field, in order, in the operand real form;
  // NaN or infinity: "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // In operand order.
  double x1 = 0;
  double y1 = 0;
  double x3 = 0;
  double y3 = 0;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
