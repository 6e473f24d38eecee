/*
 * Flattens a calculator program's operator tree into one list of steps with jumps, then runs that
 * list on an operand array the caller owns. TryRun follows the jumps itself and gives every other
 * step to Apply, which works on the top of the stack through small checked helpers. Failures
 * travel up as Fault values, and Run alone turns them into exceptions. The caller's size is
 * updated in place throughout, so after a fault it shows the stack as the failed operator left it,
 * with operands already popped gone.
 */
#include "pdf/dal/color/PSProgram.h"
#include "pdf/dal/color/PSOperandValues.h"

#include "pdf/Raise.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PSProgramDetail {

// The jump codes share Step's code field with the PSOperator types, so their values must stay
// distinct from those.
constexpr int32_t kJumpUnless = PSProgram::kJumpUnless;
constexpr int32_t kJump = PSProgram::kJump;

PSOperator::Type Type(int32_t code) { return static_cast<PSOperator::Type>(code); }

const double Pi = PSProgram::kPi;

// The operands of a run: an array the caller owns, its size kept in the
// caller's counter as it changes.
struct Stack {
  PSOperand* data;
  // A reference, so that TryRun's Stack and the one Apply makes for each step see the same size.
  size_t& count;
  size_t size() const { return count; }
  PSOperand& back() { return data[count - 1]; }
  void pop_back() { --count; }
  // Does not check for room: go through Push, or test the size first as Copy does. The operand may
  // be an element of this same array, since the array does not move.
  void push_back(const PSOperand& operand) { data[count++] = operand; }
  PSOperand& operator[](size_t i) { return data[i]; }
  PSOperand* end() { return data + count; }
};

using Fault = PSProgram::Fault;

// Evaluates expr, a step that may fail, and leaves with its fault if it did.
#define PS_TRY(expr)                                                                                               \
  do {                                                                                                             \
    const Fault fault_ = (expr);                                                                                   \
    if (fault_ != Fault::None)                                                                                     \
      return fault_;                                                                                               \
  } while (0)

// Must come before Pop or back, which do not check: popping at count 0 would wrap the unsigned
// counter.
inline Fault Need(const Stack& stack, size_t count) {
  return stack.size() < count ? Fault::Underflow : Fault::None;
}

inline Fault Push(Stack& stack, const PSOperand& operand) {
  // TryRun insists on a capacity of at least PSMaxStack, so this limit also keeps writes inside
  // the caller's array.
  if (stack.size() >= PSMaxStack)
    return Fault::Overflow;
  stack.push_back(operand);
  return Fault::None;
}

inline PSOperand Pop(Stack& stack) {
  PSOperand top = stack.back();
  stack.pop_back();
  return top;
}

inline Fault RequireNumber(const PSOperand& operand) {
  return IsNumber(operand) ? Fault::None : Fault::TypeCheck;
}

inline Fault RequireInteger(const PSOperand& operand) {
  return operand.type == PSOperand::Integer ? Fault::None : Fault::TypeCheck;
}

// The operand count n that copy and roll take: an integer, not negative
// ("MUZ::ERR_PS_RANGE_CHECK"), and no more than the stack holds
// ("MUZ::ERR_PS_STACK_UNDERFLOW").
inline Fault CountOf(const PSOperand& n, const Stack& stack, size_t& count) {
  PS_TRY(RequireInteger(n));
  // Tested before the cast, which would turn -1 into a huge count and report an underflow instead.
  // The caller has already popped n, so the size compared below does not include it.
  if (n.intValue < 0)
    return Fault::RangeCheck;
  count = static_cast<size_t>(n.intValue);
  if (count > stack.size())
    return Fault::Underflow;
  return Fault::None;
}

// The low 32 bits of an integer result: integer arithmetic wraps.
PSOperand Wrapped(int64_t value) { return IntegerOperand(static_cast<int32_t>(static_cast<uint32_t>(value))); }

// A quotient that leaves 32 bits (the smallest integer by -1) becomes a real.
PSOperand FromWide(int64_t value) {
  if (value < INT32_MIN || value > INT32_MAX)
    return RealOperand(static_cast<double>(value));
  return IntegerOperand(static_cast<int32_t>(value));
}

// Add, Sub, Mul and Div. The top of the stack is the right operand: 5 3 sub pops b = 3, then a =
// 5, and leaves 2. Two integers give an integer except for Div, whose result is real even for 6 2
// div.
Fault Arithmetic(Stack& stack, PSOperator::Type type) {
  PS_TRY(Need(stack, 2));
  const PSOperand b = Pop(stack);
  const PSOperand a = Pop(stack);
  PS_TRY(RequireNumber(a));
  PS_TRY(RequireNumber(b));
  // A zero divisor is not guarded: the quotient is the floating-point one
  // (an infinity, or NaN for 0 / 0), which the Range then holds.
  if (type == PSOperator::Div)
    return Push(stack, RealOperand(a.AsReal() / b.AsReal()));
  if (a.type == PSOperand::Integer && b.type == PSOperand::Integer) {
    // In 64 bits neither the sum nor the product of two 32-bit values can overflow, which would be
    // undefined for signed types; Wrapped then keeps the low half. 65536 times 65536 is 2^32 and
    // leaves 0.
    const int64_t x = a.intValue;
    const int64_t y = b.intValue;
    return Push(stack, Wrapped(type == PSOperator::Add ? x + y : type == PSOperator::Sub ? x - y : x * y));
  }
  const double x = a.AsReal();
  const double y = b.AsReal();
  return Push(stack, RealOperand(type == PSOperator::Add ? x + y : type == PSOperator::Sub ? x - y : x * y));
}

Fault IntegerDivision(Stack& stack, bool remainder) {
  PS_TRY(Need(stack, 2));
  const PSOperand b = Pop(stack);
  const PSOperand a = Pop(stack);
  PS_TRY(RequireInteger(a));
  PS_TRY(RequireInteger(b));
  if (b.intValue == 0)
    return Fault::Undefined;
  // Widened because the smallest integer divided by -1 overflows 32 bits; here it gives
  // 2147483648, which FromWide makes a real. Division truncates towards zero, so -7 and 3 give the
  // quotient -2 and the remainder -1.
  const int64_t x = a.intValue;
  const int64_t y = b.intValue;
  return Push(stack, FromWide(remainder ? x % y : x / y));
}

// Operators on one number. Abs, Neg and the rounding ones keep an integer an integer, the
// functions always give a real, and Cvi and Cvr convert.
Fault Unary(Stack& stack, PSOperator::Type type) {
  PS_TRY(Need(stack, 1));
  const PSOperand x = Pop(stack);
  PS_TRY(RequireNumber(x));
  const bool integer = x.type == PSOperand::Integer;
  const double v = x.AsReal();
  switch (type) {
  case PSOperator::Abs:
    // The smallest integer has no positive counterpart in 32 bits, so abs and neg both wrap it
    // back to itself.
    return Push(stack, integer ? Wrapped(std::llabs(int64_t(x.intValue))) : RealOperand(std::fabs(v)));
  case PSOperator::Neg: return Push(stack, integer ? Wrapped(-int64_t(x.intValue)) : RealOperand(-v));
  case PSOperator::Ceiling: return Push(stack, integer ? x : RealOperand(std::ceil(v)));
  case PSOperator::Floor: return Push(stack, integer ? x : RealOperand(std::floor(v)));
  case PSOperator::Truncate: return Push(stack, integer ? x : RealOperand(std::trunc(v)));
  case PSOperator::Round: {
    if (integer) {
      return Push(stack, x);
    }
    // Halves go up, not away from zero as std::round has them: 2.5 gives 3, but -2.5 has low = -3
    // and a difference of 0.5, so it gives -2.
    const double low = std::floor(v);
    return Push(stack, RealOperand(v - low >= 0.5 ? std::ceil(v) : low));
  }
  case PSOperator::Cvi: {
    if (integer) {
      return Push(stack, x);
    }
    // A real no 32-bit integer holds (infinite and NaN among them) gives
    // the smallest integer.
    const double t = std::trunc(v);
    // Written as a negated test because NaN fails both comparisons and must land here; casting it
    // to an integer would be undefined.
    if (!(t >= INT32_MIN && t <= INT32_MAX))
      return Push(stack, IntegerOperand(INT32_MIN));
    return Push(stack, IntegerOperand(static_cast<int32_t>(t)));
  }
  case PSOperator::Cvr: return Push(stack, RealOperand(v));
  // Angles are in degrees: 90 becomes Pi / 2 and gives 1.
  case PSOperator::Sin: return Push(stack, RealOperand(std::sin(v * Pi / 180)));
  case PSOperator::Cos: return Push(stack, RealOperand(std::cos(v * Pi / 180)));
  case PSOperator::Sqrt:
    if (v < 0)
      return Fault::RangeCheck;
    return Push(stack, RealOperand(std::sqrt(v)));
  case PSOperator::Ln:
  case PSOperator::Log:
    // Zero is refused along with negative values, as its logarithm would be minus infinity; Sqrt
    // above accepts zero.
    if (v <= 0)
      return Fault::RangeCheck;
    return Push(stack, RealOperand(type == PSOperator::Ln ? std::log(v) : std::log10(v)));
  default: return Fault::None;
  }
}

Fault Binary(Stack& stack, PSOperator::Type type) {
  PS_TRY(Need(stack, 2));
  const PSOperand b = Pop(stack);
  const PSOperand a = Pop(stack);
  switch (type) {
  case PSOperator::Atan: {
    PS_TRY(RequireNumber(a));
    PS_TRY(RequireNumber(b));
    const double num = a.AsReal();
    const double den = b.AsReal();
    if (num == 0 && den == 0)
      return Fault::RangeCheck;
    // atan2 gives -180 to 180 degrees, and the negative half is moved up a full turn: 1 0 atan
    // gives 90, and -1 0 atan goes from -90 to 270.
    double angle = std::atan2(num, den) * 180 / Pi;
    if (angle < 0)
      angle += 360;
    return Push(stack, RealOperand(angle));
  }
  case PSOperator::Exp: {
    PS_TRY(RequireNumber(a));
    PS_TRY(RequireNumber(b));
    const double base = a.AsReal();
    const double exponent = b.AsReal();
    // A negative base needs a whole exponent: -2 3 exp gives -8, but -8 0.5 exp has no real
    // result.
    if (base < 0 && exponent - std::floor(exponent) != 0)
      return Fault::Undefined;
    return Push(stack, RealOperand(std::pow(base, exponent)));
  }
  case PSOperator::And:
  case PSOperator::Or:
  case PSOperator::Xor: {
    // Bitwise on two integers, logical on two booleans; a mixed pair or a real is a type error.
    if (a.type == PSOperand::Integer && b.type == PSOperand::Integer) {
      const int32_t r = type == PSOperator::And  ? (a.intValue & b.intValue)
                        : type == PSOperator::Or ? (a.intValue | b.intValue)
                                                 : (a.intValue ^ b.intValue);
      PS_TRY(Push(stack, IntegerOperand(r)));
    } else if (a.type == PSOperand::Boolean && b.type == PSOperand::Boolean) {
      const bool r = type == PSOperator::And  ? (a.boolValue && b.boolValue)
                     : type == PSOperator::Or ? (a.boolValue || b.boolValue)
                                              : (a.boolValue != b.boolValue);
      PS_TRY(Push(stack, BooleanOperand(r)));
    } else {
      return Fault::TypeCheck;
    }
    return Fault::None;
  }
  case PSOperator::Bitshift: {
    PS_TRY(RequireInteger(a));
    PS_TRY(RequireInteger(b));
    // Unsigned, so that a right shift brings in zeros and not the sign: -1 -28 bitshift gives 15.
    const uint32_t value = static_cast<uint32_t>(a.intValue);
    const int32_t shift = b.intValue;
    uint32_t r = value;
    // C++ leaves shifts by the full width or more undefined, so they are answered with 0 here.
    // This also keeps -shift below from overflowing.
    if (shift >= 32 || shift <= -32)
      r = 0;
    else if (shift > 0)
      r = value << shift;
    else if (shift < 0)
      r = value >> -shift;
    return Push(stack, IntegerOperand(static_cast<int32_t>(r)));
  }
  case PSOperator::Eq:
  case PSOperator::Ne: {
    bool equal;
    // A boolean compares only with a boolean. An integer and a real compare by value, so 2 equals
    // 2.0; NaN equals nothing, itself included.
    if (a.type == PSOperand::Boolean || b.type == PSOperand::Boolean) {
      if (a.type != b.type)
        return Fault::TypeCheck;
      equal = a.boolValue == b.boolValue;
    } else if (a.type == PSOperand::Integer && b.type == PSOperand::Integer) {
      equal = a.intValue == b.intValue;
    } else {
      equal = a.AsReal() == b.AsReal();
    }
    return Push(stack, BooleanOperand(type == PSOperator::Eq ? equal : !equal));
  }
  // The ordered comparisons Ge, Gt, Le and Lt, which take numbers only; Lt is the last alternative
  // of each chain below.
  default: {
    PS_TRY(RequireNumber(a));
    PS_TRY(RequireNumber(b));
    bool r;
    if (a.type == PSOperand::Integer && b.type == PSOperand::Integer) {
      const int32_t x = a.intValue, y = b.intValue;
      r = type == PSOperator::Ge ? x >= y : type == PSOperator::Gt ? x > y : type == PSOperator::Le ? x <= y : x < y;
    } else {
      const double x = a.AsReal(), y = b.AsReal();
      r = type == PSOperator::Ge ? x >= y : type == PSOperator::Gt ? x > y : type == PSOperator::Le ? x <= y : x < y;
    }
    return Push(stack, BooleanOperand(r));
  }
  }
}

} // namespace PSProgramDetail

PSProgram::PSProgram(const std::vector<PSOperator>& ops) { Flatten(ops, 0); }

// Lays out an ifelse as test, true steps, jump, false steps. With one true step and two false ones
// from index 0, the test is at 0 and the jump at 2; the test's target is 3 and the jump's is 5,
// just past the end. An if has no jump, and its test goes straight past the true steps.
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
    // Kept as an index, not a reference, because the steps added below may reallocate m_steps. The
    // target is filled in once the length of the road is known.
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
      // Marks where the true road's closing jump sits; TryRun follows only target.
      m_steps[test].over = static_cast<int32_t>(over);
      Flatten(op.falseOps, depth + 1);
      m_steps[over].target = static_cast<int32_t>(m_steps.size());
    } else {
      m_steps[test].target = static_cast<int32_t>(m_steps.size());
    }
  }
}

// Runs one operator, never a jump. The tree interpreter calls it too, so a change here alters both
// ways of running a program.
PSProgram::Fault PSProgram::Apply(PSOperand* data, size_t& size, int32_t code, const PSOperand& operand) {
  using namespace PSProgramDetail;
  Stack stack{data, size};
  switch (code) {
  case PSOperator::Add:
  case PSOperator::Sub:
  case PSOperator::Mul: {
    // Two numbers of which one at least is real, the common case, in
    // place; the rest as Arithmetic has it.
    if (size >= 2 && IsNumber(data[size - 1]) && IsNumber(data[size - 2]) &&
        (data[size - 1].type == PSOperand::Real || data[size - 2].type == PSOperand::Real)) {
      const double x = data[size - 2].AsReal(), y = data[size - 1].AsReal();
      // Replaces the whole operand, so that an integer slot becomes a real with its integer field
      // zero. Both values must be read before this.
      data[size - 2] = RealOperand(0);
      data[size - 2].realValue = code == PSOperator::Add ? x + y : code == PSOperator::Sub ? x - y : x * y;
      --size;
      break;
    }
    PS_TRY(Arithmetic(stack, Type(code)));
    break;
  }
  case PSOperator::Div: PS_TRY(Arithmetic(stack, Type(code))); break;
  case PSOperator::Idiv: PS_TRY(IntegerDivision(stack, false)); break;
  case PSOperator::Mod: PS_TRY(IntegerDivision(stack, true)); break;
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
  case PSOperator::Log: PS_TRY(Unary(stack, Type(code))); break;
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
  case PSOperator::Lt: PS_TRY(Binary(stack, Type(code))); break;
  case PSOperator::Not: {
    PS_TRY(Need(stack, 1));
    const PSOperand x = Pop(stack);
    // Integers flip their bits, so 5 becomes -6; booleans are negated.
    if (x.type == PSOperand::Integer)
      PS_TRY(Push(stack, IntegerOperand(~x.intValue)));
    else if (x.type == PSOperand::Boolean)
      PS_TRY(Push(stack, BooleanOperand(!x.boolValue)));
    else
      return Fault::TypeCheck;
    break;
  }
  case PSOperator::Copy: {
    PS_TRY(Need(stack, 1));
    size_t count = 0;
    PS_TRY(CountOf(Pop(stack), stack, count));
    // Checked for the whole group at once, so an overflow copies nothing; push_back itself would
    // not notice.
    if (stack.size() + count > PSMaxStack)
      return Fault::Overflow;
    // Fixed before the loop, since the size grows with each push: a b 2 copy leaves a b a b.
    const size_t first = stack.size() - count;
    for (size_t i = 0; i < count; ++i)
      stack.push_back(stack[first + i]);
    break;
  }
  case PSOperator::Dup:
    PS_TRY(Need(stack, 1));
    PS_TRY(Push(stack, stack.back()));
    break;
  case PSOperator::Exch:
    PS_TRY(Need(stack, 2));
    std::swap(stack[stack.size() - 1], stack[stack.size() - 2]);
    break;
  case PSOperator::Index: {
    PS_TRY(Need(stack, 1));
    const PSOperand n = Pop(stack);
    PS_TRY(RequireInteger(n));
    // Index counts from the top, 0 being the top itself. A negative index is an underflow here,
    // whereas copy and roll call a negative count a range error.
    if (n.intValue < 0 || static_cast<size_t>(n.intValue) >= stack.size())
      return Fault::Underflow;
    PS_TRY(Push(stack, stack[stack.size() - 1 - static_cast<size_t>(n.intValue)]));
    break;
  }
  case PSOperator::Pop:
    PS_TRY(Need(stack, 1));
    stack.pop_back();
    break;
  // Takes n values and the distance j, with j on top: a b c 3 1 roll leaves c a b, and a b c 3 -1
  // roll leaves b c a.
  case PSOperator::Roll: {
    PS_TRY(Need(stack, 2));
    const PSOperand j = Pop(stack);
    const PSOperand n = Pop(stack);
    PS_TRY(RequireInteger(j));
    size_t count = 0;
    PS_TRY(CountOf(n, stack, count));
    // Also keeps the remainder below from dividing by zero.
    if (count == 0)
      break;
    // Positive j moves the top towards the bottom: a right rotation.
    int64_t steps = int64_t(j.intValue) % int64_t(count);
    // Brings steps into 0 to count - 1: with count 3, j = -1 becomes 2, which is the one-place
    // shift the other way.
    if (steps < 0)
      steps += count;
    const auto first = stack.end() - static_cast<std::ptrdiff_t>(count);
    // Programs nearly always roll by one place either way: a shift.
    if (steps == 1) {
      // Saved first because the shift overwrites it. The ranges overlap and move up, so the copy
      // has to run from the back.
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
    // The last steps values come to the front: a b c d 4 2 roll leaves c d a b.
    std::rotate(first, stack.end() - steps, stack.end());
    break;
  }
  case PSOperator::Operand: PS_TRY(Push(stack, operand)); break;
  default: break;
  }
  return Fault::None;
}

// Targets lie ahead of their jumps, so a run visits each step at most once and always ends. A
// target may equal the number of steps, which ends the run.
PSProgram::Fault PSProgram::TryRun(PSOperand* data, size_t& size, size_t capacity) const {
  using namespace PSProgramDetail;
  if (capacity < PSMaxStack || size > capacity)
    return Fault::Capacity;
  Stack stack{data, size};
  const Step* program = m_steps.data();
  const size_t end = m_steps.size();
  for (size_t pc = 0; pc < end; ++pc) {
    const Step& op = program[pc];
    switch (op.code) {
    case kJumpUnless: {
      PS_TRY(Need(stack, 1));
      const PSOperand condition = Pop(stack);
      if (condition.type != PSOperand::Boolean)
        return Fault::TypeCheck;
      if (!condition.boolValue)
        pc = static_cast<size_t>(op.target) - 1;
      break;
    }
    case kJump: pc = static_cast<size_t>(op.target) - 1; break;
    default: PS_TRY(Apply(data, size, op.code, op.operand)); break;
    }
  }
  return Fault::None;
}

// The throwing form of TryRun; data and size are already changed when the exception leaves.
void PSProgram::Run(PSOperand* data, size_t& size, size_t capacity) const {
  switch (TryRun(data, size, capacity)) {
  case Fault::None: return;
  case Fault::Underflow: MUZ_THROW(ERR_PS_STACK_UNDERFLOW);
  case Fault::Overflow: MUZ_THROW(ERR_PS_STACK_OVERFLOW);
  case Fault::TypeCheck: MUZ_THROW(ERR_PS_TYPE_CHECK);
  case Fault::RangeCheck: MUZ_THROW(ERR_PS_RANGE_CHECK);
  case Fault::Undefined: MUZ_THROW(ERR_PS_UNDEFINED_RESULT);
  case Fault::Capacity: MUZ_THROW(ERR_WRONG_PARAM, capacity);
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
