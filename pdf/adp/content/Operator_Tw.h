#pragma once
// "Tw" sets the word spacing (unscaled text space units).
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_Tw : public Operator {
public:
  explicit Operator_Tw(double value) : Operator(OP_Tw), wordSpacing(value) {}
  // Keyword "Tw" ("MUZ::ERR_WRONG_PARAM"), then exactly one Number
  // ("MUZ::ERR_PDF_SYNTAX"); a conversion error of the number passes through.
  // Every PDF version has it.
  Operator_Tw(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // One Number in the operand real form (ten decimals, more for tiny values);
  // NaN or infinity: "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  double wordSpacing;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
