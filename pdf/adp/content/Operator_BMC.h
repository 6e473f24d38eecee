#pragma once
// "BMC" begins a marked-content section with a tag; EMC ends it.
#include "pdf/adp/content/Operator.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_BMC : public Operator {
public:
  explicit Operator_BMC(const std::string& tag_) : Operator(OP_BMC), tag(tag_) {}
  // Keyword "BMC" ("MUZ::ERR_WRONG_PARAM"), then exactly one Name
  // ("MUZ::ERR_PDF_SYNTAX"). Every PDF version has it.
  Operator_BMC(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The keyword and one Name (the empty one included); a name holding a NUL
  // byte cannot be written: "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // The name's text without the solidus.
  std::string tag;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
