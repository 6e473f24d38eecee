#pragma once
// "J" sets the line cap style (the shape of open path ends).
#include "pdf/adp/content/Operator.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_J : public Operator {
public:
  enum LineCapStyle : int32_t { ButtCap = 0, RoundCap = 1, ProjectingSquareCap = 2 };

  explicit Operator_J(LineCapStyle value) : Operator(OP_J), lineCap(value) {}
  // Keyword "J" ("MUZ::ERR_WRONG_PARAM"), then exactly one Number whose
  // value is the integer 0, 1 or 2 ("MUZ::ERR_PDF_SYNTAX"); an integral real
  // such as 1.0 is accepted, the error of reading any other passes through. Every PDF version has it.
  Operator_J(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The keyword and the style as a decimal integer (1, never 1.0).
  void SaveSerialize(COS::Content::Operator& out) const override;

  LineCapStyle lineCap = ButtCap;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
