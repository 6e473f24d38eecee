/*
 * Checks the exact bytes that a Writer makes of COS objects, and that a Reader turns those bytes
 * back into equal objects. Most tests build an Object by hand, pass it through Written or
 * WriteError on a fresh in-memory stream, and compare the text or the error code. The tracker
 * tests instead keep one writer and compare the ranges it reports with the output string. Later
 * tests put a failing stream under the writer and run parse, write and parse again. One blank ends
 * each written value, which is why the expected strings have a trailing space.
 */
#include "pdf/cos/Writer.h"

#include "ParserTestSupport.h"
#include "pdf/Raise.h"
#include "pdf/cos/Reader.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace WriterTests {

using ParserTests::Describe;
using ParserTests::ErrorOf;

// The bytes the writer produces for one object, on an empty stream.
std::string Written(const Object& object, PDFVersion version = PDF_1_7) {
  std::string out;
  // The buffer writes through to out, so the text can be read from out once Write returns, with no
  // flush or copy.
  Writer writer(std::make_shared<IO::StringBuffer>(out), version);
  writer.Write(object, nullptr);
  // The stream began empty, so the position after the write must equal the number of bytes
  // produced.
  EXPECT_EQ(writer.GetStreamPos(), static_cast<int64_t>(out.size()));
  return out;
}

// Gives the error code of a write that is expected to fail; whatever reached out before the
// failure is dropped.
std::string WriteError(const Object& object, PDFVersion version = PDF_1_7) {
  std::string out;
  Writer writer(std::make_shared<IO::StringBuffer>(out), version);
  return ErrorOf([&] { writer.Write(object, nullptr); });
}

// Reads one object from text with no document behind it, so a reference such as "12 0 R" stays a
// reference.
ObjectPtr Parsed(const std::string& text) {
  auto stream = std::make_shared<IO::ConstStringBuffer>(text);
  Reader reader(stream, nullptr, PDF_1_7, false);
  return reader.Read(false, true);
}

// Name and String use the same constructor; its second argument alone decides the type, true for a
// name and false for a string.
ObjectPtr Name(const std::string& text) { return std::make_shared<Object>(text, true); }
ObjectPtr String(const std::string& text) { return std::make_shared<Object>(text, false); }
ObjectPtr Number(int64_t value) { return std::make_shared<Object>(value); }
// Sets type and text directly instead of going through a numeric constructor, so that spellings
// like "007" or "1e5" reach the writer as they are.
ObjectPtr NumberText(const std::string& text) {
  ObjectPtr number = std::make_shared<Object>();
  number->type = Object::Type::Number;
  number->text = text;
  return number;
}

TEST(Writer, ScalarForms) {
  // A default-built Object is a keyword with empty text; even that writes its closing blank.
  Object keyword;
  EXPECT_EQ(Written(keyword), " ");
  keyword.text = "obj";
  EXPECT_EQ(Written(keyword), "obj ");
  EXPECT_EQ(Written(Object(true)), "true ");
  EXPECT_EQ(Written(Object(false)), "false ");
  EXPECT_EQ(Written(Object(nullptr)), "null ");
  EXPECT_EQ(Written(Object(int64_t(12))), "12 ");
  EXPECT_EQ(Written(Object(-0.5)), "-0.5 ");
  // Number texts are written exactly as held.
  for (const char* text : {"-.5", "007", "+5", "1.2.3", "12."}) {
    EXPECT_EQ(Written(*NumberText(text)), std::string(text) + " ");
  }
  EXPECT_EQ(Written(Object(ObjID(12, 0))), "12 0 R ");
  // The object number does not fit in 32 bits, so this fails if the writer narrows it on the way
  // to text.
  EXPECT_EQ(Written(Object(ObjID(9999999999ULL, 65535))), "9999999999 65535 R ");
}

TEST(Writer, NumbersThatAreNotNumbersAreRefused) {
  // The text a real that is not finite would have, an exponent, nothing.
  for (const char* text : {"inf", "-inf", "nan", "-nan", "1e5", "", "1 2", "0x10"}) {
    // "1.2.3" is written in the test above while these are refused: letters, a blank inside and
    // empty text are what the writer rejects, not an odd arrangement of digits, signs and points.
    // "1 2", for one, would read back as two numbers.
    EXPECT_EQ(WriteError(*NumberText(text)), "MUZ::ERR_PDF_SYNTAX") << text;
  }
  // Building such a Number is refused already.
  EXPECT_EQ(ErrorOf([] { Object(std::numeric_limits<double>::infinity()); }), "MUZ::ERR_WRONG_PARAM");
}

// Parentheses are escaped even where they balance. CR and LF are escaped because a bare CR in a
// literal string would be read back as LF. Other bytes go out raw; the case with a NUL needs
// explicit lengths, since a plain literal would stop there.
TEST(Writer, StringEscapes) {
  // clang-format off
  const struct { std::string bytes; std::string written; } cases[] = {
    {"", "() "},
    {"abc", "(abc) "},
    {"a(b)c\r\n", "(a\\(b\\)c\\r\\n) "},
    {"(", "(\\() "},
    {"\\", "(\\\\) "},
    {std::string("\0\t\f\x80\xff", 5), std::string("(\0\t\f\x80\xff) ", 8)},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(Written(*String(c.bytes)), c.written) << ParserTests::Printable(c.bytes);
  }
}

// Each case gives the text from PDF 1.2 on, where "#xx" escapes exist, and the text before it;
// "error" in the last column means the write must be refused. "video#2fmpeg" shows why "#" is
// escaped: unescaped it would read back as "video/mpeg", but as "#232f" it yields "#2f" again.
TEST(Writer, NameEscapes) {
  // clang-format off
  const struct { std::string name; std::string from12; std::string before12; } cases[] = {
    {"Type", "/Type ", "/Type "},
    {"", "/ ", "/ "},
    {"A B", "/A#20B ", "error"},
    {"a/b", "/a#2fb ", "error"},
    {"()<>[]{}%", "/#28#29#3c#3e#5b#5d#7b#7d#25 ", "error"},
    {"\t\n\f\r", "/#09#0a#0c#0d ", "error"},
    // "#" is escaped too, so that the name reads back as it was; before PDF 1.2
    // it is an ordinary name byte. Bytes outside 0x21..0x7E that are neither
    // white space nor delimiters read back as they are and stay unchanged.
    {"#", "/#23 ", "/# "},
    {"video#2fmpeg", "/video#232fmpeg ", "/video#2fmpeg "},
    {"\xe9t\xe9", "/\xe9t\xe9 ", "/\xe9t\xe9 "},
    {"\x7f\x01", "/\x7f\x01 ", "/\x7f\x01 "},
    {"~!", "/~! ", "/~! "},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(Written(*Name(c.name), PDF_1_2), c.from12) << ParserTests::Printable(c.name);
    EXPECT_EQ(Written(*Name(c.name), PDF_1_7), c.from12) << ParserTests::Printable(c.name);
    for (PDFVersion old : {PDF_1_0, PDF_1_1}) {
      if (c.before12 == "error") {
        EXPECT_EQ(WriteError(*Name(c.name), old), "MUZ::ERR_PDF_SYNTAX") << ParserTests::Printable(c.name);
      }
      else {
        EXPECT_EQ(Written(*Name(c.name), old), c.before12) << ParserTests::Printable(c.name);
      }
    }
  }
}

TEST(Writer, NameWithNulIsRefusedAtEveryVersion) {
  Object name;
  name.type = Object::Type::Name;
  // The length of 3 keeps the NUL and the "B" behind it. Unlike a blank or a slash, a NUL has no
  // accepted escape, so PDF 1.2 and later refuse it too.
  name.text = std::string("A\0B", 3);
  for (PDFVersion version : {PDF_1_0, PDF_1_2, PDF_1_7}) {
    EXPECT_EQ(WriteError(name, version), "MUZ::ERR_PDF_SYNTAX");
  }
}

TEST(Writer, Containers) {
  Object array;
  array.MakeArray();
  EXPECT_EQ(Written(array), "[ ] ");
  array.array.PushBack(String("a"));
  array.array.PushBack(Name("N"));
  array.array.PushBack(std::make_shared<Object>(ObjID(3, 1)));
  EXPECT_EQ(Written(array), "[ (a) /N 3 1 R ] ");
  // An empty element slot is written as null.
  array.array[1] = ObjectPtr();
  EXPECT_EQ(Written(array), "[ (a) null 3 1 R ] ");
  // Restores the slot emptied above, because the array is copied into /Kids below and the expected
  // text there has /N.
  array.array[1] = Name("N");

  Object dictionary;
  dictionary.MakeDictionary();
  EXPECT_EQ(Written(dictionary), "<< >> ");
  dictionary.dictionary.Set("Only", std::make_shared<Object>(nullptr));
  // A dictionary entry whose value is null means the same as no entry, so it is left out. An array
  // must write null instead, or the later elements would move up by one.
  EXPECT_EQ(Written(dictionary), "<< >> ");
  dictionary.dictionary.Set("Type", Name("Page"));
  dictionary.dictionary.Set("Kids", std::make_shared<Object>(array));
  dictionary.dictionary.Set("A B", Number(1));
  // Entries come out in the order in which they were set, and keys are escaped like any other
  // name.
  EXPECT_EQ(Written(dictionary), "<< /Type /Page /Kids [ (a) /N 3 1 R ] /A#20B 1 >> ");
}

TEST(Writer, StreamsWriteTheirRealLengthFirst) {
  Object stream;
  stream.MakeStream("abc");
  stream.dictionary.Set("Filter", Name("FlateDecode"));
  stream.dictionary.Set("Length", Number(99));
  stream.dictionary.Set("N", std::make_shared<Object>(nullptr));
  // /Length is counted from the data, 3 for "abc", and the held 99 is ignored; its pair appears
  // once, in front, although /Filter was set first.
  EXPECT_EQ(Written(stream), "<< /Length 3 /Filter /FlateDecode >> stream\nabc\nendstream ");
  stream.dictionary.Set("Length", std::make_shared<Object>(ObjID(5, 0)));
  stream.text.clear();
  // A held /Length that is a reference is replaced by the direct count as well. Both line feeds
  // stay when there is no data, one after "stream" and one before "endstream".
  EXPECT_EQ(Written(stream), "<< /Length 0 /Filter /FlateDecode >> stream\n\nendstream ");
}

TEST(Writer, InconsistentObjectsAreRefused) {
  Object odd;
  odd.type = static_cast<Object::Type>(12);
  std::string out;
  Writer writer(std::make_shared<IO::StringBuffer>(out), PDF_1_7);
  // Caught here and not through ErrorOf, because the test also checks the data of the error: the
  // type's number as text.
  try {
    writer.Write(odd, nullptr);
    ADD_FAILURE() << "no error";
  } catch (const KOB::Errors& errors) {
    EXPECT_EQ(errors.back().GetCode(), "MUZ::ERR_INCONSISTENCY");
    EXPECT_EQ(errors.back().GetData1(), L"12");
  }

  Object dictionary;
  dictionary.MakeDictionary();
  dictionary.dictionary.Set("A", Number(1));
  // Assigning through the index operator leaves an empty pointer under the key. In an array such a
  // slot is written as null; in a dictionary, or a stream's dictionary, it is an error.
  dictionary.dictionary["B"] = ObjectPtr();
  EXPECT_EQ(WriteError(dictionary), "MUZ::ERR_INCONSISTENCY");
  Object stream;
  stream.MakeStream("x");
  stream.dictionary["B"] = ObjectPtr();
  EXPECT_EQ(WriteError(stream), "MUZ::ERR_INCONSISTENCY");
}

TEST(Writer, DeepOrCyclicTreesAreRefused) {
  ObjectPtr root = std::make_shared<Object>();
  root->MakeArray();
  Object* level = root.get();
  // Starts at 1 because root is the first level, which gives exactly MaxNestingDepth nested
  // arrays. The raw pointer level stays valid since each parent holds its child.
  for (unsigned i = 1; i < MaxNestingDepth; ++i) {
    ObjectPtr inner = std::make_shared<Object>();
    inner->MakeArray();
    level->array.PushBack(inner);
    level = inner.get();
  }
  const std::string atLimit = Written(*root);
  // Each level adds "[ " and "] ", four bytes; three levels would give "[ [ [ ] ] ] ", twelve
  // bytes.
  EXPECT_EQ(atLimit.size(), 4u * MaxNestingDepth);
  ObjectPtr deeper = std::make_shared<Object>();
  deeper->MakeArray();
  level->array.PushBack(deeper);
  EXPECT_EQ(WriteError(*root), "MUZ::ERR_PDF_SYNTAX");

  // A container that holds itself ends in an error, not in a stack overflow.
  ObjectPtr cycle = std::make_shared<Object>();
  cycle->MakeDictionary();
  cycle->dictionary.Set("Self", Number(0));
  cycle->dictionary["Self"] = cycle;
  EXPECT_EQ(WriteError(*cycle), "MUZ::ERR_PDF_SYNTAX");
  cycle->dictionary.Clear(); // break the cycle so the object is released
}

TEST(Writer, PositionsAppendAndOverwrite) {
  EXPECT_EQ(ErrorOf([] { Writer writer(nullptr, PDF_1_7); }), "MUZ::ERR_WRONG_PARAM");
  std::string out(1000, '.');
  Writer writer(std::make_shared<IO::StringBuffer>(out), PDF_1_7);
  // A new writer starts at the end of what the stream already holds, so it appends unless it is
  // moved.
  EXPECT_EQ(writer.GetStreamPos(), 1000);
  writer.Write(Object(true), nullptr);
  EXPECT_EQ(out.substr(1000), "true ");
  writer.SetStreamPos(0);
  writer.Write(Object(int64_t(7)), nullptr);
  // Overwriting does not truncate: "7 " replaces two dots and the third is still there.
  EXPECT_EQ(out.substr(0, 3), "7 .");
  EXPECT_EQ(writer.GetStreamPos(), 2);
  EXPECT_EQ(ErrorOf([&] { writer.SetStreamPos(-1); }), "MUZ::ERR_OUT_OF_RANGE");
  // The stream is 1005 bytes long here, so this position lies five past its end. The next write
  // fills the gap with NUL bytes and adds "null ", giving 1010 + 5 = 1015.
  writer.SetStreamPos(1010);
  writer.Write(Object(nullptr), nullptr);
  EXPECT_EQ(out.size(), 1015u);
  EXPECT_EQ(out.substr(1005), std::string(5, '\0') + "null ");
}

// One call of the tracker. The object is kept by address, only to be compared with the objects a
// test built, so those must outlive the comparison.
struct Report {
  const Object* object;
  int64_t position;
  int64_t length;
};

class RecordingTracker : public Writer::Tracker {
public:
  void ObjectWritten(const Object& object, int64_t position, int64_t length) override {
    reports.push_back({&object, position, length});
  }
  std::vector<Report> reports;
};

// Elements are reported before the array that holds them, since a container's length is known only
// after its closing bracket. The array starts at 4, behind "0123"; "[ " puts (a) at 6, and its
// three bytes and a blank put /N at 10. The bracket at 13 ends the array's ten bytes, and the last
// blank moves the writer to 15.
TEST(WriterTracker, ReportsEveryValueInPostOrder) {
  Object array;
  array.MakeArray();
  ObjectPtr a = String("a"), n = Name("N");
  array.array.PushBack(a);
  array.array.PushBack(n);
  std::string out = "0123";
  Writer writer(std::make_shared<IO::StringBuffer>(out), PDF_1_7);
  RecordingTracker tracker;
  writer.Write(array, &tracker);
  ASSERT_EQ(tracker.reports.size(), 3u);
  EXPECT_EQ(tracker.reports[0].object, a.get());
  EXPECT_EQ(tracker.reports[0].position, 6);
  EXPECT_EQ(tracker.reports[0].length, 3);
  EXPECT_EQ(tracker.reports[1].object, n.get());
  EXPECT_EQ(tracker.reports[1].position, 10);
  EXPECT_EQ(tracker.reports[1].length, 2);
  EXPECT_EQ(tracker.reports[2].object, &array);
  EXPECT_EQ(tracker.reports[2].position, 4);
  EXPECT_EQ(tracker.reports[2].length, 10);
  EXPECT_EQ(writer.GetStreamPos(), 15);
  // The reported ranges are exactly the values' bytes, without the blank
  // that ends each of them.
  EXPECT_EQ(out.substr(6, 3), "(a)");
  EXPECT_EQ(out.substr(10, 2), "/N");
  EXPECT_EQ(out.substr(4, 10), "[ (a) /N ]");
  EXPECT_EQ(out.substr(4), "[ (a) /N ] ");
}

TEST(WriterTracker, KeysLengthPairAndNullSlotsAreNotReported) {
  Object reference(ObjID(12, 0));
  std::string out;
  Writer writer(std::make_shared<IO::StringBuffer>(out), PDF_1_7);
  RecordingTracker tracker;
  writer.Write(reference, &tracker);
  ASSERT_EQ(tracker.reports.size(), 1u);
  // "12 0 R" is one value of six bytes; its two numbers are not reported on their own.
  EXPECT_EQ(tracker.reports[0].length, 6);

  Object stream;
  stream.MakeStream("xyz");
  ObjectPtr contents = String("sig");
  stream.dictionary.Set("Contents", contents);
  stream.dictionary.Set("Gone", std::make_shared<Object>(nullptr));
  Object array;
  array.MakeArray();
  array.array.PushBack(Number(1));
  array.array[0] = ObjectPtr();
  // Only the reports are cleared. The writer goes on behind the reference, so the positions below
  // are offsets into the whole of out, and start marks where the stream begins.
  tracker.reports.clear();
  const int64_t start = writer.GetStreamPos();
  writer.Write(stream, &tracker);
  writer.Write(array, &tracker);
  // The string, the stream and the array. The /Length pair, the dropped /Gone entry and the
  // array's empty slot add no report.
  ASSERT_EQ(tracker.reports.size(), 3u);
  EXPECT_EQ(tracker.reports[0].object, contents.get());
  EXPECT_EQ(out.substr(static_cast<size_t>(tracker.reports[0].position), 5), "(sig)");
  EXPECT_EQ(tracker.reports[1].object, &stream);
  EXPECT_EQ(tracker.reports[1].position, start);
  // A stream's counted bytes end with "endstream".
  EXPECT_EQ(out.substr(static_cast<size_t>(start + tracker.reports[1].length - 9), 10), "endstream ");
  EXPECT_EQ(tracker.reports[2].object, &array);
}

// A stream whose writes fail with foreign exceptions.
class FailingStream : public IO::Stream {
public:
  explicit FailingStream(int mode) : m_mode(mode) {}
  char GetChar(int64_t) const override { return 0; }
  void GetChars(int64_t, size_t, std::string&) const override {}
  void GetChars(int64_t, size_t, char*) const override {}
  int64_t GetSize() const override { return 0; }
  int64_t FindString(const std::string&, int64_t, int64_t, Direction) const override { return -1; }
  void PutChar(int64_t, char) override { Fail(); }
  void PutChars(int64_t, const std::string&) override { Fail(); }
  void PutChars(int64_t, const char*, size_t) override { Fail(); }
  bool IsReadOnly() const override { return false; }
  bool Resize(int64_t, char) override { return false; }
  void Flush() override {}

private:
  // Mode 0 throws a standard out-of-memory exception, 1 another standard exception, and any other
  // value the library's own error. The modes serve as indexes into the expected codes of the test
  // below.
  void Fail() {
    if (m_mode == 0)
      throw std::bad_alloc();
    if (m_mode == 1)
      throw std::runtime_error("disk on fire");
    MUZ_THROW(ERR_FILE_IO);
  }
  int m_mode;
};

TEST(Writer, ForeignExceptionsBecomeLibraryErrors) {
  const char* expected[] = {"MUZ::ERR_NOT_ENOUGH_MEMORY", "MUZ::ERR_UNKNOWN", "MUZ::ERR_FILE_IO"};
  for (int mode = 0; mode < 3; ++mode) {
    // Built outside ErrorOf, so that only a failure of Write itself can supply the expected code.
    Writer writer(std::make_shared<FailingStream>(mode), PDF_1_7);
    EXPECT_EQ(ErrorOf([&] { writer.Write(Object(true), nullptr); }), expected[mode]);
  }
}

// Round trips -----------------------------------------------------------------

TEST(WriterRoundTrip, ParsedObjectsReadBackUnchanged) {
  // clang-format off
  const char* inputs[] = {
    "true", "null", "-.5", "007", "1.2.3", "12 0 R",
    "(a(b)c\\r\\n\\t\\\\ \\(x)", "<00ff0a0d28295c>", "/A#20B", "/#23#00x", "/#e9#7f#80#ff",
    "[1 [2 [3]] /N (s) 4 5 R null true]",
    "<</Type/Page/Kids[1 0 R 2 0 R]/Res<</Font<</F1 3 0 R>>>>/Empty<<>>/A#2fB 1>>",
    "<</Length 3/Filter/AHx>>stream\nabc\nendstream",
    "<</Length 0>>stream\n\nendstream",
    "<</Length 2>>stream\r\nab\r\nendstream",
  };
  // clang-format on
  for (const char* input : inputs) {
    ObjectPtr first = Parsed(input);
    const std::string written = Written(*first);
    ObjectPtr second = Parsed(written);
    // The parsed objects are compared, not the texts, because the spelling may change: a hex
    // string comes back as a literal one, and "/#e9" as the raw byte.
    EXPECT_EQ(Describe(second), Describe(first)) << input << " -> " << ParserTests::Printable(written);
    EXPECT_TRUE(second->IsEqual(*first)) << input;
    // Writing is a fixed point: the second save changes nothing.
    EXPECT_EQ(Written(*second), written) << input;
  }
}

TEST(WriterRoundTrip, EveryByteInNamesAndStrings) {
  std::string all, nameBytes;
  for (int b = 0; b < 256; ++b) {
    all.push_back(static_cast<char>(b));
    // A NUL is left out of the name because the writer refuses it there; the string takes all 256
    // values.
    if (b != 0)
      nameBytes.push_back(static_cast<char>(b));
  }
  ObjectPtr string = Parsed(Written(*String(all)));
  EXPECT_EQ(string->text, all);
  ObjectPtr name = Parsed(Written(*Name(nameBytes)));
  EXPECT_EQ(name->type, Object::Type::Name);
  EXPECT_EQ(name->text, nameBytes);
  // Single bytes, so that each escape is checked on its own.
  for (int b = 1; b < 256; ++b) {
    const std::string single(1, static_cast<char>(b));
    // The letters on both sides show that an escape ends where it should: byte 32 gives "/a#20z",
    // which must read back as "a z".
    EXPECT_EQ(Parsed(Written(*Name("a" + single + "z")))->text, "a" + single + "z") << b;
  }
}

} // namespace WriterTests
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
