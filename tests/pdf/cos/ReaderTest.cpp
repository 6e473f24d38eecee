#include "pdf/cos/Reader.h"

#include "ParserTestSupport.h"
#include "pdf/Raise.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/UnclosedMemo.h"
#include "pdf/cos/filter/Flate.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "pdf/io/ConstStringBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace ReaderTests {

using ParserTests::Describe;
using ParserTests::ErrorOf;

// Owns the bytes, the stream over them and a reader over the stream.
class Parse {
public:
  explicit Parse(std::string bytes, bool strict = false, PDFVersion version = PDF_1_7,
                 const Document* document = nullptr)
      : bytes(std::move(bytes)), stream(std::make_shared<IO::ConstStringBuffer>(this->bytes)),
        reader(stream, document, version, strict) {}
  Parse(const Parse&) = delete;
  Parse& operator=(const Parse&) = delete;

  // Every object up to the end, described and joined by blanks.
  std::string All(bool skeleton = false, bool references = false) {
    std::string out;
    for (int guard = 0; guard < 1000; ++guard) {
      ObjectPtr object = reader.TryRead(skeleton, references);
      if (!object)
        return out;
      if (!out.empty())
        out += " ";
      out += Describe(object);
    }
    return out + " <endless>";
  }

  std::string bytes;
  std::shared_ptr<IO::ConstStringBuffer> stream;
  Reader reader;
};

std::string ReadOne(const std::string& input, bool references = true, bool strict = false,
                    PDFVersion version = PDF_1_7) {
  Parse parse(input, strict, version);
  return Describe(parse.reader.Read(false, references));
}

std::string ErrorOfRead(const std::string& input, bool strict = false, bool skeleton = false) {
  Parse parse(input, strict);
  return ErrorOf([&] { parse.reader.Read(skeleton, true); });
}

struct TokenCase {
  const char* input;
  const char* expected;
  int64_t positionAfter; // -1: the end of the input
};

class ReaderTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ReaderTokens, ReadsOneObject) {
  const TokenCase& c = GetParam();
  Parse parse(c.input);
  EXPECT_EQ(Describe(parse.reader.Read(false, true)), c.expected) << "input: " << c.input;
  int64_t after = c.positionAfter < 0 ? static_cast<int64_t>(parse.bytes.size()) : c.positionAfter;
  EXPECT_EQ(parse.reader.GetStreamPos(), after) << "input: " << c.input;
}

// clang-format off
const TokenCase tokenCases[] = {
  // Keywords, Booleans, null, numbers (kept exactly as written).
  {"true", "B:true", -1},
  {"false ", "B:false", 5},
  {"True", "K:True", -1},
  {"null", "null", -1},
  {"nullx", "K:nullx", -1},
  {"obj", "K:obj", -1},
  {"123", "N:123", -1},
  {"-.5", "N:-.5", -1},
  {"007", "N:007", -1},
  {"1.2.3", "N:1.2.3", -1},
  {"+", "N:+", -1},
  {"--1", "N:--1", -1},
  {"12.", "N:12.", -1},
  {"1e5", "K:1e5", -1},
  {"\xe9t\xe9", "K:\\xe9t\\xe9", -1},
  {"12/A", "N:12", 2},
  {"12(x)", "N:12", 2},
  {" \t\r\n\f5", "N:5", 6},
  // Structural tokens outside their context.
  {">>", "K:>>", -1},
  {"]", "K:]", -1},
  {"{1}", "N:1", 2},
  {") 5", "N:5", -1},
  // Comments run to the end of the line.
  {"% comment\n5", "N:5", -1},
  {"%c\r6", "N:6", -1},
  {"%a\n%b\r\n7", "N:7", -1},
  {"1%c\n", "N:1", 1},
  // Names and their escapes (PDF 1.2 and later).
  {"/Name", "/Name", -1},
  {"/", "/", -1},
  {"/ 1", "/", 1},
  {"/A/B", "/A", 2},
  {"/A#20B", "/A B", -1},
  {"/#41#42", "/AB", -1},
  {"/a#2fb", "/a/b", -1},
  {"/A#2", "/A#2", -1},
  {"/A#G1", "/A#G1", -1},
  {"/A#00", "/A#00", -1},
  {"/A#", "/A#", -1},
  {"/A#4 ", "/A#4", 4},
  {"/#e9", "/\\xe9", -1},
  {"/A;B", "/A;B", -1},
  // Literal strings.
  {"(abc)", "S:abc", -1},
  {"()", "S:", -1},
  {"(a(b)c)", "S:a(b)c", -1},
  {"(a(b(c)))x", "S:a(b(c))", 9},
  {"(\\q)", "S:q", -1},
  {"(\\0053)", "S:\\x053", -1},
  {"(\\777)", "S:\\xff", -1},
  {"(\\5x)", "S:\\x05x", -1},
  {"(\\n\\r\\t\\b\\f)", "S:\\x0a\\x0d\\x09\\x08\\x0c", -1},
  {"(\\(\\)\\\\)", "S:()\\x5c", -1},
  {"(a\r\nb)", "S:a\\x0ab", -1},
  {"(a\rb)", "S:a\\x0ab", -1},
  {"(a\n\rb)", "S:a\\x0a\\x0ab", -1},
  {"(a\\\r\nb)", "S:ab", -1},
  {"(a\\\rb)", "S:ab", -1},
  {"(a\\\nb)", "S:ab", -1},
  {"(a\\)b)", "S:a)b", -1},
  {"(%not a comment)", "S:%not a comment", -1},
  // Hexadecimal strings.
  {"<4142>", "S:AB", -1},
  {"<41 4>", "S:A@", -1},
  {"<abc>", "S:\\xab\\xc0", -1},
  {"<AbCd>", "S:\\xab\\xcd", -1},
  {"< 4\n1 >", "S:A", -1},
  {"<>", "S:", -1},
  // References: look-ahead for "n g R" followed by white space or a delimiter.
  {"1 0 R ", "R:1.0", 5},
  {"1 0 R/", "R:1.0", 5},
  {"1\n0\r\nR\t", "R:1.0", 6},
  {"12 0 obj", "N:12", 2},
  {"1 0 R", "N:1", 1},
  {"1 0 Rx ", "N:1", 1},
  {"1 0R ", "N:1", 1},
  {"1 0/R ", "N:1", 1},
  {"+1 0 R ", "N:+1", 2},
  {"1.0 0 R ", "N:1.0", 3},
  {"1/0 R ", "N:1", 1},
  {"1 65535 R ", "R:1.65535", 9},
  {"9999999999 3 R ", "R:9999999999.3", 14},
  // Arrays.
  {"[]", "[]", -1},
  {"[1 0 R 2 0 R]", "[R:1.0,R:2.0]", -1},
  {"[1 0 R]", "[R:1.0]", -1},
  {"[/A (b) [1] <<>>]", "[/A,S:b,[N:1],<<>>]", -1},
  {"[>> obj null]", "[K:>>,K:obj,null]", -1},
  {"[1 2]x", "[N:1,N:2]", 5},
  {"[%c]\n1]", "[N:1]", -1},
  // The words that end objects are only words inside a container.
  {"[1 endobj 2]", "[N:1,K:endobj,N:2]", -1},
  {"[endstream]", "[K:endstream]", -1},
  {"<</A endstream /B 1>>", "<<A=K:endstream,B=N:1>>", -1},
  {"<<endobj 1 /C 3>>", "<<C=N:3>>", -1},
  // Dictionaries.
  {"<<>>", "<<>>", -1},
  {"<< /A 1 >>", "<<A=N:1>>", -1},
  {"<</A null /B 1 /B 2>>", "<<B=N:2>>", -1},
  {"<</B 1 /A 2 /B 3>>", "<<B=N:3,A=N:2>>", -1},
  {"<</A 1 def /B 2 def>>", "<<A=N:1,B=N:2>>", -1},
  {"<<1 2 /C 3>>", "<<C=N:3>>", -1},
  {"<<(k) /v /C 3>>", "<<C=N:3>>", -1},
  {"<</R 1 0 R /S [2 0 R]>>", "<<R=R:1.0,S=[R:2.0]>>", -1},
  {"<</D<</E/F>>>>", "<<D=<<E=/F>>>>", -1},
  // A ">>" in value position is the value, and the entries go on after it.
  {"<</A >> /B 1>>", "<<A=K:>>,B=N:1>>", -1},
  {"<<1 >> /C 3>>", "<<C=N:3>>", -1},
  {"<</Length 5>> streamx", "<<Length=N:5>>", 13},
  {"<</Length 5>> stream ", "<<Length=N:5>>", 13},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, ReaderTokens, ::testing::ValuesIn(tokenCases));

TEST(Reader, NulBytes) {
  // NUL is white space between tokens and an ordinary byte inside strings.
  EXPECT_EQ(Parse(std::string("\0"
                              "5\0"
                              "6",
                              4))
                .All(),
            "N:5 N:6");
  EXPECT_EQ(ReadOne(std::string("(\0\xff)", 4)), "S:\\x00\\xff");
  EXPECT_EQ(ReadOne(std::string("<00ff>", 6)), "S:\\x00\\xff");
  // A name never holds NUL: "#00" is no escape.
  EXPECT_EQ(ReadOne("/A#00B"), "/A#00B");
}

TEST(Reader, ReferencesOnlyWhenAskedAtTheTopLevel) {
  EXPECT_EQ(Parse("1 0 R ").All(false, false), "N:1 N:0 K:R");
  EXPECT_EQ(Parse("1 0 R ").All(false, true), "R:1.0");
  // Inside arrays and as dictionary values references are always recognised,
  // dictionary keys never.
  EXPECT_EQ(Parse("[1 0 R] <</A 1 0 R>>").All(false, false), "[R:1.0] <<A=R:1.0>>");
  // As the very last bytes there is nothing after R: three objects.
  EXPECT_EQ(Parse("1 0 R").All(false, true), "N:1 N:0 K:R");
}

TEST(Reader, NameEscapesOnlyFromPdf12) {
  EXPECT_EQ(ReadOne("/A#20B", false, false, PDF_1_0), "/A#20B");
  EXPECT_EQ(ReadOne("/A#20B", false, false, PDF_1_1), "/A#20B");
  EXPECT_EQ(ReadOne("/A#20B", false, false, PDF_1_2), "/A B");
  // Without escapes a malformed one is no error, even in strict mode.
  EXPECT_EQ(ReadOne("/A#00", false, true, PDF_1_1), "/A#00");
}

TEST(Reader, StrictModeRefusesMalformedNameEscapes) {
  for (const char* input : {"/A#00", "/A#G1", "/A#2", "/A#", "/A#4 "}) {
    EXPECT_EQ(ErrorOfRead(input, true), "MUZ::ERR_PDF_SYNTAX") << input;
  }
  EXPECT_EQ(ReadOne("/A#41", true, true), "/AA");
}

TEST(Reader, SkeletonModeKeepsNoStringContents) {
  EXPECT_EQ(Parse("(abc) <4142> <4G> [(x)] <</A (y)>>").All(true, false), "S: S: S: [S:] <<A=S:>>");
  // Names are decoded in skeleton mode too.
  EXPECT_EQ(Parse("/A#20B").All(true, false), "/A B");
}

TEST(Reader, MalformedHexadecimalStringIsAFormatError) {
  EXPECT_EQ(ErrorOfRead("<4G>"), "KOB::wrongFormat");
  EXPECT_EQ(ErrorOfRead("<4G>", false, true), "no error");
}

TEST(Reader, SyntaxErrors) {
  // clang-format off
  const struct { const char* input; bool strict; const char* error; } cases[] = {
    {"> ", false, "MUZ::ERR_PDF_SYNTAX"},
    {">a", false, "MUZ::ERR_PDF_SYNTAX"},
    {">", false, "MUZ::ERR_WRONG_PARAM"},
    {"<", false, "MUZ::ERR_WRONG_PARAM"},
    {"[1 2", false, "MUZ::ERR_PDF_SYNTAX"},
    {"[1 2 % ]", false, "MUZ::ERR_PDF_SYNTAX"},
    {"<</A 1", false, "MUZ::ERR_PDF_SYNTAX"},
    {"<</A", false, "MUZ::ERR_PDF_SYNTAX"},
    {"<</A >>", true, "MUZ::ERR_PDF_SYNTAX"},
    {"<</A >>", false, "MUZ::ERR_PDF_SYNTAX"},
    {"<<1 >>", false, "MUZ::ERR_PDF_SYNTAX"},
    // Input that ends inside a string is a read past the end of the stream.
    {"(abc", false, "MUZ::ERR_WRONG_PARAM"},
    {"(a\\", false, "MUZ::ERR_WRONG_PARAM"},
    {"(a(b)", false, "MUZ::ERR_WRONG_PARAM"},
    {"<41", false, "MUZ::ERR_WRONG_PARAM"},
    {"<4", false, "MUZ::ERR_WRONG_PARAM"},
    // Numbers that do not fit their field are refused, never wrapped.
    {"99999999999999999999999 0 R ", false, "MUZ::ERR_PDF_SYNTAX"},
    {"1 65536 R ", false, "MUZ::ERR_PDF_SYNTAX"},
    {"[1 99999999999 R]", false, "MUZ::ERR_PDF_SYNTAX"},
    // Streams are indirect: never an array element or dictionary value.
    {"[<</Length 1>>stream\nx\nendstream]", false, "MUZ::ERR_WRONG_PARAM"},
    {"<</S <</Length 1>>stream\nx\nendstream>>", false, "MUZ::ERR_WRONG_PARAM"},
    {"", false, "MUZ::ERR_OBJECT_NOT_FOUND"},
    {"  % only a comment", false, "MUZ::ERR_OBJECT_NOT_FOUND"},
    {" ) } {", false, "MUZ::ERR_OBJECT_NOT_FOUND"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOfRead(c.input, c.strict), c.error) << ParserTests::Printable(c.input);
  }
}

TEST(Reader, TryReadAnswersNothingAtTheEnd) {
  Parse parse("  % comment\r\n  ");
  EXPECT_FALSE(parse.reader.TryRead(false, false));
  Parse empty("");
  EXPECT_FALSE(empty.reader.TryRead(false, true));
  // Errors other than the end are not swallowed.
  Parse bad("[1");
  EXPECT_EQ(ErrorOf([&] { bad.reader.TryRead(false, false); }), "MUZ::ERR_PDF_SYNTAX");
}

TEST(Reader, ConstructionAndPositions) {
  EXPECT_EQ(ErrorOf([] { Reader reader(nullptr, nullptr, PDF_1_7, false); }), "MUZ::ERR_WRONG_PARAM");
  Parse parse("1 2 3");
  EXPECT_EQ(parse.reader.GetStreamPos(), 0);
  EXPECT_EQ(ErrorOf([&] { parse.reader.SetStreamPos(5); }), "MUZ::ERR_OUT_OF_RANGE");
  EXPECT_EQ(ErrorOf([&] { parse.reader.SetStreamPos(-1); }), "MUZ::ERR_OUT_OF_RANGE");
  parse.reader.SetStreamPos(4);
  EXPECT_EQ(Describe(parse.reader.Read(false, false)), "N:3");
  parse.reader.SetStreamPos(1);
  EXPECT_EQ(parse.All(), "N:2 N:3");
  Parse empty("");
  EXPECT_EQ(ErrorOf([&] { empty.reader.SetStreamPos(0); }), "MUZ::ERR_OUT_OF_RANGE");
}

TEST(Reader, SeesChangesTheOwnerMakesBetweenReads) {
  Parse parse("1 2");
  EXPECT_EQ(Describe(parse.reader.Read(false, false)), "N:1");
  parse.bytes[2] = '5';
  EXPECT_EQ(Describe(parse.reader.Read(false, false)), "N:5");
}

TEST(Reader, LongTokensAcrossReadWindows) {
  // Objects longer than any internal read block, starting at odd offsets.
  std::string longString(100000, 'x');
  longString[40000] = '(';
  longString[70000] = ')';
  std::string longName(9000, 'n');
  Parse parse("    (" + longString + ") /" + longName + " [" + std::string(5000, ' ') + "1]");
  ObjectPtr string = parse.reader.Read(false, false);
  ASSERT_EQ(string->type, Object::Type::String);
  EXPECT_EQ(string->text, longString);
  ObjectPtr name = parse.reader.Read(false, false);
  EXPECT_EQ(name->text, longName);
  EXPECT_EQ(Describe(parse.reader.Read(false, false)), "[N:1]");
}

// Streams ------------------------------------------------------------------

TEST(ReaderStreams, DataFoundByTheDeclaredLength) {
  Parse parse("<</Length 5>>stream\r\nHello\r\nendstream endobj");
  ObjectPtr stream = parse.reader.Read(false, true);
  EXPECT_EQ(Describe(stream), "stream<<Length=N:5>>:Hello");
  EXPECT_EQ(parse.reader.GetStreamPos(), 37);
  EXPECT_EQ(Describe(parse.reader.Read(false, false)), "K:endobj");
}

TEST(ReaderStreams, DeclaredLengthWinsOverAnEarlierEndstream) {
  Parse parse("<</Length 14>>stream\nab\nendstream\n\nendstream");
  EXPECT_EQ(Describe(parse.reader.Read(false, true)), "stream<<Length=N:14>>:ab\\x0aendstream\\x0a\\x0a");
}

struct StreamCase {
  const char* input;
  const char* lenient; // expected description, or an error code
  const char* strict;
};

class ReaderStreamCases : public ::testing::TestWithParam<StreamCase> {};

std::string ReadOrError(const std::string& input, bool strict) {
  Parse parse(input, strict);
  std::string result;
  std::string error = ErrorOf([&] { result = Describe(parse.reader.Read(false, true)); });
  return error == "no error" ? result : error;
}

TEST_P(ReaderStreamCases, LenientAndStrict) {
  const StreamCase& c = GetParam();
  EXPECT_EQ(ReadOrError(c.input, false), c.lenient) << ParserTests::Printable(c.input);
  EXPECT_EQ(ReadOrError(c.input, true), c.strict) << ParserTests::Printable(c.input);
}

// clang-format off
const StreamCase streamCases[] = {
  {"<</Length 5>>stream\nHello\nendstream", "stream<<Length=N:5>>:Hello", "stream<<Length=N:5>>:Hello"},
  {"<</Length 5>>stream\r\nHelloendstream", "stream<<Length=N:5>>:Hello", "stream<<Length=N:5>>:Hello"},
  // A wrong length: lenient finds "endstream" and drops the end of line before it.
  {"<</Length 10>>stream\r\nHello\r\nendstream", "stream<<Length=N:10>>:Hello", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
  {"<</Length 3>>stream\r\nHello\r\nendstream", "stream<<Length=N:3>>:Hello", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
  {"<</Length 0>>stream\r\nHello\r\nendstream", "stream<<Length=N:0>>:Hello", "stream<<Length=N:0>>:Hello"},
  {"<</Length 0>>stream\r\nendstream", "stream<<Length=N:0>>:", "stream<<Length=N:0>>:"},
  {"<<>>stream\r\nHello\nendstream", "stream<<>>:Hello", "MUZ::ERR_PDF_STRUCTURE"},
  {"<</Length 5>>stream\r\nHello", "MUZ::ERR_PDF_STRUCTURE", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
  {"<</Length 0>>stream\r\nHello", "MUZ::ERR_PDF_STRUCTURE", "MUZ::ERR_PDF_STRUCTURE"},
  {"<</Length 2>>stream\r\nHello", "MUZ::ERR_PDF_STRUCTURE", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
  // Ends of line after "stream" other than LF and CR LF.
  {"<</Length 5>>stream\rHello\nendstream", "stream<<Length=N:5>>:Hello", "MUZ::ERR_PDF_SYNTAX"},
  {"<</Length 5>>stream \r\nHello\nendstream", "stream<<Length=N:5>>:Hello", "MUZ::ERR_PDF_SYNTAX"},
  {"<</Length 5>>stream \nHello\nendstream", "stream<<Length=N:5>>:Hello", "MUZ::ERR_PDF_SYNTAX"},
  {"<</Length 6>>stream Hello\nendstream", "stream<<Length=N:6>>: Hello", "MUZ::ERR_PDF_SYNTAX"},
  // Input cut within the end of line, or within "endstream" after the declared length.
  {"<</Length 1>>stream \r", "MUZ::ERR_WRONG_PARAM", "MUZ::ERR_WRONG_PARAM"},
  {"<</Length 1>>stream\nx\r\nendstrea", "MUZ::ERR_WRONG_PARAM", "MUZ::ERR_WRONG_PARAM"},
  // Unusable /Length values: lenient searches, strict refuses.
  {"<</Length -1>>stream\nab\nendstream", "stream<<Length=N:-1>>:ab", "MUZ::ERR_PDF_SYNTAX"},
  {"<</Length (2)>>stream\nab\nendstream", "stream<<Length=S:2>>:ab", "MUZ::ERR_PDF_SYNTAX"},
  {"<</Length 4294967298>>stream\nab\nendstream", "stream<<Length=N:4294967298>>:ab", "MUZ::ERR_PDF_SYNTAX"},
  {"<</Length 2.5>>stream\nab\nendstream", "stream<<Length=N:2.5>>:ab", "KOB::wrongFormat"},
  {"<</Length 2.0>>stream\nab\nendstream", "stream<<Length=N:2.0>>:ab", "stream<<Length=N:2.0>>:ab"},
  {"<</Length 9 0 R>>stream\nab\nendstream", "stream<<Length=R:9.0>>:ab", "MUZ::ERR_INCONSISTENCY"},
  // Only an end of line ends the data before "endstream", at most two bytes.
  {"<</Length 0>>stream\nab \nendstream", "stream<<Length=N:0>>:ab ", "stream<<Length=N:0>>:ab "},
  {"<</Length 0>>stream\nab\n\n\nendstream", "stream<<Length=N:0>>:ab\\x0a", "stream<<Length=N:0>>:ab\\x0a"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, ReaderStreamCases, ::testing::ValuesIn(streamCases));

// Writers that put several blanks between "stream" and its end of line
// still mean the data to start after the end of line. Taken from the byte
// after the keyword, the blanks and the end of line would open the data, and
// compressed data so opened no longer inflates.
typedef DocumentTestSupport::LibraryTest ReaderStreamData;

TEST_F(ReaderStreamData, BlanksBeforeTheEndOfLineAreNoData) {
  std::string zipped = "page content";
  Filter::FlateEncode(zipped);
  const std::string length = std::to_string(zipped.size());
  for (const char* blanks : {"  \r\n", "    \n", "   \r"}) {
    SCOPED_TRACE(ParserTests::Printable(blanks));
    const std::string input = "<</Length " + length + ">>stream" + blanks + zipped + "\nendstream";
    Parse lenient(input);
    ObjectPtr stream = lenient.reader.Read(false, true);
    ASSERT_TRUE(stream->text == zipped);
    std::string data = stream->text;
    EXPECT_EQ(ErrorOf([&] { Filter::FlateDecode(data); }), "no error");
    EXPECT_EQ(data, "page content");
    std::string opened = blanks + zipped;
    EXPECT_EQ(ErrorOf([&] { Filter::FlateDecode(opened); }), "MUZ::ERR_PDF_STREAM_CORRUPTED");
    EXPECT_EQ(ReadOrError(input, true), "MUZ::ERR_PDF_SYNTAX");
  }
}

// A stream object whose "endstream" is missing ends with its object: its
// data stops at "endobj", which the caller then reads. Searched up to the
// next "endstream", the data would take in the objects after it (their
// headers, dictionaries and data), and the reader would go on behind them.
TEST(ReaderStreams, AMissingEndstreamEndsTheDataAtTheObjectsEnd) {
  const std::string next = "5 0 obj\n<</Length 2>>stream\nab\nendstream\nendobj";
  const struct {
    const char* dictionary;
    const char* lenient;
    const char* strict;
  } cases[] = {
      {"<</Length 5>>", "stream<<Length=N:5>>:Hello", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"<<>>", "stream<<>>:Hello", "MUZ::ERR_PDF_STRUCTURE"},
      {"<</Length 0>>", "stream<<Length=N:0>>:Hello", "MUZ::ERR_PDF_STRUCTURE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dictionary);
    const std::string input = std::string(c.dictionary) + "stream\nHello\nendobj\n" + next;
    Parse parse(input);
    EXPECT_EQ(Describe(parse.reader.Read(false, true)), c.lenient);
    EXPECT_EQ(Describe(parse.reader.Read(false, false)), "K:endobj");
    EXPECT_EQ(Describe(parse.reader.Read(false, false)), "N:5");
    EXPECT_EQ(ReadOrError(input, true), c.strict);
  }
}

TEST(ReaderStreams, SkeletonStopsAfterTheKeyword) {
  Parse parse("<</Length 5/F/X>>stream\r\nHello\r\nendstream");
  ObjectPtr stream = parse.reader.Read(true, true);
  EXPECT_EQ(Describe(stream), "stream<<Length=N:5,F=/X>>:");
  EXPECT_EQ(parse.reader.GetStreamPos(), 23);
}

typedef DocumentTestSupport::LibraryTest ReaderDocument;

// The length object is read through the document as any indirect object is;
// strict reading passes on why it cannot be had, lenient reading searches.
TEST_F(ReaderDocument, IndirectLengthIsResolvedThroughTheDocument) {
  const DocumentTestSupport::Opened document = DocumentTestSupport::OpenWithObjects({{7, "5"}, {8, "/x"}});
  const Document* source = document.doc.get();
  const std::string tail = ">>stream\nHello\nendstream";
  Parse found("<</Length 7 0 R" + tail, true, PDF_1_7, source);
  EXPECT_EQ(Describe(found.reader.Read(false, true)), "stream<<Length=R:7.0>>:Hello");
  // A length the document cannot give, or that is not a number.
  const std::pair<const char*, const char*> unusable[] = {{"6 0 R", "MUZ::ERR_OBJECT_NOT_FOUND"},
                                                         {"8 0 R", "MUZ::ERR_PDF_SYNTAX"}};
  for (const auto& c : unusable) {
    const char* length = c.first;
    Parse strict(std::string("<</Length ") + length + tail, true, PDF_1_7, source);
    EXPECT_EQ(ErrorOf([&] { strict.reader.Read(false, true); }), c.second) << length;
    Parse lenient(std::string("<</Length ") + length + tail, false, PDF_1_7, source);
    EXPECT_EQ(Describe(lenient.reader.Read(false, true)), std::string("stream<<Length=R:") + length[0] + ".0>>:Hello")
        << length;
  }
}

// Hostile input -------------------------------------------------------------

TEST(ReaderHostile, NestingIsBounded) {
  const size_t limit = MaxNestingDepth;
  for (const char* open : {"[", "<</A "}) {
    const char* close = open[0] == '[' ? "]" : ">>";
    std::string atLimit, beyond;
    for (size_t i = 0; i < limit; ++i)
      atLimit += open;
    atLimit += "1";
    for (size_t i = 0; i < limit; ++i)
      atLimit += close;
    for (size_t i = 0; i < limit + 1; ++i)
      beyond += open;
    beyond += "1";
    for (size_t i = 0; i < limit + 1; ++i)
      beyond += close;
    EXPECT_EQ(ErrorOfRead(atLimit), "no error") << open;
    EXPECT_EQ(ErrorOfRead(beyond), "MUZ::ERR_PDF_SYNTAX") << open;
  }
}

TEST(ReaderHostile, HundredThousandOpenBracketsEndInASyntaxError) {
  for (bool skeleton : {false, true}) {
    EXPECT_EQ(ErrorOfRead(std::string(100000, '['), false, skeleton), "MUZ::ERR_PDF_SYNTAX");
    std::string dictionaries;
    for (int i = 0; i < 100000; ++i)
      dictionaries += "<</A";
    EXPECT_EQ(ErrorOfRead(dictionaries, false, skeleton), "MUZ::ERR_PDF_SYNTAX");
    std::string mixed;
    for (int i = 0; i < 50000; ++i)
      mixed += "[<</A[";
    EXPECT_EQ(ErrorOfRead(mixed, false, skeleton), "MUZ::ERR_PDF_SYNTAX");
  }
  // The reader is usable again after the error.
  Parse parse(std::string(100000, '[') + "]");
  EXPECT_EQ(ErrorOf([&] { parse.reader.Read(false, false); }), "MUZ::ERR_PDF_SYNTAX");
  parse.reader.SetStreamPos(99999);
  EXPECT_EQ(Describe(parse.reader.Read(false, false)), "[]");
}

TEST(ReaderHostile, EveryReadMakesProgressOnGarbage) {
  // Random bytes drawn mostly from the characters that steer the parser. Each
  // read either fails, ends, or moves forward; nothing loops or grows beyond
  // the input.
  const char alphabet[] = "[]<>()/{}%#\\ \r\n0123456789.+-Rnulltruefalsestreamendstream<<>>";
  std::mt19937 random(12345);
  for (int round = 0; round < 3000; ++round) {
    std::string input;
    size_t length = random() % 200;
    for (size_t i = 0; i < length; ++i)
      input.push_back(random() % 5 == 0 ? static_cast<char>(random() % 256)
                                        : alphabet[random() % (sizeof alphabet - 1)]);
    for (bool strict : {false, true}) {
      Parse parse(input, strict);
      int reads = 0;
      try {
        for (;;) {
          int64_t before = parse.reader.GetStreamPos();
          ObjectPtr object = parse.reader.TryRead(round % 2 == 0, round % 3 == 0);
          if (!object)
            break;
          ASSERT_GT(parse.reader.GetStreamPos(), before) << ParserTests::Printable(input);
          ASSERT_LE(parse.reader.GetStreamPos(), static_cast<int64_t>(input.size()));
          ASSERT_LE(++reads, static_cast<int>(input.size()));
        }
      } catch (const KOB::Errors& errors) {
        ASSERT_FALSE(errors.empty());
        std::string code = errors.back().GetCode();
        EXPECT_TRUE(code.rfind("MUZ::ERR_", 0) == 0 || code == "KOB::wrongFormat" || code == "KOB::wrongParam") << code;
      }
    }
  }
}

// Counts the bytes a parser takes from the stream.
class CountingStream : public IO::InputStream {
public:
  explicit CountingStream(const std::string& bytes) : inner(bytes) {}
  char GetChar(int64_t pos) const override {
    ++taken;
    return inner.GetChar(pos);
  }
  void GetChars(int64_t pos, size_t count, std::string& out) const override {
    taken += count;
    inner.GetChars(pos, count, out);
  }
  void GetChars(int64_t pos, size_t count, char* out) const override {
    taken += count;
    inner.GetChars(pos, count, out);
  }
  int64_t GetSize() const override { return inner.GetSize(); }
  int64_t FindString(const std::string& pattern, int64_t from, int64_t to, Direction direction) const override {
    return inner.FindString(pattern, from, to, direction);
  }

  IO::ConstStringBuffer inner;
  mutable uint64_t taken = 0;
};

// Inside an unclosed dictionary every later object of the file is read as one
// of its entries. Each object is read by a reader of its own, as the document
// reads them; with the memo shared, each stretch of the input is lexed about
// once in all, where each read alone would walk on from its object.
TEST(ReaderHostile, ManyUnclosedDictionariesAreReadInLinearTime) {
  const struct {
    const char* name;
    const char* body;
  } fixtures[] = {
      {"dictionaries", "<< /Type /X /N %d /C (c)"},
      {"a dictionary and an array", "<< /Kids [%d 0 R 2 0 R /Q"},
      {"a dictionary with a stream key", "<< /A 1 << /Length 2 >> stream\nxy\nendstream %d"},
  };
  for (const auto& fixture : fixtures) {
    std::string input;
    std::vector<int64_t> starts;
    const int count = 3000;
    for (int i = 1; i <= count; ++i) {
      char body[128];
      std::snprintf(body, sizeof body, fixture.body, i);
      input += std::to_string(i) + " 0 obj\n";
      starts.push_back(static_cast<int64_t>(input.size()));
      input += body;
      input += "\nendobj\n";
    }
    auto stream = std::make_shared<CountingStream>(input);
    UnclosedMemo memo;
    std::vector<std::string> errors;
    for (int64_t start : starts) {
      Reader reader(stream, nullptr, PDF_1_7, false);
      reader.SetUnclosedMemo(&memo);
      reader.SetStreamPos(start);
      errors.push_back(ErrorOf([&] { reader.Read(false, true); }));
    }
    EXPECT_LT(stream->taken, 8 * input.size()) << fixture.name;
    // The memo changes the work, never the answer.
    for (size_t i : {size_t(0), starts.size() / 2, starts.size() - 1}) {
      Reader alone(stream, nullptr, PDF_1_7, false);
      alone.SetStreamPos(starts[i]);
      EXPECT_EQ(ErrorOf([&] { alone.Read(false, true); }), errors[i]) << fixture.name << " object " << i + 1;
    }
    EXPECT_EQ(errors.front(), "MUZ::ERR_PDF_SYNTAX") << fixture.name;
  }
}

// An unclosed literal string takes in every later byte of the file, and so
// does an unclosed comment or, read as a skeleton, an unclosed hexadecimal
// string: each object read alone would lex on to the end of the input. With
// the memo shared, in the document's order (first to last) and in reverse,
// the reads take about one pass over the file; strings that close among them
// (nested, escaped or not) read as without the memo.
TEST(ReaderHostile, ManyUnclosedStringsAndCommentsAreReadInLinearTime) {
  const struct {
    const char* name;
    const char* body;
    bool skeleton;
  } fixtures[] = {
      {"literal strings", "(text %d \\( \\) (a) ((b)", false},
      {"literal strings, skeleton", "(text %d (a) \\(", true},
      {"strings in dictionaries", "<< /T (x %d (y)", false},
      {"strings in arrays", "[ %d (a (b) c", false},
      {"hexadecimal strings, skeleton", "<4142 %d", true},
      {"comments", "%%note %d (a) <41", false},
  };
  for (const auto& fixture : fixtures) {
    for (bool reverse : {false, true}) {
      std::string input;
      std::vector<int64_t> starts;
      const int count = 3000;
      for (int i = 1; i <= count; ++i) {
        char body[128];
        std::snprintf(body, sizeof body, fixture.body, i);
        input += std::to_string(i) + " 0 obj ";
        starts.push_back(static_cast<int64_t>(input.size()));
        input += body;
        // A comment runs to the end of its line: here, the end of the file.
        input += fixture.body[0] == '%' ? " endobj " : "\nendobj\n";
      }
      // A closed object among them reads as ever.
      input += "9999 0 obj (closed (nested) \\) end) endobj";
      auto stream = std::make_shared<CountingStream>(input);
      UnclosedMemo memo;
      std::vector<std::string> errors(starts.size());
      for (size_t k = 0; k < starts.size(); ++k) {
        size_t i = reverse ? starts.size() - 1 - k : k;
        Reader reader(stream, nullptr, PDF_1_7, false);
        reader.SetUnclosedMemo(&memo);
        reader.SetStreamPos(starts[i]);
        errors[i] = ErrorOf([&] { reader.Read(fixture.skeleton, true); });
        if (errors[i] == "MUZ::ERR_OBJECT_NOT_FOUND") {
          EXPECT_EQ(reader.GetStreamPos(), static_cast<int64_t>(input.size())) << fixture.name;
        }
      }
      EXPECT_LT(stream->taken, 8 * input.size()) << fixture.name << (reverse ? ", last to first" : "");
      // The memo changes the work, never the answer.
      for (size_t i : {size_t(0), starts.size() / 2, starts.size() - 1}) {
        Reader alone(stream, nullptr, PDF_1_7, false);
        alone.SetStreamPos(starts[i]);
        EXPECT_EQ(ErrorOf([&] { alone.Read(fixture.skeleton, true); }), errors[i]) << fixture.name << " object " << i + 1;
      }
      EXPECT_NE(errors.front(), "no error") << fixture.name;
      Reader closed(stream, nullptr, PDF_1_7, false);
      closed.SetUnclosedMemo(&memo);
      closed.SetStreamPos(static_cast<int64_t>(input.rfind("(closed")));
      EXPECT_EQ(Describe(closed.Read(false, true)), "S:closed (nested) ) end") << fixture.name;
    }
  }
}

// Reads that share a memo, from every offset of random input in a random
// order, give what each read alone gives: the object or the error, and where
// the read ended.
TEST(ReaderHostile, TheUnclosedMemoNeverChangesWhatAReadGives) {
  const char alphabet[] = "()<>[]%\\\r\n 0123456789abfnrt/R";
  std::mt19937 random(4242);
  auto outcome = [](Reader& reader, bool skeleton) {
    std::string what;
    try {
      what = Describe(reader.TryRead(skeleton, true));
    } catch (const KOB::Errors& errors) {
      what = errors.empty() ? "empty error list" : errors.back().GetCode();
    }
    return what + " @" + std::to_string(reader.GetStreamPos());
  };
  for (int round = 0; round < 300; ++round) {
    std::string input;
    size_t length = 1 + random() % 120;
    for (size_t i = 0; i < length; ++i)
      input.push_back(alphabet[random() % (sizeof alphabet - 1)]);
    auto stream = std::make_shared<IO::ConstStringBuffer>(input);
    std::vector<int64_t> order(input.size());
    for (size_t i = 0; i < order.size(); ++i)
      order[i] = static_cast<int64_t>(i);
    std::shuffle(order.begin(), order.end(), random);
    for (bool skeleton : {false, true}) {
      UnclosedMemo memo;
      for (int64_t start : order) {
        Reader shared(stream, nullptr, PDF_1_7, false);
        shared.SetUnclosedMemo(&memo);
        shared.SetStreamPos(start);
        Reader alone(stream, nullptr, PDF_1_7, false);
        alone.SetStreamPos(start);
        ASSERT_EQ(outcome(shared, skeleton), outcome(alone, skeleton))
            << ParserTests::Printable(input) << " from " << start << (skeleton ? ", skeleton" : "");
      }
    }
  }
}

// What the memo learns from unclosed objects never fails a closed object
// among them, near the start of a chain or deep inside it.
TEST(ReaderHostile, ClosedObjectsAmongUnclosedOnesStillRead) {
  std::string input;
  std::vector<int64_t> starts;
  for (int i = 1; i <= 1500; ++i) {
    input += std::to_string(i) + " 0 obj\n";
    starts.push_back(static_cast<int64_t>(input.size()));
    input += i % 700 == 3 ? "<< /Kids [1 0 R [2 0 R]] /N " + std::to_string(i) + " >>" : "<< /A [1 /B";
    input += "\nendobj\n";
  }
  auto stream = std::make_shared<IO::ConstStringBuffer>(input);
  UnclosedMemo memo;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < starts.size(); ++i) {
      Reader reader(stream, nullptr, PDF_1_7, false);
      reader.SetUnclosedMemo(&memo);
      reader.SetStreamPos(starts[i]);
      if ((i + 1) % 700 == 3)
        EXPECT_EQ(Describe(reader.Read(false, true)), "<<Kids=[R:1.0,[R:2.0]],N=N:" + std::to_string(i + 1) + ">>")
            << "object " << i + 1;
      else
        EXPECT_EQ(ErrorOf([&] { reader.Read(false, true); }), "MUZ::ERR_PDF_SYNTAX") << "object " << i + 1;
    }
  }
}

TEST(ReaderHostile, ManyStreamsWithoutLengthStayLinear) {
  // Each stream is found by a forward search that stops at its own end.
  std::string input;
  for (int i = 0; i < 20000; ++i)
    input += "<<>>stream\nabc\nendstream\n";
  Parse parse(input);
  int count = 0;
  while (parse.reader.TryRead(false, false))
    ++count;
  EXPECT_EQ(count, 20000);
}

// Every object from each offset of the input, read by readers sharing memo
// (null: each its own), described; errors by their code.
std::string ReadFromEveryOffset(const std::string& input, DataEndMemo* memo) {
  std::string out;
  for (size_t at = 0; at < input.size(); ++at) {
    Parse parse(input);
    parse.reader.SetDataEndMemo(memo);
    parse.reader.SetStreamPos(static_cast<int64_t>(at));
    out += std::to_string(at) + ": " + ErrorOf([&] { out += parse.All(); }) + "\n";
  }
  return out;
}

TEST(ReaderDataEndMemo, ReadsSharingTheMemoGiveWhatReadsWithoutItGive) {
  const char* inputs[] = {
      "<<>>stream\nab endstream <<>>stream\ncd endobj <<>>stream\nef",
      "<</Length 99>>stream\nab\nendstream <<>>stream\nendobj endstream",
      "<<>>stream\r\n<<>>stream\nx endstream y endstream",
      "<<>>stream\nno keyword at all",
  };
  for (const char* input : inputs) {
    DataEndMemo memo;
    EXPECT_EQ(ReadFromEveryOffset(input, &memo), ReadFromEveryOffset(input, nullptr)) << "input: " << input;
  }
}

TEST(ReaderHostile, AnUnclosedMemoMetWithAnotherStreamOfTheSameSizeIsForgotten) {
  // The document reads on from a new file of the same size after a save: a
  // dictionary and a string left open in the old file are closed in the new.
  const std::string before = "<< /A (x /B 1    ";
  const std::string after = "<< /A (x) /B 1 >>";
  ASSERT_EQ(before.size(), after.size());
  UnclosedMemo memo;
  Parse first(before);
  first.reader.SetUnclosedMemo(&memo);
  EXPECT_THROW(first.reader.Read(false, true), KOB::Errors);
  Parse second(after);
  second.reader.SetUnclosedMemo(&memo);
  Parse fresh(after);
  EXPECT_EQ(Describe(second.reader.Read(false, true)), Describe(fresh.reader.Read(false, true)));
}

TEST(ReaderDataEndMemo, AMemoMetWithAnotherStreamOfTheSameSizeIsForgotten) {
  // The document reads on from a new file of the same size after a save.
  const std::string before = "<<>>stream\nab endstream cd";
  const std::string after = "<<>>stream\nabendstream  cd";
  ASSERT_EQ(before.size(), after.size());
  DataEndMemo memo;
  Parse first(before);
  first.reader.SetDataEndMemo(&memo);
  first.reader.Read(false, true);
  Parse second(after);
  second.reader.SetDataEndMemo(&memo);
  Parse fresh(after);
  EXPECT_EQ(Describe(second.reader.Read(false, true)), Describe(fresh.reader.Read(false, true)));
}

} // namespace ReaderTests
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
