// The object factories: the number texts they write, names without slash,
// empty lists as absent values, and following one level of reference.
#include "pdf/adp/ObjectFactories.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace ObjectFactoriesTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using COS::Object;
using Kind = COS::Object::Type;

void ExpectNumber(const COS::ObjectPtr& object, const std::string& text) {
  ASSERT_TRUE(object);
  EXPECT_EQ(Kind::Number, object->type) << text;
  EXPECT_EQ(text, object->text);
}

TEST(ObjectFactoriesTest, IntegersOfEveryWidth) {
  ExpectNumber(ADP::MakeCOSObject(int8_t(-1)), "-1");
  ExpectNumber(ADP::MakeCOSObject(int8_t(-128)), "-128");
  ExpectNumber(ADP::MakeCOSObject(int16_t(-32768)), "-32768");
  ExpectNumber(ADP::MakeCOSObject(int32_t(-42)), "-42");
  ExpectNumber(ADP::MakeCOSObject(int64_t(std::numeric_limits<int64_t>::min())), "-9223372036854775808");
  ExpectNumber(ADP::MakeCOSObject(uint8_t(255)), "255");
  ExpectNumber(ADP::MakeCOSObject(uint16_t(65535)), "65535");
  ExpectNumber(ADP::MakeCOSObject(uint32_t(4294967295u)), "4294967295");
  ExpectNumber(ADP::MakeCOSObject(uint64_t(9223372036854775807ull)), "9223372036854775807");
  ExpectNumber(ADP::MakeCOSObject(int32_t(0)), "0");
}

TEST(ObjectFactoriesTest, UnsignedBeyondTheSignedRangeIsRefusedNotWrapped) {
  // Writing the bits as a negative number would silently change the value.
  EXPECT_EQ(Code(ERR_WRONG_FORMAT), CodeOf([] { ADP::MakeCOSObject(std::numeric_limits<uint64_t>::max()); }));
  EXPECT_EQ(Code(ERR_WRONG_FORMAT), CodeOf([] { ADP::MakeCOSObject(uint64_t(9223372036854775808ull)); }));
}

TEST(ObjectFactoriesTest, RealsInFixedNotation) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {2.5, "2.5"},
      {100.0, "100"},
      {1.0 / 3, "0.3333333333"},
      {2.0 / 3, "0.6666666667"},
      {-2.5, "-2.5"},
      {0.0, "0"},
      {-0.0, "-0"},
      {1e-11, "0"},
      {-1e-11, "-0"},
      {1e20, "100000000000000000000"},
      {0.1, "0.1"},
  };
  for (const auto& c : cases)
    ExpectNumber(ADP::MakeCOSObject(c.value), c.text);
  ExpectNumber(ADP::MakeCOSObject(0.1f), "0.1000000015");
}

TEST(ObjectFactoriesTest, NonFiniteRealsAreNeverWritten) {
  for (double value : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { ADP::MakeCOSObject(value); })) << value;
  }
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([] { ADP::MakeCOSObject(std::numeric_limits<float>::infinity()); }));
  const double values[] = {1.0, std::nan("")};
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { ADP::MakeCOSArray(values, 2); }));
}

TEST(ObjectFactoriesTest, BooleansStringsNamesAndNull) {
  EXPECT_EQ("true", ADP::MakeCOSObject(true)->text);
  EXPECT_EQ(Kind::Boolean, ADP::MakeCOSObject(false)->type);
  EXPECT_EQ("false", ADP::MakeCOSObject(false)->text);

  const COS::ObjectPtr name = ADP::MakeCOSName("XYZ");
  EXPECT_EQ(Kind::Name, name->type);
  EXPECT_EQ("XYZ", name->text);
  EXPECT_EQ("/XYZ", Text(*name));
  const COS::ObjectPtr string = ADP::MakeCOSString("XYZ");
  EXPECT_EQ(Kind::String, string->type);
  EXPECT_EQ(3u, string->text.size());
  EXPECT_EQ(std::string("a\0b", 3), ADP::MakeCOSString(std::string("a\0b", 3))->text);
  EXPECT_EQ("", ADP::MakeCOSName("")->text);
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([] { ADP::MakeCOSName(std::string("a\0b", 3)); }));
  EXPECT_EQ(Kind::Null, ADP::MakeCOSNull()->type);

  // Two calls never share an object.
  EXPECT_NE(ADP::MakeCOSName("A"), ADP::MakeCOSName("A"));
}

TEST(ObjectFactoriesTest, ArraysKeepOrderAndEmptyListsAreAbsent) {
  EXPECT_EQ("[0 0.5 1]", Text(ADP::MakeCOSArray(std::vector<double>{0, 0.5, 1})));
  EXPECT_EQ("[true false true]", Text(ADP::MakeCOSArray(std::vector<bool>{true, false, true})));
  EXPECT_EQ("[-1 2 -3]", Text(ADP::MakeCOSArray(std::vector<int8_t>{-1, 2, -3})));
  EXPECT_EQ("[65535 0]", Text(ADP::MakeCOSArray(std::vector<uint16_t>{65535, 0})));
  EXPECT_EQ("[(a) (b)]", Text(ADP::MakeCOSStringArray(std::vector<std::string>{"a", "b"})));
  EXPECT_EQ("[/a /b]", Text(ADP::MakeCOSNameArray(std::vector<std::string>{"a", "b"})));
  const float floats[] = {0.5f, 2.0f};
  EXPECT_EQ("[0.5 2]", Text(ADP::MakeCOSArray(floats, 2)));
  const int64_t wide[] = {7, -8};
  EXPECT_EQ("[7 -8]", Text(ADP::MakeCOSArray(wide, 2)));

  // A bool array is read byte by byte: any non-zero byte is true.
  unsigned char bytes[] = {0, 1, 2};
  EXPECT_EQ("[false true true]", Text(ADP::MakeCOSArray(reinterpret_cast<const bool*>(bytes), 3)));

  EXPECT_FALSE(ADP::MakeCOSArray(std::vector<double>()));
  EXPECT_FALSE(ADP::MakeCOSArray(std::vector<bool>()));
  EXPECT_FALSE(ADP::MakeCOSStringArray(std::vector<std::string>()));
  EXPECT_FALSE(ADP::MakeCOSNameArray(nullptr, 0));
  EXPECT_FALSE(ADP::MakeCOSArray(static_cast<const int32_t*>(nullptr), 0));

  // A name with a NUL byte fails the whole array.
  const std::vector<std::string> names{"ok", std::string("b\0d", 3)};
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { ADP::MakeCOSNameArray(names); }));
}

TEST(ObjectFactoriesTest, ResolveFollowsOneLevel) {
  auto doc = DocumentWith(
      {{3, "42"}, {4, "5 0 R"}, {5, "(five)"}, {6, PdfBuilder::Stream("/Filter /FlateDecode", Deflate("data"))}});
  const COS::ConstObjectPtr direct = Parse("17");
  EXPECT_EQ(direct, ADP::ResolveCOSObject(*doc, direct, true)); // the very same object
  EXPECT_FALSE(ADP::ResolveCOSObject(*doc, COS::ConstObjectPtr(), true));

  EXPECT_EQ("42", Text(ADP::ResolveCOSObject(*doc, RefTo(3), true)));
  // One level only: a reference to a reference stays a reference.
  EXPECT_EQ("5 0 R", Text(ADP::ResolveCOSObject(*doc, RefTo(4), true)));

  // The non-const form gives the same.
  const COS::ObjectPtr mutableRef = std::make_shared<Object>(COS::ObjID(3, 0));
  EXPECT_EQ("42", Text(ADP::ResolveCOSObject(*doc, mutableRef, false)));

  // Streams: decoded by the general form, as stored by the undecoded one.
  EXPECT_EQ("data", ADP::ResolveCOSObject(*doc, RefTo(6), true)->text);
  const COS::ConstObjectPtr stored = ADP::ResolveCOSObjectUndecoded(*doc, RefTo(6), true);
  EXPECT_EQ(Deflate("data"), stored->text);
  EXPECT_TRUE(stored->dictionary.Contains("Filter"));
}

TEST(ObjectFactoriesTest, ResolveOfAnUnloadableReference) {
  // Object 3 is a dictionary with a lone ">": reading it fails (an
  // object the file does not hold at all would read as null).
  PdfBuilder builder = PdfBuilder::WithCatalog();
  builder.Add(3, "<< /A 1 > >>");
  auto doc = OpenTyped(builder.Build());
  EXPECT_FALSE(ADP::ResolveCOSObject(*doc, RefTo(3), false));
  EXPECT_FALSE(ADP::ResolveCOSObjectUndecoded(*doc, RefTo(3), false));
  EXPECT_NE("", CodeOf([&] { ADP::ResolveCOSObject(*doc, RefTo(3), true); }));
  EXPECT_NE("", CodeOf([&] { ADP::ResolveCOSObjectUndecoded(*doc, RefTo(3), true); }));
}

TEST(ObjectFactoriesTest, GetObjectPtrSharesTheDocumentRecord) {
  auto doc = DocumentWith({{3, "42"}});
  const ADP::Memory::ObjRepPtr first = ADP::GetObjectPtr(*doc, RefTo(3));
  const ADP::Memory::ObjRepPtr second = ADP::GetObjectPtr(*doc, RefTo(3));
  ASSERT_FALSE(first.IsEmpty());
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, doc->GetObjectPtr(COS::ObjID(3, 0)));
  EXPECT_FALSE(first.GetRef()->Object); // not read
}

} // namespace ObjectFactoriesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
