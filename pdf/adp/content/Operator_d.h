#pragma once
// "d" sets the line dash pattern: the lengths of dashes and gaps, and the
// phase at which the pattern starts.
#include "pdf/adp/content/Operator.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_d : public Operator {
public:
  Operator_d(const std::vector<double>& dashArray_, double dashPhase_)
      : Operator(OP_d), dashArray(dashArray_), dashPhase(dashPhase_) {}
  // Keyword "d" ("MUZ::ERR_WRONG_PARAM"), then exactly two operands, an Array
  // of Numbers and a Number ("MUZ::ERR_PDF_SYNTAX"). Lengths are kept as
  // given (negative or all zero too); an empty array is a solid line. Every
  // PDF version has it.
  Operator_d(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The keyword, an Array of one Number per length, then the phase; NaN or
  // infinity: "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  std::vector<double> dashArray;
  double dashPhase = 0;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
