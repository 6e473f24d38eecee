#pragma once
// "Do": paints the XObject named by its operand. Only the name is kept; users
// look it up in the resources that apply where they meet it.
#include "pdf/adp/content/DrawingOperator.h"
#include "pdf/adp/content/Operator.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_Do : public Operator, public DrawingOperator {
public:
  explicit Operator_Do(const std::string& name) : Operator(OP_Do), xObjectName(name) {}
  // Keyword "Do" ("MUZ::ERR_WRONG_PARAM"), then exactly one Name
  // ("MUZ::ERR_PDF_SYNTAX").
  Operator_Do(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // A name holding a NUL byte cannot be written: "MUZ::ERR_WRONG_PARAM".
  void SaveSerialize(COS::Content::Operator& out) const override;

  // Without the solidus: a key of the resources' XObject dictionary.
  std::string xObjectName;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
