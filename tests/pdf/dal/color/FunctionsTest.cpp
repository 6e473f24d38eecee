// PDF function evaluation against values computed by hand: sampled,
// exponential, stitching and PostScript calculator functions, batches, size
// queries and the errors of each.
#include "tests/pdf/dal/color/ColorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

using namespace Brevanteclor;
using namespace Brevanteclor::MUZ;
using namespace Brevanteclor::MUZ::ColorTestSupport;

namespace {

std::vector<double> Eval(DAL::Functions& functions, const ADP::FunctionPtr& f, std::vector<double> in) {
  std::vector<double> out;
  functions.Execute(f, in, out);
  return out;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

TEST(DalFunctions, SampledFunctionsInterpolate) {
  const auto core = NewCore();
  DAL::Functions& functions = core->GetFunctions();
  const std::string ramp("\x00\xff", 2);
  const ADP::FunctionPtr f = Sampled({2}, 8, ramp, {0, 1}, {0, 1});
  struct Case {
    double in, out;
  };
  for (const Case& c : std::vector<Case>{{0.25, 0.25}, {1, 1}, {2, 1}, {-1, 0}, {0.5, 0.5}})
    EXPECT_DOUBLE_EQ(functions.Execute(f, std::vector<double>{c.in}), c.out) << c.in;
  // Encode (Size - 1, 0) reads the table backwards; Order 3 changes nothing.
  ADP::FunctionPtr reversed = Sampled({2}, 8, ramp, {0, 1}, {0, 1}, {1, 0});
  reversed->Order = 3;
  EXPECT_DOUBLE_EQ(functions.Execute(reversed, std::vector<double>{0.25}), 0.75);
  // 12 bits: value 1 is the low four bits of byte 1 and byte 2 (0xFFF = 1.0).
  const ADP::FunctionPtr twelve = Sampled({2}, 12, std::string("\x00\x0f\xff", 3), {0, 1}, {0, 1});
  EXPECT_DOUBLE_EQ(functions.Execute(twelve, std::vector<double>{1}), 1.0);
  EXPECT_DOUBLE_EQ(functions.Execute(twelve, std::vector<double>{0.5}), 0.5);
  // Two inputs, Size (2, 2): input 0 varies fastest; the cell centre is the mean.
  const ADP::FunctionPtr square = Sampled({2, 2}, 8, std::string("\x00\x40\x80\xff", 4), {0, 1, 0, 1}, {0, 1});
  EXPECT_DOUBLE_EQ(functions.Execute(square, std::vector<double>{1, 0}), 0x40 / 255.0);
  EXPECT_DOUBLE_EQ(functions.Execute(square, std::vector<double>{0, 1}), 0x80 / 255.0);
  EXPECT_DOUBLE_EQ(functions.Execute(square, std::vector<double>{0.5, 0.5}), (0x40 + 0x80 + 0xff) / 4.0 / 255.0);
  // Two outputs with their own decode; equal decode ends give the constant start.
  const ADP::FunctionPtr pair =
      Sampled({2}, 8, std::string("\x00\x00\xff\xff", 4), {0, 1}, {0, 10, 0, 10}, {}, {0, 10, 3, 3});
  EXPECT_EQ(Eval(functions, pair, {0.5}), (std::vector<double>{5, 3}));
  // A table shorter than its shape reads zeros beyond its end.
  const ADP::FunctionPtr shortTable = Sampled({4}, 8, std::string("\xff", 1), {0, 1}, {0, 1});
  EXPECT_DOUBLE_EQ(functions.Execute(shortTable, std::vector<double>{0}), 1.0);
  EXPECT_DOUBLE_EQ(functions.Execute(shortTable, std::vector<double>{1}), 0.0);
  // Inputs beyond the cap are refused instead of blending 2^m corners.
  std::vector<uint32_t> manySizes(17, 1);
  std::vector<double> manyDomain;
  for (int i = 0; i < 17; ++i)
    manyDomain.insert(manyDomain.end(), {0, 1});
  const ADP::FunctionPtr many = Sampled(manySizes, 8, std::string(1, '\x10'), manyDomain, {0, 1});
  EXPECT_EQ(CodeOf([&] { Eval(functions, many, std::vector<double>(17, 0.5)); }), "MUZ::ERR_PDF_STRUCTURE");
}

// Samples of every width, straddling byte edges, and tables that end inside
// a sample: the two samples of a two-position table, decoded to 0..1.
TEST(DalFunctions, SamplesOfEveryWidthAreReadMostSignificantBitFirst) {
  const auto core = NewCore();
  DAL::Functions& functions = core->GetFunctions();
  struct Case {
    uint8_t bits;
    std::string table;
    double first, second; // the raw samples
  };
  const Case cases[] = {
      {1, std::string("\x40", 1), 0, 1},
      {2, std::string("\x1c", 1), 0, 1},
      {4, std::string("\x3c", 1), 3, 12},
      {12, std::string("\x12\x34\x56", 3), 0x123, 0x456},
      {16, std::string("\x00\x01\xff\xfe", 4), 1, 0xfffe},
      {24, std::string("\x00\x00\x01\xff\xff\xff", 6), 1, 0xffffff},
      {32, std::string("\x80\x00\x00\x00\xff\xff\xff\xff", 8), 2147483648.0, 4294967295.0},
      // Cut short: the missing bits of the second sample read as 0.
      {12, std::string("\x12\x34", 2), 0x123, 0x400},
      {32, std::string("\x80\x00\x00\x00\xff\xff", 6), 2147483648.0, 4294901760.0},
      {24, std::string(), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.bits) << " bits, " << c.table.size() << " bytes");
    const ADP::FunctionPtr f = Sampled({2}, c.bits, c.table, {0, 1}, {0, 1});
    const double most = std::pow(2.0, c.bits) - 1;
    EXPECT_DOUBLE_EQ(functions.Execute(f, std::vector<double>{0}), c.first / most);
    EXPECT_DOUBLE_EQ(functions.Execute(f, std::vector<double>{1}), c.second / most);
  }
}

TEST(DalFunctions, ExponentialFunctions) {
  const auto core = NewCore();
  DAL::Functions& functions = core->GetFunctions();
  const ADP::FunctionPtr square = Exponential({0}, {1}, 2, {-1, 1});
  EXPECT_DOUBLE_EQ(functions.Execute(square, std::vector<double>{-0.5}), 0.25);
  const ADP::FunctionPtr root = Exponential({0}, {1}, 0.5, {-1, 1});
  EXPECT_EQ(CodeOf([&] { functions.Execute(root, std::vector<double>{-0.5}); }), "MUZ::ERR_WRONG_PARAM");
  const ADP::FunctionPtr inverse = Exponential({0}, {1}, -1, {-1, 1});
  EXPECT_EQ(CodeOf([&] { functions.Execute(inverse, std::vector<double>{0}); }), "MUZ::ERR_WRONG_PARAM");
  const ADP::FunctionPtr rgb = Exponential({1, 0, 0}, {0, 0, 1}, 1, {0, 1}, {0, 1, 0, 1, 0, 1});
  EXPECT_EQ(Eval(functions, rgb, {0.25}), (std::vector<double>{0.75, 0, 0.25}));
  const ADP::FunctionPtr twoDomains = Exponential({0}, {1}, 1, {0, 1, 0, 1});
  EXPECT_EQ(CodeOf([&] { Eval(functions, twoDomains, {0.5, 0.5}); }), "MUZ::ERR_WRONG_PARAM");
  const ADP::FunctionPtr badRange = Exponential({0}, {1}, 1, {0, 1}, {0, 1, 0, 1});
  EXPECT_EQ(CodeOf([&] { Eval(functions, badRange, {0.5}); }), "MUZ::ERR_PDF_STRUCTURE");
  EXPECT_EQ(DataOf([&] { Eval(functions, badRange, {0.5}); }, 1), "4");
}

TEST(DalFunctions, StitchingFunctions) {
  const auto core = NewCore();
  DAL::Functions& functions = core->GetFunctions();
  const ADP::FunctionPtr identity = Exponential({0}, {1}, 1, {0, 100});
  const ADP::FunctionPtr f = Stitching({identity, identity}, {0.5}, {0, 1, 10, 20});
  struct Case {
    double in, out;
  };
  // 0.5 starts the second subdomain; the last subdomain takes its upper end.
  for (const Case& c : std::vector<Case>{{0.5, 10}, {1, 20}, {0.25, 0.5}, {0.75, 15}, {-3, 0}})
    EXPECT_DOUBLE_EQ(functions.Execute(f, std::vector<double>{c.in}), c.out) << c.in;
  // The inputs are Domain values, searched among the bounds as they are.
  const ADP::FunctionPtr wide = Stitching({identity, Exponential({5}, {5}, 1)}, {1}, {0, 1, 0, 1}, {0, 2});
  EXPECT_DOUBLE_EQ(functions.Execute(wide, std::vector<double>{0.25}), 0.25);
  EXPECT_DOUBLE_EQ(functions.Execute(wide, std::vector<double>{1.5}), 5.0);
  EXPECT_DOUBLE_EQ(functions.Execute(wide, std::vector<double>{7}), 5.0);
  // A sub-function receives its input in its own Domain: an outer function
  // whose Encode reaches (0, 2) hands an inner one of Domain (0, 2) values
  // it searches among its bounds as they are. Read as a fraction of the
  // inner Domain, 0.5 would pick the second subdomain and 1.5 none.
  const ADP::FunctionPtr inner =
      Stitching({Exponential({1}, {1}, 1), Exponential({2}, {2}, 1)}, {1}, {0, 1, 0, 1}, {0, 2});
  const ADP::FunctionPtr outer = Stitching({inner}, {}, {0, 2});
  EXPECT_DOUBLE_EQ(functions.Execute(outer, std::vector<double>{0.25}), 1.0);
  EXPECT_DOUBLE_EQ(functions.Execute(outer, std::vector<double>{0.75}), 2.0);
  // A sub-function with fewer outputs leaves the others as they were.
  const ADP::FunctionPtr mixed =
      Stitching({Exponential({0, 0, 0}, {1, 1, 1}, 1), Exponential({9}, {9}, 1)}, {0.5}, {0, 1, 0, 1});
  std::vector<double> out = {7, 7, 7};
  const double in = 0.75;
  functions.Execute(mixed, &in, 1, out.data(), out.size());
  EXPECT_EQ(out, (std::vector<double>{9, 7, 7}));
  // A function that contains itself ends in an error, not a crash.
  ADP::FunctionPtr loop = Stitching({identity}, {}, {0, 1});
  loop->Functions[0] = loop;
  EXPECT_EQ(CodeOf([&] { functions.Execute(loop, std::vector<double>{0.5}); }), "MUZ::ERR_PDF_STRUCTURE");
  EXPECT_EQ(CodeOf([&] { DAL::GetFuncN(loop); }), "MUZ::ERR_PDF_STRUCTURE");
  loop->Functions.clear(); // break the cycle so the record is released
}

TEST(DalFunctions, PostScriptFunctions) {
  const auto core = NewCore();
  DAL::Functions& functions = core->GetFunctions();
  const ADP::FunctionPtr sum = PostScript("{ 2 copy add }", {0, 1, 0, 1}, {0, 1, 0, 1, 0, 2});
  EXPECT_EQ(Eval(functions, sum, {0.25, 0.5}), (std::vector<double>{0.25, 0.5, 0.75}));
  const ADP::FunctionPtr pop = PostScript("{ pop }", {0, 1}, {0, 1});
  EXPECT_EQ(CodeOf([&] { Eval(functions, pop, {0.5}); }), "MUZ::ERR_PS_STRUCTURE");
  const ADP::FunctionPtr boolean = PostScript("{ 0 gt }", {0, 1}, {0, 1});
  EXPECT_EQ(CodeOf([&] { Eval(functions, boolean, {0.5}); }), "MUZ::ERR_PS_TYPE_CHECK");
  EXPECT_EQ(DataOf([&] { Eval(functions, boolean, {0.5}); }, 1), "2");
  const ADP::FunctionPtr top = PostScript("{ 1 2 3 }", {0, 1}, {0, 10});
  EXPECT_EQ(Eval(functions, top, {0.5}), (std::vector<double>{3}));
  // Inputs are clipped to the Domain, outputs to the Range.
  const ADP::FunctionPtr twice = PostScript("{\t2\tmul }", {0, 1}, {0, 1.5});
  EXPECT_EQ(Eval(functions, twice, {5}), (std::vector<double>{1.5}));
  EXPECT_EQ(Eval(functions, twice, {0.25}), (std::vector<double>{0.5}));
  // A tint transform as documents have them: one tint to CMYK.
  const ADP::FunctionPtr tint = PostScript("{ dup 0.5 mul exch 0 exch 0 exch }", {0, 1}, {0, 1, 0, 1, 0, 1, 0, 1});
  EXPECT_EQ(Eval(functions, tint, {0.8}), (std::vector<double>{0.4, 0, 0, 0.8}));
}

// The calculator's inputs are pushed however many there are; only a push
// beyond the interpreter's stack is refused, by the interpreter.
TEST(DalFunctions, CalculatorTakesMoreInputsThanItsStackReserve) {
  const auto core = NewCore();
  DAL::Functions& functions = core->GetFunctions();
  const size_t m = 101;
  std::vector<double> domain;
  for (size_t i = 0; i < m; ++i)
    domain.insert(domain.end(), {0, 1});
  std::string pops = "{";
  for (size_t i = 1; i < m; ++i)
    pops += " pop";
  pops += " }";
  std::vector<double> in(m, 0.0);
  in[0] = 0.75;
  EXPECT_EQ(Eval(functions, PostScript(pops, domain, {0, 1}), in), (std::vector<double>{0.75}));
  const ADP::FunctionPtr pushes = PostScript("{ 1 }", domain, {0, 1});
  EXPECT_EQ(CodeOf([&] { Eval(functions, pushes, in); }), "MUZ::ERR_PS_STACK_OVERFLOW");
}

TEST(DalFunctions, BatchesAndSizes) {
  const auto core = NewCore();
  DAL::Functions& functions = core->GetFunctions();
  const ADP::FunctionPtr three = PostScript("{ dup dup }", {0, 1}, {0, 1, 0, 1, 0, 1});
  const ADP::FunctionPtr two = PostScript("{ add }", {0, 1, 0, 1}, {0, 2});
  std::vector<double> in = {0.1, 0.2, 0.3, 0.4, 0.5};
  std::vector<double> out(6, -1);
  EXPECT_EQ(functions.Execute(three, in.data(), 2, out.data(), 0), 6u);
  EXPECT_EQ(out[0], -1);
  EXPECT_EQ(CodeOf([&] { functions.Execute(three, in.data(), 2, nullptr, 0); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { functions.Execute(two, in.data(), 5, out.data(), 6); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { functions.Execute(two, in.data(), 5, out.data(), 6); }, 1), "5");
  EXPECT_EQ(functions.Execute(two, in.data(), 4, out.data(), 6), 2u);
  EXPECT_NEAR(out[0], 0.3, 1e-12);
  EXPECT_NEAR(out[1], 0.7, 1e-12);
  EXPECT_EQ(CodeOf([&] { functions.Execute(three, in.data(), 2, out.data(), 5); }), "MUZ::ERR_SMALL_BUFFER");
  EXPECT_EQ(DataOf([&] { functions.Execute(three, in.data(), 2, out.data(), 5); }, 1), "5");
  EXPECT_EQ(functions.Execute(three, in.data(), 0, out.data(), 6), 0u);
  const ADP::FunctionPtr broken = PostScript("{ 1 if }", {0, 1}, {0, 1});
  EXPECT_EQ(CodeOf([&] { functions.Execute(broken, in.data(), 0, out.data(), 6); }), "MUZ::ERR_PS_STRUCTURE");
  // In place: 256 values replaced by the function's values at them.
  const ADP::FunctionPtr invert = PostScript("{ 1 exch sub }", {0, 1}, {0, 1});
  std::vector<double> table(256);
  for (int i = 0; i < 256; ++i)
    table[i] = i / 255.0;
  functions.Execute(invert, table.data(), table.size(), table.data(), table.size());
  for (int i = 0; i < 256; ++i)
    EXPECT_NEAR(table[i], 1 - i / 255.0, 1e-12);
  // The one-output form, and the vector form with two points' inputs.
  EXPECT_EQ(CodeOf([&] { functions.Execute(three, std::vector<double>{0.5}); }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  std::vector<double> single;
  EXPECT_EQ(CodeOf([&] { functions.Execute(three, std::vector<double>{0.5, 0.5}, single); }),
            "MUZ::ERR_SMALL_BUFFER");
  EXPECT_EQ(single, std::vector<double>(3, 0.0));
  EXPECT_EQ(CodeOf([&] { functions.Execute(ADP::FunctionPtr(), std::vector<double>{0.5}, single); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_TRUE(single.empty());
  // No inputs: the forms hand the batch form the empty vector's storage, none.
  const ADP::FunctionPtr one = Exponential({0}, {1}, 1);
  EXPECT_EQ(CodeOf([&] { functions.Execute(one, std::vector<double>(), single); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { functions.Execute(one, std::vector<double>()); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DAL::GetFuncM(two), 2u);
  EXPECT_EQ(DAL::GetFuncN(three), 3u);
  EXPECT_EQ(DAL::GetFuncM(Exponential({0}, {1}, 1, {0, 1, 0, 1})), 1u);
  EXPECT_EQ(CodeOf([] { DAL::GetFuncM(ADP::FunctionPtr()); }), "MUZ::ERR_WRONG_PARAM");
  ADP::FunctionPtr odd = Exponential({0}, {1}, 1);
  odd->FunctionType = 7;
  EXPECT_EQ(CodeOf([&] { DAL::GetFuncN(odd); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(DataOf([&] { DAL::GetFuncN(odd); }, 1), "7");
}

// Points where a function fails are reported point by point, without an
// error for the call: a calculator program that runs out of operands on one
// road, one that leaves too few values, and a power with no value. The
// failing points take zeros held in the Range; the others their values.
TEST(DalFunctions, FailingPointsAreReportedWithoutRaising) {
  const auto core = NewCore();
  DAL::Functions& functions = core->GetFunctions();
  struct Case {
    const char* name;
    ADP::FunctionPtr function;
    std::vector<double> in;
    std::vector<double> out;
    std::vector<uint8_t> failed;
  };
  const Case cases[] = {
      {"underflow on one road",
       PostScript("{ dup 0.5 gt { pop pop 0 } { 2 mul } ifelse }", {0, 1}, {0.25, 1}),
       {0.1, 0.75, 0.4, 0.9, 0.3},
       {0.25, 0.25, 0.8, 0.25, 0.6},
       {0, 1, 0, 1, 0}},
      {"too few values left",
       PostScript("{ dup 0.5 lt { pop } { dup } ifelse }", {0, 1}, {0, 1, 0, 1}),
       {0.25, 0.75, 0.75, 0.25},
       {0, 0, 0.75, 0.75, 0.75, 0.75, 0, 0},
       {1, 0, 0, 1}},
      {"no value of the power", Exponential({0}, {1}, 0.5, {-1, 1}), {-0.5, 0.25, 1, 0, -1},
       {0, 0.5, 1, 0, 0}, {1, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> out(c.out.size(), -7);
    std::vector<uint8_t> failed(c.failed.size(), 9);
    EXPECT_NO_THROW(functions.ExecuteEach(c.function, c.in.data(), c.in.size(), out.data(), out.size(),
                                          failed.data(), failed.size()));
    EXPECT_EQ(failed, c.failed);
    for (size_t i = 0; i < out.size(); ++i)
      EXPECT_NEAR(out[i], c.out[i], 1e-12) << i;
    // The whole call still raises where failures are not asked for.
    EXPECT_THROW(functions.Execute(c.function, c.in.data(), c.in.size(), out.data(), out.size()), KOB::Errors);
  }
  // Fewer flags than points are refused before any is written.
  uint8_t flags[3] = {7, 7, 7};
  std::vector<double> out(5);
  EXPECT_EQ(CodeOf([&] { functions.ExecuteEach(cases[0].function, cases[0].in.data(), 5, out.data(), 5, flags, 2); }),
            "MUZ::ERR_SMALL_BUFFER");
  EXPECT_EQ(flags[0], 7);
  // A stitching function reports the points its pieces fail at.
  const ADP::FunctionPtr stitched = Stitching({cases[0].function, Exponential({0}, {1}, 1)}, {0.5}, {0, 1, 0, 1});
  const std::vector<double> in = {0.1, 0.45, 0.75};
  std::vector<uint8_t> failed(3, 9);
  functions.ExecuteEach(stitched, in.data(), in.size(), out.data(), 3, failed.data(), failed.size());
  EXPECT_EQ(failed, (std::vector<uint8_t>{0, 1, 0}));
  EXPECT_NEAR(out[0], 0.4, 1e-12);
  EXPECT_NEAR(out[1], 0.25, 1e-12);
  EXPECT_NEAR(out[2], 0.5, 1e-12);
}

// Many points of a calculator program in one call give, bit for bit, what
// each gives alone, and a point where an operator fails fails the call.
TEST(DalFunctions, CalculatorBatchesMatchOnePointAtATimeAndFailAlike) {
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

// A failure found deep in the evaluation (a sample table, a power, a nested
// function) names the entry that raised it, never an internal step: the
// evaluation's (the vector and one-output forms evaluate through it) or, for
// a function whose outputs cannot be told, the output count's.
TEST(DalFunctions, FailuresNameThePublicCallThatWasMade) {
  const auto core = NewCore();
  DAL::Functions& functions = core->GetFunctions();
  ADP::FunctionPtr noBits = Sampled({2}, 8, std::string("\x00\xff", 2), {0, 1}, {0, 1});
  noBits->BitsPerSample = 0;
  const ADP::FunctionPtr root = Exponential({0}, {1}, 0.5, {-1, 1});
  const ADP::FunctionPtr twoDomains = Exponential({0}, {1}, 1, {0, 1, 0, 1});
  const ADP::FunctionPtr empty = Stitching({}, {}, {});
  ADP::FunctionPtr unknown;
  unknown.Reset(new ADP::Function(7));
  const ADP::FunctionPtr wrapsUnknown = Stitching({unknown}, {}, {0, 1});
  const ADP::FunctionPtr wrapsNoBits = Stitching({noBits}, {}, {0, 1});
  ADP::FunctionPtr deep = Exponential({0}, {1}, 1);
  for (int i = 0; i <= DAL::MaxFunctionNesting + 1; ++i)
    deep = Stitching({deep}, {}, {0, 1});
  const double in[2] = {0.5, -0.5};
  double out[4] = {};
  uint8_t failed[2] = {};
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* code;
    std::vector<std::string> placeHas;
  };
  const std::vector<std::string> batch{"size_t ", "Functions::Execute(", "const double*"};
  const std::vector<std::string> each{"Functions::ExecuteEach("};
  const std::vector<std::string> funcN{"GetFuncN("};
  const std::vector<Case> cases{
      {"batch, bad sample width", [&] { functions.Execute(noBits, in, 1, out, 4); }, "MUZ::ERR_PDF_STRUCTURE", batch},
      {"batch, two inputs to an exponential", [&] { functions.Execute(twoDomains, in, 2, out, 4); },
       "MUZ::ERR_WRONG_PARAM", batch},
      {"batch, nesting too deep", [&] { functions.Execute(deep, in, 1, out, 4); }, "MUZ::ERR_PDF_STRUCTURE", funcN},
      {"batch, two points into room for one", [&] { functions.Execute(root, in, 2, out, 1); }, "MUZ::ERR_SMALL_BUFFER",
       batch},
      {"vector, power with no value", [&] { Eval(functions, root, {-0.5}); }, "MUZ::ERR_WRONG_PARAM", batch},
      {"vector, nested unknown type", [&] { Eval(functions, wrapsUnknown, {0.5}); }, "MUZ::ERR_INCONSISTENCY",
       funcN},
      {"one output, stitching of nothing", [&] { functions.Execute(empty, std::vector<double>{0.5}); },
       "MUZ::ERR_PDF_STRUCTURE", funcN},
      {"one output, nested bad sample width", [&] { functions.Execute(wrapsNoBits, std::vector<double>{0.5}); },
       "MUZ::ERR_PDF_STRUCTURE", batch},
      {"each point, nested bad sample width",
       [&] { functions.ExecuteEach(wrapsNoBits, in, 2, out, 4, failed, 2); }, "MUZ::ERR_PDF_STRUCTURE", each},
      {"outputs, nested unknown type", [&] { DAL::GetFuncN(wrapsUnknown); }, "MUZ::ERR_INCONSISTENCY", funcN},
      {"outputs, nesting too deep", [&] { DAL::GetFuncN(deep); }, "MUZ::ERR_PDF_STRUCTURE", funcN},
  };
  for (const Case& c : cases) {
    std::string place;
    std::string code;
    try {
      c.call();
    } catch (const KOB::Errors& e) {
      ASSERT_EQ(e.size(), 1u) << c.what;
      place = e[0].GetFunction();
      EXPECT_TRUE(e.IsLastErrorText(c.code)) << c.what;
    }
    ASSERT_FALSE(place.empty()) << c.what << ": no error";
    for (const std::string& part : c.placeHas)
      EXPECT_NE(place.find(part), std::string::npos) << c.what << ": " << place;
    for (const char* helper : {"FunctionsDetail", "ExecuteAt", "FuncN(", "Evaluate", "CheckOneInput"})
      if (std::string(helper) != "FuncN(" || c.placeHas != funcN) {
        EXPECT_EQ(place.find(helper), std::string::npos) << c.what << ": " << place;
      }
  }
}
