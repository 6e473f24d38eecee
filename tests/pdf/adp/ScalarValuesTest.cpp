// Numbers, integers, names and booleans: reading from COS objects, the kinds
// they refuse, the integer-or-real form and writing back.
#include "tests/pdf/adp/ValuesTestSupport.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"

#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace ScalarValuesTestFile {

using namespace ADP;
using AdpTestSupport::Code;
using AdpTestSupport::CodeOf;
using ValuesTestSupport::Text;

// Scalar values go through a round trip here: P parses text into a COS object, a constructor takes
// it together with Doc(), and what SaveSerialize returns is turned back into text and compared.
// Refusals go through CodeOf, which gives the error code raised or an empty string on success, so
// both outcomes fit in one table. The constructors look only at the object they are handed, while
// the typed pointers of the last test also follow references.
class ScalarValuesTest : public ValuesTestSupport::ValuesTest {};

TEST_F(ScalarValuesTest, NumberKeepsIntegerOrRealFormAndWritesCanonicalText) {
  struct Case {
    const char* input;
    bool real;
    double value;
    const char* written;
  };
  // Form and text are separate: "3.0" is real yet written "3". Reals are rounded to ten decimals
  // and lose trailing zeros, so 595.27559099999996 becomes 595.2755910000 and then 595.275591.
  const Case cases[] = {
      {"3", false, 3, "3"},
      {"-7", false, -7, "-7"},
      {"+12", false, 12, "12"},
      {"3.0", true, 3, "3"},
      {"2.", true, 2, "2"},
      {".5", true, 0.5, "0.5"},
      {"0.10", true, 0.1, "0.1"},
      {"-.5", true, -0.5, "-0.5"},
      {"595.27559099999996", true, 595.27559099999996, "595.275591"},
      {"0.00000000001", true, 1e-11, "0"},
      {"9223372036854775807", false, 9223372036854775807.0, "9223372036854775807"},
  };
  for (const Case& c : cases) {
    const Number number(Doc(), P(c.input));
    EXPECT_EQ(number.IsReal(), c.real) << c.input;
    // For 9223372036854775807 the double is already rounded to 2^63, so only the text comparison
    // below proves that the last digits survive.
    EXPECT_DOUBLE_EQ(number.GetDouble(), c.value) << c.input;
    EXPECT_EQ(Text(number.SaveSerialize()), c.written) << c.input;
  }
}

TEST_F(ScalarValuesTest, RealTextHasTenDecimalsAndNoExponent) {
  struct Case {
    double value;
    const char* written;
  };
  // Rounding happens at the tenth decimal, so 2/3 ends in 7 and 1e-11 vanishes, though a negative
  // value keeps its sign as "-0". 1e20 lies beyond 64-bit integers and must still come out as
  // plain digits.
  const Case cases[] = {
      {2.0 / 3, "0.6666666667"},
      {1e-11, "0"},
      {-1e-11, "-0"},
      {1e20, "100000000000000000000"},
      {1.25, "1.25"},
      {-3.5, "-3.5"},
      {0.0, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(Number(c.value).SaveSerialize()), c.written) << c.value;
  }
}

TEST_F(ScalarValuesTest, NumberFromProgramIntegersExtendsBySignedness) {
  EXPECT_EQ(Number(int8_t(-1)).GetInteger(), -1);
  EXPECT_EQ(Number(uint8_t(255)).GetInteger(), 255);
  EXPECT_EQ(Number(int16_t(-32768)).GetInteger(), -32768);
  EXPECT_EQ(Number(uint16_t(65535)).GetInteger(), 65535);
  // The upper half has to be filled with zeros; sign extension would turn these 32 set bits into
  // -1.
  EXPECT_EQ(Number(uint32_t(4294967295u)).GetInteger(), 4294967295LL);
  // No signed 64-bit value can hold this maximum, so the bit pattern is kept: 64 set bits read and
  // write as -1, and the form stays integer.
  const Number all(std::numeric_limits<uint64_t>::max());
  EXPECT_FALSE(all.IsReal());
  EXPECT_EQ(all.GetInteger(), -1);
  EXPECT_EQ(Text(all.SaveSerialize()), "-1");

  Number n;
  // 200 and -56 are the same byte, 0xC8, so these two calls differ only in the signedness of the
  // argument type.
  n.SetInteger(uint8_t(200));
  EXPECT_EQ(n.GetInteger(), 200);
  n.SetInteger(int8_t(-56));
  EXPECT_EQ(n.GetInteger(), -56);
}

TEST_F(ScalarValuesTest, NumberGettersConvertBetweenForms) {
  EXPECT_EQ(Number(int64_t(7)).GetDouble(), 7.0);
  // Conversion truncates toward zero; rounding down would give -3 here.
  EXPECT_EQ(Number(-2.7).GetInteger(), -2);
  EXPECT_EQ(Number(2.7).GetInteger(), 2);
  // Beyond the integer range and NaN: clamped, never undefined.
  EXPECT_EQ(Number(1e300).GetInteger(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Number(-1e300).GetInteger(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(Number(std::numeric_limits<double>::quiet_NaN()).GetInteger(), 0);

  // A setter replaces the form along with the value, so one object can go from real to integer and
  // back, and the text follows.
  Number n(1.5);
  n.SetInteger(int32_t(4));
  EXPECT_FALSE(n.IsReal());
  EXPECT_EQ(Text(n.SaveSerialize()), "4");
  n.SetDouble(4.25);
  EXPECT_TRUE(n.IsReal());
  EXPECT_EQ(Text(n.SaveSerialize()), "4.25");
}

TEST_F(ScalarValuesTest, NumberAssignmentCopiesValueAndForm) {
  Number a(int64_t(3));
  const Number b(2.5);
  a = b;
  EXPECT_TRUE(a.IsReal());
  EXPECT_EQ(a.GetDouble(), 2.5);
  // Self-assignment must leave both value and form as they were.
  a = a;
  EXPECT_EQ(a.GetDouble(), 2.5);
  const Number c(a);
  EXPECT_TRUE(c.IsReal());
  EXPECT_EQ(c.GetSwappingPriority(), Memory::Swapable::Small);
}

TEST_F(ScalarValuesTest, IntegralRealReadsBackAsInteger) {
  const Number real(2.0);
  // The real 2.0 is written as "2", which carries no trace of its form, so reading it back gives
  // an integer.
  const Number back(Doc(), real.SaveSerialize());
  EXPECT_FALSE(back.IsReal());
  EXPECT_EQ(back.GetInteger(), 2);
}

TEST_F(ScalarValuesTest, NonFiniteRealIsNeverWritten) {
  for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
    // Construction stands outside CodeOf: a NaN or an infinity may be held, and the error comes
    // only when it is written.
    const Number number(value);
    EXPECT_EQ(CodeOf([&] { number.SaveSerialize(); }), Code(ERR_INCONSISTENCY)) << value;
  }
}

TEST_F(ScalarValuesTest, ConstructorsFromCOSRefuseOtherKinds) {
  struct Case {
    const char* input;
    const char* integer; // code raised by each class, "" for success
    const char* number;
    const char* name;
    const char* boolean;
  };
  // The table below stores pointers into this string, so it must outlive the table.
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  // "5 0 R" is refused by all four classes although object 5 is a number, because the constructors
  // do not resolve references. "12" suits both Integer and Number.
  const Case cases[] = {
      {"true", syntax.c_str(), syntax.c_str(), syntax.c_str(), ""},
      {"(abc)", syntax.c_str(), syntax.c_str(), syntax.c_str(), syntax.c_str()},
      {"/abc", syntax.c_str(), syntax.c_str(), "", syntax.c_str()},
      {"5 0 R", syntax.c_str(), syntax.c_str(), syntax.c_str(), syntax.c_str()},
      {"null", syntax.c_str(), syntax.c_str(), syntax.c_str(), syntax.c_str()},
      {"[1]", syntax.c_str(), syntax.c_str(), syntax.c_str(), syntax.c_str()},
      {"12", "", "", syntax.c_str(), syntax.c_str()},
  };
  for (const Case& c : cases) {
    const COS::ConstObjectPtr object = P(c.input);
    EXPECT_EQ(CodeOf([&] { Integer(Doc(), object); }), c.integer) << c.input;
    EXPECT_EQ(CodeOf([&] { Number(Doc(), object); }), c.number) << c.input;
    EXPECT_EQ(CodeOf([&] { Name(Doc(), object); }), c.name) << c.input;
    EXPECT_EQ(CodeOf([&] { Boolean(Doc(), object); }), c.boolean) << c.input;
  }
  // An empty pointer is a wrong parameter, unlike the parsed "null" above, which is an object of
  // the wrong kind and so a syntax error.
  const COS::ConstObjectPtr none;
  EXPECT_EQ(CodeOf([&] { Integer(Doc(), none); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([&] { Number(Doc(), none); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([&] { Name(Doc(), none); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([&] { Boolean(Doc(), none); }), Code(ERR_WRONG_PARAM));
}

TEST_F(ScalarValuesTest, IntegerNeedsAnIntegerText) {
  // A real is still a number to the parser, so the refusal comes from the conversion of its text
  // and has another code than a wrong kind.
  EXPECT_EQ(CodeOf([&] { Integer(Doc(), P("2.5")); }), KOB::GetErrorName(KOB::wrongFormat));
  EXPECT_EQ(Number(Doc(), P("2.5")).GetDouble(), 2.5);
  EXPECT_EQ(Integer(Doc(), P("-42")).value, -42);
  // An integer text beyond 64 bits is an error, not a wrapped value.
  EXPECT_NE(CodeOf([&] { Integer(Doc(), P("99999999999999999999")); }), "");
  // Number does not fall back to the real form when an integer text is too long.
  EXPECT_NE(CodeOf([&] { Number(Doc(), P("99999999999999999999")); }), "");

  Integer i;
  EXPECT_EQ(i.value, 0);
  EXPECT_TRUE(i.SetValue(-9));
  EXPECT_EQ(Text(i.SaveSerialize()), "-9");
  // The lowest value has no positive counterpart in 64 bits, so it cannot be written by negating
  // it first.
  EXPECT_EQ(Text(Integer(std::numeric_limits<int64_t>::min()).SaveSerialize()), "-9223372036854775808");
}

TEST_F(ScalarValuesTest, NameKeepsBytesAndRefusesZeroOnlyWhenWritten) {
  EXPECT_EQ(Name(Doc(), P("/Type")).text, "Type");
  EXPECT_EQ(Name(Doc(), P("/A#20B")).text, "A B");
  EXPECT_EQ(Text(Name().SaveSerialize()), "/");
  EXPECT_EQ(Text(Name("A B").SaveSerialize()), "/A#20B");

  // The explicit length keeps the zero byte inside the string; without it the literal would end
  // after "a".
  Name zero(std::string("a\0b", 3));
  EXPECT_EQ(CodeOf([&] { zero.SaveSerialize(); }), Code(ERR_WRONG_PARAM));
  // SetValue accepts the zero byte and reports success, since the check belongs to writing. A
  // failed write leaves the object usable, as the last value shows.
  EXPECT_TRUE(zero.SetValue(std::string("\0", 1)));
  EXPECT_EQ(CodeOf([&] { zero.SaveSerialize(); }), Code(ERR_WRONG_PARAM));
  EXPECT_TRUE(zero.SetValue("ok"));
  EXPECT_EQ(Text(zero.SaveSerialize()), "/ok");
}

TEST_F(ScalarValuesTest, BooleanReadsAndWritesItsText) {
  EXPECT_FALSE(Boolean(Doc(), P("false")).value);
  EXPECT_TRUE(Boolean(Doc(), P("true")).value);
  EXPECT_EQ(Text(Boolean(Doc(), P("false")).SaveSerialize()), "false");
  EXPECT_EQ(Text(Boolean(true).SaveSerialize()), "true");
  EXPECT_FALSE(Boolean().value);
}

TEST_F(ScalarValuesTest, TypedPointersBuildDirectValuesOfTheirKindOnly) {
  // A direct object of the wrong kind gives an empty pointer even when the last argument is false.
  EXPECT_FALSE(NumberPtr(Doc(), P("(1)"), false));
  NumberPtr number(Doc(), P("1.5"), false);
  ASSERT_TRUE(number);
  EXPECT_TRUE(number.IsDirect());
  EXPECT_EQ(number->GetDouble(), 1.5);
  EXPECT_FALSE(NamePtr(Doc(), P("5"), true));

  // Object 5 is the number 65 and object 9 the name /Fit.
  EXPECT_TRUE(IntegerPtr(Doc(), P("5 0 R"), true));
  EXPECT_FALSE(IntegerPtr(Doc(), P("9 0 R"), true));
  // With false the kind behind a reference is not checked at once: the pointer is set, and the
  // error is raised on first access to the value. With true, as above, the same reference gives an
  // empty pointer.
  IntegerPtr unchecked(Doc(), P("9 0 R"), false);
  ASSERT_TRUE(unchecked);
  EXPECT_EQ(CodeOf([&] { unchecked->value; }), Code(ERR_PDF_SYNTAX));
  IntegerPtr loaded(Doc(), P("5 0 R"), false);
  EXPECT_EQ(loaded->value, 65);
  NamePtr name(Doc(), P("9 0 R"), true);
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text, "Fit");
}

} // namespace ScalarValuesTestFile
} // namespace MUZ
} // namespace Brevanteclor
