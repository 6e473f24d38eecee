// The typed value accessors: kind checks, the soft and strict flag, narrow
// integers refused out of range, references followed once, type checks of
// dictionaries and streams, and writing typed members back.
#include "pdf/adp/ValueAccessors.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stub.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace ValueAccessorsTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Document;
using COS::Object;
using COS::ObjID;

// 3: a Name, 4: a number, 5: a reference chain, 6: an image stream, 7: a
// page array, 8: a dictionary with a /Type reference to 3, 9: a number 300.
// 10 holds a lone ">": unreadable.
std::string AccessorsFile() {
  PdfBuilder b = PdfBuilder::WithCatalog();
  b.Add(3, "/Bead");
  b.Add(4, "7");
  b.Add(5, "4 0 R");
  b.Add(6, PdfBuilder::Stream("/Type /XObject /Subtype /Image /Filter /FlateDecode", "not really deflated"));
  b.Add(7, "[3 0 R]");
  b.Add(8, "<< /Type 3 0 R >>");
  b.Add(9, "300");
  // A lone ">" inside a dictionary: unreadable where it stands (an object
  // the file does not hold at all would read as null).
  b.Add(10, "<< /A (ten) > >>");
  return b.Build();
}

class ValueAccessorsTest : public ::testing::Test {
protected:
  void SetUp() override { doc = OpenTyped(AccessorsFile()); }
  std::unique_ptr<Document> doc;
};

TEST_F(ValueAccessorsTest, TheUnreadableFixtureObjectReallyFails) {
  COS::ObjectPtr result;
  EXPECT_FALSE(doc->GetCOSObjectUndecoded(*RefTo(10), result).empty());
}

TEST_F(ValueAccessorsTest, CheckDictionaryType) {
  const struct {
    const char* dictionary;
    bool throwOnError;
    bool absentAllowed;
    bool expected;
    const char* code; // raised instead of a result
  } cases[] = {
      {"<< /Type /Bead >>", true, false, true, ""},
      {"<< >>", true, true, true, ""},
      {"<< >>", true, false, false, "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"<< >>", false, false, false, ""},
      {"<< /Type /Thread >>", false, true, false, ""},
      {"<< /Type /Thread >>", true, true, false, "MUZ::ERR_PDF_SYNTAX"},
      {"<< /Type (Bead) >>", false, true, false, ""},
      {"<< /Type (Bead) >>", true, true, false, "MUZ::ERR_PDF_SYNTAX"},
      {"<< /Type /Beads >>", false, true, false, ""},
      {"<< /Type /Bea >>", false, true, false, ""},
      {"<< /Type 3 0 R >>", true, false, true, ""},   // followed to /Bead
      {"<< /Type 4 0 R >>", false, false, false, ""}, // followed to a number
      {"<< /Type 10 0 R >>", true, true, true, ""},   // unreadable counts as absent
      {"<< /Type 10 0 R >>", false, false, false, ""},
  };
  for (const auto& c : cases) {
    const COS::ConstObjectPtr object = Parse(c.dictionary);
    bool result = !c.expected;
    const std::string code =
        CodeOf([&] { result = ADP::CheckDictionaryType(*doc, object, "Bead", c.throwOnError, c.absentAllowed); });
    EXPECT_EQ(c.code, code) << c.dictionary << " " << c.throwOnError << c.absentAllowed;
    if (code.empty()) {
      EXPECT_EQ(c.expected, result) << c.dictionary << " " << c.throwOnError << c.absentAllowed;
    }
  }
  // A required /Type whose reference cannot be loaded raises the load error.
  EXPECT_NE("", CodeOf([&] { ADP::CheckDictionaryType(*doc, Parse("<< /Type 10 0 R >>"), "Bead", true, false); }));
  EXPECT_EQ(Code(ERR_WRONG_PARAM),
            CodeOf([&] { ADP::CheckDictionaryType(*doc, COS::ConstObjectPtr(), "Bead", false, true); }));
}

TEST_F(ValueAccessorsTest, CheckDictionaryNameValueOnAStreamReadsTheDictionaryOnly) {
  // The stream's data is not valid Flate: a decode would fail.
  const COS::ConstObjectPtr image = ADP::ResolveCOSObjectUndecoded(*doc, RefTo(6), true);
  EXPECT_TRUE(ADP::CheckDictionaryNameValue(*doc, image, "Subtype", "Image", true, false));
  EXPECT_FALSE(ADP::CheckDictionaryNameValue(*doc, image, "Subtype", "Form", false, false));
  EXPECT_EQ(Code(ERR_PDF_OBJECT_DAMAGED),
            CodeOf([&] { ADP::CheckDictionaryNameValue(*doc, image, "S", "Image", true, false); }));
}

TEST_F(ValueAccessorsTest, GetDictionaryTypeOfPageTreeNodes) {
  const struct {
    const char* dictionary;
    ADP::DictionaryType expected;
  } cases[] = {
      {"<< /Type /Page /Kids [3 0 R] >>", ADP::DictionaryType_PageTreeNode},
      {"<< /Type /Page /Kids [] >>", ADP::DictionaryType_Page},
      {"<< /Type /Page /Kids 7 0 R >>", ADP::DictionaryType_Page},
      {"<< /Type /Page >>", ADP::DictionaryType_Page},
      {"<< /Type /Pages /Contents 3 0 R >>", ADP::DictionaryType_Page},
      {"<< /Type /Pages >>", ADP::DictionaryType_PageTreeNode},
      {"<< /Type /Catalog >>", ADP::DictionaryType_None},
      {"<< /Types /Pages /Kids [] >>", ADP::DictionaryType_PageTreeNode},
      {"<< /Types /Pages >>", ADP::DictionaryType_None},
      {"<< /Types (Pages) /Kids [] >>", ADP::DictionaryType_None},
      {"<< >>", ADP::DictionaryType_None},
      {"<< /Type (Page) >>", ADP::DictionaryType_Page}, // texts compared whatever the kind
  };
  for (const auto& c : cases) {
    const COS::ConstObjectPtr object = Parse(c.dictionary);
    EXPECT_EQ(c.expected, ADP::GetDictionaryType(*doc, object, ADP::DictionaryTypeGroup_PageTree)) << c.dictionary;
    // The form on an object at hand answers the same.
    EXPECT_EQ(c.expected, ADP::GetDictionaryType(*doc, *object, ADP::DictionaryTypeGroup_PageTree)) << c.dictionary;
  }
}

TEST_F(ValueAccessorsTest, GetDictionaryTypeOfAnnotationsAndFields) {
  const struct {
    const char* dictionary;
    ADP::DictionaryType expected;
  } cases[] = {
      {"<< /Subtype /Link >>", ADP::DictionaryType_Annotation},
      {"<< /Subtype /Widget >>", ADP::DictionaryType_InteractiveForm_Field},
      {"<< /FT /Tx >>", ADP::DictionaryType_InteractiveForm_Field},
      {"<< /Subtype (Widget) >>", ADP::DictionaryType_InteractiveForm_Field},
      {"<< /Subtype 3 0 R >>", ADP::DictionaryType_Annotation},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, ADP::GetDictionaryType(*doc, Parse(c.dictionary), ADP::DictionaryTypeGroup_Annotation))
        << c.dictionary;
  EXPECT_EQ(Code(ERR_WRONG_PARAM),
            CodeOf([&] { ADP::GetDictionaryType(*doc, Parse("<< >>"), static_cast<ADP::DictionaryTypeGroup>(2)); }));
}

TEST_F(ValueAccessorsTest, ScalarGettersAcceptOneKind) {
  bool flag = true;
  EXPECT_TRUE(ADP::GetBoolean(*doc, Parse("false"), flag, true));
  EXPECT_FALSE(flag);
  flag = true;
  EXPECT_FALSE(ADP::GetBoolean(*doc, Parse("1"), flag, false));
  EXPECT_TRUE(flag); // untouched
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { ADP::GetBoolean(*doc, Parse("1"), flag, true); }));

  double real = -1;
  EXPECT_TRUE(ADP::GetDouble(*doc, Parse("7"), real, true));
  EXPECT_EQ(7.0, real);
  float single = 0;
  EXPECT_TRUE(ADP::GetDouble(*doc, Parse("0.1"), single, true));
  EXPECT_EQ(0.1f, single);

  std::string bytes;
  EXPECT_TRUE(ADP::GetString(*doc, Parse("<FEFF0041>"), bytes, true));
  EXPECT_EQ(std::string("\xFE\xFF\x00\x41", 4), bytes); // raw, mark included
  EXPECT_FALSE(ADP::GetString(*doc, Parse("/Name"), bytes, false));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { ADP::GetString(*doc, Parse("/Name"), bytes, true); }));

  std::string name;
  EXPECT_TRUE(ADP::GetName(*doc, Parse("/A#20B"), name, true));
  EXPECT_EQ("A B", name);
  EXPECT_FALSE(ADP::GetName(*doc, Parse("(A)"), name, false));
  EXPECT_EQ("A B", name);

  int64_t integer = 0;
  EXPECT_TRUE(ADP::GetInteger(*doc, Parse("-9223372036854775808"), integer, true));
  EXPECT_EQ(std::numeric_limits<int64_t>::min(), integer);
  EXPECT_TRUE(ADP::GetInteger(*doc, Parse("1.0"), integer, true)); // integral reals are integers
  EXPECT_EQ(1, integer);

  // An empty value is a caller error, whatever the flag.
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { ADP::GetInteger(*doc, nullptr, integer, false); }));
}

TEST_F(ValueAccessorsTest, ConversionFailuresFollowTheFlag) {
  // Soft reads of damaged numbers drop the value instead of failing the
  // whole object; strict reads raise the conversion's own error.
  for (const char* text : {"2.5", "99999999999999999999", "1.5e3"}) {
    const COS::ObjectPtr number = std::make_shared<Object>();
    number->type = Object::Type::Number;
    number->text = text;
    int64_t integer = 11;
    EXPECT_FALSE(ADP::GetInteger(*doc, number, integer, false)) << text;
    EXPECT_EQ(11, integer);
    EXPECT_NE("", CodeOf([&] { ADP::GetInteger(*doc, number, integer, true); })) << text;
  }
  const COS::ObjectPtr bad = std::make_shared<Object>();
  bad->type = Object::Type::Number;
  bad->text = "1..2";
  double real = 3;
  EXPECT_FALSE(ADP::GetDouble(*doc, bad, real, false));
  EXPECT_EQ(3, real);
  EXPECT_EQ("KOB::wrongFormat", CodeOf([&] { ADP::GetDouble(*doc, bad, real, true); }));
}

TEST_F(ValueAccessorsTest, NarrowIntegersAreRangeChecked) {
  const struct {
    const char* text;
    bool u8, i16, i32, u32, u64;
  } cases[] = {
      {"0", true, true, true, true, true},
      {"255", true, true, true, true, true},
      {"300", false, true, true, true, true},
      {"-1", false, true, true, false, false},
      {"40000", false, false, true, true, true},
      {"-32768", false, true, true, false, false},
      {"2147483648", false, false, false, true, true},
      {"4294967296", false, false, false, false, true},
  };
  for (const auto& c : cases) {
    const COS::ConstObjectPtr value = Parse(c.text);
    uint8_t u8 = 9;
    int16_t i16 = 9;
    int32_t i32 = 9;
    uint32_t u32 = 9;
    uint64_t u64 = 9;
    EXPECT_EQ(c.u8, ADP::GetInteger(*doc, value, u8, false)) << c.text;
    EXPECT_EQ(c.i16, ADP::GetInteger(*doc, value, i16, false)) << c.text;
    EXPECT_EQ(c.i32, ADP::GetInteger(*doc, value, i32, false)) << c.text;
    EXPECT_EQ(c.u32, ADP::GetInteger(*doc, value, u32, false)) << c.text;
    EXPECT_EQ(c.u64, ADP::GetInteger(*doc, value, u64, false)) << c.text;
    const int64_t expected = std::stoll(c.text);
    EXPECT_EQ(c.u8 ? expected : 9, int64_t(u8)) << c.text;
    EXPECT_EQ(c.i16 ? expected : 9, int64_t(i16)) << c.text;
    EXPECT_EQ(c.i32 ? expected : 9, int64_t(i32)) << c.text;
    EXPECT_EQ(c.u32 ? expected : 9, int64_t(u32)) << c.text;
    if (!c.u8) {
      EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { ADP::GetInteger(*doc, value, u8, true); })) << c.text;
    }
  }
  int8_t i8 = 0;
  EXPECT_TRUE(ADP::GetInteger(*doc, Parse("-128"), i8, true));
  EXPECT_EQ(-128, i8);
  EXPECT_FALSE(ADP::GetInteger(*doc, Parse("128"), i8, false));
  uint16_t u16 = 0;
  EXPECT_TRUE(ADP::GetInteger(*doc, Parse("65535"), u16, true));
  EXPECT_FALSE(ADP::GetInteger(*doc, Parse("65536"), u16, false));
  // A reference to 300 is followed, then refused for a byte.
  uint8_t u8 = 1;
  EXPECT_FALSE(ADP::GetInteger(*doc, RefTo(9), u8, false));
  EXPECT_EQ(1, u8);
}

TEST_F(ValueAccessorsTest, FloatsBeyondTheirRangeAreRefused) {
  float single = 1;
  EXPECT_FALSE(ADP::GetDouble(*doc, Parse("1000000000000000000000000000000000000000"), single, false));
  EXPECT_EQ(1, single);
  EXPECT_EQ(Code(ERR_PDF_SYNTAX),
            CodeOf([&] { ADP::GetDouble(*doc, Parse("-1000000000000000000000000000000000000000"), single, true); }));
  double wide = 0;
  EXPECT_TRUE(ADP::GetDouble(*doc, Parse("1000000000000000000000000000000000000000"), wide, true));
  EXPECT_EQ(1e39, wide);
}

TEST_F(ValueAccessorsTest, ReferencesAreFollowedOnce) {
  int64_t integer = 0;
  EXPECT_TRUE(ADP::GetInteger(*doc, RefTo(4), integer, true));
  EXPECT_EQ(7, integer);
  // 5 is a reference to 4: a reference after one step is of the wrong kind.
  integer = 0;
  EXPECT_FALSE(ADP::GetInteger(*doc, RefTo(5), integer, false));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { ADP::GetInteger(*doc, RefTo(5), integer, true); }));
  // An unreadable reference: false softly, the document's errors strictly.
  EXPECT_FALSE(ADP::GetInteger(*doc, RefTo(10), integer, false));
  const std::string code = CodeOf([&] { ADP::GetInteger(*doc, RefTo(10), integer, true); });
  EXPECT_NE("", code);
  COS::ObjectPtr unread;
  EXPECT_EQ(CodeOf(doc->GetCOSObjectUndecoded(*RefTo(10), unread)), code) << "the read's own error";
  // A reference to a stream whose data cannot be decoded is just of the
  // wrong kind: nothing is decoded to find that out.
  std::string name;
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { ADP::GetName(*doc, RefTo(6), name, true); }));
}

TEST_F(ValueAccessorsTest, SerializeAndSetDictionaryValue) {
  // An empty member: Null as a value, nothing under a key.
  const ADP::NumberPtr empty;
  EXPECT_EQ("null", Text(ADP::SerializeValue(empty)));
  Object dictionary;
  dictionary.MakeDictionary();
  dictionary.dictionary.Set("Keep", ADP::MakeCOSObject(int32_t(1)));
  ADP::SetDictionaryValue(dictionary, "Keep", empty);
  ADP::SetDictionaryValue(dictionary, "Absent", empty);
  EXPECT_EQ("<< /Keep 1 >>", Text(dictionary));

  // A direct member writes its own form; an existing key keeps its place.
  dictionary.dictionary.Set("Other", ADP::MakeCOSName("X"));
  ADP::SetDictionaryValue(dictionary, "Keep", ADP::NumberPtr(new ADP::Number(2.5)));
  EXPECT_EQ("<< /Keep 2.5 /Other /X >>", Text(dictionary));

  // An indirect member is a reference, written without loading the object.
  ADP::NumberPtr indirect(*doc, RefTo(4), false);
  ASSERT_TRUE(indirect.IsIndirect());
  EXPECT_FALSE(indirect.IsLoaded());
  ADP::SetDictionaryValue(dictionary, "Ref", indirect);
  EXPECT_EQ("4 0 R", Text(dictionary.dictionary.Get("Ref")));
  EXPECT_EQ("4 0 R", Text(ADP::SerializeValue(indirect)));
  EXPECT_FALSE(indirect.IsLoaded());

  // A direct member whose form is nothing erases the key.
  struct Nothing : ADP::CommonProperties {
    Nothing() : CommonProperties(Small) {}
    COS::ObjectPtr SaveSerialize() const override { return nullptr; }
  };
  ADP::Memory::SwapablePtrBase nothing(new Nothing);
  EXPECT_FALSE(ADP::SerializeValue(nothing));
  ADP::SetDictionaryValue(dictionary, "Other", nothing);
  EXPECT_FALSE(dictionary.dictionary.Contains("Other"));
}

} // namespace ValueAccessorsTestDetail
} // namespace MUZ
} // namespace Brevanteclor
