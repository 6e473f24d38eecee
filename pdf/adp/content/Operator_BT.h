#pragma once
// "BT" begins a text object: text matrix and line matrix start at the identity.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_BT : public Operator {
public:
  Operator_BT() : Operator(OP_BT) {}
  // Keyword "BT" ("MUZ::ERR_WRONG_PARAM"), then no operand may be given
  // ("MUZ::ERR_PDF_SYNTAX"). Every PDF version has it.
  Operator_BT(const COS::Content::Operator& op, PDFVersion version, bool strict);

  void SaveSerialize(COS::Content::Operator& out) const override;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
