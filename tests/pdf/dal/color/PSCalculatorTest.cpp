// The PostScript calculator: lexing into operator trees, running every
// operator, and hostile programs that must end in errors at once.
#include "tests/pdf/dal/color/ColorTestSupport.h"

#include "pdf/dal/color/PSOperator.h"
#include "pdf/dal/color/PSOperandValues.h"
#include "pdf/dal/color/PSProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

using namespace Brevanteclor;
using namespace Brevanteclor::MUZ;
using namespace Brevanteclor::MUZ::ColorTestSupport;

namespace {

std::vector<DAL::PSOperator> Lex(const std::string& program) {
  std::vector<std::string> lexemes;
  DAL::SplitToLexes(program, lexemes);
  std::vector<DAL::PSOperator> ops;
  size_t position = 0;
  DAL::LexesToOps(lexemes, position, ops);
  return ops;
}

// The stack after running a program (no braces needed around it).
std::vector<DAL::PSOperand> RunProgram(const std::string& program, std::vector<DAL::PSOperand> stack = {}) {
  const std::vector<DAL::PSOperator> ops = Lex("{ " + program + " }");
  DAL::ExecuteOps(ops, stack);
  return stack;
}

std::string Show(const std::vector<DAL::PSOperand>& stack) {
  std::ostringstream text;
  for (const DAL::PSOperand& o : stack) {
    if (o.type == DAL::PSOperand::Integer)
      text << "i" << o.intValue << " ";
    else if (o.type == DAL::PSOperand::Real)
      text << "r" << o.realValue << " ";
    else
      text << (o.boolValue ? "true " : "false ");
  }
  return text.str();
}

std::string TreeOutcome(const std::string& program) {
  try {
    return Show(RunProgram(program));
  } catch (const KOB::Errors& errors) {
    return errors.back().GetCode();
  }
}

// The same program flattened into steps, as function evaluation runs it.
std::string FlatOutcome(const std::string& program) {
  try {
    const DAL::PSProgram flat(Lex("{ " + program + " }"));
    std::vector<DAL::PSOperand> stack(DAL::PSMaxStack);
    size_t size = 0;
    flat.Run(stack.data(), size, stack.size());
    stack.resize(size);
    return Show(stack);
  } catch (const KOB::Errors& errors) {
    return errors.back().GetCode();
  }
}

// What the interpreter leaves (or its error's code); the flattened program
// must leave the same.
std::string Outcome(const std::string& program) {
  const std::string tree = TreeOutcome(program);
  const std::string flat = FlatOutcome(program);
  return tree == flat ? tree : "tree " + tree + " / flat " + flat;
}

// A program and the stack it leaves (or the code of its error).
struct ProgramCase {
  const char* program;
  const char* result;
};

void ExpectOutcomes(const std::vector<ProgramCase>& cases) {
  for (const ProgramCase& c : cases)
    EXPECT_EQ(Outcome(c.program), c.result) << c.program;
}

} // namespace

TEST(DalPSCalculator, SplitsAndLexesPrograms) {
  std::vector<std::string> lexemes;
  DAL::SplitToLexes("{1 2\tadd}", lexemes);
  EXPECT_EQ(lexemes, (std::vector<std::string>{"{", "1", "2", "add", "}"}));

  EXPECT_TRUE(Lex("{ }").empty());
  const auto sum = Lex("{ 3 4 add } 5 junk");
  ASSERT_EQ(sum.size(), 3u);
  EXPECT_EQ(sum[2].type, DAL::PSOperator::Add);

  const auto branch = Lex("{ 0 gt { 1 } { 2 } ifelse }");
  ASSERT_EQ(branch.size(), 3u);
  EXPECT_EQ(branch[2].type, DAL::PSOperator::IfElse);
  ASSERT_EQ(branch[2].trueOps.size(), 1u);
  EXPECT_EQ(branch[2].trueOps[0].operand.intValue, 1);
  ASSERT_EQ(branch[2].falseOps.size(), 1u);
  EXPECT_EQ(branch[2].falseOps[0].operand.intValue, 2);
  const auto empty = Lex("{ true { } if }");
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_EQ(empty[1].type, DAL::PSOperator::If);
  EXPECT_TRUE(empty[1].trueOps.empty());

  struct Number {
    const char* lexeme;
    const char* shown;
  };
  for (const Number& n : std::vector<Number>{{"16#FF", "i255 "},
                                             {"8#17", "i15 "},
                                             // Base 0 takes the base from the digits' prefix.
                                             {"0#0x1F", "i31 "},
                                             {"0#017", "i15 "},
                                             {"5.", "r5 "},
                                             {"1.e2", "r100 "},
                                             {"-.5", "r-0.5 "},
                                             {"+2", "i2 "},
                                             {"4294967297", "r4.29497e+09 "},
                                             {"true", "true "}})
    EXPECT_EQ(Outcome(n.lexeme), n.shown) << n.lexeme;

  struct Failure {
    const char* program;
    const char* code;
  };
  for (const Failure& f : std::vector<Failure>{{"{ true { 1 } }", "MUZ::ERR_PS_STRUCTURE"},
                                               {"{ true { 1 } { 2 } if }", "MUZ::ERR_PS_STRUCTURE"},
                                               {"{ true { 1 } ifelse }", "MUZ::ERR_PS_STRUCTURE"},
                                               {"{ 1 if }", "MUZ::ERR_PS_STRUCTURE"},
                                               {"{ true { 1 } { 2 } { 3 } ifelse }", "MUZ::ERR_PS_STRUCTURE"},
                                               {"{ true { 1 ", "MUZ::ERR_PS_STRUCTURE"},
                                               {"", "MUZ::ERR_PS_STRUCTURE"},
                                               {"{ 2#102 }", "MUZ::ERR_PS_SYNTAX"},
                                               {"{ 1e }", "MUZ::ERR_PS_SYNTAX"},
                                               {"{ Add }", "MUZ::ERR_PS_SYNTAX"},
                                               {"{ 99#1 }", "MUZ::ERR_PS_SYNTAX"},
                                               {"{ #5 }", "KOB::wrongParam"},
                                               {"{ 16# }", "KOB::wrongParam"},
                                               {"{ . }", "KOB::wrongParam"}})
    EXPECT_EQ(CodeOf([&] { Lex(f.program); }), f.code) << f.program;
  // A syntax error names no datum: the record is the code and the place.
  for (const char* program : {"{ 2#102 }", "{ 1e }", "{ 99#1 }", "{ 1#1 }"})
    EXPECT_EQ(DataOf([&] { Lex(program); }, 1), "") << program;
}

TEST(DalPSCalculator, OperatorsGiveTheirResults) {
  const std::vector<ProgramCase> cases = {
      {"1 2 add", "i3 "},
      {"1 2.0 add", "r3 "},
      // Integer arithmetic wraps; the smallest integer is its own magnitude.
      {"2147483647 1 add", "i-2147483648 "},
      {"-2147483648 abs", "i-2147483648 "},
      {"-2147483648 neg", "i-2147483648 "},
      {"65536 65536 mul", "i0 "},
      {"-2147483648 1 sub", "i2147483647 "},
      {"5 3 sub", "i2 "},
      {"7 2 div", "r3.5 "},
      // A zero divisor gives the floating-point quotient.
      {"1 0 div", "rinf "},
      {"0 -1 exp", "rinf "},
      {"7 -2 idiv", "i-3 "},
      {"-7 2 mod", "i-1 "},
      {"-2147483648 -1 mod", "i0 "},
      {"0 1 atan", "r0 "},
      {"1 0 atan", "r90 "},
      {"0 -1 atan", "r180 "},
      {"-1 0 atan", "r270 "},
      {"0 cos", "r1 "},
      {"-3.7 cvi", "i-3 "},
      // A real no integer holds gives the smallest integer.
      {"1e300 cvi", "i-2147483648 "},
      {"-3.7 truncate", "r-3 "},
      {"-3.7 floor", "r-4 "},
      {"-3.7 ceiling", "r-3 "},
      {"2.5 round", "r3 "},
      {"-2.5 round", "r-2 "},
      {"-2.6 round", "r-3 "},
      {"5 round", "i5 "},
      {"3 cvr", "r3 "},
      {"1 -1 bitshift", "i0 "},
      {"-1 -1 bitshift", "i2147483647 "},
      {"1 31 bitshift", "i-2147483648 "},
      {"1 32 bitshift", "i0 "},
      {"-8 0 bitshift", "i-8 "},
      {"-8 3 exp", "r-512 "},
      {"4 0.5 exp", "r2 "},
      {"0 sqrt", "r0 "},
      {"100 log", "r2 "},
      {"1 ln", "r0 "},
      {"1 1.0 eq", "true "},
      {"true true eq", "true "},
      {"1 2 ne", "true "},
      {"2 1 ge 1 2 gt 1 1 le 2 1 lt", "true false true false "},
      {"5 not", "i-6 "},
      {"true not", "false "},
      {"12 10 and 12 10 or 12 10 xor", "i8 i14 i6 "},
      {"true false and true false or true false xor", "false true true "},
      {"1 2 3 3 1 roll", "i3 i1 i2 "},
      {"1 2 3 3 -1 roll", "i2 i3 i1 "},
      {"1 2 3 3 4 roll", "i3 i1 i2 "},
      {"1 2 3 0 5 roll", "i1 i2 i3 "},
      {"1 2 3 2 copy", "i1 i2 i3 i2 i3 "},
      {"1 2 3 0 copy", "i1 i2 i3 "},
      {"1 2 3 0 index", "i1 i2 i3 i3 "},
      {"1 2 3 2 index", "i1 i2 i3 i1 "},
      {"1 2 exch pop dup", "i2 i2 "},
      {"true { 7 } if false { 8 } if", "i7 "},
      {"false { 7 } { 8 } ifelse", "i8 "},
      {"", ""},
  };
  ExpectOutcomes(cases);
  const auto sine = RunProgram("90 sin");
  EXPECT_NEAR(sine[0].realValue, 1.0, 1e-12);
}

namespace {

// Programs that fail, each with the error it raises.
struct ErrorCase {
  const char* program;
  const char* code;
};

std::vector<ErrorCase> OperatorErrorCases() {
  return {
      {"true 1 add", "MUZ::ERR_PS_TYPE_CHECK"},
      {"add", "MUZ::ERR_PS_STACK_UNDERFLOW"},
      {"7.0 2 idiv", "MUZ::ERR_PS_TYPE_CHECK"},
      {"0 0 atan", "MUZ::ERR_PS_RANGE_CHECK"},
      {"-8 0.5 exp", "MUZ::ERR_PS_UNDEFINED_RESULT"},
      {"0 ln", "MUZ::ERR_PS_RANGE_CHECK"},
      {"-1 log", "MUZ::ERR_PS_RANGE_CHECK"},
      {"-1 sqrt", "MUZ::ERR_PS_RANGE_CHECK"},
      {"true 1 eq", "MUZ::ERR_PS_TYPE_CHECK"},
      {"true false lt", "MUZ::ERR_PS_TYPE_CHECK"},
      {"1.5 not", "MUZ::ERR_PS_TYPE_CHECK"},
      {"1 2 3 3 index", "MUZ::ERR_PS_STACK_UNDERFLOW"},
      {"1 2 3 -1 index", "MUZ::ERR_PS_STACK_UNDERFLOW"},
      {"1 2 3 -1 copy", "MUZ::ERR_PS_RANGE_CHECK"},
      {"1 2 3 4 copy", "MUZ::ERR_PS_STACK_UNDERFLOW"},
      {"1 2 -1 1 roll", "MUZ::ERR_PS_RANGE_CHECK"},
      {"1 2 5 1 roll", "MUZ::ERR_PS_STACK_UNDERFLOW"},
      {"1 2 1.0 roll", "MUZ::ERR_PS_TYPE_CHECK"},
      {"1 { } if", "MUZ::ERR_PS_TYPE_CHECK"},
      // Integer division by zero never traps.
      {"1 0 idiv", "MUZ::ERR_PS_UNDEFINED_RESULT"},
      {"1 0 mod", "MUZ::ERR_PS_UNDEFINED_RESULT"},
  };
}

} // namespace

TEST(DalPSCalculator, OperatorErrors) {
  const std::vector<ErrorCase> cases = OperatorErrorCases();
  for (const ErrorCase& c : cases)
    EXPECT_EQ(Outcome(c.program), c.code) << c.program;
  // idiv of the smallest integer by -1 leaves 32 bits: a real, as PostScript has it.
  EXPECT_EQ(Outcome("-2147483648 -1 idiv"), "r2.14748e+09 ");
  // The popped operands of a failed operator are gone; an underflow leaves the stack.
  std::vector<DAL::PSOperand> stack = {DAL::IntegerOperand(4)};
  EXPECT_EQ(CodeOf([&] { DAL::ExecuteOps(Lex("{ add }"), stack); }), "MUZ::ERR_PS_STACK_UNDERFLOW");
  EXPECT_EQ(stack.size(), 1u);
  stack.push_back(DAL::BooleanOperand(true));
  EXPECT_EQ(CodeOf([&] { DAL::ExecuteOps(Lex("{ add }"), stack); }), "MUZ::ERR_PS_TYPE_CHECK");
  EXPECT_TRUE(stack.empty());
  EXPECT_EQ(CodeOf([] { DAL::BooleanOperand(false).AsReal(); }), "MUZ::ERR_PS_TYPE_CHECK");
  EXPECT_EQ(DataOf([] { DAL::BooleanOperand(false).AsReal(); }, 1), "2");
  try {
    DAL::BooleanOperand(true).AsReal();
    ADD_FAILURE() << "a boolean has no real value";
  } catch (const KOB::Errors& errors) {
    EXPECT_NE(std::string(errors.back().GetFunction()).find("PSOperand::AsReal"), std::string::npos)
        << errors.back().GetFunction();
  }
}

TEST(DalPSCalculator, HostileProgramsEndInErrorsAtOnce) {
  // A stack bomb: every copy adds ten operands.
  std::string bomb = "{ 1 2 3 4 5 6 7 8 9 10";
  for (int i = 0; i < 40; ++i)
    bomb += " 10 copy";
  bomb += " }";
  std::vector<DAL::PSOperand> stack;
  EXPECT_EQ(CodeOf([&] { DAL::ExecuteOps(Lex(bomb), stack); }), "MUZ::ERR_PS_STACK_OVERFLOW");
  // Each copy doubles the stack: thirty of them would ask for a thousand
  // million operands from a program of a few bytes. The run ends at the
  // limit instead, at once.
  std::string doubling = "{ 1";
  for (int i = 0; i < 30; ++i)
    doubling += " " + std::to_string(1 << i) + " copy";
  doubling += " }";
  stack.clear();
  EXPECT_EQ(CodeOf([&] { DAL::ExecuteOps(Lex(doubling), stack); }), "MUZ::ERR_PS_STACK_OVERFLOW");
  EXPECT_LE(stack.size(), DAL::PSMaxStack);
  // Pushing one by one stops at the limit as well.
  std::string pushes = "{";
  for (int i = 0; i < 1000; ++i)
    pushes += " 1";
  pushes += " }";
  stack.clear();
  EXPECT_EQ(CodeOf([&] { DAL::ExecuteOps(Lex(pushes), stack); }), "MUZ::ERR_PS_STACK_OVERFLOW");
  EXPECT_EQ(stack.size(), DAL::PSMaxStack);
  // Nesting without end is refused when read, not recursed into.
  std::string deep = "{ true";
  for (int i = 0; i < 100000; ++i)
    deep += " { true";
  EXPECT_EQ(CodeOf([&] { Lex(deep); }), "MUZ::ERR_PS_STRUCTURE");
  // A function whose program divides by zero gives its Range's end.
  const auto core = NewCore();
  const ADP::FunctionPtr divide = PostScript("{ 0 div }", {0, 1}, {0, 1});
  EXPECT_DOUBLE_EQ(core->GetFunctions().Execute(divide, std::vector<double>{0.5}), 1.0);
}

// Programs run as one list of steps: the jumps of nested conditionals land
// after the right procedure, rolls of every distance and direction, and
// mixed integer and real arithmetic keep their types; one program runs on
// many stacks alike, and an error leaves the stack as the failed operator
// left it.
TEST(DalPSCalculator, FlatProgramsFollowTheTree) {
  const std::vector<ProgramCase> cases = {
      {"true { false { 1 } { 2 } ifelse 3 } { 4 } ifelse 5", "i2 i3 i5 "},
      {"false { 1 { 2 } if } { true { 6 } { 7 } ifelse false { 8 } if } ifelse 9", "i6 i9 "},
      {"true { true { true { 1 } if 2 } if 3 } if 4", "i1 i2 i3 i4 "},
      {"false { true { 1 } if } if 4", "i4 "},
      {"1 { } { } ifelse", "MUZ::ERR_PS_TYPE_CHECK"},
      {"true { } { 1 } ifelse false { } { 2 } ifelse", "i2 "},
      {"1 2 3 4 4 1 roll", "i4 i1 i2 i3 "},
      {"1 2 3 4 4 3 roll", "i2 i3 i4 i1 "},
      {"1 2 3 4 4 -3 roll", "i4 i1 i2 i3 "},
      {"1 2 3 4 4 2 roll", "i3 i4 i1 i2 "},
      {"1 2 3 4 5 6 7 8 9 10 10 4 roll", "i7 i8 i9 i10 i1 i2 i3 i4 i5 i6 "},
      {"1 2 1 1 roll", "i1 i2 "},
      {"1 0.5 sub 2 mul", "r1 "},
      {"0.5 1 add 2 sub", "r-0.5 "},
      {"3 4 mul 1 sub", "i11 "},
      {"1.5 true add", "MUZ::ERR_PS_TYPE_CHECK"},
  };
  ExpectOutcomes(cases);
  const DAL::PSProgram program(Lex("{ 2 copy mul 3 1 roll exch 1 exch sub exch 2 copy add 0.5 mul 4 1 roll pop }"));
  for (const double u : {0.0, 0.25, 1.0}) {
    DAL::PSOperand stack[DAL::PSMaxStack];
    stack[0] = DAL::RealOperand(u);
    stack[1] = DAL::RealOperand(0.5);
    size_t size = 2;
    program.Run(stack, size, DAL::PSMaxStack);
    ASSERT_EQ(size, 3u);
    EXPECT_DOUBLE_EQ(stack[0].realValue, (1 - u + 0.5) * 0.5) << u;
    EXPECT_DOUBLE_EQ(stack[1].realValue, u * 0.5) << u;
    EXPECT_DOUBLE_EQ(stack[2].realValue, 1 - u) << u;
  }
  // A stack of less room than the limit is refused before anything runs.
  DAL::PSOperand small[4];
  size_t size = 0;
  EXPECT_EQ(CodeOf([&] { program.Run(small, size, 4); }), "MUZ::ERR_WRONG_PARAM");
  // The operands a failed step popped are gone; the rest stay.
  DAL::PSOperand stack[DAL::PSMaxStack];
  stack[0] = DAL::IntegerOperand(1);
  stack[1] = DAL::BooleanOperand(true);
  size = 2;
  const DAL::PSProgram failing(Lex("{ 5 exch add }"));
  EXPECT_EQ(CodeOf([&] { failing.Run(stack, size, DAL::PSMaxStack); }), "MUZ::ERR_PS_TYPE_CHECK");
  EXPECT_EQ(size, 1u);
  EXPECT_EQ(stack[0].intValue, 1);
}

// The same failures found without raising: the run gives back its fault,
// the one whose error the raising run names, and leaves the stack as that
// run leaves it.
TEST(DalPSCalculator, FailuresAreReportedWithoutRaising) {
  using Fault = DAL::PSProgram::Fault;
  const std::vector<std::pair<Fault, const char*>> names = {
      {Fault::Underflow, "MUZ::ERR_PS_STACK_UNDERFLOW"}, {Fault::Overflow, "MUZ::ERR_PS_STACK_OVERFLOW"},
      {Fault::TypeCheck, "MUZ::ERR_PS_TYPE_CHECK"},      {Fault::RangeCheck, "MUZ::ERR_PS_RANGE_CHECK"},
      {Fault::Undefined, "MUZ::ERR_PS_UNDEFINED_RESULT"}};
  for (const ErrorCase& c : OperatorErrorCases()) {
    SCOPED_TRACE(c.program);
    const DAL::PSProgram program(Lex(std::string("{ ") + c.program + " }"));
    std::vector<DAL::PSOperand> quiet(DAL::PSMaxStack), raised(DAL::PSMaxStack);
    size_t quietSize = 0, raisedSize = 0;
    Fault fault = Fault::None;
    EXPECT_NO_THROW(fault = program.TryRun(quiet.data(), quietSize, quiet.size()));
    const std::string code = CodeOf([&] { program.Run(raised.data(), raisedSize, raised.size()); });
    EXPECT_EQ(code, c.code);
    const auto named = std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.first == fault; });
    ASSERT_NE(named, names.end());
    EXPECT_EQ(named->second, code);
    EXPECT_EQ(quietSize, raisedSize);
  }
  // A run that succeeds reports no fault and leaves its values.
  const DAL::PSProgram sum(Lex("{ 1 2 add }"));
  std::vector<DAL::PSOperand> stack(DAL::PSMaxStack);
  size_t size = 0;
  EXPECT_EQ(sum.TryRun(stack.data(), size, stack.size()), Fault::None);
  ASSERT_EQ(size, 1u);
  EXPECT_EQ(stack[0].intValue, 3);
  // Too small a stack is the one fault of the caller.
  EXPECT_EQ(sum.TryRun(stack.data(), size, 4), Fault::Capacity);
}
