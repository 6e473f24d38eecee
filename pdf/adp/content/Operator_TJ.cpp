#include "pdf/adp/content/Operator_TJ.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

const std::string& Operator_TJ::Item::AsStr() const {
  if (isAdjustment)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return str;
}

std::string& Operator_TJ::Item::AsStr() {
  if (isAdjustment)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return str;
}

const TextSpace::Unit& Operator_TJ::Item::AsAdjTS() const {
  if (!isAdjustment)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return adjTS;
}

TextSpace::Unit& Operator_TJ::Item::AsAdjTS() {
  if (!isAdjustment)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return adjTS;
}

Operator_TJ::Operator_TJ(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_TJ) {
  if (op.name != "TJ")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 1 || !op.operands[0] || op.operands[0]->type != COS::Object::Type::Array)
    MUZ_THROW(ERR_PDF_SYNTAX);
  const COS::Array& array = op.operands[0]->array;
  items.reserve(array.Size());
  for (uint64_t i = 0; i < array.Size(); ++i) {
    if (!array[i])
      MUZ_THROW(ERR_PDF_SYNTAX);
    const COS::Object& element = *array[i];
    switch (element.type) {
    case COS::Object::Type::Number:
      // Times -0.001; writing multiplies by -1000 and rounds to ten
      // decimals, so ordinary numbers (-250, 120.5) write back unchanged.
      items.emplace_back(element.ToDouble() * -0.001);
      break;
    case COS::Object::Type::String: items.emplace_back(element.text); break;
    case COS::Object::Type::Unset: break;
    default: MUZ_THROW(ERR_PDF_SYNTAX);
    }
  }
}

void Operator_TJ::SaveSerialize(COS::Content::Operator& out) const {
  // out is emptied first; a value that cannot be written (NaN) leaves it
  // with the keyword and the elements appended before it.
  Operands::Begin(out, "TJ", 1);
  COS::ObjectPtr array = std::make_shared<COS::Object>();
  array->MakeArray();
  out.operands.push_back(array);
  for (const Item& item : items) {
    if (item.isAdjustment)
      array->array.PushBack(Operands::Real(-1000.0 * item.adjTS));
    else
      array->array.PushBack(std::make_shared<COS::Object>(item.str, false));
  }
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
