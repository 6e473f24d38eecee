#pragma once
// "d1" opens a Type 3 glyph description painted in the colour chosen from
// outside: the displacement and the bounding box in glyph space, corners
// kept in the order given.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_d1 : public Operator {
public:
  // Keyword "d1" ("MUZ::ERR_WRONG_PARAM"), then exactly 6 Numbers
  // ("MUZ::ERR_PDF_SYNTAX"); integer and real tokens alike. Every PDF version
  // has it.
  Operator_d1(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The keyword and one Number per field, in order, in the operand real form;
  // NaN or infinity: "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // In operand order.
  double wx = 0;
  double wy = 0;
  double llx = 0;
  double lly = 0;
  double urx = 0;
  double ury = 0;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
