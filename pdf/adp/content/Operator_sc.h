#pragma once
// "sc" sets the nonstroking colour in the current colour space: one, three or
// four components (spaces with other counts, patterns and separations use
// "scn").
#include "pdf/adp/content/Operator.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_sc : public Operator {
public:
  // One to four values; more raise "MUZ::ERR_WRONG_PARAM" with their count
  // as data. Any count from 0 to 4 is kept (a colour being built); see
  // SaveSerialize for how unusual counts are written.
  explicit Operator_sc(const std::vector<double>& values);
  // Keyword "sc" ("MUZ::ERR_WRONG_PARAM"), 1, 3 or 4 operands
  // ("MUZ::ERR_PDF_SYNTAX"), then in strict mode PDF 1.1 at least
  // ("MUZ::ERR_PDF_UNSUPPORTED_FEATURE"), then every operand a Number
  // ("MUZ::ERR_PDF_SYNTAX"). Other counts (a DeviceN colour of 2 or 5) are
  // left to the reader, which keeps such an operator unrecognised.
  Operator_sc(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // "sc" with one Number per component. A count that "sc" cannot carry (2)
  // is written as "scn", which takes any count and means the same for every
  // colour space "sc" applies to, so the output always reads back. No
  // component, more than four, or a value that cannot be written:
  // "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // How many leading entries of components carry values.
  uint8_t componentCount = 0;
  double components[4] = {0, 0, 0, 0};
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
