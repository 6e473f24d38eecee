// Arrays: shared elements, refused elements, positions, deep copies.
#include "pdf/cos/Array.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/cos/objects/ObjectsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace ArrayTestNs {

using COS::Array;
using COS::Object;
using COS::ObjectPtr;
using namespace ObjectsTestSupport;

// The texts of the elements, in order.
std::vector<std::string> Texts(const Array& array) {
  // An empty element is shown as a marker instead of being dereferenced, so a hole in an array
  // appears in a failed comparison.
  std::vector<std::string> texts;
  for (const ObjectPtr& element : array)
    texts.push_back(element ? element->text : "<empty>");
  return texts;
}

// Each text becomes an object of its own, so no two elements share a pointer.
Array ArrayOfTexts(std::initializer_list<const char*> texts) {
  Array array;
  for (const char* text : texts)
    array.PushBack(Name(text));
  return array;
}

// Makes the one kind of object that an array refuses as a direct element.
ObjectPtr Stream() {
  auto stream = std::make_shared<Object>();
  stream->MakeStream("data");
  return stream;
}

TEST(Array, PushBackSharesAndRefusesEmptyPointersAndStreams) {
  Array array;
  EXPECT_TRUE(array.IsEmpty());
  const ObjectPtr element = Integer(1);
  array.PushBack(element);
  // Pointers are compared, not values: the array must hold the caller's object and not a copy of
  // it.
  EXPECT_EQ(array.Get(0), element);
  EXPECT_EQ(array[0], element);
  EXPECT_EQ(RaisedCode([&] { array.PushBack(ObjectPtr()); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(RaisedCode([&] { array.PushBack(Stream()); }), "MUZ::ERR_WRONG_PARAM");
  // Both refused calls left the size at one.
  EXPECT_EQ(array.Size(), 1u);
  // A stream is reached through a Reference, which an array takes.
  array.PushBack(std::make_shared<Object>(COS::ObjID(5, 0)));
  EXPECT_EQ(array.Size(), 2u);
  array.PushBack(element); // the same object twice
  EXPECT_EQ(array[2], array[0]);
}

TEST(Array, InsertAndErasePositions) {
  struct Case {
    const char* name;
    std::function<void(Array&)> change;
    const char* code;
    std::vector<std::string> after;
  };
  // With three elements, Insert takes positions 0 to 3 and Erase 0 to 2. The largest uint64_t
  // matters because adding one to it wraps to 0, which a careless range check would let through.
  // Refused rows expect A, B, C unchanged.
  const Case cases[] = {
      {"insert at 0", [](Array& a) { a.Insert(0, Name("X")); }, "", {"X", "A", "B", "C"}},
      {"insert in the middle", [](Array& a) { a.Insert(2, Name("X")); }, "", {"A", "B", "X", "C"}},
      {"insert at Size appends", [](Array& a) { a.Insert(3, Name("X")); }, "", {"A", "B", "C", "X"}},
      {"insert above Size", [](Array& a) { a.Insert(4, Name("X")); }, "MUZ::ERR_WRONG_PARAM", {"A", "B", "C"}},
      {"insert empty pointer", [](Array& a) { a.Insert(0, ObjectPtr()); }, "MUZ::ERR_WRONG_PARAM", {"A", "B", "C"}},
      {"insert a Stream", [](Array& a) { a.Insert(0, Stream()); }, "MUZ::ERR_WRONG_PARAM", {"A", "B", "C"}},
      {"erase the first", [](Array& a) { a.Erase(0); }, "", {"B", "C"}},
      {"erase the last", [](Array& a) { a.Erase(2); }, "", {"A", "B"}},
      {"erase at Size", [](Array& a) { a.Erase(3); }, "MUZ::ERR_WRONG_PARAM", {"A", "B", "C"}},
      {"erase far beyond",
       [](Array& a) { a.Erase(std::numeric_limits<uint64_t>::max()); },
       "MUZ::ERR_WRONG_PARAM",
       {"A", "B", "C"}},
      {"clear", [](Array& a) { a.Clear(); }, "", {}},
  };
  // A new array for every row keeps one change from affecting the next.
  for (const Case& c : cases) {
    Array array = ArrayOfTexts({"A", "B", "C"});
    EXPECT_EQ(RaisedCode([&] { c.change(array); }), c.code) << c.name;
    EXPECT_EQ(Texts(array), c.after) << c.name;
  }
}

TEST(Array, AccessBeyondTheEnd) {
  Array array = ArrayOfTexts({"A"});
  // Get answers a bad position with an empty pointer, while operator[] raises an error; both hold
  // for const and non-const arrays.
  EXPECT_FALSE(array.Get(1)); // absent, like any failed lookup
  const Array& constant = array;
  EXPECT_FALSE(constant.Get(7));
  EXPECT_EQ(RaisedCode([&] { (void)array[1]; }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(RaisedCode([&] { (void)constant[1]; }), "MUZ::ERR_WRONG_PARAM");
}

TEST(Array, ReserveKeepsElementsAndRefusesImpossibleSizes) {
  Array array = ArrayOfTexts({"A", "B"});
  array.Reserve(100);
  EXPECT_EQ(Texts(array), (std::vector<std::string>{"A", "B"}));
  // The impossible size must surface as the library's own error code, with the elements still in
  // place.
  EXPECT_EQ(RaisedCode([&] { array.Reserve(std::numeric_limits<uint64_t>::max()); }), "MUZ::ERR_NOT_ENOUGH_MEMORY");
  EXPECT_EQ(array.Size(), 2u);
}

TEST(Array, CopiesAreDeep) {
  const ObjectPtr shared = Integer(9);
  Array source;
  source.PushBack(shared);
  source.PushBack(shared);
  // One object held twice becomes two separate objects in the copy, so the sharing inside the
  // source is not carried over.
  const Array copy(source);
  ASSERT_EQ(copy.Size(), 2u);
  EXPECT_NE(copy[0], shared);
  EXPECT_NE(copy[0], copy[1]);
  EXPECT_EQ(copy[0]->text, "9");

  Array target = ArrayOfTexts({"Old"});
  target = source;
  ASSERT_EQ(target.Size(), 2u);
  EXPECT_NE(target[0], shared);
  target = target; // to itself: nothing happens
  EXPECT_EQ(target.Size(), 2u);
}

TEST(Array, CopyingAnEmptyPointerFailsWithoutHarm) {
  Array holed = ArrayOfTexts({"A", "B"});
  // operator[] gives a writable reference and so bypasses the checks of PushBack and Insert.
  holed[1] = nullptr; // only a caller writing through operator[] can do this
  // A deep copy needs an object behind every element, so the hole is reported by the constructor
  // and by the assignment alike.
  EXPECT_EQ(RaisedCode([&] { Array copy(holed); }), "MUZ::ERR_INCONSISTENCY");
  Array target = ArrayOfTexts({"Old"});
  EXPECT_EQ(RaisedCode([&] { target = holed; }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(Texts(target), std::vector<std::string>{"Old"}); // rolled back, not half assigned
}

TEST(Array, MovesTakeTheElements) {
  Array source = ArrayOfTexts({"A", "B"});
  // Kept to show that the move hands over the same object, where a copy would have made a new one.
  const ObjectPtr first = source[0];
  Array target(std::move(source));
  EXPECT_EQ(target[0], first);
  // The tests fix that a source is empty after a move, for construction here and for assignment
  // below.
  EXPECT_TRUE(source.IsEmpty());
  Array other = ArrayOfTexts({"C"});
  other = std::move(target);
  // The old element C is gone: move assignment replaces the content and does not append to it.
  EXPECT_EQ(Texts(other), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(target.IsEmpty());
}

} // namespace ArrayTestNs
} // namespace MUZ
} // namespace Brevanteclor
