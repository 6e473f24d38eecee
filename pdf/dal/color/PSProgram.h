#pragma once
// A PostScript calculator program flattened for running many times: one
// list of steps where the conditionals' procedures follow their test and
// are entered or skipped by jumps, run on a fixed array of operands. No
// recursion, no allocation and no growth of the stack while it runs.
#include "pdf/dal/color/PSOperator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class PSProgram {
public:
  // The steps of ops, as LexesToOps builds them. "MUZ::ERR_PS_STRUCTURE"
  // for procedures nested deeper than PSMaxNesting.
  explicit PSProgram(const std::vector<PSOperator>& ops);

  // Runs the program on stack[0, size), which has room for capacity
  // operands (at least PSMaxStack); size follows every push and pop, so
  // that after an error it holds what the failed operator left. The errors
  // of ExecuteOps.
  void Run(PSOperand* stack, size_t& size, size_t capacity) const;

  // How a run failed, for callers that meet failures at many points and
  // would pay for raising each one.
  enum class Fault : uint8_t { None, Underflow, Overflow, TypeCheck, RangeCheck, Undefined, Capacity };
  // Run without raising: the fault, stack and size left as Run leaves them.
  Fault TryRun(PSOperand* stack, size_t& size, size_t capacity) const;

  // One operator of type code (an If or IfElse, whose procedures the caller
  // walks, and any type outside the operators do nothing) on stack[0, size),
  // which has room for PSMaxStack operands; operand is what an Operand pushes.
  static Fault Apply(PSOperand* stack, size_t& size, int32_t code, const PSOperand& operand);

  // Steps beyond the operators: a conditional's test, which pops a boolean
  // and goes on at target when it is false, and the jump from the end of an
  // ifelse's first procedure over the second.
  static constexpr int32_t kJumpUnless = PSOperator::Operand + 1;
  static constexpr int32_t kJump = PSOperator::Operand + 2;
  // The pi of sin and cos, which take degrees.
  static constexpr double kPi = 3.14159265358979;

  struct Step {
    int32_t code = 0;
    // Jumps: the index of the step to go on with.
    int32_t target = 0;
    // The test of an ifelse: the index of the jump over its second
    // procedure (-1 for the test of an if).
    int32_t over = -1;
    PSOperand operand;
  };
  const std::vector<Step>& Steps() const { return m_steps; }

private:
  void Flatten(const std::vector<PSOperator>& ops, size_t depth);

  std::vector<Step> m_steps;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
