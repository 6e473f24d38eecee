#pragma once
// "h" closes the current subpath with a straight line to its start.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_h : public Operator {
public:
  Operator_h() : Operator(OP_h) {}
  // Keyword check first ("MUZ::ERR_WRONG_PARAM"), then no operand may be given
  // ("MUZ::ERR_PDF_SYNTAX"). Every PDF version has it.
  Operator_h(const COS::Content::Operator& op, PDFVersion version, bool strict);

  void SaveSerialize(COS::Content::Operator& out) const override;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
