#pragma once
// "EX" closes the compatibility section opened by BX.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_EX : public Operator {
public:
  Operator_EX() : Operator(OP_EX) {}
  // Keyword check first ("MUZ::ERR_WRONG_PARAM"), then no operand may be given
  // ("MUZ::ERR_PDF_SYNTAX"). Every PDF version has it.
  Operator_EX(const COS::Content::Operator& op, PDFVersion version, bool strict);

  void SaveSerialize(COS::Content::Operator& out) const override;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
