#pragma once
// "Td" moves to the start of the next line, offset from the start of the
// current one. The factory also makes it (after a TL) from "TD".
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_Td : public Operator {
public:
  Operator_Td(double x, double y) : Operator(OP_Td), tx(x), ty(y) {}
  // Keyword "Td" ("MUZ::ERR_WRONG_PARAM"), exactly two Numbers
  // ("MUZ::ERR_PDF_SYNTAX"). Every PDF version has it.
  Operator_Td(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // Two Numbers; a value that cannot be written: "MUZ::ERR_WRONG_PARAM", out
  // unchanged.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // Offset in unscaled text space units.
  double tx;
  double ty;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
