#pragma once
// Operands as the lexer, the interpreter and function evaluation make them,
// the fields other than the type's zero, and the number test they share.
#include "pdf/dal/color/PSOperand.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

inline PSOperand IntegerOperand(int32_t value) {
  PSOperand operand;
  operand.type = PSOperand::Integer;
  operand.intValue = value;
  return operand;
}

inline PSOperand RealOperand(double value) {
  PSOperand operand;
  operand.type = PSOperand::Real;
  operand.realValue = value;
  return operand;
}

inline PSOperand BooleanOperand(bool value) {
  PSOperand operand;
  operand.boolValue = value;
  return operand;
}

inline bool IsNumber(const PSOperand& operand) {
  return operand.type == PSOperand::Integer || operand.type == PSOperand::Real;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
