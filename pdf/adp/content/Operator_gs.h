#pragma once
// "gs" applies the graphics-state parameters of the ExtGState resource it
// names (PDF 1.2 on).
#include "pdf/adp/content/Operator.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_gs : public Operator {
public:
  explicit Operator_gs(const std::string& dictName_) : Operator(OP_gs), dictName(dictName_) {}
  // Keyword "gs" ("MUZ::ERR_WRONG_PARAM"), then exactly one Name
  // ("MUZ::ERR_PDF_SYNTAX").
  // In strict mode a document below PDF 1.2 has no gs:
  // "MUZ::ERR_PDF_UNSUPPORTED_FEATURE" (after the count check, before the
  // kind check).
  Operator_gs(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The keyword and one Name (the empty one included); a name holding a NUL
  // byte cannot be written: "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // The name's text without the solidus.
  std::string dictName;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
