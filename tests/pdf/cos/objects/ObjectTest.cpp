// The PDF object record: construction, re-typing, scalar conversions, deep copies,
// equality and the tree check.
#include "pdf/cos/NumberText.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/cos/objects/ObjectsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ObjectTestNs {

using COS::Object;
using COS::ObjectPtr;
using COS::ObjID;
using namespace ObjectsTestSupport;
typedef Object::Type T;

// Every member other than those of the object's type is empty.
void ExpectOnly(const Object& object, T type, const std::string& text) {
  // The helper fits freshly made objects: it compares the type and the text exactly, then expects
  // the rest of the record to be blank.
  EXPECT_EQ(object.type, type);
  EXPECT_EQ(object.text, text);
  // In a Reference the identifier is the value itself, so callers compare it separately. For the
  // other types an identifier left over from earlier use fails here.
  if (type != T::Reference) {
    EXPECT_EQ(object.id, ObjID());
  }
  // Tested for all types, so an Array, Dictionary or Stream passes only while it holds no elements
  // and no entries.
  EXPECT_TRUE(object.array.IsEmpty());
  EXPECT_TRUE(object.dictionary.IsEmpty());
}

TEST(Object, ConstructorsMakeTheirTypeAndNothingElse) {
  ExpectOnly(Object(), T::Unset, "");
  ExpectOnly(Object(true), T::Boolean, "true");
  ExpectOnly(Object(false), T::Boolean, "false");
  ExpectOnly(Object(nullptr), T::Null, "");
  // The second argument selects the type: true makes a Name, false a String. An empty Name is
  // accepted as well.
  ExpectOnly(Object(std::string("Type"), true), T::Name, "Type");
  ExpectOnly(Object(std::string(), true), T::Name, "");
  // The explicit length 3 keeps the bytes after the NUL; built from the literal alone, the
  // std::string would end at "a".
  ExpectOnly(Object(std::string("a\0b", 3), false), T::String, std::string("a\0b", 3));
  const Object reference(ObjID(0, 0)); // stored without the validity test
  EXPECT_EQ(reference.type, T::Reference);
  EXPECT_EQ(reference.id, ObjID(0, 0));
  EXPECT_EQ(Object(ObjID(12, 3)).id, ObjID(12, 3));
}

TEST(Object, NumberTextsOfIntegers) {
  struct Case {
    Object object;
    const char* text;
  };
  // Both ends of the int64_t range are here, and the narrow and unsigned arguments have to give
  // the same plain decimal text as int64_t does.
  const Case cases[] = {
      {Object(0), "0"},
      {Object(-5), "-5"},
      {Object(int64_t(1234567890123)), "1234567890123"},
      {Object(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
      {Object(std::numeric_limits<int64_t>::max()), "9223372036854775807"},
      {Object(42u), "42"},
      {Object(uint64_t(9223372036854775807ULL)), "9223372036854775807"},
      {Object(int8_t(-7)), "-7"},
      {Object(short(300)), "300"},
  };
  for (const Case& c : cases)
    ExpectOnly(c.object, T::Number, c.text);
  // An unsigned value beyond the signed range cannot be a Number; it is not wrapped.
  EXPECT_EQ(RaisedCode([] { Object(std::numeric_limits<uint64_t>::max()); }), "MUZ::ERR_WRONG_FORMAT");
  // 1 shifted left by 63 is 9223372036854775808, one more than the largest int64_t. The refusal
  // has to come before the object is emptied, so the Name survives the failed call.
  Object keep(std::string("Keep"), true);
  EXPECT_EQ(RaisedCode([&] { keep.MakeNumber(uint64_t(1) << 63); }), "MUZ::ERR_WRONG_FORMAT");
  ExpectOnly(keep, T::Name, "Keep");
}

TEST(Object, NumberTextsOfReals) {
  struct Case {
    double value;
    const char* text;
  };
  // The texts carry at most ten decimals, rounded, with trailing zeros and a bare point dropped:
  // 3.0 gives "3", 1e-10 still shows, and 1e-11 rounds to "0". The sign outlives the rounding, so
  // -1e-11 gives "-0". Large values are written out in full, without an exponent.
  const Case cases[] = {
      {0.5, "0.5"},
      {3.0, "3"},
      {1234.56789012345, "1234.5678901235"},
      {1e-11, "0"},
      {-1e-11, "-0"},
      {-0.0, "-0"},
      {1e20, "100000000000000000000"},
      {1e-10, "0.0000000001"},
      {-2.25, "-2.25"},
      {0.1, "0.1"},
      {100.0, "100"},
  };
  // The constructor and MakeNumber have to produce the same text, so each value goes through both.
  for (const Case& c : cases) {
    ExpectOnly(Object(c.value), T::Number, c.text);
    Object made;
    made.MakeNumber(c.value);
    EXPECT_EQ(made.text, c.text) << c.value;
  }
}

TEST(Object, NonFiniteRealsAreRefused) {
  const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  // Neither NaN nor an infinity has a decimal text. The code is ERR_WRONG_PARAM here, whereas an
  // unsigned integer that is too large raises ERR_WRONG_FORMAT.
  for (double value : values) {
    EXPECT_EQ(RaisedCode([&] { Object object(value); }), "MUZ::ERR_WRONG_PARAM") << value;
    // A used object shows that the value is tested before anything is cleared: after the error it
    // is still the String "Keep".
    Object keep(std::string("Keep"), false);
    EXPECT_EQ(RaisedCode([&] { keep.MakeNumber(value); }), "MUZ::ERR_WRONG_PARAM") << value;
    ExpectOnly(keep, T::String, "Keep");
  }
}

// The same three bytes go to both types. A Name refuses them in the constructor and in MakeName,
// leaving an existing object as it was, while a String stores them unchanged.
TEST(Object, NamesRefuseNulBytesStringsKeepThem) {
  const std::string withNul("a\0b", 3);
  EXPECT_EQ(RaisedCode([&] { Object object(withNul, true); }), "MUZ::ERR_WRONG_PARAM");
  Object keep(std::string("Keep"), true);
  EXPECT_EQ(RaisedCode([&] { keep.MakeName(withNul); }), "MUZ::ERR_WRONG_PARAM");
  ExpectOnly(keep, T::Name, "Keep");
  Object string;
  string.MakeString(withNul);
  ExpectOnly(string, T::String, withNul);
  EXPECT_EQ(string.text.size(), 3u);
}

// Each re-typing operation empties the members the new type does not use.
TEST(Object, RetypingClearsEverythingFirst) {
  // Each case holds one re-typing call, with the type and text the object must have afterwards,
  // whatever it held before.
  struct Case {
    const char* name;
    std::function<void(Object&)> make;
    T type;
    std::string text;
  };
  const Case cases[] = {
      {"Clear", [](Object& o) { o.Clear(); }, T::Unset, ""},
      {"MakeBoolean", [](Object& o) { o.MakeBoolean(false); }, T::Boolean, "false"},
      {"MakeNumber int", [](Object& o) { o.MakeNumber(-12); }, T::Number, "-12"},
      {"MakeNumber double", [](Object& o) { o.MakeNumber(2.5); }, T::Number, "2.5"},
      {"MakeString", [](Object& o) { o.MakeString("bytes"); }, T::String, "bytes"},
      {"MakeName", [](Object& o) { o.MakeName("N"); }, T::Name, "N"},
      {"MakeArray", [](Object& o) { o.MakeArray(); }, T::Array, ""},
      {"MakeDictionary", [](Object& o) { o.MakeDictionary(); }, T::Dictionary, ""},
      {"MakeStream", [](Object& o) { o.MakeStream("data"); }, T::Stream, "data"},
      {"MakeNull", [](Object& o) { o.MakeNull(); }, T::Null, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object object;
    // MakeStream has to come first because it empties the object; the entry, the element and the
    // identifier are added afterwards so that all members are filled when the case runs.
    object.MakeStream("old data");
    object.dictionary.Set("Length", Integer(8));
    object.array.PushBack(Integer(1)); // not used by a Stream, but filled directly
    object.id = ObjID(4, 0);
    c.make(object);
    ExpectOnly(object, c.type, c.text);
  }
  // MakeReference is tested apart from the table because ExpectOnly does not look at the
  // identifier of a Reference.
  Object object;
  object.MakeDictionary();
  object.dictionary.Set("A", Integer(1));
  object.MakeReference(ObjID(7, 1));
  EXPECT_EQ(object.type, T::Reference);
  EXPECT_EQ(object.id, ObjID(7, 1));
  EXPECT_TRUE(object.dictionary.IsEmpty());
  // Zero capacity means that the dictionary gave its storage back and did not merely drop its
  // entries.
  EXPECT_EQ(object.dictionary.Capacity(), 0u);
}

// Weak pointers watch the two objects without keeping them alive, so they expire exactly when the
// last owner lets go.
TEST(Object, ClearReleasesElementsAndValues) {
  auto element = Integer(1);
  auto value = Integer(2);
  std::weak_ptr<Object> elementWatch = element, valueWatch = value;
  Object object;
  object.MakeArray();
  object.array.PushBack(element);
  object.dictionary.Set("V", value);
  // The test gives up its own pointers first; otherwise they would keep both objects alive and
  // Clear could not be seen to release them.
  element.reset();
  value.reset();
  // Still alive at this point, which proves that the array owns the element and that the later
  // expiry is the work of Clear.
  EXPECT_FALSE(elementWatch.expired());
  object.Clear();
  EXPECT_TRUE(elementWatch.expired());
  EXPECT_TRUE(valueWatch.expired());
}

// The cases sit on the limits: object numbers 1 and 9999999999 pass, 0 and 10000000000 do not, and
// generation 65534 passes where 65535 does not. The constructor taking an ObjID makes no such
// test.
TEST(Object, MakeReferenceTestsTheIdentifier) {
  struct Case {
    ObjID id;
    bool valid;
  };
  const Case cases[] = {
      {ObjID(0, 0), false},     {ObjID(10000000000ULL, 0), false},
      {ObjID(1, 65535), false}, {ObjID(9999999999ULL, 65534), true},
      {ObjID(1, 0), true},
  };
  for (const Case& c : cases) {
    Object object(std::string("Keep"), true);
    // RaisedCode gives an empty string when the call raises nothing, so one variable serves the
    // valid and the refused cases.
    const std::string code = RaisedCode([&] { object.MakeReference(c.id); });
    if (c.valid) {
      EXPECT_EQ(code, "") << c.id.number;
      EXPECT_EQ(object.type, T::Reference);
      EXPECT_EQ(object.id, c.id);
      EXPECT_TRUE(object.text.empty());
    } else {
      EXPECT_EQ(code, "MUZ::ERR_WRONG_PARAM") << c.id.number << " " << c.id.generation;
      // A refused identifier changes nothing: the object is still the Name it was.
      ExpectOnly(object, T::Name, "Keep");
    }
  }
  Object self(ObjID(5, 2));
  // Re-typing clears the identifier, so the argument has to be read before that happens, or the
  // object would end up with a blank one.
  self.MakeReference(self.id); // the argument is the object's own member
  EXPECT_EQ(self.id, ObjID(5, 2));
}

TEST(Object, ObjIDEqualityAndHash) {
  EXPECT_EQ(ObjID(3, 1), ObjID(3, 1));
  EXPECT_NE(ObjID(3, 1), ObjID(3, 2));
  EXPECT_NE(ObjID(3, 1), ObjID(4, 1));
  // Here the hash is the object number alone; generation 5 does not enter into it. Identifiers
  // that differ only in generation may therefore share a hash, and equality has to tell them
  // apart.
  EXPECT_EQ(ObjID::Hasher()(ObjID(77, 5)), 77u);
}

TEST(Object, ToBoolean) {
  EXPECT_TRUE(Object(true).ToBoolean());
  EXPECT_FALSE(Object(false).ToBoolean());
  Object capitals(true);
  // Writing the text directly leaves the type at Boolean. The comparison is case-sensitive, and a
  // text other than "true" reads as false instead of raising.
  capitals.text = "TRUE";
  EXPECT_FALSE(capitals.ToBoolean());
  // The type decides, not the text: a String holding "true" is refused just as a Number is.
  EXPECT_EQ(RaisedCode([] { Object(1).ToBoolean(); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(RaisedCode([] { Object(std::string("true"), false).ToBoolean(); }), "MUZ::ERR_INCONSISTENCY");
}

// One text with its expected outcome; value is compared only when code is empty.
struct IntCase {
  const char* text;
  int64_t value;
  const char* code; // "" when the conversion succeeds
};

TEST(Object, ToInt) {
  // The two error codes follow the length before the point: "1.5" and "12a" are short and raise
  // KOB::wrongFormat, while "12345678901.5" and "12345678a90" have eleven characters there and
  // raise MUZ::ERR_WRONG_FORMAT. A caller that wants to catch bad integers has to expect both, and
  // KOB::wrongParam for an empty text. Leading zeros do not count as overflow, as the 26-digit
  // text for 1 shows.
  const IntCase cases[] = {
      {"0", 0, ""},
      {"-0", 0, ""},
      {"007", 7, ""},
      {"+5", 5, ""},
      {"123456789", 123456789, ""},
      {"1234567890", 1234567890, ""},
      {"+12345678901", 12345678901LL, ""},
      {"-12345678901", -12345678901LL, ""},
      {"00000000000000000000000001", 1, ""},
      {"9223372036854775807", std::numeric_limits<int64_t>::max(), ""},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min(), ""},
      // Overflow is an error, never a wrapped value.
      {"9223372036854775808", 0, "MUZ::ERR_WRONG_FORMAT"},
      {"-9223372036854775809", 0, "MUZ::ERR_WRONG_FORMAT"},
      {"18446744073709551617", 0, "MUZ::ERR_WRONG_FORMAT"},
      {"99999999999999999999999999", 0, "MUZ::ERR_WRONG_FORMAT"},
      // Integral reals are integers.
      {"1.0", 1, ""},
      {"-3.000", -3, ""},
      {"2.", 2, ""},
      {".0", 0, ""},
      {"12345678901.00", 12345678901LL, ""},
      // Texts that are not integers: the error depends on the integer part's length.
      {"1.5", 0, "KOB::wrongFormat"},
      {"-0.25", 0, "KOB::wrongFormat"},
      {"12345678901.5", 0, "MUZ::ERR_WRONG_FORMAT"},
      {"12a", 0, "KOB::wrongFormat"},
      {"12345678a90", 0, "MUZ::ERR_WRONG_FORMAT"},
      {"--1", 0, "KOB::wrongFormat"},
      {"1.2.3", 0, "KOB::wrongFormat"},
      // A sign or a point standing alone reads as zero, as the peers read it.
      {"+", 0, ""},
      {"-", 0, ""},
      {".", 0, ""},
      {"-.", 0, ""},
      {"+-", 0, "KOB::wrongFormat"},
      {"..", 0, "KOB::wrongFormat"},
      {" 12", 0, "KOB::wrongFormat"},
      {"1e5", 0, "KOB::wrongFormat"},
      {"", 0, "KOB::wrongParam"},
  };
  for (const IntCase& c : cases) {
    const ObjectPtr number = Number(c.text);
    // No case expects -1, so a conversion that returned without giving a result would be noticed.
    int64_t value = -1;
    EXPECT_EQ(RaisedCode([&] { value = number->ToInt(); }), c.code) << '"' << c.text << '"';
    if (*c.code == '\0') {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  EXPECT_EQ(RaisedCode([] { Object(std::string("1"), false).ToInt(); }), "MUZ::ERR_WRONG_FORMAT");
  EXPECT_EQ(RaisedCode([] { Object(true).ToInt(); }), "MUZ::ERR_WRONG_FORMAT");
}

TEST(Object, ToDouble) {
  struct Case {
    std::string text;
    double value;
    const char* code;
  };
  // Too small and too large are treated differently: a 1 after 400 zero decimals quietly becomes
  // 0, but a 1 followed by 400 zeros exceeds the range of double and raises ERR_WRONG_FORMAT. As
  // with ToInt, a malformed text raises a code that depends on its length, so "12a" and
  // "12345678901a" differ.
  const Case cases[] = {
      {"2", 2.0, ""},
      {"-.5", -0.5, ""},
      {"+.25", 0.25, ""},
      {"5.", 5.0, ""},
      {"0.1", 0.1, ""},
      {"-3.75", -3.75, ""},
      {"100000000000000000000", 1e20, ""}, // an integer text beyond 64 bits is still a real
      {"0." + std::string(400, '0') + "1", 0.0, ""},
      {"1" + std::string(400, '0'), 0.0, "MUZ::ERR_WRONG_FORMAT"},
      {"1" + std::string(400, '0') + ".5", 0.0, "MUZ::ERR_WRONG_FORMAT"},
      {"1.5x", 0.0, "KOB::wrongFormat"},
      {"1.2.3", 0.0, "KOB::wrongFormat"},
      {"--1", 0.0, "KOB::wrongFormat"},
      {"-", 0.0, ""},
      {"+", 0.0, ""},
      {".", 0.0, ""},
      {"+.", 0.0, ""},
      {"--", 0.0, "KOB::wrongFormat"},
      {".-", 0.0, "KOB::wrongFormat"},
      {"12a", 0.0, "KOB::wrongFormat"},
      {"12345678901a", 0.0, "MUZ::ERR_WRONG_FORMAT"},
      {"", 0.0, "KOB::wrongParam"},
  };
  for (const Case& c : cases) {
    const ObjectPtr number = Number(c.text);
    double value = -1.0;
    // The message shows only the first 30 characters, since some texts are over 400 long.
    EXPECT_EQ(RaisedCode([&] { value = number->ToDouble(); }), c.code) << '"' << c.text.substr(0, 30) << '"';
    if (*c.code == '\0') {
      EXPECT_EQ(value, c.value) << c.text.substr(0, 30);
    }
  }
  // A Name is refused although its text would read as a number.
  EXPECT_EQ(RaisedCode([] { Object(std::string("1.5"), true).ToDouble(); }), "MUZ::ERR_INCONSISTENCY");
}

TEST(Object, NumbersReadBackWhatTheyWereMadeFrom) {
  const int64_t integers[] = {0,
                              1,
                              -1,
                              999999999,
                              1000000000,
                              -1000000000,
                              std::numeric_limits<int64_t>::max(),
                              std::numeric_limits<int64_t>::min()};
  for (int64_t value : integers) {
    EXPECT_EQ(Object(value).ToInt(), value);
    // The largest int64_t has no exact double, so the expected value goes through the same
    // rounding as the conversion.
    EXPECT_EQ(Object(value).ToDouble(), double(value));
  }
  const double reals[] = {0.5, -2.125, 1e15, 123.4567890123, -0.0001, 1e300};
  for (double value : reals) {
    const Object number(value);
    // The text keeps ten decimals, which can move a value by up to 5e-11; the relative part of the
    // tolerance covers large values such as 1e300, where neighbouring doubles lie far more than
    // 5e-11 apart.
    EXPECT_NEAR(number.ToDouble(), value, std::fabs(value) * 1e-15 + 5e-11) << value;
  }
  // A real made from an integral value converts to the integer too.
  EXPECT_EQ(Object(42.0).ToInt(), 42);
}

TEST(Object, CopiesAreDeep) {
  const ObjectPtr shared = Integer(5);
  // The same Integer object fills both places of the array, so the copy can show what happens to
  // sharing.
  const ObjectPtr source = DictionaryOf({{"A", ArrayOf({shared, shared})}, {"B", String("x")}});
  Object copy(*source);
  ASSERT_EQ(copy.type, T::Dictionary);
  EXPECT_TRUE(copy.IsEqual(*source));
  const ObjectPtr copiedArray = copy.dictionary.Get("A");
  ASSERT_TRUE(copiedArray);
  EXPECT_NE(copiedArray, source->dictionary.Get("A"));
  ASSERT_EQ(copiedArray->array.Size(), 2u);
  EXPECT_NE(copiedArray->array[0], shared);
  EXPECT_NE(copiedArray->array[0], copiedArray->array[1]); // one shared object becomes two
  // Changes to the copy do not reach the source.
  copiedArray->array[0]->MakeNumber(6);
  EXPECT_EQ(shared->text, "5");
  std::vector<const Object*> visited;
  // The tree check rejects an object that is reached twice, so it passes only because the copy
  // split the shared element in two.
  EXPECT_TRUE(copy.IsWellConstructed(visited));
}

TEST(Object, AssignmentToItselfAndFromItsOwnParts) {
  ObjectPtr object = DictionaryOf({{"Kids", ArrayOf({Integer(1), DictionaryOf({{"Leaf", Name("Yes")}})})}});
  const Object before(*object);
  Object& self = *object;
  // Both sides are one object; an assignment that emptied its target before reading the source
  // would lose the Kids entry.
  self = self;
  EXPECT_TRUE(object->IsEqual(before));
  EXPECT_EQ(object->dictionary.Size(), 1u);

  // Assigning an object from one of its own descendants: the source lives only
  // through the target, which the assignment replaces.
  ObjectPtr kids = object->dictionary.Get("Kids");
  const ObjectPtr leaf = kids->array[1];
  kids.reset();
  *object = *leaf;
  EXPECT_TRUE(object->IsEqual(*DictionaryOf({{"Leaf", Name("Yes")}})));

  ObjectPtr moved = ArrayOf({ArrayOf({Integer(7)})});
  // A plain reference holds no ownership: the inner array lives only through the outer one. The
  // move has to take its contents before the outer array lets go of it, and turns [[7]] into [7].
  Object& inner = *moved->array[0];
  *moved = std::move(inner);
  ASSERT_EQ(moved->type, T::Array);
  ASSERT_EQ(moved->array.Size(), 1u);
  EXPECT_EQ(moved->array[0]->text, "7");
}

TEST(Object, MovingLeavesTheSourceUnset) {
  Object source;
  source.MakeStream("data");
  source.dictionary.Set("Length", Integer(4));
  Object target(std::move(source));
  EXPECT_EQ(target.type, T::Stream);
  EXPECT_EQ(target.text, "data");
  EXPECT_EQ(target.dictionary.Size(), 1u);
  // A moved-from object is more than merely valid: it is Unset and blank, the same as a newly
  // constructed one.
  ExpectOnly(source, T::Unset, "");
}

TEST(Object, NestingIsBoundedForCopiesAndComparisons) {
  // NestedArrays(n) builds a chain of n objects, so this one sits exactly on the limit and has to
  // copy and compare without an error.
  const ObjectPtr deepest = NestedArrays(COS::MaxNestingDepth);
  EXPECT_EQ(RaisedCode([&] { Object copy(*deepest); }), "");
  Object copy(*deepest);
  EXPECT_TRUE(copy.IsEqual(*deepest));

  const ObjectPtr tooDeep = NestedArrays(COS::MaxNestingDepth + 1);
  // A second chain of the same shape gives the comparison no early difference to stop at, so it
  // has to go down until the limit ends it.
  const ObjectPtr tooDeepAgain = NestedArrays(COS::MaxNestingDepth + 1);
  EXPECT_EQ(RaisedCode([&] { Object copy(*tooDeep); }), "MUZ::ERR_PDF_SYNTAX");
  // A copied container counts as a level of its own: the elements are only MaxNestingDepth deep
  // here, yet copying the bare array raises just as copying the whole object does.
  EXPECT_EQ(RaisedCode([&] { COS::Array copy(tooDeep->array); }), "MUZ::ERR_PDF_SYNTAX");
  EXPECT_EQ(RaisedCode([&] { tooDeep->IsEqual(*tooDeepAgain); }), "MUZ::ERR_PDF_SYNTAX");
  Object target(std::string("Keep"), true);
  // The copy has to be complete before the target changes, so an error on the way down leaves the
  // target as it was.
  EXPECT_EQ(RaisedCode([&] { target = *tooDeep; }), "MUZ::ERR_PDF_SYNTAX");
  ExpectOnly(target, T::Name, "Keep");
  std::vector<const Object*> visited;
  // The tree check does not apply this limit; it visits all MaxNestingDepth + 1 objects and
  // accepts the chain.
  EXPECT_TRUE(tooDeep->IsWellConstructed(visited));
  EXPECT_EQ(visited.size(), COS::MaxNestingDepth + 1);
}

TEST(Object, CyclesEndInAnErrorNotAStackOverflow) {
  const ObjectPtr loop = ArrayOf({Integer(1)});
  loop->array.PushBack(loop); // a caller's mistake: containment never forms cycles in a file
  // Two separate loops with equal contents keep the comparison descending without finding a
  // difference, so only the depth limit can end it.
  const ObjectPtr other = ArrayOf({Integer(1)});
  other->array.PushBack(other);
  EXPECT_EQ(RaisedCode([&] { Object copy(*loop); }), "MUZ::ERR_PDF_SYNTAX");
  EXPECT_EQ(RaisedCode([&] { loop->IsEqual(*other); }), "MUZ::ERR_PDF_SYNTAX");
  std::vector<const Object*> visited;
  // The tree check needs no depth limit to stop here: it meets the loop a second time and answers
  // false without raising.
  EXPECT_FALSE(loop->IsWellConstructed(visited));
  const ObjectPtr dictionaryLoop = DictionaryOf({});
  dictionaryLoop->dictionary["Self"] = dictionaryLoop;
  EXPECT_EQ(RaisedCode([&] { Object copy(*dictionaryLoop); }), "MUZ::ERR_PDF_SYNTAX");
  // Break the cycles so that the objects are released.
  loop->array.Clear();
  other->array.Clear();
  dictionaryLoop->dictionary.Clear();
}

// Both sides are held by pointer, so filling the table copies pointers and not whole trees, and
// the case with a shared element really keeps its sharing.
struct EqualityCase {
  const char* name;
  ObjectPtr left;
  ObjectPtr right;
  bool equal;
};

// Gives a Stream with the data and entries passed in. MakeStream empties the dictionary, so the
// entries have to be set after it.
ObjectPtr StreamOf(const std::string& data, std::initializer_list<std::pair<std::string, ObjectPtr>> items) {
  auto stream = std::make_shared<Object>();
  stream->MakeStream(data);
  for (const auto& item : items)
    stream->dictionary.Set(item.first, item.second);
  return stream;
}

// Puts an arbitrary text into a Boolean, bypassing the constructor, which writes only "true" or
// "false".
ObjectPtr BooleanText(const char* text) {
  auto object = std::make_shared<Object>(true);
  object->text = text;
  return object;
}

TEST(Object, IsEqual) {
  const ObjectPtr shared = Integer(3);
  // Well-formed numbers compare by value, so "1", "+1", "01" and "1.0" are all equal; malformed
  // ones are equal only when their texts match. Booleans also compare by what they read as: "TRUE"
  // is not "true", so it reads as false and equals "false". Dictionary order does not matter,
  // array order does.
  const EqualityCase cases[] = {
      {"1 and +1", Number("1"), Number("+1"), true},
      {"1 and 01", Number("1"), Number("01"), true},
      {"1 and 1.0", Number("1"), Number("1.0"), true},
      {"0.5 and .50", Number("0.5"), Number(".50"), true},
      {"1.5 and 1.50", Number("1.5"), Number("1.50"), true},
      {"-0 and 0", Number("-0"), Number("0"), true},
      {"1 and 2", Number("1"), Number("2"), false},
      {"1 and 1.5", Number("1"), Number("1.5"), false},
      {"2.5 and 2.25", Number("2.5"), Number("2.25"), false},
      {"huge integer text and real", Number("100000000000000000000"), Number("100000000000000000000.0"), true},
      {"malformed, same text", Number("1.2.3"), Number("1.2.3"), true},
      {"malformed, other text", Number("1.2.3"), Number("1.2.4"), false},
      {"malformed and a number", Number("--1"), Number("1"), false},
      {"Number and String", Number("1"), String("1"), false},
      {"Name and String", Name("a"), String("a"), false},
      {"Strings", String("abc"), String("abc"), true},
      {"Strings differ", String("abc"), String("abd"), false},
      {"String with NUL", String(std::string("a\0b", 3)), String(std::string("a\0c", 3)), false},
      {"Names", Name("Type"), Name("Type"), true},
      {"Names differ in case", Name("Type"), Name("type"), false},
      {"Unset keywords", std::make_shared<Object>(), std::make_shared<Object>(), true},
      {"References", std::make_shared<Object>(ObjID(4, 0)), std::make_shared<Object>(ObjID(4, 0)), true},
      {"References by generation", std::make_shared<Object>(ObjID(4, 0)), std::make_shared<Object>(ObjID(4, 1)), false},
      {"Nulls", std::make_shared<Object>(nullptr), std::make_shared<Object>(nullptr), true},
      {"Booleans", std::make_shared<Object>(true), std::make_shared<Object>(true), true},
      {"Booleans differ", std::make_shared<Object>(true), std::make_shared<Object>(false), false},
      {"Boolean by value, not text", BooleanText("TRUE"), BooleanText("false"), true},
      {"Arrays", ArrayOf({Integer(1), Name("A")}), ArrayOf({Number("1.0"), Name("A")}), true},
      {"Arrays in other order", ArrayOf({Integer(1), Integer(2)}), ArrayOf({Integer(2), Integer(1)}), false},
      {"Arrays of other sizes", ArrayOf({Integer(1)}), ArrayOf({Integer(1), Integer(1)}), false},
      {"shared element and copies", ArrayOf({shared, shared}), ArrayOf({Integer(3), Integer(3)}), true},
      {"Dictionaries in other order", DictionaryOf({{"A", Integer(1)}, {"B", Integer(2)}}),
       DictionaryOf({{"B", Integer(2)}, {"A", Integer(1)}}), true},
      {"Dictionaries differ in a value", DictionaryOf({{"A", Integer(1)}}), DictionaryOf({{"A", Integer(2)}}), false},
      {"Dictionaries differ in a key", DictionaryOf({{"A", Integer(1)}}), DictionaryOf({{"B", Integer(1)}}), false},
      {"Dictionaries of other sizes", DictionaryOf({{"A", Integer(1)}}),
       DictionaryOf({{"A", Integer(1)}, {"B", Integer(1)}}), false},
      {"Dictionary and Stream", DictionaryOf({}), StreamOf("", {}), false},
      {"Streams", StreamOf("data", {{"Length", Integer(4)}}), StreamOf("data", {{"Length", Number("4.0")}}), true},
      {"Streams differ in data", StreamOf("data", {}), StreamOf("date", {}), false},
      {"Streams differ in dictionary", StreamOf("d", {{"A", Integer(1)}}), StreamOf("d", {}), false},
  };
  for (const EqualityCase& c : cases) {
    // Starts as the wrong answer, so a comparison that raises also fails the check of the result.
    bool result = !c.equal;
    EXPECT_EQ(RaisedCode([&] { result = c.left->IsEqual(*c.right); }), "") << c.name;
    EXPECT_EQ(result, c.equal) << c.name;
    // Equality has to be symmetric, so every pair is compared from both sides, and the operators
    // have to agree with IsEqual.
    EXPECT_EQ(c.right->IsEqual(*c.left), c.equal) << c.name << " (reversed)";
    EXPECT_EQ(*c.left == *c.right, c.equal) << c.name;
    EXPECT_EQ(*c.left != *c.right, !c.equal) << c.name;
  }
}

TEST(Object, IsEqualRaisesOnBrokenObjects) {
  Object left, right;
  // Both sides get the same value outside the known types, because objects of different types are
  // found unequal before the type itself is examined.
  left.type = right.type = static_cast<T>(10);
  KOB::Errors raised;
  try {
    left.IsEqual(right);
  } catch (const KOB::Errors& errors) {
    // The errors are copied out of the handler so that their number, code and data can be checked
    // after it; the data is the offending type as decimal text.
    raised = errors;
  }
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised.back().GetCode(), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(raised.back().GetData1(), L"10");
  // A negative value has to be caught too, which a test against the highest type alone would miss.
  left.type = right.type = static_cast<T>(-1);
  EXPECT_EQ(RaisedCode([&] { left.IsEqual(right); }), "MUZ::ERR_INCONSISTENCY");
  right.type = T::Null;
  EXPECT_EQ(RaisedCode([&] { left.IsEqual(right); }), ""); // different types are simply unequal

  const ObjectPtr holed = ArrayOf({Integer(1)});
  // Indexing gives direct access to the stored pointer, which makes it possible to plant a null.
  // It is tried on the left and on the right, since a check of one side only would dereference the
  // other.
  holed->array[0] = nullptr;
  const ObjectPtr whole = ArrayOf({Integer(1)});
  EXPECT_EQ(RaisedCode([&] { holed->IsEqual(*whole); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(RaisedCode([&] { whole->IsEqual(*holed); }), "MUZ::ERR_INCONSISTENCY");
  const ObjectPtr emptyValue = DictionaryOf({{"A", Integer(1)}});
  emptyValue->dictionary["A"] = nullptr;
  const ObjectPtr fullValue = DictionaryOf({{"A", Integer(1)}});
  EXPECT_EQ(RaisedCode([&] { emptyValue->IsEqual(*fullValue); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(RaisedCode([&] { fullValue->IsEqual(*emptyValue); }), "MUZ::ERR_INCONSISTENCY");
  // Copying raises on a null element or value as well, instead of carrying the hole into the copy.
  EXPECT_EQ(RaisedCode([&] { Object copy(*holed); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(RaisedCode([&] { Object copy(*emptyValue); }), "MUZ::ERR_INCONSISTENCY");
}

TEST(Object, IsWellConstructed) {
  const ObjectPtr shared = Integer(1);
  const ObjectPtr twice = DictionaryOf({{"A", shared}, {"B", shared}});
  std::vector<const Object*> visited;
  // One object under two keys breaks the tree rule that each object has a single place.
  EXPECT_FALSE(twice->IsWellConstructed(visited));
  // A copy under B removes the sharing and leaves three distinct objects: the dictionary and two
  // numbers.
  twice->dictionary.Set("B", std::make_shared<Object>(*shared));
  // The list is input as well as output: addresses left from the previous call would count as
  // already visited and make a good tree fail.
  visited.clear();
  EXPECT_TRUE(twice->IsWellConstructed(visited));
  EXPECT_EQ(visited.size(), 3u);
  EXPECT_EQ(visited.front(), twice.get());

  // Also the same object in an array and a dictionary of one object, and an
  // object the caller had already visited.
  const ObjectPtr mixed = ArrayOf({shared});
  // The object is an Array with a dictionary entry set directly; the check walks both containers
  // whatever the type says.
  mixed->dictionary.Set("S", shared);
  visited.clear();
  EXPECT_FALSE(mixed->IsWellConstructed(visited));
  visited.assign(1, shared.get());
  EXPECT_FALSE(ArrayOf({shared})->IsWellConstructed(visited));

  // Visit order: elements first, each subtree whole, then values.
  const ObjectPtr a = Integer(1), b = Integer(2), c = Integer(3), d = Integer(4);
  const ObjectPtr inner = ArrayOf({b});
  const ObjectPtr tree = ArrayOf({a, inner, c});
  tree->dictionary.Set("D", d);
  visited.clear();
  ASSERT_TRUE(tree->IsWellConstructed(visited));
  // The parent comes before its contents, and b before c because the inner array is finished
  // before the next element. The dictionary value d comes last.
  const std::vector<const Object*> expected = {tree.get(), a.get(), inner.get(), b.get(), c.get(), d.get()};
  EXPECT_EQ(visited, expected);

  const ObjectPtr holed = ArrayOf({Integer(1)});
  holed->array[0] = nullptr;
  visited.clear();
  // A null element raises an error; the answer false is kept for objects that are met twice.
  EXPECT_EQ(RaisedCode([&] { holed->IsWellConstructed(visited); }), "MUZ::ERR_INCONSISTENCY");
}

TEST(Object, StaysSmall) {
  // Objects are made by the million while parsing; an empty one allocates nothing.
  EXPECT_LE(sizeof(Object), 128u);
}

// IsNumberOf must answer exactly as building the number and comparing does:
// texts with few and many decimals, values equal to the text's reading and
// one step away from it, small and large magnitudes.
TEST(ObjectNumbers, IsNumberOfAnswersAsTheBuiltNumberCompares) {
  // The texts include malformed ones such as "1e5" and "abc", one with more than ten decimals, and
  // 9007199254740993, an integer that double cannot hold exactly.
  const char* texts[] = {"0", "-0", "6", "-17", "6.000000", "0.5", ".25", "-.75", "5.", "+3.5", "0.1", "0.3000000000",
                         "1.23456789012", "0.00000000001", "262143.9999999999", "262144", "300000.1",
                         "123456789.123456", "9007199254740993", "1e5", "abc"};
  int checked = 0;
  for (const char* text : texts) {
    Object number;
    number.type = Object::Type::Number;
    number.text = text;
    double read = 0.0;
    std::vector<double> values = {0.0, -0.0, 1.0, 6.0, 1e-11, 262144.0};
    // A text that does not parse has no reading to build neighbours from, so it is tried only
    // against the fixed values.
    if (COS::ParseRealText(text, read) == COS::NumberTextResult::Ok) {
      values.push_back(read);
      // The next double often still counts as equal, because building the number rounds to ten
      // decimals: the neighbour of 0.5 is written "0.5" again.
      values.push_back(std::nextafter(read, 1e300));
      values.push_back(std::nextafter(read, -1e300));
      // One unit in the tenth decimal is enough to differ at small magnitudes, as 0.5 against
      // 0.5000000001. Near 9007199254740992 the addition is lost in rounding and the value stays
      // the same.
      values.push_back(read + 1e-10);
    }
    for (double value : values) {
      // The expected answer comes from building the number and comparing, so the two ways are held
      // together without a table of results.
      const bool expected = number.IsEqual(Object(value));
      EXPECT_EQ(number.IsNumberOf(value), expected) << text << " against " << value;
      checked += expected ? 1 : 0;
    }
    // Building a number from these values raises, so they cannot go through the loop above;
    // IsNumberOf has to answer false without raising.
    EXPECT_FALSE(number.IsNumberOf(std::numeric_limits<double>::infinity())) << text;
    EXPECT_FALSE(number.IsNumberOf(std::nan(""))) << text;
  }
  EXPECT_GT(checked, 20); // the table holds many equal pairs, not only differing ones
  Object name(std::string("6"), true);
  // The type is tested before the text: a Name spelled "6" is not the number 6.
  EXPECT_FALSE(name.IsNumberOf(6.0));
}

} // namespace ObjectTestNs
} // namespace MUZ
} // namespace Brevanteclor
