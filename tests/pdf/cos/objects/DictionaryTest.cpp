// Dictionaries: insertion order, replacing and erasing in place, refused keys and
// values, growth, look-ups of large dictionaries, deep copies.
#include "pdf/cos/Dictionary.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/cos/objects/ObjectsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace Brevanteclor {
namespace MUZ {
namespace DictionaryTestNs {

using COS::DicItem;
using COS::Dictionary;
using COS::Object;
using COS::ObjectPtr;
using namespace ObjectsTestSupport;

// "key=valueText" per item, in item order.
std::vector<std::string> Items(const Dictionary& dictionary) {
  std::vector<std::string> items;
  // The unsigned 64-bit index selects the operator[] that takes a position, not the one that takes
  // a key.
  for (uint64_t i = 0; i < dictionary.Size(); ++i) {
    const DicItem& item = dictionary[i];
    // An empty pointer is shown as "<empty>" to tell it from a value that exists but has no text:
    // a Null stored under "N" appears as "N=".
    items.push_back(item.key + "=" + (item.value ? item.value->text : "<empty>"));
  }
  return items;
}

// Built anew on each call, so a test may change its dictionary freely. The value texts differ from
// each other, which makes a value under the wrong key visible.
Dictionary ABC() {
  Dictionary dictionary;
  dictionary.Set("A", Name("1"));
  dictionary.Set("B", Name("2"));
  dictionary.Set("C", Name("3"));
  return dictionary;
}

// A stream held directly, which Set refuses as a value; a reference to a stream is accepted.
ObjectPtr Stream() {
  auto stream = std::make_shared<Object>();
  stream->MakeStream("data");
  return stream;
}

// Each row applies one change to a fresh A, B, C dictionary and then compares the whole list of
// items, so a refused change also has to leave nothing behind.
TEST(Dictionary, ChangesKeepTheItemOrder) {
  struct Case {
    const char* name;
    std::function<void(Dictionary&)> change;
    // The code of the expected error, or "" when the change has to succeed.
    const char* code;
    std::vector<std::string> after;
  };
  // Setting an empty pointer acts as an erase: "B" goes and "C" moves up. Naming a missing key
  // through operator[] is already a change, even if the result is ignored: d["D"] adds "D=". The
  // keys with a NUL are built with a length, since the plain literal would end at the NUL.
  const Case cases[] = {
      {"replace keeps the place", [](Dictionary& d) { d.Set("A", Name("9")); }, "", {"A=9", "B=2", "C=3"}},
      {"new key appended", [](Dictionary& d) { d.Set("D", Name("4")); }, "", {"A=1", "B=2", "C=3", "D=4"}},
      {"empty value erases", [](Dictionary& d) { d.Set("B", ObjectPtr()); }, "", {"A=1", "C=3"}},
      {"empty value of a missing key", [](Dictionary& d) { d.Set("Z", ObjectPtr()); }, "", {"A=1", "B=2", "C=3"}},
      {"Stream refused", [](Dictionary& d) { d.Set("A", Stream()); }, "MUZ::ERR_WRONG_PARAM", {"A=1", "B=2", "C=3"}},
      {"NUL key refused",
       [](Dictionary& d) { d.Set(std::string("A\0", 2), Name("9")); },
       "MUZ::ERR_WRONG_PARAM",
       {"A=1", "B=2", "C=3"}},
      {"Reference to a stream taken",
       [](Dictionary& d) { d.Set("S", std::make_shared<Object>(COS::ObjID(8, 0))); },
       "",
       {"A=1", "B=2", "C=3", "S="}},
      {"Null value stored",
       [](Dictionary& d) { d.Set("N", std::make_shared<Object>(nullptr)); },
       "",
       {"A=1", "B=2", "C=3", "N="}},
      {"keys are case-sensitive", [](Dictionary& d) { d.Set("a", Name("5")); }, "", {"A=1", "B=2", "C=3", "a=5"}},
      {"erase the first", [](Dictionary& d) { d.Erase("A"); }, "", {"B=2", "C=3"}},
      {"erase the last", [](Dictionary& d) { d.Erase("C"); }, "", {"A=1", "B=2"}},
      {"erase a missing key", [](Dictionary& d) { d.Erase("Q"); }, "", {"A=1", "B=2", "C=3"}},
      {"erase the empty key", [](Dictionary& d) { d.Erase(""); }, "", {"A=1", "B=2", "C=3"}},
      {"missing key through operator[]", [](Dictionary& d) { d["D"]; }, "", {"A=1", "B=2", "C=3", "D="}},
      {"existing key through operator[]", [](Dictionary& d) { d["B"] = Name("7"); }, "", {"A=1", "B=7", "C=3"}},
      {"NUL key through operator[]",
       [](Dictionary& d) { d[std::string("\0", 1)]; },
       "MUZ::ERR_WRONG_PARAM",
       {"A=1", "B=2", "C=3"}},
      {"clear", [](Dictionary& d) { d.Clear(); }, "", {}},
  };
  for (const Case& c : cases) {
    Dictionary dictionary = ABC();
    // RaisedCode returns the code of the error instead of letting it end the test, so the items
    // can still be compared after a refusal.
    EXPECT_EQ(RaisedCode([&] { c.change(dictionary); }), c.code) << c.name;
    EXPECT_EQ(Items(dictionary), c.after) << c.name;
  }
}

TEST(Dictionary, OperatorBracketAppendsANewNull) {
  Dictionary dictionary = ABC();
  // The reference leads to the pointer inside the dictionary. A later insertion may move the
  // storage and leave it dangling, so nothing is inserted while it is in use.
  ObjectPtr& value = dictionary["D"];
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, Object::Type::Null);
  EXPECT_EQ(dictionary.Size(), 4u);
  // Pointers are compared here, not contents: the Null handed out has to be the very object that
  // was stored.
  EXPECT_EQ(dictionary.Get("D"), value);
}

TEST(Dictionary, LookUps) {
  Dictionary dictionary = ABC();
  EXPECT_EQ(dictionary.Get("B")->text, "2");
  EXPECT_FALSE(dictionary.Get("Z"));
  EXPECT_FALSE(dictionary.Get(""));
  // Through a const reference the key operator[] cannot append, so the missing key "c" gives an
  // empty pointer where the non-const form would add an item.
  const Dictionary& constant = dictionary;
  EXPECT_EQ(constant["C"]->text, "3");
  EXPECT_FALSE(constant["c"]);
  EXPECT_TRUE(dictionary.Contains("A"));
  // "AB" begins with an existing key, which shows that whole keys are compared.
  EXPECT_FALSE(dictionary.Contains("AB"));
  // Values are shared, not copied.
  EXPECT_EQ(dictionary.Get("A"), dictionary.Get("A"));
  EXPECT_EQ(dictionary[0].key, "A");
  // Three items have positions 0 to 2. A position past the end raises an error; only a missing key
  // makes operator[] append.
  EXPECT_EQ(RaisedCode([&] { (void)dictionary[3]; }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(RaisedCode([&] { (void)constant[uint64_t(3)]; }), "MUZ::ERR_WRONG_PARAM");
}

// An item whose value pointer is empty makes look-ups that reach it fail, instead of passing for a
// missing key. Copying the dictionary fails as well.
TEST(Dictionary, EmptyValuesAreInconsistent) {
  Dictionary dictionary = ABC();
  dictionary["B"] = nullptr; // only writing through operator[] can do this
  EXPECT_EQ(RaisedCode([&] { dictionary.Get("B"); }), "MUZ::ERR_INCONSISTENCY");
  // "Q" is missing, so the search comes to "B" and meets the empty value there.
  EXPECT_EQ(RaisedCode([&] { dictionary.GetAny("Q", "B"); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(RaisedCode([&] { dictionary["B"]; }), "MUZ::ERR_INCONSISTENCY");
  // The damage stays with its item; other keys can still be read.
  EXPECT_EQ(RaisedCode([&] { dictionary.Get("A"); }), "");
  EXPECT_EQ(RaisedCode([&] { Dictionary copy(dictionary); }), "MUZ::ERR_INCONSISTENCY");
  // The extra item "Keep" makes the target differ from the source in more than "B", so a
  // half-finished assignment would show in its items.
  Dictionary target = ABC();
  target.Set("Keep", Name("k"));
  // The error has to come before the target is changed, which the next line checks: all four old
  // items are still there.
  EXPECT_EQ(RaisedCode([&] { target = dictionary; }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(Items(target), (std::vector<std::string>{"A=1", "B=2", "C=3", "Keep=k"}));
}

// The order of the items decides, not the order of the arguments. With "DP" stored before
// "DecodeParms", asking for "DecodeParms" first and "DP" second still gives the value of "DP".
TEST(Dictionary, GetAnyTakesTheEarliestMatchingItem) {
  struct Case {
    std::vector<std::string> keys;
    const char* key1;
    const char* key2;
    const char* key3;
    const char* found; // the key whose value comes back, "" for none
  };
  // In the last row the "" expected is the text of the value stored under the empty key. If the
  // empty first key were skipped, the result would be "A".
  const Case cases[] = {
      {{"DP", "DecodeParms"}, "DecodeParms", "DP", "DecodeParams", "DP"},
      {{"DecodeParms", "DP"}, "DecodeParams", "DP", "DecodeParms", "DecodeParms"},
      {{"W", "Width"}, "Width", "W", "", "W"},
      {{"Width"}, "Width", "", "", "Width"},
      {{"W"}, "Width", "", "", ""}, // empty second and third keys: as Get of the first
      {{"X", "Y"}, "Width", "W", "", ""},
      {{"", "A"}, "", "A", "", ""}, // the first key is compared even when empty
  };
  for (const Case& c : cases) {
    // Small dictionaries are scanned, large ones hashed: both must agree.
    for (int filler : {0, 40}) {
      // With a filler of 40 the wanted keys sit between 20 items in front and 20 behind, so their
      // positions are neither the first nor the last. The filler keys are not asked for.
      Dictionary dictionary;
      for (int i = 0; i < filler / 2; ++i)
        dictionary.Set("Before" + std::to_string(i), Integer(i));
      // Each value carries its own key as text, so the text that comes back tells which item was
      // found.
      for (const std::string& key : c.keys)
        dictionary.Set(key, Name(key));
      for (int i = 0; i < filler / 2; ++i)
        dictionary.Set("After" + std::to_string(i), Integer(i));
      const ObjectPtr value = dictionary.GetAny(c.key1, c.key2, c.key3);
      // The cast reaches the const overload, which has to return the same object and not merely an
      // equal one.
      const COS::ConstObjectPtr constant = static_cast<const Dictionary&>(dictionary).GetAny(c.key1, c.key2, c.key3);
      EXPECT_EQ(value ? value->text : "", c.found) << c.key1 << " " << filler;
      EXPECT_EQ(constant, value);
    }
  }
}

// A full small block gets room for three more: the first item makes 3, the fourth 6, the seventh
// 9. A copy of the 7 items has exactly 7 places, so its next insertion gives 7 + 3 = 10.
TEST(Dictionary, StorageGrowsByThreeAndCopiesFitExactly) {
  Dictionary dictionary;
  EXPECT_EQ(dictionary.Capacity(), 0u);
  const uint64_t expected[] = {3, 3, 3, 6, 6, 6, 9};
  for (int i = 0; i < 7; ++i) {
    dictionary.Set("K" + std::to_string(i), Integer(i));
    EXPECT_EQ(dictionary.Capacity(), expected[i]) << i;
  }
  Dictionary copy(dictionary);
  EXPECT_EQ(copy.Capacity(), 7u);
  copy.Set("New", Integer(7));
  EXPECT_EQ(copy.Capacity(), 10u);
  dictionary.Reserve(5); // below the capacity: nothing happens
  EXPECT_EQ(dictionary.Capacity(), 9u);
  // A larger request is met exactly, not rounded up to a multiple of three.
  dictionary.Reserve(20);
  EXPECT_EQ(dictionary.Capacity(), 20u);
  EXPECT_EQ(dictionary.Size(), 7u);
  EXPECT_EQ(dictionary.Get("K6")->text, "6");
  // Clear gives the block back as well as the items, and a copy of an empty dictionary takes none.
  dictionary.Clear();
  EXPECT_EQ(dictionary.Capacity(), 0u);
  EXPECT_EQ(Dictionary(dictionary).Capacity(), 0u);
}

TEST(Dictionary, LargeDictionariesGrowGeometrically) {
  // Filling a dictionary of many keys must stay linear: reallocations are counted
  // by watching the capacity change.
  Dictionary dictionary;
  // Equal to the capacity of a new dictionary, so the first allocation is counted too.
  uint64_t capacity = 0;
  int reallocations = 0;
  const int count = 100000;
  for (int i = 0; i < count; ++i) {
    dictionary.Set("Key" + std::to_string(i), Integer(i));
    if (dictionary.Capacity() != capacity) {
      capacity = dictionary.Capacity();
      ++reallocations;
    }
  }
  // Growth by three throughout would need more than 33,000 reallocations for 100,000 keys. Fewer
  // than 50 is within reach only if the step grows with the size.
  EXPECT_LT(reallocations, 50);
  EXPECT_EQ(dictionary.Size(), uint64_t(count));
  EXPECT_EQ(dictionary.Get("Key0")->text, "0");
  EXPECT_EQ(dictionary.Get("Key99999")->text, "99999");
  EXPECT_EQ(dictionary[uint64_t(count - 1)].key, "Key99999");
  EXPECT_FALSE(dictionary.Get("Key100000"));
}

// A plain vector of pairs, searched from the front, serves as the model: it erases in place,
// replaces in place and appends new keys, as the dictionary has to.
TEST(Dictionary, AgreesWithAnOrderedModelThroughRandomChanges) {
  // Sizes around the point where look-ups switch from scanning to hashing.
  std::mt19937 random(20240101);
  // One step in four erases, so over time about three quarters of the possible keys are present:
  // some 4 for the range 5 and some 225 for 300. The fixed seed makes a failing run repeatable.
  for (int keyRange : {5, 17, 40, 300}) {
    Dictionary dictionary;
    std::vector<std::pair<std::string, std::string>> model;
    for (int step = 0; step < 3000; ++step) {
      const std::string key = "K" + std::to_string(random() % keyRange);
      // Looked up before either side changes and used at most once, since erasing from the model
      // or appending to it invalidates the iterator.
      const auto found = std::find_if(model.begin(), model.end(), [&](const auto& item) { return item.first == key; });
      const int action = random() % 4;
      if (action == 0) {
        dictionary.Erase(key);
        if (found != model.end())
          model.erase(found);
      } else {
        // The step number is different each time, so a value left over from an earlier Set cannot
        // pass for the new one.
        const std::string value = std::to_string(step);
        dictionary.Set(key, Name(value));
        if (found != model.end())
          found->second = value;
        else
          model.emplace_back(key, value);
      }
      if (step % 97 == 0) {
        // The sizes come first and end the test if they differ, because the loop below uses the
        // model's positions in the dictionary.
        ASSERT_EQ(dictionary.Size(), model.size()) << keyRange << " " << step;
        for (uint64_t i = 0; i < model.size(); ++i) {
          ASSERT_EQ(dictionary[i].key, model[i].first) << keyRange << " " << step;
          const ObjectPtr value = dictionary.Get(model[i].first);
          ASSERT_TRUE(value);
          ASSERT_EQ(value->text, model[i].second);
        }
        // Probes every key of the range, the absent ones too: an erased key that look-ups still
        // find would not show in the comparison of the items.
        for (int k = 0; k < keyRange; ++k) {
          const std::string probe = "K" + std::to_string(k);
          const bool inModel =
              std::any_of(model.begin(), model.end(), [&](const auto& item) { return item.first == probe; });
          ASSERT_EQ(dictionary.Contains(probe), inModel) << probe;
        }
      }
    }
  }
}

TEST(Dictionary, EraseReleasesTheValueAtOnce) {
  Dictionary dictionary = ABC();
  ObjectPtr value = Integer(1);
  // A weak pointer sees whether the object is alive without keeping it so.
  const std::weak_ptr<Object> watch = value;
  dictionary.Set("V", value);
  // The test's own pointer has to go first; while it holds the object, erasing from the dictionary
  // could not release it.
  value.reset();
  EXPECT_FALSE(watch.expired());
  dictionary.Erase("V");
  EXPECT_TRUE(watch.expired());
  // The replaced value too.
  value = Integer(2);
  const std::weak_ptr<Object> replacedWatch = value;
  dictionary.Set("A", value);
  value.reset();
  dictionary.Set("A", Integer(3));
  EXPECT_TRUE(replacedWatch.expired());
}

// Both keys of the source share one object. The copy has to hold two new ones, equal in text but
// distinct from the source's and from each other.
TEST(Dictionary, CopiesAreDeep) {
  const ObjectPtr shared = Integer(4);
  Dictionary source;
  source.Set("X", shared);
  source.Set("Y", shared);
  const Dictionary copy(source);
  EXPECT_EQ(Items(copy), (std::vector<std::string>{"X=4", "Y=4"}));
  EXPECT_NE(copy.Get("X"), shared);
  EXPECT_NE(copy.Get("X"), copy.Get("Y"));
}

TEST(Dictionary, AssignmentKeepsARoomyBlock) {
  struct Case {
    int targetItems;
    int sourceItems;
    uint64_t capacityAfter;
  };
  // The capacities follow from growth by three: 7 items leave a block of 9, which takes the 4 new
  // ones and stays, while 2 items leave 3, too few for 7. The last row keeps its block of 6
  // although the source is empty, unlike Clear, which gives it back.
  const Case cases[] = {
      {7, 4, 9}, // enough room: the block stays
      {2, 7, 7}, // too small: a block of exactly the source's size
      {0, 0, 0},
      {5, 0, 6},
  };
  for (const Case& c : cases) {
    Dictionary target, source;
    for (int i = 0; i < c.targetItems; ++i)
      target.Set("T" + std::to_string(i), Integer(i));
    for (int i = 0; i < c.sourceItems; ++i)
      source.Set("S" + std::to_string(i), Integer(i));
    target = source;
    EXPECT_EQ(target.Capacity(), c.capacityAfter) << c.targetItems << " " << c.sourceItems;
    EXPECT_EQ(Items(target), Items(source));
    // Asks by key as well as by item list, so old keys that stayed behind in the look-ups would be
    // noticed.
    for (int i = 0; i < c.targetItems; ++i)
      EXPECT_FALSE(target.Contains("T" + std::to_string(i)));
  }
  Dictionary self = ABC();
  // Releasing the old items before copying would empty the source here, since both sides are one
  // object.
  self = self;
  EXPECT_EQ(Items(self), (std::vector<std::string>{"A=1", "B=2", "C=3"}));
}

TEST(Dictionary, AssignmentFromItsOwnValue) {
  // The source dictionary lives inside a value that the assignment releases.
  auto outer = std::make_shared<Object>();
  outer->MakeDictionary();
  auto inner = std::make_shared<Object>();
  inner->MakeDictionary();
  inner->dictionary.Set("Inner", Name("yes"));
  outer->dictionary.Set("Child", inner);
  const Dictionary& source = inner->dictionary;
  // From here the child is owned only by the dictionary about to be assigned to. Dropping the old
  // items before the source is copied would leave the reference dangling.
  inner.reset();
  outer->dictionary = source;
  EXPECT_EQ(Items(outer->dictionary), std::vector<std::string>{"Inner=yes"});
  outer->dictionary.Set("Nested", DictionaryOf({{"Deep", Name("d")}}));
  // The same situation with a move: the items have to be out of "Nested" by the time that old
  // value is released.
  outer->dictionary = std::move(outer->dictionary.Get("Nested")->dictionary);
  EXPECT_EQ(Items(outer->dictionary), std::vector<std::string>{"Deep=d"});
}

TEST(Dictionary, MovesTakeTheItems) {
  Dictionary source = ABC();
  Dictionary target(std::move(source));
  EXPECT_EQ(Items(target), (std::vector<std::string>{"A=1", "B=2", "C=3"}));
  // Reading the source after the move is intended: it has to be empty and without a block, not
  // merely in some valid state.
  EXPECT_TRUE(source.IsEmpty());
  EXPECT_EQ(source.Capacity(), 0u);
  source.Set("Reused", Name("r")); // a moved-from dictionary still works
  EXPECT_EQ(Items(source), std::vector<std::string>{"Reused=r"});
}

} // namespace DictionaryTestNs
} // namespace MUZ
} // namespace Brevanteclor
