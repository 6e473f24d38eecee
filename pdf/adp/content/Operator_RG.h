#pragma once
// "RG" selects DeviceRGB for stroking and sets the colour.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_RG : public Operator {
public:
  Operator_RG(double r, double g, double b) : Operator(OP_RG), red(r), green(g), blue(b) {}
  // Keyword "RG" ("MUZ::ERR_WRONG_PARAM"), exactly three Numbers, every kind
  // tested before any value is converted ("MUZ::ERR_PDF_SYNTAX"). Every PDF
  // version has it.
  Operator_RG(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The Numbers in field order; a value that cannot be written:
  // "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it. Values outside 0 to 1 are kept.
  void SaveSerialize(COS::Content::Operator& out) const override;

  double red;
  double green;
  double blue;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
