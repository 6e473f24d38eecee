#pragma once
// "T*" moves to the start of the next text line (by the leading).
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_T_star : public Operator {
public:
  Operator_T_star() : Operator(OP_T_star) {}
  // Keyword check first ("MUZ::ERR_WRONG_PARAM"), then no operand may be given
  // ("MUZ::ERR_PDF_SYNTAX"). Every PDF version has it.
  Operator_T_star(const COS::Content::Operator& op, PDFVersion version, bool strict);

  void SaveSerialize(COS::Content::Operator& out) const override;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
