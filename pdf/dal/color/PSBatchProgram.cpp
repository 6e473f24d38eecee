/*
 * Turns a PostScript operator program into a list of column instructions and evaluates it for many
 * points together, 64 to a batch. The constructor calls Layout, which walks the steps on a stack
 * of entries instead of values: stack operators merely move entries, operators on literals are
 * folded, and arithmetic on values that depend on the inputs emits an instruction writing a new
 * slot. Run carries out those instructions on whole columns and clips the topmost entries into the
 * output. Layout gives up on programs it cannot put into columns, and Run answers false for these
 * and for points that fail.
 */
#include "pdf/dal/color/PSBatchProgram.h"
#include "pdf/dal/color/PSOperandValues.h"

#include "common/Errors.h"
#include "pdf/dal/color/PSProgram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PSBatchProgramDetail {

// An operand of the program as laid out: a slot (a column of values that
// depends on the inputs) or a literal known already.
struct Entry {
  bool slot = false;
  // A slot of truth values (1 or 0) from a test of the inputs.
  bool truth = false;
  // For a slot, the number of its column; a literal leaves this at 0 and carries its value in the
  // operand below.
  uint32_t index = 0;
  PSOperand value;
};

// Entries that stand for the same value at every point.
bool Same(const Entry& a, const Entry& b) {
  // Two slots are the same when they name one column, since each instruction writes a slot of its
  // own. A slot and a literal never match.
  if (a.slot || b.slot)
    return a.slot && b.slot && a.index == b.index && a.truth == b.truth;
  // Integer 1 and real 1.0 count as different: where two roads leave them, that costs a Select
  // between two equal constants.
  if (a.value.type != b.value.type)
    return false;
  switch (a.value.type) {
  case PSOperand::Integer: return a.value.intValue == b.value.intValue;
  // Compared by bits, so that 0.0 and -0.0 stay apart and a NaN matches its own copy; == would
  // judge both the other way.
  case PSOperand::Real: return std::memcmp(&a.value.realValue, &b.value.realValue, sizeof(double)) == 0;
  default: return a.value.boolValue == b.value.boolValue;
  }
}

// The operators that take two operands and one, by which literals alone
// are folded.
constexpr PSOperator::Type kBinary[] = {
    PSOperator::Add, PSOperator::Sub, PSOperator::Mul, PSOperator::Div, PSOperator::Idiv, PSOperator::Mod,
    PSOperator::Atan, PSOperator::Exp, PSOperator::And, PSOperator::Or, PSOperator::Xor, PSOperator::Bitshift,
    PSOperator::Eq, PSOperator::Ne, PSOperator::Ge, PSOperator::Gt, PSOperator::Le, PSOperator::Lt};
// Being listed means foldable, not runnable on slots: Cvi and Not, like Idiv, Mod, And, Or, Xor
// and Bitshift above, work on literals but end the layout when an operand depends on the inputs.
constexpr PSOperator::Type kUnary[] = {
    PSOperator::Abs, PSOperator::Neg, PSOperator::Ceiling, PSOperator::Floor, PSOperator::Truncate,
    PSOperator::Round, PSOperator::Cvi, PSOperator::Cvr, PSOperator::Sin, PSOperator::Cos,
    PSOperator::Sqrt, PSOperator::Ln, PSOperator::Log, PSOperator::Not};

template <size_t N> bool Among(int32_t code, const PSOperator::Type (&types)[N]) {
  return std::find(std::begin(types), std::end(types), code) != std::end(types);
}

bool IsBinary(int32_t code) { return Among(code, kBinary); }
bool IsUnary(int32_t code) { return Among(code, kUnary); }

// An operator on literals gives what the interpreter gives: it is run on
// them. False where it fails (the interpreter will say why at run time).
bool Fold(const PSOperand* operands, size_t count, int32_t code, PSOperand& result) {
  // One step to push each operand, then the operator: 3 and 4 with Add make a program of three
  // steps that leaves 7.
  std::vector<PSOperator> ops(count + 1);
  for (size_t i = 0; i < count; ++i) {
    ops[i].type = PSOperator::Operand;
    ops[i].operand = operands[i];
  }
  ops[count].type = static_cast<PSOperator::Type>(code);
  std::array<PSOperand, PSMaxStack> stack;
  size_t size = 0;
  try {
    PSProgram(ops).Run(stack.data(), size, stack.size());
  } catch (const KOB::Errors&) {
    return false;
  }
  // Only stack[0] is handed back, so any depth other than one is refused.
  if (size != 1)
    return false;
  result = stack[0];
  return true;
}

// A literal count of copy, index or roll: an integer, not negative.
bool CountOf(const Entry& entry, size_t& count) {
  // A count that depends on the inputs would change the stack's depth or the entry picked from
  // point to point, which slots fixed at layout cannot express. A real such as 2.0 is refused as
  // well.
  if (entry.slot || entry.value.type != PSOperand::Integer || entry.value.intValue < 0)
    return false;
  count = static_cast<size_t>(entry.value.intValue);
  return true;
}

// Points run a column of this many at a time.
constexpr size_t kColumn = 64;

} // namespace PSBatchProgramDetail

using namespace PSBatchProgramDetail;

// The input count is checked first, as Layout starts with one stack entry per input. A layout that
// gives up midway leaves instructions behind; they are cleared, and Run then answers false at
// once.
PSBatchProgram::PSBatchProgram(const PSProgram& program, size_t inputs) : m_inputs(inputs) {
  m_usable = inputs <= PSMaxStack && Layout(program);
  if (!m_usable) {
    m_code.clear();
    m_constants.clear();
    m_results.clear();
  }
}

// Inputs take slots 0 to m_inputs - 1, the last input on top of the stack, and each instruction
// takes the next free number. False comes back at the first step that has no column form.
bool PSBatchProgram::Layout(const PSProgram& program) {
  const std::vector<PSProgram::Step>& steps = program.Steps();
  std::vector<Entry> stack(m_inputs);
  for (size_t i = 0; i < m_inputs; ++i) {
    stack[i].slot = true;
    stack[i].index = static_cast<uint32_t>(i);
  }
  m_slots = static_cast<uint32_t>(m_inputs);
  // Literals met as operands of arithmetic on slots become slots of their
  // own, filled once a run; they are numbered after the computed ones.
  std::vector<uint32_t> literalUses;
  auto operandOf = [&](const Entry& entry, uint32_t& index) {
    if (entry.slot && entry.truth)
      return false; // a boolean where a number is asked for
    if (entry.slot) {
      index = entry.index;
      return true;
    }
    if (!IsNumber(entry.value))
      return false;
    // The kConstant bit tells a literal's number from a slot's. The number counts literals only,
    // because m_slots still grows here; Run adds the final m_slots to find the column. Each use
    // adds an entry, so a literal used twice fills two columns.
    index = kConstant | static_cast<uint32_t>(m_constants.size());
    m_constants.push_back(entry.value.AsReal());
    return true;
  };
  // The steps [from, to) on stack; within one road of a test of the
  // inputs, where the points with guard == when take it.
  std::function<bool(size_t, size_t, std::vector<Entry>&, uint32_t, bool)> walk;
  // Example with one input, slot 0: "dup 0.5 gt {1 exch sub} {pop 0} ifelse". Gt writes slot 1 and
  // leaves a truth entry on top; the test pops it and adds its negation as slot 2. The true road
  // emits Sub into slot 3, the false road leaves the literal 0, and Select writes slot 4 from the
  // two by slot 1. An input of 0.75 gives 0.25, an input of 0.25 gives 0.
  walk = [&](size_t from, size_t to, std::vector<Entry>& stack, uint32_t guard, bool when) -> bool {
  auto emit = [&](Code code, uint32_t a, uint32_t b) {
    Entry result;
    result.slot = true;
    // Relies on the comparisons standing together in Code from Lt to Ne: a code of another kind
    // placed between them would be taken for a test.
    result.truth = code >= Lt && code <= Ne;
    result.index = m_slots++;
    m_code.push_back(Instruction{code, result.index, a, b, 0, guard, when});
    stack.push_back(result);
  };
  for (size_t pc = from; pc < to; ++pc) {
    const PSProgram::Step& step = steps[pc];
    const int32_t code = step.code;
    if (code == PSOperator::Operand) {
      if (stack.size() >= PSMaxStack)
        return false;
      Entry literal;
      literal.value = step.operand;
      stack.push_back(literal);
      continue;
    }
    if (code == PSProgram::kJump) {
      // One short of the target, because the loop's ++pc follows. The other jumps below do the
      // same.
      pc = static_cast<size_t>(step.target) - 1;
      continue;
    }
    if (code == PSProgram::kJumpUnless && !stack.empty() && stack.back().slot && stack.back().truth) {
      // A test of the inputs: both roads laid out from the same stack,
      // each step guarded by the points that take its road (within the
      // road of an outer test, those of both), and the values that differ
      // where the roads meet taken from the road each point took.
      const uint32_t test = stack.back().index;
      stack.pop_back();
      auto truth = [&](Code code, uint32_t a, uint32_t b) {
        const uint32_t index = m_slots++;
        m_code.push_back(Instruction{code, index, a, b, 0, kNoGuard, true});
        return index;
      };
      // The outer guard is merged into the new one, so a single column answers for any depth of
      // nesting: a point off the outer road has 0 in both inner guards and can fail in neither
      // road.
      const uint32_t onTrue = guard == kNoGuard ? test : truth(Both, guard, test);
      const uint32_t negated = truth(Not, test, test);
      const uint32_t onFalse = guard == kNoGuard ? negated : truth(Both, guard, negated);
      // With two roads, over is the jump that closes the true one, and its target is where they
      // meet: for a test at 5, over at 9 and that jump's target at 14, steps 6 to 8 and 10 to 13
      // are walked. A negative over means a single road ending at the test's own target; the
      // untouched stack then stands for the points that skip it.
      const size_t over = step.over >= 0 ? static_cast<size_t>(step.over) : 0;
      const size_t trueEnd = step.over >= 0 ? over : static_cast<size_t>(step.target);
      const size_t end = step.over >= 0 ? static_cast<size_t>(steps[over].target) : trueEnd;
      std::vector<Entry> taken = stack, other = stack;
      // Both roads must leave the same depth, or the entries above the meeting point would differ
      // from point to point.
      if (!walk(pc + 1, trueEnd, taken, onTrue, true) ||
          (step.over >= 0 && !walk(over + 1, end, other, onFalse, true)) || taken.size() != other.size())
        return false;
      // Entries the roads left alike, such as values neither touched, need no Select. Differing
      // truth values or booleans end the layout through operandOf, so a merged entry is a number.
      for (size_t i = 0; i < taken.size(); ++i) {
        if (Same(taken[i], other[i]))
          continue;
        uint32_t a = 0, b = 0;
        if (!operandOf(taken[i], a) || !operandOf(other[i], b))
          return false;
        Entry chosen;
        chosen.slot = true;
        chosen.index = m_slots++;
        m_code.push_back(Instruction{Select, chosen.index, a, b, test, kNoGuard, true});
        taken[i] = chosen;
      }
      stack.swap(taken);
      pc = end - 1;
      continue;
    }
    if (code == PSProgram::kJumpUnless) {
      // A literal condition is settled now: only the road it picks is laid out, and the whole test
      // costs nothing at run time.
      if (stack.empty() || stack.back().slot || stack.back().value.type != PSOperand::Boolean)
        return false;
      const bool condition = stack.back().value.boolValue;
      stack.pop_back();
      if (!condition)
        pc = static_cast<size_t>(step.target) - 1;
      continue;
    }
    switch (code) {
    case PSOperator::Dup:
      if (stack.empty() || stack.size() >= PSMaxStack)
        return false;
      // Copies the entry, not a column: both entries then name one slot and no instruction is
      // emitted. The other stack operators below are just as free.
      stack.push_back(stack.back());
      continue;
    case PSOperator::Exch:
      if (stack.size() < 2)
        return false;
      std::swap(stack[stack.size() - 1], stack[stack.size() - 2]);
      continue;
    case PSOperator::Pop:
      if (stack.empty())
        return false;
      stack.pop_back();
      continue;
    case PSOperator::Copy: {
      size_t count = 0;
      if (stack.empty() || !CountOf(stack.back(), count))
        return false;
      stack.pop_back();
      if (count > stack.size() || stack.size() + count > PSMaxStack)
        return false;
      // Stays fixed while the stack grows: for a b c and a count of 2 it is 1, and b c are
      // appended to give a b c b c.
      const size_t first = stack.size() - count;
      for (size_t i = 0; i < count; ++i)
        stack.push_back(stack[first + i]);
      continue;
    }
    case PSOperator::Index: {
      size_t n = 0;
      if (stack.empty() || !CountOf(stack.back(), n))
        return false;
      stack.pop_back();
      if (n >= stack.size())
        return false;
      // n counts down from the top once n itself is popped, so 0 duplicates the top entry.
      stack.push_back(stack[stack.size() - 1 - n]);
      continue;
    }
    case PSOperator::Roll: {
      if (stack.size() < 2)
        return false;
      const Entry j = stack.back();
      stack.pop_back();
      const Entry n = stack.back();
      stack.pop_back();
      size_t count = 0;
      if (j.slot || j.value.type != PSOperand::Integer || !CountOf(n, count) || count > stack.size())
        return false;
      if (count == 0)
        continue;
      // Brought into 0..count-1, so that negative and oversized rolls become one upward shift. For
      // a b c and a count of 3, j = 1 gives c a b; j = -1 becomes 2 and gives b c a.
      int64_t shift = int64_t(j.value.intValue) % int64_t(count);
      if (shift < 0)
        shift += static_cast<int64_t>(count);
      std::rotate(stack.end() - static_cast<std::ptrdiff_t>(count), stack.end() - shift, stack.end());
      continue;
    }
    default: break;
    }
    const bool binary = IsBinary(code);
    if (!binary && !IsUnary(code))
      return false;
    const size_t arity = binary ? 2 : 1;
    if (stack.size() < arity)
      return false;
    // Points into the stack, with the deeper operand first, so the operands must be read before
    // the stack is resized or pushed to.
    const Entry* args = stack.data() + stack.size() - arity;
    if (!args[0].slot && (!binary || !args[1].slot)) {
      // Literals alone: folded as the interpreter works them out.
      PSOperand operands[2] = {args[0].value, binary ? args[1].value : PSOperand()};
      Entry folded;
      if (!Fold(operands, arity, code, folded.value))
        return false;
      stack.resize(stack.size() - arity);
      stack.push_back(folded);
      continue;
    }
    uint32_t a = 0, b = 0;
    if (!operandOf(args[0], a) || (binary && !operandOf(args[1], b)))
      return false;
    stack.resize(stack.size() - arity);
    switch (code) {
    case PSOperator::Add: emit(Add, a, b); break;
    case PSOperator::Sub: emit(Sub, a, b); break;
    case PSOperator::Mul: emit(Mul, a, b); break;
    case PSOperator::Div: emit(Div, a, b); break;
    case PSOperator::Atan: emit(Atan, a, b); break;
    case PSOperator::Exp: emit(Exp, a, b); break;
    // A unary step names its operand twice, which lets Run look up b without a special case.
    case PSOperator::Neg: emit(Neg, a, a); break;
    case PSOperator::Abs: emit(Abs, a, a); break;
    case PSOperator::Ceiling: emit(Ceiling, a, a); break;
    case PSOperator::Floor: emit(Floor, a, a); break;
    case PSOperator::Truncate: emit(Truncate, a, a); break;
    case PSOperator::Round: emit(Round, a, a); break;
    case PSOperator::Sin: emit(Sin, a, a); break;
    case PSOperator::Cos: emit(Cos, a, a); break;
    case PSOperator::Sqrt: emit(Sqrt, a, a); break;
    case PSOperator::Ln: emit(Ln, a, a); break;
    case PSOperator::Log: emit(Log, a, a); break;
    case PSOperator::Lt: emit(Lt, a, b); break;
    case PSOperator::Le: emit(Le, a, b); break;
    case PSOperator::Gt: emit(Gt, a, b); break;
    case PSOperator::Ge: emit(Ge, a, b); break;
    case PSOperator::Eq: emit(Eq, a, b); break;
    case PSOperator::Ne: emit(Ne, a, b); break;
    case PSOperator::Cvr: {
      // A real stays itself.
      Entry same;
      // The index is a slot's, never a constant's: a lone literal was folded above.
      same.slot = true;
      same.index = a;
      stack.push_back(same);
      break;
    }
    default:
      // Integers and the logic of booleans: the interpreter's.
      return false;
    }
  }
  return true;
  };
  if (!walk(0, steps.size(), stack, kNoGuard, true))
    return false;
  // The whole remaining stack is recorded, bottom first. A truth value or boolean is marked as no
  // number, and Run refuses only when one falls among the outputs it is asked for.
  for (const Entry& entry : stack) {
    Result result;
    result.constant = !entry.slot;
    result.slot = entry.index;
    result.number = entry.slot ? !entry.truth : IsNumber(entry.value);
    result.value = entry.slot || !result.number ? 0.0 : entry.value.AsReal();
    m_results.push_back(result);
  }
  // Steps whose values nothing uses are dropped, unless they may fail.
  std::vector<bool> live(m_slots, false);
  for (const Result& result : m_results)
    if (!result.constant)
      live[result.slot] = true;
  std::vector<Instruction> kept;
  // One pass backwards is enough: an instruction reads slots written before it, so whether its own
  // slot is needed is settled when it is reached. In the example at walk the Not is dropped, as no
  // step of the false road is guarded by it. Slots are not renumbered, so a dropped step leaves an
  // unused column.
  for (size_t i = m_code.size(); i-- > 0;) {
    const Instruction& ins = m_code[i];
    const bool mayFail = ins.code == Div || ins.code == Sqrt || ins.code == Ln || ins.code == Log ||
                         ins.code == Atan || ins.code == Exp;
    // A division whose result is popped still stays: without it Run would succeed at a point where
    // the program fails.
    if (!live[ins.dst] && !mayFail)
      continue;
    for (uint32_t operand : {ins.a, ins.b})
      if (!(operand & kConstant))
        live[operand] = true;
    if (ins.code == Select)
      live[ins.c] = true;
    if (ins.guard != kNoGuard)
      live[ins.guard] = true;
    kept.push_back(ins);
  }
  std::reverse(kept.begin(), kept.end());
  m_code.swap(kept);
  return true;
}

// in holds count rows of m_inputs values, out takes count rows of outputs values, and range holds
// a low and a high limit per output. When a later batch fails, the rows of earlier batches are
// already in out, so after false its contents mean nothing.
bool PSBatchProgram::Run(const double* in, size_t count, size_t outputs, const double* range, double* out) const {
  if (!m_usable || m_results.size() < outputs)
    return false;
  // The outputs are the topmost entries: of 5 results and 3 outputs, those at 2, 3 and 4.
  const size_t firstResult = m_results.size() - outputs;
  for (size_t j = firstResult; j < m_results.size(); ++j)
    if (!m_results[j].number)
      return false;
  const size_t constants = m_constants.size();
  // Columns: the computed slots (inputs first), then the literals.
  // Every column is written before it is read: no need to clear them.
  const std::unique_ptr<double[]> storage(new double[(static_cast<size_t>(m_slots) + constants) * kColumn]);
  double* const columns = storage.get();
  // The literals lie behind the slots, where no instruction writes, so one fill serves all
  // batches.
  for (size_t c = 0; c < constants; ++c)
    std::fill_n(columns + (m_slots + c) * kColumn, kColumn, m_constants[c]);
  auto column = [&](uint32_t operand) {
    const size_t index = operand & kConstant ? m_slots + (operand & ~kConstant) : operand;
    return columns + index * kColumn;
  };
  const double pi = PSProgram::kPi;
  for (size_t first = 0; first < count; first += kColumn) {
    // The last batch may be short: 150 points run as 64, 64 and 22.
    const size_t k = std::min(kColumn, count - first);
    for (size_t i = 0; i < m_inputs; ++i) {
      double* c = columns + i * kColumn;
      for (size_t p = 0; p < k; ++p)
        c[p] = in[(first + p) * m_inputs + i];
    }
    for (const Instruction& ins : m_code) {
      double* d = columns + static_cast<size_t>(ins.dst) * kColumn;
      const double* a = column(ins.a);
      const double* b = column(ins.b);
      // Whether point p takes the road of the step (a failure elsewhere
      // is no failure: that road is not taken there).
      const double* g = ins.guard == kNoGuard ? nullptr : columns + static_cast<size_t>(ins.guard) * kColumn;
      // The guard decides only whether a bad operand is a failure. Values are worked out for all k
      // points, and the Select where the roads meet passes by those of the road not taken.
      auto takes = [&](size_t p) { return !g || (g[p] != 0) == ins.when; };
      switch (ins.code) {
      case Add:
        for (size_t p = 0; p < k; ++p)
          d[p] = a[p] + b[p];
        break;
      case Sub:
        for (size_t p = 0; p < k; ++p)
          d[p] = a[p] - b[p];
        break;
      case Mul:
        for (size_t p = 0; p < k; ++p)
          d[p] = a[p] * b[p];
        break;
      case Div:
        for (size_t p = 0; p < k; ++p) {
          if (b[p] == 0.0 && takes(p))
            return false;
          // A point off the step's road may divide by zero: it gets 0,
          // which nothing reads, rather than a division made by zero.
          d[p] = b[p] != 0.0 ? a[p] / b[p] : 0.0;
        }
        break;
      case Neg:
        for (size_t p = 0; p < k; ++p)
          d[p] = -a[p];
        break;
      case Abs:
        for (size_t p = 0; p < k; ++p)
          d[p] = std::fabs(a[p]);
        break;
      case Ceiling:
        for (size_t p = 0; p < k; ++p)
          d[p] = std::ceil(a[p]);
        break;
      case Floor:
        for (size_t p = 0; p < k; ++p)
          d[p] = std::floor(a[p]);
        break;
      case Truncate:
        for (size_t p = 0; p < k; ++p)
          d[p] = std::trunc(a[p]);
        break;
      case Round:
        for (size_t p = 0; p < k; ++p) {
          // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2, where std::round would
          // give -3.
          const double low = std::floor(a[p]);
          d[p] = a[p] - low >= 0.5 ? std::ceil(a[p]) : low;
        }
        break;
      case Sin:
        for (size_t p = 0; p < k; ++p)
          d[p] = std::sin(a[p] * pi / 180);
        break;
      case Cos:
        for (size_t p = 0; p < k; ++p)
          d[p] = std::cos(a[p] * pi / 180);
        break;
      case Sqrt:
        for (size_t p = 0; p < k; ++p) {
          // A NaN operand compares false and passes as no failure, here and in the logarithms.
          if (a[p] < 0 && takes(p))
            return false;
          d[p] = std::sqrt(a[p]);
        }
        break;
      case Ln:
      case Log:
        for (size_t p = 0; p < k; ++p) {
          if (a[p] <= 0 && takes(p))
            return false;
          d[p] = ins.code == Ln ? std::log(a[p]) : std::log10(a[p]);
        }
        break;
      case Atan:
        for (size_t p = 0; p < k; ++p) {
          if (a[p] == 0 && b[p] == 0 && takes(p))
            return false;
          // atan2 gives -180 to 180 degrees, and negative angles are moved up by a full turn: -1
          // over 0 gives -90 and so 270.
          double angle = std::atan2(a[p], b[p]) * 180 / pi;
          if (angle < 0)
            angle += 360;
          d[p] = angle;
        }
        break;
      case Exp:
        for (size_t p = 0; p < k; ++p) {
          const double base = a[p], exponent = b[p];
          // Refuses the powers without a finite real value: a negative base with a fractional
          // exponent, such as -8 to 0.5, and zero to a negative exponent. -2 to 3 passes and gives
          // -8.
          if (((base < 0 && exponent - std::floor(exponent) != 0) || (base == 0 && exponent < 0)) && takes(p))
            return false;
          d[p] = std::pow(base, exponent);
        }
        break;
      case Lt:
        // The comparisons write exactly 1.0 or 0.0, which guards and Select read as nonzero or
        // zero. With a NaN operand they give 0.0, except Ne, which gives 1.0.
        for (size_t p = 0; p < k; ++p)
          d[p] = a[p] < b[p] ? 1.0 : 0.0;
        break;
      case Le:
        for (size_t p = 0; p < k; ++p)
          d[p] = a[p] <= b[p] ? 1.0 : 0.0;
        break;
      case Gt:
        for (size_t p = 0; p < k; ++p)
          d[p] = a[p] > b[p] ? 1.0 : 0.0;
        break;
      case Ge:
        for (size_t p = 0; p < k; ++p)
          d[p] = a[p] >= b[p] ? 1.0 : 0.0;
        break;
      case Eq:
        for (size_t p = 0; p < k; ++p)
          d[p] = a[p] == b[p] ? 1.0 : 0.0;
        break;
      case Ne:
        for (size_t p = 0; p < k; ++p)
          d[p] = a[p] != b[p] ? 1.0 : 0.0;
        break;
      case Not:
        for (size_t p = 0; p < k; ++p)
          d[p] = a[p] != 0 ? 0.0 : 1.0;
        break;
      case Both:
        for (size_t p = 0; p < k; ++p)
          d[p] = a[p] != 0 && b[p] != 0 ? 1.0 : 0.0;
        break;
      case Select: {
        // The slot of a test, never a literal, so it is addressed without column().
        const double* c = columns + static_cast<size_t>(ins.c) * kColumn;
        for (size_t p = 0; p < k; ++p)
          d[p] = c[p] != 0 ? a[p] : b[p];
        break;
      }
      }
    }
    for (size_t j = 0; j < outputs; ++j) {
      const Result& result = m_results[firstResult + j];
      const double lo = range[2 * j], hi = range[2 * j + 1];
      // Turns columns back into rows: output j of point first + p lies at (first + p) * outputs +
      // j.
      double* o = out + first * outputs + j;
      if (result.constant) {
        const double value = std::min(hi, std::max(lo, result.value));
        for (size_t p = 0; p < k; ++p)
          o[p * outputs] = value;
        continue;
      }
      const double* c = columns + static_cast<size_t>(result.slot) * kColumn;
      // The argument order matters for NaN: std::max returns its first argument when the
      // comparison is false, so a NaN comes out as lo.
      for (size_t p = 0; p < k; ++p)
        o[p * outputs] = std::min(hi, std::max(lo, c[p]));
    }
  }
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
