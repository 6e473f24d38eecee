#include "pdf/dal/color/PSOperator.h"
#include "pdf/dal/color/PSProgram.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

void ExecuteOps(const std::vector<PSOperator>& ops, std::vector<PSOperand>& stack) {
  const PSProgram program(ops);
  size_t size = stack.size();
  stack.resize(std::max(size, PSMaxStack));
  // The operands left by a failed operator stay, as they do after a run.
  struct Trim {
    std::vector<PSOperand>& stack;
    size_t& size;
    ~Trim() { stack.resize(size); }
  } trim{stack, size};
  program.Run(stack.data(), size, stack.size());
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
