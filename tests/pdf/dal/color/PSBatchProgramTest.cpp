// Calculator programs run a column of points at a time: every value the
// same bits as the interpreter's for the same point, tests of the inputs
// among them, programs whose stack depends on the inputs otherwise left to
// the interpreter, and a point where an operator fails giving the
// interpreter's error through the functions.
#include "tests/pdf/dal/color/ColorTestSupport.h"

#include "pdf/dal/color/PSBatchProgram.h"
#include "pdf/dal/color/PSOperandValues.h"
#include "pdf/dal/color/PSOperator.h"
#include "pdf/dal/color/PSProgram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Brevanteclor;
using namespace Brevanteclor::MUZ;
using namespace Brevanteclor::MUZ::ColorTestSupport;

namespace {

DAL::PSProgram Compile(const std::string& text) {
  std::vector<std::string> lexemes;
  DAL::SplitToLexes(text, lexemes);
  std::vector<DAL::PSOperator> ops;
  size_t position = 0;
  DAL::LexesToOps(lexemes, position, ops);
  return DAL::PSProgram(ops);
}

// Points of m inputs over a grid past both ends of 0..1, with values the
// operators treat specially (zero, halves, negatives); more than one
// column's worth, so that a short last column is run as well.
std::vector<double> Points(size_t m) {
  std::vector<double> points;
  const double values[] = {0.0, 0.5, 1.0, -0.25, 0.125, 2.5, 0.3333, -1.5, 0.75, 1e-9};
  for (size_t p = 0; p < 150; ++p)
    for (size_t i = 0; i < m; ++i)
      points.push_back(values[(p * (i + 3) + i * 7) % 10] + 0.01 * static_cast<double>(p % 13));
  return points;
}

// What the interpreter leaves at one point: the last n values, each held in
// range; false where it fails.
bool Interpret(const DAL::PSProgram& program, const double* in, size_t m, size_t n, const double* range,
               double* out) {
  DAL::PSOperand stack[DAL::PSMaxStack];
  for (size_t i = 0; i < m; ++i)
    stack[i] = DAL::RealOperand(in[i]);
  size_t size = m;
  try {
    program.Run(stack, size, DAL::PSMaxStack);
    if (size < n)
      return false;
    for (size_t j = 0; j < n; ++j)
      out[j] = std::min(range[2 * j + 1], std::max(range[2 * j], stack[size - n + j].AsReal()));
  } catch (const KOB::Errors&) {
    return false;
  }
  return true;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

TEST(PSBatchProgram, ColumnsGiveTheInterpretersBitsAtEveryPoint) {
  struct Case {
    const char* program;
    size_t inputs, outputs;
  };
  const std::vector<Case> cases = {
      // The function shading of the costly pages.
      {"{ 2 copy mul 3 1 roll exch 1 exch sub exch 2 copy add 0.5 mul 4 1 roll pop }", 2, 3},
      // The calculator tint transform of the costly pages.
      {"{ 2 copy mul 1 exch sub 3 1 roll 0.5 mul 1 exch sub exch 0.8 mul 1 exch sub }", 2, 3},
      {"{ dup mul 3 div 2 index exch sub 1 index neg abs add }", 3, 3},
      {"{ 360 mul sin 0.5 mul 0.5 add dup 90 add cos exch }", 1, 2},
      {"{ abs sqrt 2 exp exch 0.1 add ln exch }", 2, 2},
      {"{ 10 mul floor 4 div exch 7.3 mul ceiling exch 2 copy truncate exch round }", 2, 4},
      {"{ 1 add exch 1 add atan 360 div }", 2, 1},
      {"{ 0.01 add log 3 1 roll cvr 3 -1 roll }", 3, 3},
      // Literals folded as the interpreter works them out, integers among
      // them (3 4 mul is the integer 12), and a constant result.
      {"{ 3 4 mul mul 2 1 idiv add 5 2 mod sub 0.25 }", 1, 2},
      {"{ pop pop 1 2 3 }", 2, 3},
      // A conditional on literals only: one road, known at once.
      {"{ 1 2 lt { 0.5 mul } { 2 mul } ifelse true { 1 add } if }", 1, 1},
      {"{ 4 copy 8 4 roll 2 index 5 index }", 4, 4},
      // Tests of the inputs: each point takes its road's values, and an
      // operator that would fail on the road a point does not take is no
      // failure (sqrt of the negatives, 1 / 0 where the road checks for 0).
      {"{ pop 0.5 lt { 1 0 0 } { 0 0 1 } ifelse }", 2, 3},
      {"{ dup 0 gt { sqrt } { neg sqrt 0 exch sub } ifelse }", 1, 1},
      {"{ 2 copy gt { exch } if sub }", 2, 1},
      {"{ 1 index 0.5 eq { pop 0 } if dup 0.75 ne { 2 mul } { } ifelse }", 2, 2},
      {"{ dup 0 ne { 1 exch div } { pop 100 } ifelse exch dup 0 le { pop 1 } if ln }", 2, 2},
      {"{ dup 1 ge { 1 exch div } if }", 1, 1},
      // Tests within roads: the inner road's failures count only where
      // both tests send a point.
      {"{ dup 0.25 le { 2 mul } { dup 0.75 ge { 0.5 mul } { dup 0.5 lt { 0.4 sub sqrt } if } ifelse } ifelse }", 1,
       1},
      {"{ 2 copy gt { exch } if 2 copy sub abs 0.02 lt { pop pop 0 0 0 } "
       "{ dup 0.5 lt { 2 mul } { 0.5 sub sqrt } ifelse exch 0.5 } ifelse }",
       2, 3},
      {"{ dup 0.3 lt exch dup 0.6 gt { 2 mul } if exch { 3 add } { 4 add } ifelse }", 1, 1},
  };
  const double range[] = {-10, 10, 0, 1, -1e9, 1e9, 0.25, 0.75, -5, 5};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const DAL::PSProgram program = Compile(c.program);
    const DAL::PSBatchProgram batch(program, c.inputs);
    ASSERT_TRUE(batch.Usable());
    const std::vector<double> points = Points(c.inputs);
    const size_t count = points.size() / c.inputs;
    std::vector<double> columns(count * c.outputs, -99), one(c.outputs);
    bool everyPointRuns = true;
    for (size_t p = 0; p < count; ++p)
      everyPointRuns = everyPointRuns && Interpret(program, &points[p * c.inputs], c.inputs, c.outputs, range,
                                                   one.data());
    const bool ran = batch.Run(points.data(), count, c.outputs, range, columns.data());
    // The columns decline exactly where some point fails (ln of a negative).
    ASSERT_EQ(ran, everyPointRuns);
    if (!ran)
      continue;
    int differ = 0;
    for (size_t p = 0; p < count; ++p) {
      ASSERT_TRUE(Interpret(program, &points[p * c.inputs], c.inputs, c.outputs, range, one.data()));
      for (size_t j = 0; j < c.outputs; ++j)
        differ += !SameBits(one[j], columns[p * c.outputs + j]);
    }
    EXPECT_EQ(0, differ);
  }
}

TEST(PSBatchProgram, ProgramsWhoseStackDependsOnTheInputsAreLeftToTheInterpreter) {
  // Four points of two inputs; room for three outputs each.
  const double in[8] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
  const double range[6] = {0, 1, 0, 1, 0, 1};
  double out[12];
  for (const char* text : {"{ 0.5 lt { 1 0 } { 0 } ifelse }",      // roads that leave different counts
                           "{ dup 0.5 lt { true } { false } ifelse }", // roads that leave other booleans
                           "{ cvi 2 idiv }",                       // integers from an input
                           "{ dup 0 gt exch 0.5 lt and }",         // logic on booleans of the inputs
                           "{ 0 gt 1 add }",                       // a boolean where a number is asked for
                           "{ cvi copy }",                         // a count that is an input
                           "{ true add }",                         // a type error
                           "{ pop pop add }"}) {                   // too few operands
    SCOPED_TRACE(text);
    const DAL::PSProgram program = Compile(text);
    const DAL::PSBatchProgram batch(program, 2);
    EXPECT_FALSE(batch.Usable());
    EXPECT_FALSE(batch.Run(in, 4, 1, range, out));
  }
  // A program that leaves fewer values than asked for, or a boolean where
  // a number is asked for (a test of the inputs or a literal), declines
  // the run.
  struct Case {
    const char* program;
    size_t outputs;
    bool runs;
  };
  for (const Case& c : std::vector<Case>{
           {"{ 0.5 gt }", 1, false}, {"{ 0.5 gt }", 0, true}, {"{ add true }", 3, false},
           {"{ add true }", 1, false}, {"{ add true }", 2, false}, {"{ add 0.5 }", 2, true}}) {
    SCOPED_TRACE(testing::Message() << c.program << ", " << c.outputs << " outputs");
    const DAL::PSProgram program = Compile(c.program);
    const DAL::PSBatchProgram batch(program, 2);
    ASSERT_TRUE(batch.Usable());
    EXPECT_EQ(batch.Run(in, 4, c.outputs, range, out), c.runs);
  }
}

TEST(PSBatchProgram, FunctionsOfManyPointsMatchOnePointAtATimeAndFailAlike) {
  const auto core = NewCore();
  DAL::Functions& functions = core->GetFunctions();
  struct Case {
    const char* program;
    std::vector<double> domain, range;
    const char* code; // the error at the point that fails, or ""
  };
  const std::vector<Case> cases = {
      {"{ 2 copy mul 3 1 roll exch 1 exch sub exch 2 copy add 0.5 mul 4 1 roll pop }", {0, 1, 0, 1},
       {0, 1, 0, 1, 0, 1}, ""},
      // The domain holds the inputs before the program sees them.
      {"{ 10 mul exch 3 sub }", {-1, 2, 0.25, 0.5}, {-100, 100, -100, 100}, ""},
      {"{ 0.5 sub sqrt }", {0, 1}, {0, 1}, "MUZ::ERR_PS_RANGE_CHECK"},
      {"{ 0.5 sub 1 exch div }", {0, 1}, {-10, 10}, ""},
      {"{ 0.5 lt { 1 0 0 } { 0 0 1 } ifelse }", {0, 1, 0, 1}, {0, 1, 0, 1, 0, 1}, ""},
      {"{ dup 0.5 gt { 0.5 sub sqrt } { pop 0 } ifelse }", {0, 1}, {0, 1}, ""},
      {"{ dup 0.5 lt { 0.5 sub sqrt } { pop 0 } ifelse }", {0, 1}, {0, 1}, "MUZ::ERR_PS_RANGE_CHECK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const ADP::FunctionPtr f = PostScript(c.program, c.domain, c.range);
    const size_t m = c.domain.size() / 2, n = c.range.size() / 2;
    std::vector<double> points;
    for (int p = 0; p < 100; ++p)
      for (size_t i = 0; i < m; ++i)
        points.push_back((p % 11) / 10.0 * 2.0 - 0.5 + 0.1 * static_cast<double>(i));
    const size_t count = points.size() / m;
    std::vector<double> all(count * n);
    const std::string code =
        CodeOf([&] { functions.Execute(f, points.data(), points.size(), all.data(), all.size()); });
    EXPECT_EQ(code, c.code);
    if (!code.empty())
      continue;
    for (size_t p = 0; p < count; ++p) {
      std::vector<double> one(n);
      functions.Execute(f, &points[p * m], m, one.data(), n);
      for (size_t j = 0; j < n; ++j)
        EXPECT_TRUE(SameBits(one[j], all[p * n + j])) << p << " " << j << ": " << one[j] << " " << all[p * n + j];
    }
  }
}
