/*
 * Turns the text of a calculator program into a tree of operators in two passes. SplitToLexes cuts
 * the text into words and single braces, and LexesToOps hands these to a recursive reader that
 * fills one operator vector per procedure. The levels of the recursion move one shared position,
 * so an outer level resumes where the inner one stopped. Words that name no operator are read as
 * booleans or numbers, and malformed input throws a structure or syntax error.
 */
#include "pdf/Raise.h"
#include "pdf/dal/color/PSOperator.h"
#include "pdf/dal/color/PSOperandValues.h"

#include "common/NumberParsing.h"

#include <cmath>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PSLexerDetail {

struct Name {
  const char* text;
  PSOperator::Type type;
};

// Matched exactly, case included. Braces, if and ifelse are absent because Lex handles them before
// it searches here.
const Name Names[] = {
    {"abs", PSOperator::Abs},         {"add", PSOperator::Add},     {"atan", PSOperator::Atan},
    {"ceiling", PSOperator::Ceiling}, {"cos", PSOperator::Cos},     {"cvi", PSOperator::Cvi},
    {"cvr", PSOperator::Cvr},         {"div", PSOperator::Div},     {"exp", PSOperator::Exp},
    {"floor", PSOperator::Floor},     {"idiv", PSOperator::Idiv},   {"ln", PSOperator::Ln},
    {"log", PSOperator::Log},         {"mod", PSOperator::Mod},     {"mul", PSOperator::Mul},
    {"neg", PSOperator::Neg},         {"round", PSOperator::Round}, {"sin", PSOperator::Sin},
    {"sqrt", PSOperator::Sqrt},       {"sub", PSOperator::Sub},     {"truncate", PSOperator::Truncate},
    {"and", PSOperator::And},         {"bitshift", PSOperator::Bitshift}, {"eq", PSOperator::Eq},
    {"ge", PSOperator::Ge},           {"gt", PSOperator::Gt},       {"le", PSOperator::Le},
    {"lt", PSOperator::Lt},           {"ne", PSOperator::Ne},       {"not", PSOperator::Not},
    {"or", PSOperator::Or},           {"xor", PSOperator::Xor},     {"copy", PSOperator::Copy},
    {"dup", PSOperator::Dup},         {"exch", PSOperator::Exch},   {"index", PSOperator::Index},
    {"pop", PSOperator::Pop},         {"roll", PSOperator::Roll}};

// An integer text that does not fit 32 bits is a real, as PostScript
// reads it, never a wrapped value.
PSOperand Integer(const std::string& text, int base) {
  int value = 0;
  if (KOB::Str2Int(text, true, base, value))
    return IntegerOperand(value);
  // The size test admits only texts refused for being too large: 3000000000 becomes the real 3e9,
  // while a small value that Str2Int refused stays a syntax error. The character test keeps out
  // hexadecimal and exponent notation.
  double real = 0;
  if (base == 10 && KOB::Str2Double(text, true, real) && std::isfinite(real) && std::fabs(real) > 2147483647.0 &&
      text.find_first_of(".eExXpP") == std::string::npos)
    return RealOperand(real);
  MUZ_THROW(ERR_PS_SYNTAX);
}

PSOperand Number(const std::string& lexeme) {
  const size_t hash = lexeme.find('#');
  if (hash != std::string::npos) {
    // A radix number, base#digits: 16#FF gives the integer 255. Unlike a plain decimal, one that
    // does not fit is a syntax error and not a real.
    int base = 0;
    if (!KOB::Str2Int(lexeme.substr(0, hash), true, 10, base) || base == 1 || base < 0 || base > 36)
      MUZ_THROW(ERR_PS_SYNTAX);
    const std::string digits = lexeme.substr(hash + 1);
    int value = 0;
    if (!KOB::Str2Int(digits, true, base, value))
      MUZ_THROW(ERR_PS_SYNTAX);
    return IntegerOperand(value);
  }
  // A point or exponent makes a real even of a whole value, so 2.0 cannot serve as the count of
  // copy or roll.
  if (lexeme.find_first_of(".eE") == std::string::npos)
    return Integer(lexeme, 10);
  std::string text = lexeme;
  if (text.back() == '.')
    text.pop_back();
  double value = 0;
  if (!KOB::Str2Double(text, true, value) || !std::isfinite(value))
    MUZ_THROW(ERR_PS_SYNTAX);
  return RealOperand(value);
}

void Lex(const std::vector<std::string>& lexemes, size_t& position, std::vector<PSOperator>& ops, size_t depth) {
  if (depth > PSMaxNesting)
    MUZ_THROW(ERR_PS_STRUCTURE);
  if (position >= lexemes.size())
    MUZ_THROW(ERR_PS_STRUCTURE);
  // Procedures read but not yet claimed by if or ifelse: 0, 1 or 2. While it is not 0, only a
  // second procedure or the claiming word may follow; anything else, a closing brace included, is
  // a structure error.
  int pending = 0;
  for (;;) {
    const std::string& lexeme = lexemes[position];
    if (lexeme == "{") {
      if (position == 0 && depth == 0) {
        // the program's own brace
      } else if (pending == 0) {
        // The conditional is added before its keyword is seen, so that the procedures have a place
        // to go; the keyword later settles its type.
        ops.emplace_back();
        ops.back().type = PSOperator::If;
        ++position;
        Lex(lexemes, position, ops.back().trueOps, depth + 1);
        pending = 1;
      } else if (pending == 1) {
        ++position;
        Lex(lexemes, position, ops.back().falseOps, depth + 1);
        pending = 2;
      } else {
        MUZ_THROW(ERR_PS_STRUCTURE);
      }
    } else if (lexeme == "if") {
      if (pending != 1)
        MUZ_THROW(ERR_PS_STRUCTURE);
      ops.back().type = PSOperator::If;
      pending = 0;
    } else if (lexeme == "ifelse") {
      if (pending != 2)
        MUZ_THROW(ERR_PS_STRUCTURE);
      ops.back().type = PSOperator::IfElse;
      pending = 0;
    } else if (pending != 0) {
      MUZ_THROW(ERR_PS_STRUCTURE);
    } else if (lexeme == "}") {
      // Position stays on the brace; the calling level steps over it with its own increment.
      return;
    } else {
      PSOperator op;
      bool named = false;
      for (const Name& name : Names)
        if (lexeme == name.text) {
          op.type = name.type;
          named = true;
          break;
        }
      if (!named) {
        op.type = PSOperator::Operand;
        if (lexeme == "true" || lexeme == "false")
          op.operand = BooleanOperand(lexeme == "true");
        else
          op.operand = Number(lexeme);
      }
      ops.push_back(op);
    }
    ++position;
    if (position >= lexemes.size())
      MUZ_THROW(ERR_PS_STRUCTURE);
  }
}

} // namespace PSLexerDetail

void LexesToOps(const std::vector<std::string>& lexemes, size_t& position, std::vector<PSOperator>& ops) {
  PSLexerDetail::Lex(lexemes, position, ops, 0);
}

void SplitToLexes(const std::string& text, std::vector<std::string>& lexemes) {
  lexemes.clear();
  const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  size_t position = 0;
  while (position < text.size()) {
    if (blank(text[position])) {
      ++position;
      continue;
    }
    const char c = text[position];
    if (c == '{' || c == '}') {
      lexemes.emplace_back(1, c);
      ++position;
      continue;
    }
    size_t end = position;
    // The first character is neither blank nor brace, so the run holds at least one character and
    // the outer loop advances.
    while (end < text.size() && !blank(text[end]) && text[end] != '{' && text[end] != '}')
      ++end;
    lexemes.push_back(text.substr(position, end - position));
    position = end;
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
