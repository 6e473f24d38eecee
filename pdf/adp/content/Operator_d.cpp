#include "pdf/adp/content/Operator_d.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_d::Operator_d(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_d) {
  if (op.name != "d")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 2 || !op.operands[0] || op.operands[0]->type != COS::Object::Type::Array ||
      !Operands::IsNumber(op, 1))
    MUZ_THROW(ERR_PDF_SYNTAX);
  const COS::Array& lengths = op.operands[0]->array;
  const uint64_t count = lengths.Size();
  for (uint64_t i = 0; i < count; ++i) {
    const COS::ConstObjectPtr length = lengths.Get(i);
    if (!length || length->type != COS::Object::Type::Number)
      MUZ_THROW(ERR_PDF_SYNTAX);
  }
  // The array was parsed from the stream, so its length is bounded by it.
  dashArray.reserve(static_cast<size_t>(count));
  for (uint64_t i = 0; i < count; ++i)
    dashArray.push_back(lengths.Get(i)->ToDouble());
  dashPhase = Operands::NumberAt(op, 1);
}

void Operator_d::SaveSerialize(COS::Content::Operator& out) const {
  Operands::Begin(out, "d", 2);
  auto lengths = std::make_shared<COS::Object>();
  lengths->MakeArray();
  out.operands.push_back(lengths);
  for (double length : dashArray)
    lengths->array.PushBack(Operands::Real(length));
  out.operands.push_back(Operands::Real(dashPhase));
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
