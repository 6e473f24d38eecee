#pragma once
// "v" appends a cubic Bezier curve whose first control point is the current
// point.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_v : public Operator {
public:
  // Keyword "v" ("MUZ::ERR_WRONG_PARAM"), then exactly 4 Numbers
  // ("MUZ::ERR_PDF_SYNTAX"); integer and real tokens alike. Every PDF version
  // has it.
  Operator_v(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The keyword and one Number per field, in order, in the operand real form;
  // NaN or infinity: "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // In operand order.
  double x2 = 0;
  double y2 = 0;
  double x3 = 0;
  double y3 = 0;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
