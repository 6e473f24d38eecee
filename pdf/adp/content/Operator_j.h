#pragma once
// "j" sets the line join style (the shape of corners).
#include "pdf/adp/content/Operator.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_j : public Operator {
public:
  enum LineJoinStyle : int32_t { MiterJoin = 0, RoundJoin = 1, BevelJoin = 2 };

  explicit Operator_j(LineJoinStyle value) : Operator(OP_j), lineJoin(value) {}
  // Keyword "j" ("MUZ::ERR_WRONG_PARAM"), then exactly one Number whose
  // value is the integer 0, 1 or 2 ("MUZ::ERR_PDF_SYNTAX"); an integral real
  // such as 1.0 is accepted, the error of reading any other passes through. Every PDF version has it.
  Operator_j(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The keyword and the style as a decimal integer (1, never 1.0).
  void SaveSerialize(COS::Content::Operator& out) const override;

  LineJoinStyle lineJoin = MiterJoin;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
