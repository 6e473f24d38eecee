#pragma once
// "c" appends a cubic Bezier curve given both control points and the end point.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_c : public Operator {
public:
  Operator_c(double x1_, double y1_, double x2_, double y2_, double x3_, double y3_)
      : Operator(OP_c), x1(x1_), y1(y1_), x2(x2_), y2(y2_), x3(x3_), y3(y3_) {}
  // Keyword "c" ("MUZ::ERR_WRONG_PARAM"), then exactly 6 Numbers
  // ("MUZ::ERR_PDF_SYNTAX"); integer and real tokens alike. Every PDF version
  // has it.
  Operator_c(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The keyword and one Number per field, in order, in the operand real form;
  // NaN or infinity: "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // In operand order.
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  double x3 = 0;
  double y3 = 0;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
