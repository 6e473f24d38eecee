#include "pdf/Raise.h"
#include "pdf/dal/color/PSOperator.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PSInterpreterDetail {

const double Pi = 3.14159265358979;

typedef std::vector<PSOperand> Stack;

void Need(const Stack& stack, size_t count) {
  if (stack.size() < count)
    MUZ_THROW(ERR_PS_STACK_UNDERFLOW);
}

void Push(Stack& stack, const PSOperand& operand) {
  if (stack.size() >= PSMaxStack)
    MUZ_THROW(ERR_PS_STACK_OVERFLOW);
  stack.push_back(operand);
}

PSOperand Pop(Stack& stack) {
  PSOperand top = stack.back();
  stack.pop_back();
  return top;
}

void RequireNumber(const PSOperand& operand) {
  if (!operand.IsNumber())
    MUZ_THROW(ERR_PS_TYPE_CHECK);
}

void RequireInteger(const PSOperand& operand) {
  if (operand.type != PSOperand::Integer)
    MUZ_THROW(ERR_PS_TYPE_CHECK);
}

// An integer result that leaves 32 bits becomes a real, as in PostScript.
PSOperand FromWide(int64_t value) {
  if (value < INT32_MIN || value > INT32_MAX)
    return PSOperand::MakeReal(static_cast<double>(value));
  return PSOperand::MakeInteger(static_cast<int32_t>(value));
}

void Arithmetic(Stack& stack, PSOperator::Type type) {
  Need(stack, 2);
  const PSOperand b = Pop(stack);
  const PSOperand a = Pop(stack);
  RequireNumber(a);
  RequireNumber(b);
  if (type == PSOperator::Div) {
    if (b.AsReal() == 0.0)
      MUZ_THROW(ERR_PS_UNDEFINED_RESULT);
    Push(stack, PSOperand::MakeReal(a.AsReal() / b.AsReal()));
    return;
  }
  if (a.type == PSOperand::Integer && b.type == PSOperand::Integer) {
    const int64_t x = a.intValue;
    const int64_t y = b.intValue;
    Push(stack, FromWide(type == PSOperator::Add ? x + y : type == PSOperator::Sub ? x - y : x * y));
    return;
  }
  const double x = a.AsReal();
  const double y = b.AsReal();
  Push(stack, PSOperand::MakeReal(type == PSOperator::Add ? x + y : type == PSOperator::Sub ? x - y : x * y));
}

void IntegerDivision(Stack& stack, bool remainder) {
  Need(stack, 2);
  const PSOperand b = Pop(stack);
  const PSOperand a = Pop(stack);
  RequireInteger(a);
  RequireInteger(b);
  if (b.intValue == 0)
    MUZ_THROW(ERR_PS_UNDEFINED_RESULT);
  const int64_t x = a.intValue;
  const int64_t y = b.intValue;
  Push(stack, FromWide(remainder ? x % y : x / y));
}

void Unary(Stack& stack, PSOperator::Type type) {
  Need(stack, 1);
  const PSOperand x = Pop(stack);
  RequireNumber(x);
  const bool integer = x.type == PSOperand::Integer;
  const double v = x.AsReal();
  switch (type) {
  case PSOperator::Abs:
    Push(stack, integer ? FromWide(std::llabs(int64_t(x.intValue))) : PSOperand::MakeReal(std::fabs(v)));
    return;
  case PSOperator::Neg:
    Push(stack, integer ? FromWide(-int64_t(x.intValue)) : PSOperand::MakeReal(-v));
    return;
  case PSOperator::Ceiling: Push(stack, integer ? x : PSOperand::MakeReal(std::ceil(v))); return;
  case PSOperator::Floor: Push(stack, integer ? x : PSOperand::MakeReal(std::floor(v))); return;
  case PSOperator::Truncate: Push(stack, integer ? x : PSOperand::MakeReal(std::trunc(v))); return;
  case PSOperator::Round: {
    if (integer) {
      Push(stack, x);
      return;
    }
    const double low = std::floor(v);
    Push(stack, PSOperand::MakeReal(v - low >= 0.5 ? std::ceil(v) : low));
    return;
  }
  case PSOperator::Cvi: {
    if (integer) {
      Push(stack, x);
      return;
    }
    const double t = std::trunc(v);
    if (!(t >= INT32_MIN && t <= INT32_MAX))
      MUZ_THROW(ERR_PS_RANGE_CHECK);
    Push(stack, PSOperand::MakeInteger(static_cast<int32_t>(t)));
    return;
  }
  case PSOperator::Cvr: Push(stack, PSOperand::MakeReal(v)); return;
  case PSOperator::Sin: Push(stack, PSOperand::MakeReal(std::sin(v * Pi / 180))); return;
  case PSOperator::Cos: Push(stack, PSOperand::MakeReal(std::cos(v * Pi / 180))); return;
  case PSOperator::Sqrt:
    if (v < 0)
      MUZ_THROW(ERR_PS_RANGE_CHECK);
    Push(stack, PSOperand::MakeReal(std::sqrt(v)));
    return;
  case PSOperator::Ln:
  case PSOperator::Log:
    if (v <= 0)
      MUZ_THROW(ERR_PS_RANGE_CHECK);
    Push(stack, PSOperand::MakeReal(type == PSOperator::Ln ? std::log(v) : std::log10(v)));
    return;
  default: return;
  }
}

void Binary(Stack& stack, PSOperator::Type type) {
  Need(stack, 2);
  const PSOperand b = Pop(stack);
  const PSOperand a = Pop(stack);
  switch (type) {
  case PSOperator::Atan: {
    RequireNumber(a);
    RequireNumber(b);
    const double num = a.AsReal();
    const double den = b.AsReal();
    if (num == 0 && den == 0)
      MUZ_THROW(ERR_PS_RANGE_CHECK);
    double angle = std::atan2(num, den) * 180 / Pi;
    if (angle < 0)
      angle += 360;
    Push(stack, PSOperand::MakeReal(angle));
    return;
  }
  case PSOperator::Exp: {
    RequireNumber(a);
    RequireNumber(b);
    const double base = a.AsReal();
    const double exponent = b.AsReal();
    if (base < 0 && exponent - std::floor(exponent) != 0)
      MUZ_THROW(ERR_PS_UNDEFINED_RESULT);
    // 0 raised to a negative power has no value either.
    if (base == 0 && exponent < 0)
      MUZ_THROW(ERR_PS_UNDEFINED_RESULT);
    Push(stack, PSOperand::MakeReal(std::pow(base, exponent)));
    return;
  }
  case PSOperator::And:
  case PSOperator::Or:
  case PSOperator::Xor: {
    if (a.type == PSOperand::Integer && b.type == PSOperand::Integer) {
      const int32_t r = type == PSOperator::And ? (a.intValue & b.intValue)
                        : type == PSOperator::Or ? (a.intValue | b.intValue)
                                                 : (a.intValue ^ b.intValue);
      Push(stack, PSOperand::MakeInteger(r));
    } else if (a.type == PSOperand::Boolean && b.type == PSOperand::Boolean) {
      const bool r = type == PSOperator::And ? (a.boolValue && b.boolValue)
                     : type == PSOperator::Or ? (a.boolValue || b.boolValue)
                                              : (a.boolValue != b.boolValue);
      Push(stack, PSOperand::MakeBoolean(r));
    } else {
      MUZ_THROW(ERR_PS_TYPE_CHECK);
    }
    return;
  }
  case PSOperator::Bitshift: {
    RequireInteger(a);
    RequireInteger(b);
    const uint32_t value = static_cast<uint32_t>(a.intValue);
    const int32_t shift = b.intValue;
    uint32_t r = value;
    if (shift >= 32 || shift <= -32)
      r = 0;
    else if (shift > 0)
      r = value << shift;
    else if (shift < 0)
      r = value >> -shift;
    Push(stack, PSOperand::MakeInteger(static_cast<int32_t>(r)));
    return;
  }
  case PSOperator::Eq:
  case PSOperator::Ne: {
    bool equal;
    if (a.type == PSOperand::Boolean || b.type == PSOperand::Boolean) {
      if (a.type != b.type)
        MUZ_THROW(ERR_PS_TYPE_CHECK);
      equal = a.boolValue == b.boolValue;
    } else if (a.type == PSOperand::Integer && b.type == PSOperand::Integer) {
      equal = a.intValue == b.intValue;
    } else {
      equal = a.AsReal() == b.AsReal();
    }
    Push(stack, PSOperand::MakeBoolean(type == PSOperator::Eq ? equal : !equal));
    return;
  }
  default: {
    RequireNumber(a);
    RequireNumber(b);
    bool r;
    if (a.type == PSOperand::Integer && b.type == PSOperand::Integer) {
      const int32_t x = a.intValue, y = b.intValue;
      r = type == PSOperator::Ge ? x >= y : type == PSOperator::Gt ? x > y : type == PSOperator::Le ? x <= y : x < y;
    } else {
      const double x = a.AsReal(), y = b.AsReal();
      r = type == PSOperator::Ge ? x >= y : type == PSOperator::Gt ? x > y : type == PSOperator::Le ? x <= y : x < y;
    }
    Push(stack, PSOperand::MakeBoolean(r));
    return;
  }
  }
}

void Run(const std::vector<PSOperator>& ops, Stack& stack, size_t depth) {
  if (depth > PSMaxNesting)
    MUZ_THROW(ERR_PS_STRUCTURE);
  for (const PSOperator& op : ops) {
    switch (op.type) {
    case PSOperator::Add:
    case PSOperator::Sub:
    case PSOperator::Mul:
    case PSOperator::Div: Arithmetic(stack, op.type); break;
    case PSOperator::Idiv: IntegerDivision(stack, false); break;
    case PSOperator::Mod: IntegerDivision(stack, true); break;
    case PSOperator::Abs:
    case PSOperator::Neg:
    case PSOperator::Ceiling:
    case PSOperator::Floor:
    case PSOperator::Truncate:
    case PSOperator::Round:
    case PSOperator::Cvi:
    case PSOperator::Cvr:
    case PSOperator::Sin:
    case PSOperator::Cos:
    case PSOperator::Sqrt:
    case PSOperator::Ln:
    case PSOperator::Log: Unary(stack, op.type); break;
    case PSOperator::Atan:
    case PSOperator::Exp:
    case PSOperator::And:
    case PSOperator::Or:
    case PSOperator::Xor:
    case PSOperator::Bitshift:
    case PSOperator::Eq:
    case PSOperator::Ne:
    case PSOperator::Ge:
    case PSOperator::Gt:
    case PSOperator::Le:
    case PSOperator::Lt: Binary(stack, op.type); break;
    case PSOperator::Not: {
      Need(stack, 1);
      const PSOperand x = Pop(stack);
      if (x.type == PSOperand::Integer)
        Push(stack, PSOperand::MakeInteger(~x.intValue));
      else if (x.type == PSOperand::Boolean)
        Push(stack, PSOperand::MakeBoolean(!x.boolValue));
      else
        MUZ_THROW(ERR_PS_TYPE_CHECK);
      break;
    }
    case PSOperator::If:
    case PSOperator::IfElse: {
      Need(stack, 1);
      const PSOperand condition = Pop(stack);
      if (condition.type != PSOperand::Boolean)
        MUZ_THROW(ERR_PS_TYPE_CHECK);
      if (condition.boolValue)
        Run(op.trueOps, stack, depth + 1);
      else if (op.type == PSOperator::IfElse)
        Run(op.falseOps, stack, depth + 1);
      break;
    }
    case PSOperator::Copy: {
      Need(stack, 1);
      const PSOperand n = Pop(stack);
      RequireInteger(n);
      if (n.intValue < 0)
        MUZ_THROW(ERR_PS_RANGE_CHECK);
      const size_t count = static_cast<size_t>(n.intValue);
      if (count > stack.size())
        MUZ_THROW(ERR_PS_STACK_UNDERFLOW);
      if (stack.size() + count > PSMaxStack)
        MUZ_THROW(ERR_PS_STACK_OVERFLOW);
      const size_t first = stack.size() - count;
      for (size_t i = 0; i < count; ++i)
        stack.push_back(stack[first + i]);
      break;
    }
    case PSOperator::Dup:
      Need(stack, 1);
      Push(stack, stack.back());
      break;
    case PSOperator::Exch:
      Need(stack, 2);
      std::swap(stack[stack.size() - 1], stack[stack.size() - 2]);
      break;
    case PSOperator::Index: {
      Need(stack, 1);
      const PSOperand n = Pop(stack);
      RequireInteger(n);
      if (n.intValue < 0 || static_cast<size_t>(n.intValue) >= stack.size())
        MUZ_THROW(ERR_PS_STACK_UNDERFLOW);
      Push(stack, stack[stack.size() - 1 - static_cast<size_t>(n.intValue)]);
      break;
    }
    case PSOperator::Pop:
      Need(stack, 1);
      stack.pop_back();
      break;
    case PSOperator::Roll: {
      Need(stack, 2);
      const PSOperand j = Pop(stack);
      const PSOperand n = Pop(stack);
      RequireInteger(j);
      RequireInteger(n);
      if (n.intValue < 0)
        MUZ_THROW(ERR_PS_RANGE_CHECK);
      const size_t count = static_cast<size_t>(n.intValue);
      if (count > stack.size())
        MUZ_THROW(ERR_PS_STACK_UNDERFLOW);
      if (count == 0)
        break;
      // Positive j moves the top towards the bottom: a right rotation.
      int64_t steps = int64_t(j.intValue) % int64_t(count);
      if (steps < 0)
        steps += count;
      const auto first = stack.end() - static_cast<std::ptrdiff_t>(count);
      std::rotate(first, stack.end() - steps, stack.end());
      break;
    }
    case PSOperator::Operand: Push(stack, op.operand); break;
    default: break;
    }
  }
}

} // namespace PSInterpreterDetail

void ExecuteOps(const std::vector<PSOperator>& ops, std::vector<PSOperand>& stack) {
  PSInterpreterDetail::Run(ops, stack, 0);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
