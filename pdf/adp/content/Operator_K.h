#pragma once
// "K" selects DeviceCMYK for stroking and sets the colour.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_K : public Operator {
public:
  Operator_K(double c, double m, double y, double k) : Operator(OP_K), cyan(c), magenta(m), yellow(y), black(k) {}
  // Keyword "K" ("MUZ::ERR_WRONG_PARAM"), exactly four Numbers, every kind
  // tested before any value is converted ("MUZ::ERR_PDF_SYNTAX"). Every PDF
  // version has it.
  Operator_K(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The Numbers in field order; a value that cannot be written:
  // "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it. Values outside 0 to 1 are kept.
  void SaveSerialize(COS::Content::Operator& out) const override;

  double cyan;
  double magenta;
  double yellow;
  double black;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
