#pragma once
// A calculator program turned into a straight list of arithmetic on whole
// columns of points, for shadings and tint transforms that evaluate the
// same program at thousands of points. The stack's shape does not depend
// on the inputs for most programs: its shuffles (dup, exch, copy, index,
// roll, pop with literal counts) are worked out once, literals are folded,
// and what remains is arithmetic from slots to slots, run a column at a
// time. A test of the inputs (if, ifelse) lays out both its roads and
// takes each value from the road a point took, tests within roads too.
// Programs whose shape or types depend on the inputs otherwise (roads that
// leave different counts, integer arithmetic or boolean logic on the
// inputs) are not taken; nor is any point where an operator would fail, so that
// the interpreter gives the error as ever.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class PSProgram;

class PSBatchProgram {
public:
  // The program for points of inputs values each, all of them reals.
  PSBatchProgram(const PSProgram& program, size_t inputs);

  // Whether the program could be laid out so (else Run always declines).
  bool Usable() const { return m_usable; }
  size_t Inputs() const { return m_inputs; }

  // The last outputs values the program leaves for each of count points
  // (in: inputs values a point, already held in the Domain; out: outputs a
  // point, each held in its range lo[j]..hi[j]). False, with out partly
  // written, where the interpreter must run instead: the plan is not
  // usable, it leaves fewer values, or an operator would fail at a point.
  bool Run(const double* in, size_t count, size_t outputs, const double* range, double* out) const;

private:
  enum Code : uint8_t {
    Add,
    Sub,
    Mul,
    Div,
    Neg,
    Abs,
    Ceiling,
    Floor,
    Truncate,
    Round,
    Sin,
    Cos,
    Sqrt,
    Ln,
    Log,
    Atan,
    Exp,
    // Tests: 1 where they hold, else 0.
    Lt,
    Le,
    Gt,
    Ge,
    Eq,
    Ne,
    // The points on a road: not a, a and b (of tests).
    Not,
    Both,
    // dst = c ? a : b.
    Select
  };
  // dst = a op b over a column; a constant operand is a column of one
  // value, kept as an index into m_constants with the high bit set.
  // Steps within one road of a test check for failure only at the points
  // that take the road (guard's value is when).
  struct Instruction {
    Code code;
    uint32_t dst;
    uint32_t a;
    uint32_t b;
    uint32_t c;
    uint32_t guard;
    bool when;
  };
  // What the program leaves: a slot, or a constant (a number; a boolean
  // left there declines the run).
  struct Result {
    bool constant = false;
    bool number = true;
    uint32_t slot = 0;
    double value = 0;
  };

  static constexpr uint32_t kConstant = 0x80000000u;
  static constexpr uint32_t kNoGuard = 0xFFFFFFFFu;

  bool Layout(const PSProgram& program);

  size_t m_inputs;
  bool m_usable = false;
  uint32_t m_slots = 0;
  std::vector<Instruction> m_code;
  std::vector<double> m_constants;
  std::vector<Result> m_results;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
