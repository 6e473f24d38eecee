#include "pdf/dal/color/PSProgram.h"

#include "pdf/Raise.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PSProgramDetail {

constexpr int32_t kJumpUnless = PSProgram::kJumpUnless;
constexpr int32_t kJump = PSProgram::kJump;

PSOperator::Type Type(int32_t code) { return static_cast<PSOperator::Type>(code); }

const double Pi = PSProgram::kPi;

// The operands of a run: an array the caller owns, its size kept in the
// caller's counter as it changes.
struct Stack {
  PSOperand* data;
  size_t& count;
  size_t size() const { return count; }
  PSOperand& back() { return data[count - 1]; }
  void pop_back() { --count; }
  void push_back(const PSOperand& operand) { data[count++] = operand; }
  PSOperand& operator[](size_t i) { return data[i]; }
  PSOperand* end() { return data + count; }
};

// The raising of the run's errors, out of the way of its inner loop.
[[noreturn]] __attribute__((noinline)) void Underflow() { MUZ_THROW(ERR_PS_STACK_UNDERFLOW); }
[[noreturn]] __attribute__((noinline)) void Overflow() { MUZ_THROW(ERR_PS_STACK_OVERFLOW); }
[[noreturn]] __attribute__((noinline)) void TypeCheck() { MUZ_THROW(ERR_PS_TYPE_CHECK); }
[[noreturn]] __attribute__((noinline)) void RangeCheck() { MUZ_THROW(ERR_PS_RANGE_CHECK); }

inline void Need(const Stack& stack, size_t count) {
  if (stack.size() < count)
    Underflow();
}

inline void Push(Stack& stack, const PSOperand& operand) {
  if (stack.size() >= PSMaxStack)
    Overflow();
  stack.push_back(operand);
}

inline PSOperand Pop(Stack& stack) {
  PSOperand top = stack.back();
  stack.pop_back();
  return top;
}

inline void RequireNumber(const PSOperand& operand) {
  if (!operand.IsNumber())
    TypeCheck();
}

inline void RequireInteger(const PSOperand& operand) {
  if (operand.type != PSOperand::Integer)
    TypeCheck();
}

// The operand count n that copy and roll take: an integer, not negative
// ("MUZ::ERR_PS_RANGE_CHECK"), and no more than the stack holds
// ("MUZ::ERR_PS_STACK_UNDERFLOW").
inline size_t CountOf(const PSOperand& n, const Stack& stack) {
  RequireInteger(n);
  if (n.intValue < 0)
    RangeCheck();
  const size_t count = static_cast<size_t>(n.intValue);
  if (count > stack.size())
    Underflow();
  return count;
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
  case PSOperator::Neg: Push(stack, integer ? FromWide(-int64_t(x.intValue)) : PSOperand::MakeReal(-v)); return;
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
      const int32_t r = type == PSOperator::And  ? (a.intValue & b.intValue)
                        : type == PSOperator::Or ? (a.intValue | b.intValue)
                                                 : (a.intValue ^ b.intValue);
      Push(stack, PSOperand::MakeInteger(r));
    } else if (a.type == PSOperand::Boolean && b.type == PSOperand::Boolean) {
      const bool r = type == PSOperator::And  ? (a.boolValue && b.boolValue)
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

} // namespace PSProgramDetail

PSProgram::PSProgram(const std::vector<PSOperator>& ops) { Flatten(ops, 0); }

void PSProgram::Flatten(const std::vector<PSOperator>& ops, size_t depth) {
  using namespace PSProgramDetail;
  if (depth > PSMaxNesting)
    MUZ_THROW(ERR_PS_STRUCTURE);
  for (const PSOperator& op : ops) {
    if (op.type != PSOperator::If && op.type != PSOperator::IfElse) {
      Step step;
      step.code = op.type;
      step.operand = op.operand;
      m_steps.push_back(step);
      continue;
    }
    const size_t test = m_steps.size();
    Step jumpUnless;
    jumpUnless.code = kJumpUnless;
    m_steps.push_back(jumpUnless);
    Flatten(op.trueOps, depth + 1);
    if (op.type == PSOperator::IfElse) {
      const size_t over = m_steps.size();
      Step jump;
      jump.code = kJump;
      m_steps.push_back(jump);
      m_steps[test].target = static_cast<int32_t>(m_steps.size());
      m_steps[test].over = static_cast<int32_t>(over);
      Flatten(op.falseOps, depth + 1);
      m_steps[over].target = static_cast<int32_t>(m_steps.size());
    } else {
      m_steps[test].target = static_cast<int32_t>(m_steps.size());
    }
  }
}

void PSProgram::Run(PSOperand* data, size_t& size, size_t capacity) const {
  using namespace PSProgramDetail;
  if (capacity < PSMaxStack || size > capacity)
    MUZ_THROW(ERR_WRONG_PARAM, capacity);
  Stack stack{data, size};
  const Step* program = m_steps.data();
  const size_t end = m_steps.size();
  for (size_t pc = 0; pc < end; ++pc) {
    const Step& op = program[pc];
    switch (op.code) {
    case PSOperator::Add:
    case PSOperator::Sub:
    case PSOperator::Mul: {
      // Two numbers of which one at least is real, the common case, in
      // place; the rest as Arithmetic has it.
      if (size >= 2 && data[size - 1].IsNumber() && data[size - 2].IsNumber() &&
          (data[size - 1].type == PSOperand::Real || data[size - 2].type == PSOperand::Real)) {
        const double x = data[size - 2].AsReal(), y = data[size - 1].AsReal();
        data[size - 2] = PSOperand::MakeReal(0);
        data[size - 2].realValue = op.code == PSOperator::Add ? x + y : op.code == PSOperator::Sub ? x - y : x * y;
        --size;
        break;
      }
      Arithmetic(stack, Type(op.code));
      break;
    }
    case PSOperator::Div: Arithmetic(stack, Type(op.code)); break;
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
    case PSOperator::Log: Unary(stack, Type(op.code)); break;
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
    case PSOperator::Lt: Binary(stack, Type(op.code)); break;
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
    case kJumpUnless: {
      Need(stack, 1);
      const PSOperand condition = Pop(stack);
      if (condition.type != PSOperand::Boolean)
        MUZ_THROW(ERR_PS_TYPE_CHECK);
      if (!condition.boolValue)
        pc = static_cast<size_t>(op.target) - 1;
      break;
    }
    case kJump: pc = static_cast<size_t>(op.target) - 1; break;
    case PSOperator::Copy: {
      Need(stack, 1);
      const size_t count = CountOf(Pop(stack), stack);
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
      const size_t count = CountOf(n, stack);
      if (count == 0)
        break;
      // Positive j moves the top towards the bottom: a right rotation.
      int64_t steps = int64_t(j.intValue) % int64_t(count);
      if (steps < 0)
        steps += count;
      const auto first = stack.end() - static_cast<std::ptrdiff_t>(count);
      // Programs nearly always roll by one place either way: a shift.
      if (steps == 1) {
        const PSOperand top = first[count - 1];
        std::copy_backward(first, first + count - 1, first + count);
        first[0] = top;
        break;
      }
      if (steps == static_cast<int64_t>(count) - 1) {
        const PSOperand bottom = first[0];
        std::copy(first + 1, first + count, first);
        first[count - 1] = bottom;
        break;
      }
      std::rotate(first, stack.end() - steps, stack.end());
      break;
    }
    case PSOperator::Operand: Push(stack, op.operand); break;
    default: break;
    }
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
