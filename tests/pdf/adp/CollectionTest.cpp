// Portable collections: the collection, its schema (a map of fields by name)
// and its sort order (one value or a list, each in its own member). Nothing
// is compared or checked; what the classes do not take is kept as read.
#include "pdf/adp/Array.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_Collection.h"
#include "pdf/adp/Dictionary_CollectionSchema.h"
#include "pdf/adp/Dictionary_CollectionSort.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace CollectionTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Collection;
using ADP::Dictionary_CollectionSchema;
using ADP::Dictionary_CollectionSort;
using ADP::Document;

class CollectionTest : public ::testing::Test {
protected:
  // 3: a collection field; 4: an array of names; 5: a number.
  void SetUp() override {
    previous = ADP::SetWarningSink([](const std::string&) {});
    doc = DocumentWith({{3, "<< /Type /CollectionField /Subtype /S /N (Size) >>"}, {4, "[/Name /Size]"}, {5, "5"}});
  }
  void TearDown() override { ADP::SetWarningSink(previous); }

  std::unique_ptr<Document> doc;
  ADP::WarningSink previous;
};

TEST_F(CollectionTest, TheCollectionHoldsWhatItReads) {
  const Dictionary_Collection empty(*doc, Parse("<< >>"));
  EXPECT_TRUE(empty.Type.IsEmpty() && empty.Schema.IsEmpty() && empty.D.IsEmpty() && empty.View.IsEmpty() &&
              empty.Sort.IsEmpty());
  EXPECT_EQ("<< >>", Text(empty.SaveSerialize()));
  EXPECT_EQ("<< >>", Text(Dictionary_Collection().SaveSerialize()));

  // Each is written back as read; the last column tells whether a member took it.
  const struct {
    const char* text;
    bool taken;
  } cases[] = {
      {"<< /Type /Collection /View /T >>", true},
      {"<< /Type /Other /View /Q >>", true},
      {"<< /D (report.pdf) /View /H >>", true},
      {"<< /View (T) >>", false},
      {"<< /D /report.pdf >>", false},
  };
  for (const auto& c : cases) {
    const Dictionary_Collection collection(*doc, Parse(c.text));
    EXPECT_EQ(c.text, Text(collection.SaveSerialize()));
    EXPECT_EQ(c.taken, collection.Unmodelled.IsEmpty()) << c.text;
  }

  const Dictionary_Collection read(*doc, Parse("<< /D (report.pdf) /View /H >>"));
  EXPECT_EQ("report.pdf", read.D->bytes);
  EXPECT_EQ("H", read.View->text);

  Dictionary_Collection made;
  made.View.Reset(new ADP::Name("D"));
  made.Sort.New();
  made.Sort->S_Name.Reset(new ADP::Name("Size"));
  EXPECT_EQ("<< /View /D /Sort << /S /Size >> >>", Text(made.SaveSerialize()));
}

TEST_F(CollectionTest, SchemaFieldsInNameOrder) {
  const Dictionary_Collection collection(
      *doc, Parse("<< /Type /Collection /Schema << /Type /CollectionSchema /Name << /Subtype /S /N (Name) >> /Size 3 0 "
                  "R /Date << /Subtype /D /N (Date) >> >> /D (a.pdf) >>"));
  ASSERT_FALSE(collection.Schema.IsEmpty());
  const Dictionary_CollectionSchema& schema = *collection.Schema;
  EXPECT_EQ("CollectionSchema", schema.Type->text);
  ASSERT_EQ(3u, schema.Fields.size());
  EXPECT_EQ(COS::ObjID(3, 0), schema.Fields.at("Size").GetObjID());
  EXPECT_FALSE(schema.Fields.at("Size").IsLoaded());
  // The schema writes its fields in name order; the collection, unchanged,
  // writes the schema as read.
  EXPECT_EQ("<< /Type /CollectionSchema /Date << /Subtype /D /N (Date) >> /Name << /Subtype /S /N (Name) >> /Size 3 "
            "0 R >>",
            Text(schema.SaveSerialize()));
  EXPECT_EQ("<< /Type /Collection /Schema << /Type /CollectionSchema /Name << /Subtype /S /N (Name) >> /Size 3 0 R "
            "/Date << /Subtype /D /N (Date) >> >> /D (a.pdf) >>",
            Text(collection.SaveSerialize()));

  // Entries that are not fields are kept as read after the fields.
  const Dictionary_CollectionSchema odd(*doc, Parse("<< /A 7 /B 99 0 R /C 5 0 R /F << /N (F) >> >>"));
  EXPECT_EQ(1u, odd.Fields.size());
  EXPECT_EQ("<< /F << /N (F) >> /A 7 /B 99 0 R /C 5 0 R >>", Text(odd.SaveSerialize()));

  // A /Type given as a dictionary is a field named Type.
  const Dictionary_CollectionSchema typeField(*doc, Parse("<< /Type << /N (T) >> /X << /N (X) >> >>"));
  EXPECT_TRUE(typeField.Type.IsEmpty());
  EXPECT_EQ(2u, typeField.Fields.size());
  EXPECT_EQ("<< /Type << /N (T) >> /X << /N (X) >> >>", Text(typeField.SaveSerialize()));

  // Names compare byte by byte, unsigned: a prefix first, high bytes last.
  const Dictionary_CollectionSchema order(*doc, Parse("<< /\xE9t\xE9 << >> /ab << >> /a << >> /B << >> >>"));
  std::vector<std::string> keys;
  for (const auto& field : order.Fields)
    keys.push_back(field.first);
  EXPECT_EQ((std::vector<std::string>{"B", "a", "ab", "\xE9t\xE9"}), keys);
}

TEST_F(CollectionTest, SortKeysInOneOfTwoForms) {
  struct Case {
    const char* text;
    bool sName, sArray, aBoolean, aArray;
    size_t sCount; // elements of the list of names
  };
  const Case cases[] = {
      {"<< /S /Name >>", true, false, false, false, 0},
      {"<< /S [/Name /Size] /A true >>", false, true, true, false, 2},
      {"<< /S [/Name 5 /Size] /A [true false] >>", false, true, false, true, 3},
      {"<< /S 4 0 R >>", false, true, false, false, 0},
      {"<< /S 5 /A 99 0 R >>", false, false, false, false, 0},
      {"<< /Type /CollectionSort /S 5 0 R >>", false, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Dictionary_CollectionSort sort(*doc, Parse(c.text));
    EXPECT_EQ(c.sName, !sort.S_Name.IsEmpty());
    EXPECT_EQ(c.sArray, !sort.S_Array.IsEmpty());
    EXPECT_EQ(c.aBoolean, !sort.A_Boolean.IsEmpty());
    EXPECT_EQ(c.aArray, !sort.A_Array.IsEmpty());
    if (c.sCount) {
      EXPECT_EQ(c.sCount, sort.S_Array->size());
    }
    // Whatever was read is written back, in its place.
    EXPECT_EQ(c.text, Text(sort.SaveSerialize()));
  }

  const Dictionary_CollectionSort byReference(*doc, Parse("<< /S 4 0 R >>"));
  EXPECT_TRUE(byReference.S_Array.IsIndirect());
  EXPECT_FALSE(byReference.S_Array.IsLoaded());
  EXPECT_EQ(2u, byReference.S_Array->size());

  Dictionary_CollectionSort mixed(*doc, Parse("<< /S [/Name 5 /Size] >>"));
  EXPECT_TRUE((*mixed.S_Array)[1].IsEmpty());
  // The member the program set wins over the unchanged one of the same key.
  mixed.S_Name.Reset(new ADP::Name("Date"));
  mixed.A_Boolean.Reset(new ADP::Boolean(false));
  EXPECT_EQ("<< /S /Date /A false >>", Text(mixed.SaveSerialize()));
}

} // namespace CollectionTestDetail
} // namespace MUZ
} // namespace Brevanteclor
