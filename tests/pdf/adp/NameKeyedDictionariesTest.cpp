// Name-keyed dictionaries: values bound lazily, keys written in byte order,
// values tried against two or three classes, and refused items kept so that
// writing back loses nothing.
#include "pdf/adp/Dictionary.h"
#include "pdf/adp/Dictionary2.h"
#include "pdf/adp/Dictionary3.h"
#include "pdf/adp/Number.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace NameKeyedDictionariesTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::TestArrayPtr;
using AccessTestSupport::TestDictionaryPtr;
using AccessTestSupport::TestFont;
using AccessTestSupport::TestFontPtr;
using AccessTestSupport::Text;
using ADP::Document;

using AccessTestSupport::TestFormPtr;
using AccessTestSupport::TestImagePtr;
using AccessTestSupport::TestPostScriptPtr;

class NameKeyedDictionariesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // 5, 7: fonts; 8: a destination dictionary; 9: a destination array;
    // 10-12: image, PostScript and form XObjects (data not decodable: the
    // kind tests must not decode); 13: a resource map.
    doc = DocumentWith({{5, "<< /Type /Font /N 5 >>"},
                        {7, "<< /Type /Font /N 7 >>"},
                        {8, "<< /D [9 0 R /Fit] >>"},
                        {9, "[3 0 R /Fit]"},
                        {10, PdfBuilder::Stream("/Subtype /Image /Filter /FlateDecode", "xx")},
                        {11, PdfBuilder::Stream("/Subtype /PS /Filter /FlateDecode", "xx")},
                        {12, PdfBuilder::Stream("/Subtype /Form /Filter /FlateDecode", "xx")},
                        {13, "<< /F1 5 0 R >>"}});
    TestFont::Built() = 0;
  }
  std::unique_ptr<Document> doc;
};

TEST_F(NameKeyedDictionariesTest, ValuesAreBoundUnreadAndKeysWrittenInOrder) {
  ADP::Dictionary<TestFontPtr> fonts(*doc, Parse("<< /F2 7 0 R /F1 5 0 R /F 7 0 R >>"));
  ASSERT_EQ(3u, fonts.items.size());
  EXPECT_EQ(0, TestFont::Built());
  EXPECT_EQ(COS::ObjID(5, 0), fonts.items["F1"].GetObjID());
  EXPECT_EQ(fonts.items["F"], fonts.items["F2"]);
  EXPECT_EQ("<< /F 7 0 R /F1 5 0 R /F2 7 0 R >>", Text(fonts.SaveSerialize()));
  EXPECT_EQ(0, TestFont::Built());
}

TEST_F(NameKeyedDictionariesTest, RefusedValuesAreKeptAsRead) {
  // No map entry for them, but writing back gives them back after the map.
  // (A null value is an absent key already in the parsed dictionary.)
  ADP::Dictionary<TestFontPtr> fonts(*doc, Parse("<< /Bad 12 /F1 5 0 R /Gone null /Odd (x) >>"));
  EXPECT_EQ(1u, fonts.items.size());
  EXPECT_EQ(0u, fonts.items.count("Bad"));
  EXPECT_EQ("<< /F1 5 0 R /Bad 12 /Odd (x) >>", Text(fonts.SaveSerialize()));

  // Setting a refused key through the map replaces the kept value.
  fonts.items["Bad"] = TestFontPtr(*doc, RefTo(7), true);
  EXPECT_EQ("<< /Bad 7 0 R /F1 5 0 R /Odd (x) >>", Text(fonts.SaveSerialize()));
  // Forgetting it drops it.
  fonts.Unmodelled.Forget("Odd");
  EXPECT_EQ("<< /Bad 7 0 R /F1 5 0 R >>", Text(fonts.SaveSerialize()));

  ADP::Dictionary<ADP::NumberPtr> empty(*doc, Parse("<< >>"));
  EXPECT_EQ("<< >>", Text(empty.SaveSerialize()));
}

TEST_F(NameKeyedDictionariesTest, AValueThatFailsToBuildCostsOnlyItsItemWhenSoft) {
  // The Number class refuses an integer beyond 64 bits while being built.
  const COS::ConstObjectPtr items = Parse("<< /a 1 /b 99999999999999999999 /c 2 >>");
  ADP::Dictionary<ADP::NumberPtr> soft;
  EXPECT_TRUE(soft.Fill(*doc, items, false));
  EXPECT_EQ(2u, soft.items.size());
  EXPECT_EQ("<< /a 1 /c 2 /b 99999999999999999999 >>", Text(soft.SaveSerialize()));
  ADP::Dictionary<ADP::NumberPtr> strict;
  EXPECT_EQ(Code(ERR_WRONG_FORMAT), CodeOf([&] { strict.Fill(*doc, items, true); }));
  EXPECT_EQ(Code(ERR_WRONG_FORMAT), CodeOf([&] { ADP::Dictionary<ADP::NumberPtr>(*doc, items); }));
  typedef ADP::Dictionary3<ADP::NumberPtr, TestFontPtr, TestFormPtr> Three;
  Three three;
  EXPECT_TRUE(three.Fill(*doc, items, false));
  EXPECT_EQ(2u, three.items1.size());
  EXPECT_EQ("<< /a 1 /c 2 /b 99999999999999999999 >>", Text(three.SaveSerialize()));
}

TEST_F(NameKeyedDictionariesTest, DirectValuesAreBuiltAtOnce) {
  ADP::Dictionary<ADP::NumberPtr> numbers(*doc, Parse("<< /b 2.5 /a 1 >>"));
  EXPECT_EQ(2.5, numbers.items["b"]->GetDouble());
  EXPECT_TRUE(numbers.items["a"].IsDirect());
  EXPECT_EQ("<< /a 1 /b 2.5 >>", Text(numbers.SaveSerialize()));
}

TEST_F(NameKeyedDictionariesTest, FillFollowsAReferenceAndRefusesOtherKinds) {
  ADP::Dictionary<TestFontPtr> fonts;
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { fonts.Fill(*doc, Parse("[5 0 R]"), true); }));
  EXPECT_FALSE(fonts.Fill(*doc, Parse("[5 0 R]"), false));
  EXPECT_FALSE(fonts.Fill(*doc, RefTo(10), false)); // a stream is not a dictionary
  EXPECT_TRUE(fonts.items.empty());
  EXPECT_TRUE(fonts.Fill(*doc, RefTo(13), true));
  EXPECT_EQ(1u, fonts.items.count("F1"));
  // Fill adds: a second call keeps what the first gave.
  EXPECT_TRUE(fonts.Fill(*doc, Parse("<< /F2 7 0 R >>"), true));
  EXPECT_EQ(2u, fonts.items.size());
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { ADP::Dictionary<TestFontPtr>(*doc, RefTo(13)); }));
}

TEST_F(NameKeyedDictionariesTest, Dictionary2TriesTheFirstClassThenBindsTheSecond) {
  typedef ADP::Dictionary2<TestArrayPtr, TestDictionaryPtr> Dests;
  Dests dests(*doc, Parse("<< /a [3 0 R /Fit] /b << /D [3 0 R /Fit] >> /c 8 0 R /d 9 0 R /e 99 0 R /f 7 >>"));
  EXPECT_EQ(1u, dests.items1.count("a"));
  EXPECT_EQ(1u, dests.items1.count("d")); // a reference to an array, tested and bound
  EXPECT_EQ(1u, dests.items2.count("b"));
  // A reference whose object is not an array, or cannot be read, is bound
  // untested to the second class.
  ASSERT_EQ(1u, dests.items2.count("c"));
  EXPECT_FALSE(dests.items2["c"].IsLoaded());
  EXPECT_EQ(1u, dests.items2.count("e"));
  EXPECT_EQ(0u, dests.items1.count("f") + dests.items2.count("f"));
  EXPECT_EQ("<< /a [3 0 R /Fit] /d 9 0 R /b << /D [3 0 R /Fit] >> /c 8 0 R /e 99 0 R /f 7 >>",
            Text(dests.SaveSerialize()));
}

TEST_F(NameKeyedDictionariesTest, Dictionary3SortsXObjectsWithoutDecodingThem) {
  typedef ADP::Dictionary3<TestImagePtr, TestPostScriptPtr, TestFormPtr> XObjects;
  XObjects xobjects(*doc, Parse("<< /Im 10 0 R /Ps 11 0 R /Fm 12 0 R /Lost 99 0 R /No 5 >>"));
  EXPECT_EQ(1u, xobjects.items1.count("Im"));
  EXPECT_EQ(1u, xobjects.items2.count("Ps"));
  EXPECT_EQ(1u, xobjects.items3.count("Fm"));
  EXPECT_EQ(1u, xobjects.items3.count("Lost")); // fails only when used
  EXPECT_FALSE(xobjects.items3["Fm"].IsLoaded());
  EXPECT_EQ("<< /Im 10 0 R /Ps 11 0 R /Fm 12 0 R /Lost 99 0 R /No 5 >>", Text(xobjects.SaveSerialize()));

  XObjects none;
  EXPECT_FALSE(none.Fill(*doc, Parse("(not a dictionary)"), false));
  EXPECT_TRUE(none.items1.empty() && none.items2.empty() && none.items3.empty());
}

TEST_F(NameKeyedDictionariesTest, AKeyInTwoMapsIsWrittenOnce) {
  typedef ADP::Dictionary2<ADP::NumberPtr, TestFontPtr> Mixed;
  Mixed mixed;
  mixed.items1["K"] = ADP::NumberPtr(new ADP::Number(int32_t(1)));
  mixed.items1["Z"] = ADP::NumberPtr(new ADP::Number(int32_t(2)));
  mixed.items2["K"] = TestFontPtr(*doc, RefTo(5), false);
  EXPECT_EQ("<< /K 5 0 R /Z 2 >>", Text(mixed.SaveSerialize()));
}

} // namespace NameKeyedDictionariesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
