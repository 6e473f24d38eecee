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

private:
  struct Step {
    int32_t code = 0;
    // Jumps: the index of the step to go on with.
    int32_t target = 0;
    PSOperand operand;
  };
  void Flatten(const std::vector<PSOperator>& ops, size_t depth);

  std::vector<Step> m_steps;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
