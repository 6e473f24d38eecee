#pragma once
// "scn" sets the nonstroking colour in any colour space: components, and for a
// Pattern space the name of a pattern resource last.
#include "pdf/adp/content/Operator.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_scn : public Operator {
public:
  // Keyword "scn" ("MUZ::ERR_WRONG_PARAM"), at least one operand
  // ("MUZ::ERR_PDF_SYNTAX"), then in strict mode PDF 1.2 at least
  // ("MUZ::ERR_PDF_UNSUPPORTED_FEATURE"), then Numbers with at most one Name,
  // which must come last ("MUZ::ERR_PDF_SYNTAX").
  Operator_scn(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // One Number per component, then the Name when hasPatternName (the empty
  // name "/" too, so that an operator read with it reads back the same).
  // Neither component nor name, which no reader takes, or a value that
  // cannot be written: "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // In operand order; may be empty, no upper bound.
  std::vector<double> components;
  // Without the solidus.
  std::string patternName;
  // Whether a name operand is written: set when one was read (an empty one
  // too); callers setting patternName set it as well.
  bool hasPatternName = false;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
