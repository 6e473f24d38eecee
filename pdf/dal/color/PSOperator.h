#pragma once
// One operator of a PostScript calculator program as the lexer builds it:
// an operator, a literal to push (Operand), or a conditional whose
// procedures are nested operator vectors (If: trueOps; IfElse: trueOps and
// falseOps). The tree is as deep as the program's brace nesting.
#include "pdf/dal/color/PSOperand.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

struct PSOperator {
  enum Type : int32_t {
    Abs = 0,
    Add,
    Atan,
    Ceiling,
    Cos,
    Cvi,
    Cvr,
    Div,
    Exp,
    Floor,
    Idiv,
    Ln,
    Log,
    Mod,
    Mul,
    Neg,
    Round,
    Sin,
    Sqrt,
    Sub,
    Truncate,
    And,
    Bitshift,
    Eq,
    Ge,
    Gt,
    Le,
    Lt,
    Ne,
    Not,
    Or,
    Xor,
    If,
    IfElse,
    Copy,
    Dup,
    Exch,
    Index,
    Pop,
    Roll,
    Operand
  };

  Type type = Operand;
  PSOperand operand;
  std::vector<PSOperator> trueOps;
  std::vector<PSOperator> falseOps;
};

// Deepest brace nesting a program may have; deeper programs are refused
// with "MUZ::ERR_PS_STRUCTURE" rather than recursing without end.
constexpr size_t PSMaxNesting = 64;
// Most operands the stack may hold; one more is "MUZ::ERR_PS_STACK_OVERFLOW".
constexpr size_t PSMaxStack = 100;

// Appends the operators of lexemes from position on to ops, up to the "}"
// that ends this program or procedure (position is left on it). A "{" at
// position 0 is the program's own brace. "MUZ::ERR_PS_STRUCTURE" for
// misplaced procedures, a missing "}" or nesting beyond PSMaxNesting;
// "MUZ::ERR_PS_SYNTAX" for a lexeme that is no operator, boolean or number.
void LexesToOps(const std::vector<std::string>& lexemes, size_t& position, std::vector<PSOperator>& ops);
// Runs ops on stack (its back is the top). Errors: "MUZ::ERR_PS_STACK_UNDERFLOW",
// "MUZ::ERR_PS_STACK_OVERFLOW" (more than PSMaxStack operands),
// "MUZ::ERR_PS_TYPE_CHECK", "MUZ::ERR_PS_RANGE_CHECK",
// "MUZ::ERR_PS_UNDEFINED_RESULT" (integer division by zero among them).
void ExecuteOps(const std::vector<PSOperator>& ops, std::vector<PSOperand>& stack);
// Cuts a program text into lexemes: braces alone, other runs up to white
// space or a brace.
void SplitToLexes(const std::string& text, std::vector<std::string>& lexemes);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
