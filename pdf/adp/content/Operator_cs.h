#pragma once
// "cs" selects the nonstroking colour space: a device or Pattern family name, or
// a key of the resources' ColorSpace dictionary.
#include "pdf/adp/content/Operator.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_cs : public Operator {
public:
  explicit Operator_cs(const std::string& name) : Operator(OP_cs), colorSpaceName(name) {}
  // Keyword "cs" ("MUZ::ERR_WRONG_PARAM"), exactly one operand
  // ("MUZ::ERR_PDF_SYNTAX"), then in strict mode PDF 1.1 at least
  // ("MUZ::ERR_PDF_UNSUPPORTED_FEATURE"), then a Name ("MUZ::ERR_PDF_SYNTAX").
  Operator_cs(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // One Name, the empty one too. A name holding a NUL byte:
  // "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // Without the solidus; may be empty.
  std::string colorSpaceName;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
