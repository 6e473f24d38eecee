#pragma once
// "Tf" selects the font (a key of the resources' Font dictionary) and size.
#include "pdf/adp/content/Operator.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_Tf : public Operator {
public:
  Operator_Tf(const std::string& name, double size) : Operator(OP_Tf), fontName(name), fontSize(size) {}
  // Keyword "Tf" ("MUZ::ERR_WRONG_PARAM"), exactly two operands, a Name then
  // a Number ("MUZ::ERR_PDF_SYNTAX"). Every PDF version has it.
  Operator_Tf(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The Name, then the Number. A name holding a NUL byte or a size that
  // cannot be written: "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // Without the solidus; may be empty (written as the empty name "/").
  std::string fontName;
  // Stored as read: zero and negative sizes too.
  double fontSize;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
