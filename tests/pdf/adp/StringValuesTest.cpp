// Byte strings, text strings and text streams: the text-string format in both
// directions, Fill's soft and strict answers, and streams written back as
// stored while their text is unchanged.
#include "tests/pdf/adp/ValuesTestSupport.h"

#include "pdf/adp/ByteString.h"
#include "pdf/adp/String.h"
#include "pdf/adp/TextStream.h"
#include "pdf/adp/TextString.h"

namespace Brevanteclor {
namespace MUZ {
namespace StringValuesTestFile {

using namespace ADP;
using AdpTestSupport::Code;
using AdpTestSupport::CodeOf;
using ValuesTestSupport::Parse;
using ValuesTestSupport::Text;

// Drives the string classes through reading, Fill and saving, and compares exact bytes and UTF-16
// text. String and ByteString carry bytes untouched, while TextString and TextStream decode them
// into text and encode it again on saving. The two text classes also hold on to what they read, so
// a save depends on whether the text still equals the decoded one. Fill adds a flag that chooses
// between an exception and a false result. The numbered objects used by the Fill and stream tests
// come from the document of the base fixture.
class StringValuesTest : public ValuesTestSupport::ValuesTest {};

// Wraps the bytes without going through the parser, so NUL bytes, parentheses and backslashes need
// no escaping.
COS::ConstObjectPtr StringOf(const std::string& bytes) { return std::make_shared<const COS::Object>(bytes, false); }

TEST_F(StringValuesTest, ByteStringsKeepEveryByte) {
  // The length 7 is required: the literal begins with a NUL, and without a length the string would
  // be empty.
  const std::string bytes("\x00\xFF\xFE\xFF()\\", 7);
  EXPECT_EQ(String(Doc(), StringOf(bytes)).bytes, bytes);
  EXPECT_EQ(ByteString(Doc(), StringOf(bytes)).bytes, bytes);
  EXPECT_EQ(String(bytes).SaveSerialize()->text, bytes);
  EXPECT_EQ(ByteString(bytes).SaveSerialize()->type, COS::Object::Type::String);
  EXPECT_EQ(ByteString(bytes).SaveSerialize()->text, bytes);
  EXPECT_EQ(String().SaveSerialize()->text, "");
  EXPECT_EQ(String().GetSwappingPriority(), Memory::Swapable::Structure);
}

TEST_F(StringValuesTest, StringClassesRefuseOtherKinds) {
  // Object 5 is a number, so the reference is a wrong kind whether or not it is followed.
  for (const char* input : {"/Name", "5 0 R", "12", "[(a)]", "null"}) {
    const COS::ConstObjectPtr object = P(input);
    EXPECT_EQ(CodeOf([&] { String(Doc(), object); }), Code(ERR_PDF_SYNTAX)) << input;
    EXPECT_EQ(CodeOf([&] { ByteString(Doc(), object); }), Code(ERR_PDF_SYNTAX)) << input;
    EXPECT_EQ(CodeOf([&] { TextString(Doc(), object); }), Code(ERR_PDF_SYNTAX)) << input;
    EXPECT_EQ(CodeOf([&] { TextStream(Doc(), object); }), Code(ERR_PDF_SYNTAX)) << input;
  }
  // A null pointer is a caller's mistake and not bad file content, hence a different code from the
  // loop above.
  EXPECT_EQ(CodeOf([&] { String(Doc(), COS::ConstObjectPtr()); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([&] { TextString(Doc(), COS::ConstObjectPtr()); }), Code(ERR_WRONG_PARAM));
}

TEST_F(StringValuesTest, TextStringDecodesBothEncodings) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  // The bytes FE FF select big-endian UTF-16: after them 00 41 00 42 gives the units 0041 0042,
  // "AB". Other strings are read one byte at a time, so FF FE is two letters and no byte order
  // mark. The bytes AD and 00 come out as spaces. In the last two rows the units between a pair of
  // 001B are dropped, one unit (656E) in the first and two (656E 5553) in the second.
  const Case cases[] = {
      {std::string("\xFE\xFF\x00\x41\x00\x42", 6), u"AB"},
      {"\xA0", u"\u20AC"},
      {"\xAD", u" "},
      {std::string("\x00", 1), u" "},
      {"\xFF\xFE", u"\u00FF\u00FE"},
      {std::string("\xFE\xFF", 2), u""},
      {"", u""},
      {"\x80\x93\x18", u"\u2022\uFB01\u02D8"},
      {std::string("\xFE\xFF\x00\x1B\x65\x6E\x00\x1B\x00\x48\x00\x69", 12), u"Hi"},
      {std::string("\xFE\xFF\x00\x1B\x65\x6E\x55\x53\x00\x1B\x00\x48\x00\x69", 14), u"Hi"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextString(Doc(), StringOf(c.bytes)).text, c.text) << Text(*StringOf(c.bytes));
  }
}

TEST_F(StringValuesTest, DamagedUTF16IsAnErrorWhenStrictAndEmptyWhenSoft) {
  // The first string ends in the middle of a code unit, with three bytes after the mark. The
  // second opens an escape with 001B and never closes it.
  const std::string damaged[] = {
      std::string("\xFE\xFF\x00\x41\x00", 5),
      std::string("\xFE\xFF\x00\x41\x00\x1B\x65\x6E", 8),
  };
  for (const std::string& bytes : damaged) {
    EXPECT_EQ(CodeOf([&] { TextString(Doc(), StringOf(bytes)); }), Code(ERR_PDF_SYNTAX));
    TextString soft(u"old");
    EXPECT_FALSE(soft.Fill(Doc(), StringOf(bytes), false));
    // The old text is gone, unlike a value of the wrong kind, which leaves the text alone.
    EXPECT_EQ(soft.text, u"");
  }
}

TEST_F(StringValuesTest, TextStringEncodesInPDFDocEncodingWhenItCan) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  // One character without a PDFDocEncoding byte turns the whole text into UTF-16, so the "a"
  // before U+03B1 becomes 00 61. U+0000 also needs UTF-16, since a single byte 00 would read back
  // as a space.
  const Case cases[] = {
      {u"AB", "AB"},
      {u"\u20AC", "\xA0"},
      {u"\u03B1", std::string("\xFE\xFF\x03\xB1", 4)},
      {u"a\u03B1", std::string("\xFE\xFF\x00\x61\x03\xB1", 6)},
      {std::u16string(1, u'\0'), std::string("\xFE\xFF\x00\x00", 4)},
      {u"", ""},
      // Written as PDFDocEncoding these two would read back as a byte order
      // mark, so the text goes out as UTF-16.
      {u"\u00FE\u00FFx", std::string("\xFE\xFF\x00\xFE\x00\xFF\x00x", 8)},
      {u"\u00FF\u00FE", "\xFF\xFE"},
  };
  for (const Case& c : cases) {
    const COS::ObjectPtr written = TextString(c.text).SaveSerialize();
    EXPECT_EQ(written->text, c.bytes);
    // Reading the written bytes again must give the same text, which is what rules out the shorter
    // form in the special rows.
    EXPECT_EQ(TextString(Doc(), written).text, c.text);
  }
}

TEST_F(StringValuesTest, UnchangedTextIsWrittenWithTheBytesRead) {
  // UTF-16 that PDFDocEncoding could hold, and a language escape.
  const std::string utf16("\xFE\xFF\x00\x41\x00\x42", 6);
  const std::string tagged("\xFE\xFF\x00\x1B\x65\x6E\x00\x1B\x00\x48\x00\x69", 12);
  TextString ab(Doc(), StringOf(utf16));
  EXPECT_EQ(ab.SaveSerialize()->text, utf16);
  ab.text = u"ABC";
  EXPECT_EQ(ab.SaveSerialize()->text, "ABC");
  ab.text = u"AB";
  // Going back to "AB" brings back the six bytes read, although "ABC" was saved in between. The
  // choice rests on comparing texts, not on a flag set by an edit, and saving must not discard the
  // bytes read.
  EXPECT_EQ(ab.SaveSerialize()->text, utf16);

  TextString hi(Doc(), StringOf(tagged));
  EXPECT_EQ(hi.text, u"Hi");
  EXPECT_EQ(hi.SaveSerialize()->text, tagged);

  // Filled again from another string: that one's bytes count.
  EXPECT_TRUE(hi.Fill(Doc(), StringOf(utf16), true));
  EXPECT_EQ(hi.SaveSerialize()->text, utf16);
  // A failed decode leaves nothing to keep.
  EXPECT_FALSE(hi.Fill(Doc(), StringOf(std::string("\xFE\xFF\x00", 3)), false));
  EXPECT_EQ(hi.SaveSerialize()->text, "");
}

TEST_F(StringValuesTest, FillFollowsReferencesAndHonoursTheFlag) {
  TextString t(u"old");
  // Object 11 is <FEFF00480069>.
  EXPECT_TRUE(t.Fill(Doc(), P("11 0 R"), true));
  EXPECT_EQ(t.text, u"Hi");

  // The text is reset so that the checks below can tell an untouched value from a cleared one.
  t.text = u"old";
  EXPECT_FALSE(t.Fill(Doc(), P("/Name"), false));
  EXPECT_EQ(t.text, u"old");
  EXPECT_EQ(CodeOf([&] { t.Fill(Doc(), P("/Name"), true); }), Code(ERR_PDF_SYNTAX));

  // Object 5 is a number.
  EXPECT_FALSE(t.Fill(Doc(), P("5 0 R"), false));
  // This also covers the strict call above: its exception left the text as it was.
  EXPECT_EQ(t.text, u"old");
  EXPECT_EQ(CodeOf([&] { t.Fill(Doc(), P("5 0 R"), true); }), Code(ERR_PDF_SYNTAX));

  // Object 40 does not exist.
  EXPECT_EQ(CodeOf([&] { t.Fill(Doc(), P("40 0 R"), true); }), Code(ERR_OBJECT_NOT_FOUND));
  EXPECT_FALSE(t.Fill(Doc(), P("40 0 R"), false));
  EXPECT_EQ(t.text, u"old");

  // Object 14 cannot be read: that is thrown whatever the flag says.
  EXPECT_EQ(CodeOf([&] { t.Fill(Doc(), P("14 0 R"), false); }), Code(ERR_PDF_SYNTAX));
  EXPECT_EQ(t.text, u"old");
}

TEST_F(StringValuesTest, TextStreamDecodesItsDataAndKeepsStoredBytesWhileUnchanged) {
  // Object 12 holds FE FF 00 61 unfiltered.
  TextStreamPtr stored(Doc(), P("12 0 R"), true);
  // The checks below dereference the pointer, so an empty one has to end the test here.
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->text, u"a");
  EXPECT_EQ(stored->SaveSerialize()->text, std::string("\xFE\xFF\x00\x61", 4));

  // A filtered stream: written back with its filter and compressed bytes.
  const std::string data("\xFE\xFF\x00\x4A\x00\x53", 6);
  COS::ObjectPtr flate = std::make_shared<COS::Object>();
  // The stream holds compressed bytes with a matching /Filter, plus a key of no meaning to the
  // class that must survive both saves.
  flate->MakeStream(AdpTestSupport::Deflate(data));
  flate->dictionary.Set("Filter", Parse("/FlateDecode"));
  flate->dictionary.Set("Kept", Parse("(x)"));
  TextStream js(Doc(), flate);
  EXPECT_EQ(js.text, u"JS");
  COS::ObjectPtr again = js.SaveSerialize();
  // Equal compressed bytes show that the stored data was reused.
  EXPECT_EQ(again->text, flate->text);
  EXPECT_EQ(Text(again->dictionary.Get("Filter")), "/FlateDecode");
  EXPECT_EQ(Text(again->dictionary.Get("Kept")), "(x)");

  // Changed text: the data is the encoded text, no filter.
  js.text = u"a";
  again = js.SaveSerialize();
  EXPECT_EQ(again->text, "a");
  // The data is now plain, so a /Filter left behind would make a reader try to inflate it.
  EXPECT_FALSE(again->dictionary.Contains("Filter"));
  EXPECT_EQ(Text(again->dictionary.Get("Kept")), "(x)");

  EXPECT_EQ(TextStream(u"\u03B1").SaveSerialize()->text, std::string("\xFE\xFF\x03\xB1", 4));
  EXPECT_EQ(TextStream().SaveSerialize()->type, COS::Object::Type::Stream);
}

TEST_F(StringValuesTest, TextStreamWithDamagedTextFails) {
  COS::ObjectPtr odd = std::make_shared<COS::Object>();
  odd->MakeStream(std::string("\xFE\xFF\x00", 3));
  // The constructor has no soft mode: half a code unit after the mark raises the error that a
  // strict Fill would.
  EXPECT_EQ(CodeOf([&] { TextStream(Doc(), odd); }), Code(ERR_PDF_SYNTAX));
}

} // namespace StringValuesTestFile
} // namespace MUZ
} // namespace Brevanteclor
