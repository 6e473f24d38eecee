// Typed arrays: elements bound lazily or built at once, unusable elements kept
// in place and written back as read, pairs of two classes, and what each family writes back.
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/TextString.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace TypedArraysTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::TestDictionaryPtr;
using AccessTestSupport::TestFont;
using AccessTestSupport::TestFontPtr;
using AccessTestSupport::Text;
using ADP::Document;
using ADP::NumberPtr;
using ADP::TextStringPtr;

typedef ADP::Array<TextStringPtr> TextArray;
typedef ADP::Memory::SwapablePtr<TextArray> TextArrayPtr;

class TypedArraysTest : public ::testing::Test {
protected:
  // 3: a font, 4: a page, 5: an array of texts, 6: a number.
  void SetUp() override {
    doc =
        DocumentWith({{3, "<< /Type /Font /Subtype /Type1 >>"}, {4, "<< /Type /Page >>"}, {5, "[(x) (y)]"}, {6, "12"}});
    TestFont::Built() = 0;
  }
  std::unique_ptr<Document> doc;
};

TEST_F(TypedArraysTest, ElementsOfAWrongKindKeepTheirPlace) {
  TextArray texts(*doc, Parse("[(a) 5 (b) null]"));
  ASSERT_EQ(4u, texts.size());
  EXPECT_EQ(u"a", texts[0]->text);
  EXPECT_TRUE(texts[1].IsEmpty());
  EXPECT_EQ(u"b", texts[2]->text);
  EXPECT_TRUE(texts[3].IsEmpty());
  // The refused number is written back where it was, so nothing is lost.
  EXPECT_EQ("[(a) 5 (b) null]", Text(texts.SaveSerialize()));
  texts[0]->text = u"z";
  EXPECT_EQ("[(z) 5 (b) null]", Text(texts.SaveSerialize()));
  // Once the positions move, a kept element could land in a wrong place: null.
  texts.erase(texts.begin());
  EXPECT_EQ("[null (b) null]", Text(texts.SaveSerialize()));
}

TEST_F(TypedArraysTest, ReferencesAreBoundUnread) {
  ADP::Array<TestFontPtr> fonts(*doc, Parse("[3 0 R 4 0 R 3 0 R]"));
  ASSERT_EQ(3u, fonts.size());
  EXPECT_EQ(0, TestFont::Built());
  EXPECT_TRUE(fonts[0].IsIndirect());
  EXPECT_FALSE(fonts[0].IsLoaded());
  EXPECT_EQ(fonts[0], fonts[2]); // one record per object
  EXPECT_EQ(COS::ObjID(4, 0), fonts[1].GetObjID());
  EXPECT_EQ("[3 0 R 4 0 R 3 0 R]", Text(fonts.SaveSerialize()));
  EXPECT_EQ(0, TestFont::Built());
  // The page is bound all the same and fails only when used.
  EXPECT_NE("", CodeOf([&] { (void)fonts[1]->Unmodelled; }));
  EXPECT_EQ("", CodeOf([&] { (void)fonts[0]->Unmodelled; }));
  EXPECT_EQ(1, TestFont::Built());
}

TEST_F(TypedArraysTest, FillFollowsAReferenceAndAppends) {
  TextArray texts;
  EXPECT_TRUE(texts.Fill(*doc, RefTo(5), true));
  EXPECT_TRUE(texts.Fill(*doc, Parse("[(z)]"), true));
  ASSERT_EQ(3u, texts.size());
  EXPECT_EQ(u"z", texts[2]->text);

  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { texts.Fill(*doc, Parse("<< >>"), true); }));
  EXPECT_FALSE(texts.Fill(*doc, Parse("<< >>"), false));
  EXPECT_FALSE(texts.Fill(*doc, RefTo(6), false)); // a reference to a number
  EXPECT_FALSE(texts.Fill(*doc, nullptr, true));
  EXPECT_EQ(3u, texts.size());
}

TEST_F(TypedArraysTest, TheConstructorWantsADirectArray) {
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { TextArray(*doc, RefTo(5)); }));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { TextArray(*doc, Parse("<< >>")); }));
}

TEST_F(TypedArraysTest, AnIndirectArrayIsLoadedThroughItsPointer) {
  TextArrayPtr texts(*doc, RefTo(5), true);
  ASSERT_FALSE(texts.IsEmpty());
  EXPECT_EQ(2u, texts->size());
  EXPECT_EQ(u"y", (*texts)[1]->text);
  // A reference to something else stays empty when the kind is checked.
  EXPECT_TRUE(TextArrayPtr(*doc, RefTo(6), true).IsEmpty());
}

TEST_F(TypedArraysTest, Array2ItemsHoldOneSide) {
  typedef ADP::Array2<TextStringPtr, TextArrayPtr> Options;
  Options options(*doc, Parse("[(a) [(b) (c)] 7 5 0 R]"));
  ASSERT_EQ(4u, options.size());
  EXPECT_EQ(u"a", options[0].first->text);
  EXPECT_TRUE(options[0].second.IsEmpty());
  EXPECT_TRUE(options[1].first.IsEmpty());
  EXPECT_EQ(2u, options[1].second->size());
  EXPECT_TRUE(options[2].first.IsEmpty() && options[2].second.IsEmpty());
  EXPECT_TRUE(options[3].first.IsEmpty());
  EXPECT_TRUE(options[3].second.IsIndirect()); // tested by kind, bound to object 5
  EXPECT_EQ("[(a) [(b) (c)] 7 5 0 R]", Text(options.SaveSerialize()));
}

TEST_F(TypedArraysTest, Array2RefusesAnElementBothClassesTake) {
  typedef ADP::Array2<TestDictionaryPtr, TestFontPtr> Ambiguous;
  Ambiguous items;
  EXPECT_EQ(Code(ERR_PDF_STRUCTURE), CodeOf([&] { items.Fill(*doc, Parse("[(a) << /Type /Font >> (b)]"), true); }));
  EXPECT_EQ(1u, items.size()); // the item before it stays
  EXPECT_EQ(Code(ERR_PDF_STRUCTURE), CodeOf([&] { Ambiguous(*doc, Parse("[3 0 R]")); }));
  // A page is only a dictionary: not ambiguous.
  Ambiguous fine(*doc, Parse("[4 0 R]"));
  EXPECT_FALSE(fine[0].first.IsEmpty());
  EXPECT_TRUE(fine[0].second.IsEmpty());
}

TEST_F(TypedArraysTest, FixedArray2ReadsCompletePairs) {
  typedef ADP::FixedArray2<TestFontPtr, NumberPtr> FontAndSize;
  const struct {
    const char* array;
    size_t pairs;
    const char* written;
  } cases[] = {
      {"[3 0 R 12 3 0 R 14.5]", 2, "[3 0 R 12 3 0 R 14.5]"},
      {"[3 0 R 12 3 0 R]", 1, "[3 0 R 12]"},
      {"[]", 0, "[]"},
      {"[3 0 R]", 0, "[]"},
      {"[12 3 0 R]", 0, "[]"},
      {"[3 0 R (x)]", 0, "[]"},
      {"[4 0 R 12]", 0, "[]"},                                       // a page is not a font
      {"[<< /Type /Font >> 6 0 R]", 1, "[<< /Type /Font >> 6 0 R]"}, // direct font, size by reference
  };
  for (const auto& c : cases) {
    FontAndSize pairs(*doc, Parse(c.array));
    EXPECT_EQ(c.pairs, pairs.size()) << c.array;
    EXPECT_EQ(c.written, Text(pairs.SaveSerialize())) << c.array;
  }
  // An item with an empty side is left out when written.
  FontAndSize pairs(*doc, Parse("[3 0 R 12 3 0 R 14]"));
  pairs[0].second = NumberPtr();
  EXPECT_EQ("[3 0 R 14]", Text(pairs.SaveSerialize()));
  // References were tested on their COS objects only; the one direct font
  // of the table was built at once.
  EXPECT_EQ(1, TestFont::Built());

  // The pairs are read from a direct array only.
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { FontAndSize(*doc, RefTo(6)); }));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { FontAndSize(*doc, Parse("5")); }));
}

TEST_F(TypedArraysTest, ContainerErrorsCarryNoData) {
  TextArray texts;
  typedef ADP::Array2<TestDictionaryPtr, TestFontPtr> Ambiguous;
  Ambiguous items;
  const std::function<void()> calls[] = {
      [&] { texts.Fill(*doc, Parse("<< >>"), true); },
      [&] { items.Fill(*doc, Parse("[3 0 R]"), true); },
  };
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const KOB::Errors& errors) {
      EXPECT_EQ(L"", errors.back().GetData1());
      EXPECT_EQ(L"", errors.back().GetData2());
    }
  }
}

TEST_F(TypedArraysTest, NewContainersAreBuiltThroughTheVector) {
  ADP::Array<NumberPtr> numbers;
  EXPECT_EQ("[]", Text(numbers.SaveSerialize()));
  numbers.push_back(NumberPtr(new ADP::Number(int32_t(1))));
  numbers.push_back(NumberPtr());
  numbers.push_back(NumberPtr(new ADP::Number(0.25)));
  EXPECT_EQ("[1 null 0.25]", Text(numbers.SaveSerialize()));
  ADP::Array2<TextStringPtr, NumberPtr> mixed;
  mixed.push_back({TextStringPtr(), NumberPtr(new ADP::Number(int32_t(3)))});
  mixed.push_back({TextStringPtr(new ADP::TextString(u"t")), NumberPtr()});
  EXPECT_EQ("[3 (t)]", Text(mixed.SaveSerialize()));
}

} // namespace TypedArraysTestDetail
} // namespace MUZ
} // namespace Brevanteclor
