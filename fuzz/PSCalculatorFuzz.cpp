// The PostScript calculator of type 4 functions: any program text is split,
// read into operators and run on two inputs; it must end, in results or in a
// KOB::Errors, within the stack and nesting limits.
#include "fuzz/FuzzFileBodies.h"
#include "pdf/dal/color/PSOperator.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) { return Brevanteclor::FuzzBodies::StartLibrary(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Brevanteclor::MUZ::DAL;
  const std::string program(reinterpret_cast<const char*>(data), size);
  try {
    std::vector<std::string> lexemes;
    SplitToLexes(program, lexemes);
    std::vector<PSOperator> ops;
    size_t position = 0;
    LexesToOps(lexemes, position, ops);
    PSOperand a, b;
    a.type = b.type = PSOperand::Real;
    a.realValue = 0.25;
    b.realValue = 0.75;
    std::vector<PSOperand> stack = {a, b};
    ExecuteOps(ops, stack);
    if (stack.size() > PSMaxStack)
      abort();
  } catch (const Brevanteclor::KOB::Errors&) {
  }
  return 0;
}
