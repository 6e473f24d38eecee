/*
 * Converts ri between its generic form and an intent enumerator. One name table serves both
 * directions: reading searches it and writing indexes it.
 */
#include "pdf/adp/content/Operator_ri.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

namespace Operator_riDetail {
// Indexed by RenderingIntent, so the order must match the enumerator values, and a new intent also
// needs the loop bound and the range check in NameOf changed.
const char* const IntentNames[] = {"AbsoluteColorimetric", "RelativeColorimetric", "Saturation", "Perceptual"};
} // namespace Operator_riDetail

Operator_ri::RenderingIntent Operator_ri::IntentNamed(const std::string& name, bool& found) {
  for (int32_t i = 0; i < 4; ++i)
    if (name == Operator_riDetail::IntentNames[i]) {
      found = true;
      return static_cast<RenderingIntent>(i);
    }
  found = false;
  return RelativeColorimetric;
}

const char* Operator_ri::NameOf(RenderingIntent value) {
  // Keeps a value cast from outside the enumeration from indexing past the table.
  if (value < AbsoluteColorimetric || value > Perceptual)
    return "";
  return Operator_riDetail::IntentNames[value];
}

Operator_ri::Operator_ri(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_ri) {
  if (op.name != "ri")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 1 || !Operands::IsName(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  bool found = false;
  intent = IntentNamed(op.operands[0]->text, found);
  // The fallback intent looks like a valid result, so only found tells an unknown name from a real
  // RelativeColorimetric.
  if (!found)
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_ri::SaveSerialize(COS::Content::Operator& out) const {
  Operands::Begin(out, "ri", 1);
  out.operands.push_back(Operands::Name(NameOf(intent)));
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
