#pragma once
// "re" appends a rectangle with one corner at x, y as a closed subpath (a
// negative width or height is kept).
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_re : public Operator {
public:
  Operator_re(double x_, double y_, double width_, double height_)
      : Operator(OP_re), x(x_), y(y_), width(width_), height(height_) {}
  // Keyword "re" ("MUZ::ERR_WRONG_PARAM"), then exactly 4 Numbers
  // ("MUZ::ERR_PDF_SYNTAX"); integer and real tokens alike. Every PDF version
  // has it.
  Operator_re(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The keyword and one Number per field, in order, in the operand real form;
  // NaN or infinity: "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // In operand order.
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
