#pragma once
// "g" selects DeviceGray for nonstroking and sets the gray level.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_g : public Operator {
public:
  explicit Operator_g(double value) : Operator(OP_g), gray(value) {}
  // Keyword "g" ("MUZ::ERR_WRONG_PARAM"), exactly one Number, every kind
  // tested before any value is converted ("MUZ::ERR_PDF_SYNTAX"). Every PDF
  // version has it.
  Operator_g(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The Number in field order; a value that cannot be written:
  // "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it. Values outside 0 to 1 are kept.
  void SaveSerialize(COS::Content::Operator& out) const override;

  double gray;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
