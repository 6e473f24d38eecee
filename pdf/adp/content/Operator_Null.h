#pragma once
// The placeholder an editor leaves where it removed an operator: it stands for
// nothing and writes an operator with no keyword and no operand, which the
// content-stream writer leaves out. Never made from content.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_Null : public Operator {
public:
  Operator_Null() : Operator(OP_Null) {}

  // Empties out: no keyword, no operand.
  void SaveSerialize(COS::Content::Operator& out) const override;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
