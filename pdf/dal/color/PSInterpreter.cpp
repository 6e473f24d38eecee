#include "pdf/dal/color/PSOperator.h"
#include "pdf/dal/color/PSProgram.h"

#include "pdf/Raise.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PSInterpreterDetail {

using Fault = PSProgram::Fault;

// Runs ops in order on stack[0, size) and walks the procedures of if and
// ifelse on the same stack, the tree as the lexer built it.
Fault Walk(const std::vector<PSOperator>& ops, PSOperand* stack, size_t& size) {
  for (const PSOperator& op : ops) {
    if (op.type != PSOperator::If && op.type != PSOperator::IfElse) {
      const Fault fault = PSProgram::Apply(stack, size, op.type, op.operand);
      if (fault != Fault::None)
        return fault;
      continue;
    }
    if (size < 1)
      return Fault::Underflow;
    const PSOperand condition = stack[--size];
    if (condition.type != PSOperand::Boolean)
      return Fault::TypeCheck;
    const std::vector<PSOperator>* procedure =
        condition.boolValue ? &op.trueOps : op.type == PSOperator::IfElse ? &op.falseOps : nullptr;
    if (procedure) {
      const Fault fault = Walk(*procedure, stack, size);
      if (fault != Fault::None)
        return fault;
    }
  }
  return Fault::None;
}

} // namespace PSInterpreterDetail

void ExecuteOps(const std::vector<PSOperator>& ops, std::vector<PSOperand>& stack) {
  // Room for PSMaxStack operands: a few copies of a doubling program would
  // otherwise ask for more memory than there is.
  size_t size = stack.size();
  stack.resize(std::max(size, PSMaxStack));
  const PSProgram::Fault fault = PSInterpreterDetail::Walk(ops, stack.data(), size);
  // The operands left by a failed operator stay, as they do after a run.
  stack.resize(size);
  switch (fault) {
  case PSProgram::Fault::None: return;
  case PSProgram::Fault::Underflow: MUZ_THROW(ERR_PS_STACK_UNDERFLOW);
  case PSProgram::Fault::Overflow: MUZ_THROW(ERR_PS_STACK_OVERFLOW);
  case PSProgram::Fault::TypeCheck: MUZ_THROW(ERR_PS_TYPE_CHECK);
  case PSProgram::Fault::RangeCheck: MUZ_THROW(ERR_PS_RANGE_CHECK);
  case PSProgram::Fault::Undefined: MUZ_THROW(ERR_PS_UNDEFINED_RESULT);
  case PSProgram::Fault::Capacity: MUZ_THROW(ERR_WRONG_PARAM);
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
