#pragma once
// "sh" paints the shading it names (a key of the resources' Shading
// dictionary) over the current clipping region.
#include "pdf/adp/content/Operator.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_sh : public Operator {
public:
  // Keyword "sh" ("MUZ::ERR_WRONG_PARAM"), then exactly one Name
  // ("MUZ::ERR_PDF_SYNTAX"). Every PDF version has it.
  Operator_sh(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The keyword and one Name (the empty one included); a name holding a NUL
  // byte cannot be written: "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // The name's text without the solidus.
  std::string shadingName;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
