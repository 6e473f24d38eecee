#include "pdf/cos/ContentReader.h"

#include "ParserTestSupport.h"
#include "pdf/cos/ContentOperators.h"
#include "pdf/cos/ContentWriter.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace ContentReaderTests {

using ParserTests::ErrorOf;

// name(operand,operand,...) per operator, joined by "|".
std::string DescribeOperators(const Content::Operators& ops) {
  std::string out;
  for (const Content::Operator& op : ops) {
    if (!out.empty())
      out += "|";
    out += ParserTests::Printable(op.name) + "(";
    for (size_t i = 0; i < op.operands.size(); ++i)
      out += (i ? "," : "") + ParserTests::Describe(op.operands[i]);
    out += ")";
  }
  return out;
}

// Reads the whole content; on an error, what was delivered before it and the
// error code.
std::string ReadContent(const std::string& content, PDFVersion version = PDF_1_7, bool strict = false) {
  auto stream = std::make_shared<IO::ConstStringBuffer>(content);
  Content::Reader reader(stream, version, strict);
  Content::Operators ops;
  std::string error = ErrorOf([&] { reader.Enumerate(ops); });
  std::string out = DescribeOperators(ops);
  if (error != "no error")
    out += (out.empty() ? "" : "|") + error;
  return out;
}

// Answers false on the given call.
class StoppingConsumer : public Content::Consumer {
public:
  explicit StoppingConsumer(int stopAt) : m_stopAt(stopAt) {}
  bool Consume(const Content::Operator&) override { return ++calls != m_stopAt; }
  int calls = 0;

private:
  int m_stopAt;
};

struct ContentCase {
  std::string content;
  std::string expected;
};

class ContentReaderCases : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ContentReaderCases, Operators) {
  EXPECT_EQ(ReadContent(GetParam().content), GetParam().expected) << ParserTests::Printable(GetParam().content);
}

// clang-format off
const ContentCase operatorCases[] = {
  {"", ""},
  {"  \r\n\t", ""},
  {"% only a comment\n  %another", ""},
  {"1 0 0 1 50 50 cm", "cm(N:1,N:0,N:0,N:1,N:50,N:50)"},
  {"foo q", "foo()|q()"},
  {"[(a) -250 (b)] TJ", "TJ([S:a,N:-250,S:b])"},
  {"/F1 12 Tf BT(x)Tj ET", "Tf(/F1,N:12)|BT()|Tj(S:x)|ET()"},
  {"/P <</MCID 0>> BDC EMC", "BDC(/P,<<MCID=N:0>>)|EMC()"},
  // Content holds no stream objects: "stream" after a dictionary is the
  // operator it is there. Read as a stream, it would swallow the operators up
  // to the next "endstream", or end the page in an error where none follows.
  {"/P <</MCID 0>> stream\n0 0 m endstream EMC", "stream(/P,<<MCID=N:0>>)|m(N:0,N:0)|endstream()|EMC()"},
  {"/P <</MCID 0>> stream\n0 0 m EMC", "stream(/P,<<MCID=N:0>>)|m(N:0,N:0)|EMC()"},
  {"true false null d0", "d0(B:true,B:false,null)"},
  {"1.0 Tr 0 0 m%comment\n1 1 l S", "Tr(N:1.0)|m(N:0,N:0)|l(N:1,N:1)|S()"},
  {"(a)' 1 2 (b)\"", "'(S:a)|\"(N:1,N:2,S:b)"},
  // References are recognised only inside arrays and dictionaries.
  {"1 0 R", "R(N:1,N:0)"},
  {"[1 0 R] x", "x([R:1.0])"},
  // Stray delimiters are skipped; ">>" and "]" outside their context are keywords.
  {"{ q }", "q()"},
  {"1 ] 2 >>", "](N:1)|>>(N:2)"},
  // Operands without a keyword are kept under an empty name.
  {"1 2", "(N:1,N:2)"},
  {"q 1 2 % trailing", "q()|(N:1,N:2)"},
  {"> q", "MUZ::ERR_PDF_SYNTAX"},
  {"q Q >", "q()|Q()|MUZ::ERR_WRONG_PARAM"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, ContentReaderCases, ::testing::ValuesIn(operatorCases));

// clang-format off
const ContentCase inlineImageCases[] = {
  // Known length (no filter): the marker right after the data needs no white space.
  {"BI /W 2 /H 1 /BPC 8 /CS /G ID xyEI Q", "BI ID EI(<<W=N:2,H=N:1,BPC=N:8,CS=/G>>,S:xy)|Q()"},
  // Only the one white-space byte before the marker is left out.
  {"BI /W 2 /H 1 /BPC 8 /CS /G ID xy\r\nEI Q", "BI ID EI(<<W=N:2,H=N:1,BPC=N:8,CS=/G>>,S:xy\\x0d)|Q()"},
  // A CR LF after "ID" is one end of line: the data starts behind it.
  {"BI /W 2 /H 1 /BPC 8 /CS /G ID\r\nxy\nEI Q", "BI ID EI(<<W=N:2,H=N:1,BPC=N:8,CS=/G>>,S:xy)|Q()"},
  // The last data byte is white space and EI follows it directly: all of it is data.
  {"BI /W 2 /H 1 /BPC 8 /CS /G ID x\nEI Q", "BI ID EI(<<W=N:2,H=N:1,BPC=N:8,CS=/G>>,S:x\\x0a)|Q()"},
  // With the length known, an "EI" inside the data is data, even framed by white space.
  {"BI /W 4 /H 1 /BPC 8 /CS /G ID a EI\nEI Q", "BI ID EI(<<W=N:4,H=N:1,BPC=N:8,CS=/G>>,S:a EI)|Q()"},
  {"BI /W 3 /H 1 /BPC 8 /CS [/I /RGB 1 <000000ffffff>] ID EIb\nEI Q",
   "BI ID EI(<<W=N:3,H=N:1,BPC=N:8,CS=[/I,/RGB,N:1,S:\\x00\\x00\\x00\\xff\\xff\\xff]>>,S:EIb)|Q()"},
  {"BI /W 9 /H 2 /IM true ID EI c EI Q", "BI ID EI(<<W=N:9,H=N:2,IM=B:true>>,S:EI c)|Q()"},
  {"BI /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceCMYK ID EIEI\nEI Q",
   "BI ID EI(<<Width=N:1,Height=N:1,BitsPerComponent=N:8,ColorSpace=/DeviceCMYK>>,S:EIEI)|Q()"},
  {"BI /W 3 /H 1 /BPC 1 /CS /RGB ID \xff\xff\nEI Q", "BI ID EI(<<W=N:3,H=N:1,BPC=N:1,CS=/RGB>>,S:\\xff\\xff)|Q()"},
  // A key given both ways keeps both entries; the full one gives the length.
  {"BI /W 1 /Width 3 /H 1 /BPC 8 /CS /G ID aEIb\nEI Q",
   "BI ID EI(<<W=N:1,Width=N:3,H=N:1,BPC=N:8,CS=/G>>,S:aEIb)|Q()"},
  // No data at all: the first marker ends the image, whatever follows it.
  {"BI /W 0 /H 1 /BPC 8 /CS /G ID EIx EI Q", "BI ID EI(<<W=N:0,H=N:1,BPC=N:8,CS=/G>>,S:)|x()|EI()|Q()"},
  // A length that does not fit 32 bits is not known, rather than wrapped to
  // one that would cut the samples short at the first marker.
  {"BI /W 1073741825 /H 1 /BPC 8 /CS /G ID aEI\x01\x02 EI Q",
   "BI ID EI(<<W=N:1073741825,H=N:1,BPC=N:8,CS=/G>>,S:aEI\\x01\\x02)|Q()"},
  // The data is shorter than its dictionary says (damaged): the framed marker ends it.
  {"BI /W 100 /H 1 /BPC 8 /CS /G ID ab EI Q", "BI ID EI(<<W=N:100,H=N:1,BPC=N:8,CS=/G>>,S:ab)|Q()"},
  // Length unknown: the first marker framed by white space ends the data.
  {"BI /W 4 /H 1 /BPC 8 /CS /G /F /Fl ID xEIy EI Q", "BI ID EI(<<W=N:4,H=N:1,BPC=N:8,CS=/G,F=/Fl>>,S:xEIy)|Q()"},
  {"BI /F /Fl ID EI Q", "BI ID EI(<<F=/Fl>>,S:)|Q()"},
  // Data that begins with the marker: the byte skipped after ID is the white
  // space before it, so it ends the image at once.
  {"BI /F /Fl ID EI \x01\x02 EI Q", "BI ID EI(<<F=/Fl>>,S:)|\\x01\\x02()|EI()|Q()"},
  {"BI /F [/Fl] ID a b\nEI Q", "BI ID EI(<<F=[/Fl]>>,S:a b)|Q()"},
  {"BI /CS /Lab /W 1 /H 1 /BPC 8 ID abc EI Q", "BI ID EI(<<CS=/Lab,W=N:1,H=N:1,BPC=N:8>>,S:abc)|Q()"},
  {"BI /F /Fl ID ab EI", "BI ID EI(<<F=/Fl>>,S:ab)"},
  // ASCII data: every byte between ID and EI is data, white space included
  // (its decoder skips it).
  {"BI /F /AHx ID 4142>EI", "BI ID EI(<<F=/AHx>>,S: 4142>)"},
  {"BI /F /AHx ID 4142> EI", "BI ID EI(<<F=/AHx>>,S: 4142> )"},
  {"BI /F /ASCIIHexDecode ID  41 42>\n\nEI Q", "BI ID EI(<<F=/ASCIIHexDecode>>,S:  41 42>\\x0a\\x0a)|Q()"},
  {"BI /F [/A85 /Fl] ID ab~>EI Q", "BI ID EI(<<F=[/A85,/Fl]>>,S: ab~>)|Q()"},
  {"BI /F /A85 ID ab~>x EI cd~> EI Q", "BI ID EI(<<F=/A85>>,S: ab~>x EI cd~> )|Q()"},
  {"BI /F /A85 ID ab~>\r\nEI Q", "BI ID EI(<<F=/A85>>,S: ab~>\\x0d\\x0a)|Q()"},
  {"BI /F /A85 ID ab~> \t\r\nEI Q", "BI ID EI(<<F=/A85>>,S: ab~> \\x09\\x0d\\x0a)|Q()"},
  {"BI /F /A85 ID ~> EI Q", "BI ID EI(<<F=/A85>>,S: ~> )|Q()"},
  {"BI /F /A85 ID  EI ~> EI Q", "BI ID EI(<<F=/A85>>,S:  EI ~> )|Q()"},
  // The marker right after the last byte of data of unknown length ends it
  // when content follows (NUL is no white space: it is data).
  {"BI /F /Fl ID x\x9c\x01" "EI Q 0 g", "BI ID EI(<<F=/Fl>>,S:x\\x9c\\x01)|Q()|g(N:0)"},
  {std::string("BI /F /Fl ID ab\0EI Q", 20), "BI ID EI(<<F=/Fl>>,S:ab\\x00)|Q()"},
  {"BI /F /Fl ID abEI", "BI ID EI(<<F=/Fl>>,S:ab)"},
  // ... but not where binary bytes follow it: those are samples too.
  {"BI /F /Fl ID abEI \x01\x02 EI Q", "BI ID EI(<<F=/Fl>>,S:abEI \\x01\\x02)|Q()"},
  // ASCII85 data without its end mark ends at a marker after white space.
  {"BI /F /A85 ID 87cURD]i\nEI Q", "BI ID EI(<<F=/A85>>,S: 87cURD]i\\x0a)|Q()"},
  {"BI /Filter /ASCII85Decode /F /AHx ID 87cURD]i EI Q", "BI ID EI(<<Filter=/ASCII85Decode,F=/AHx>>,S: 87cURD]i )|Q()"},
  {"BI /F /A85 ID ab EI cd EI Q", "BI ID EI(<<F=/A85>>,S: ab )|cd()|EI()|Q()"},
  // The dictionary: null values and keys that are not names are dropped, ID ends it anywhere.
  {"BI /F /Fl /D null ID x EI", "BI ID EI(<<F=/Fl>>,S:x)"},
  {"BI 1 2 /F /Fl ID x EI", "BI ID EI(<<F=/Fl>>,S:x)"},
  {"BI /F /Fl /X ID x EI", "BI ID EI(<<F=/Fl>>,S:x)"},
  {"BI /F /Fl /F /AHx ID 41> EI", "BI ID EI(<<F=/AHx>>,S: 41> )"},
  // The byte after "ID" is skipped even when it is a delimiter.
  {"BI /F /Fl ID(x EI", "BI ID EI(<<F=/Fl>>,S:x)"},
  // A key that is the name /ID ends the dictionary like the keyword.
  {"BI /F /Fl /ID x EI Q", "BI ID EI(<<F=/Fl>>,S:x)|Q()"},
  // So does a key that is the string (ID); the data starts behind its
  // letters, so the one byte skipped is the closing parenthesis.
  {"BI /F /Fl (ID) x EI Q", "BI ID EI(<<F=/Fl>>,S: x)|Q()"},
  {"BI /W 2 /H 1 /BPC 8 /CS /G (ID)xyEI Q", "BI ID EI(<<W=N:2,H=N:1,BPC=N:8,CS=/G>>,S:xy)|Q()"},
  {"BI /F /AHx (ID)41>EI Q", "BI ID EI(<<F=/AHx>>,S:)41>)|Q()"},
  // Spelt in hexadecimal it has no letters: the data starts behind the string.
  {"BI /F /Fl <4944> x EI Q", "BI ID EI(<<F=/Fl>>,S:x)|Q()"},
  // Operands before BI are kept as they are.
  {"5 BI /F /Fl ID x EI Q", "(N:5)|BI ID EI(<<F=/Fl>>,S:x)|Q()"},
  // Failures.
  {"BI /W 1", "MUZ::ERR_OBJECT_NOT_FOUND"},
  {"BI", "MUZ::ERR_OBJECT_NOT_FOUND"},
  {"q BI /F 5 ID x EI", "q()|MUZ::ERR_PDF_SYNTAX"},
  {"BI /F /Fl ID abc", "MUZ::ERR_PDF_STREAM_CORRUPTED"},
  {"BI /F /Fl ID abEIc", "MUZ::ERR_PDF_STREAM_CORRUPTED"},
  {"BI /F /Fl ID ab EIc", "MUZ::ERR_PDF_STREAM_CORRUPTED"},
  {std::string("BI /F /Fl ID ab\0EI \xff\xfe", 22), "MUZ::ERR_PDF_STREAM_CORRUPTED"},
  {"BI /W 4 /H 1 /BPC 8 /CS /G ID ", "MUZ::ERR_PDF_STREAM_CORRUPTED"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(InlineImages, ContentReaderCases, ::testing::ValuesIn(inlineImageCases));

// What a reader that keeps unreadable stretches delivers, and how many it kept.
std::string ReadKeeping(const std::string& content, size_t* kept = nullptr) {
  auto stream = std::make_shared<IO::ConstStringBuffer>(content);
  Content::Reader reader(stream, PDF_1_7, false);
  reader.KeepUnreadable();
  Content::Operators ops;
  std::string error = ErrorOf([&] { reader.Enumerate(ops); });
  if (kept)
    *kept = reader.UnreadableKept();
  std::string out = DescribeOperators(ops);
  if (error != "no error")
    out += (out.empty() ? "" : "|") + error;
  return out;
}

class ContentReaderKeepingCases : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ContentReaderKeepingCases, Operators) {
  EXPECT_EQ(ReadKeeping(GetParam().content), GetParam().expected) << ParserTests::Printable(GetParam().content);
}

// clang-format off
const ContentCase keepingCases[] = {
  // What parses is read as without the keeping.
  {"q 1 ] 2 >> Q", "q()|](N:1)|>>(N:2)|Q()"},
  // The stretch runs to the white space after the point of failure and keeps
  // the operands before it; the reading goes on behind it.
  {"> q", ">()|q()"},
  {"q Q >", "q()|Q()|>()"},
  {"1 2 >x 3 l", ">x(N:1,N:2)|l(N:3)"},
  {"BT <4G4> Tj ET", "BT()|<4G4>()|Tj()|ET()"},
  {"(a) <41 4G> Tj", "<41 4G>(S:a)|Tj()"},
  // Left open at the end: the rest of the content is the stretch.
  {"q (never closed", "q()|(never closed()"},
  {"q [1 2", "q()|[1 2()"},
  {"q << /A 1", "q()|<< /A 1()"},
  {"q <4142", "q()|<4142()"},
  {"q <", "q()|<()"},
  // An inline image without its end marker: the image and all after it.
  {"q BI /F /Fl ID abc", "q()|BI /F /Fl ID abc()"},
  {"q BI /W 4 /H 1 /BPC 8 /CS /G ID ", "q()|BI /W 4 /H 1 /BPC 8 /CS /G ID ()"},
  // Arrays nested past the bound end in the syntax error inside; the
  // stretch holds them all.
  {std::string(600, '[') + std::string(600, ']') + " q", std::string(600, '[') + std::string(600, ']') + "()|q()"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, ContentReaderKeepingCases, ::testing::ValuesIn(keepingCases));

TEST(ContentReader, KeptStretchesAreCountedAndOffByDefault) {
  size_t kept = 0;
  EXPECT_EQ(ReadKeeping("> 1 <4G> q <", &kept), ">()|<4G>(N:1)|q()|<()");
  EXPECT_EQ(kept, 3u);
  EXPECT_EQ(ReadKeeping("q Q", &kept), "q()|Q()");
  EXPECT_EQ(kept, 0u);
  EXPECT_EQ(ReadContent("> 1 <4G> q <"), "MUZ::ERR_PDF_SYNTAX");
}

// Written back, a kept stretch gives its bytes as they were read.
TEST(ContentReader, AKeptStretchIsWrittenBackAsItWasRead) {
  const std::string content = "BT <4G4> Tj ET q [1 2";
  auto stream = std::make_shared<IO::ConstStringBuffer>(content);
  Content::Reader reader(stream, PDF_1_7, false);
  reader.KeepUnreadable();
  Content::Operators ops;
  reader.Enumerate(ops);
  std::string out;
  Content::Writer writer(std::make_shared<IO::StringBuffer>(out), PDF_1_7);
  for (const Content::Operator& op : ops)
    writer.Consume(op);
  EXPECT_EQ(out, "BT <4G4> Tj ET q [1 2 ");
}

// A stretch that fails far from its start (strings opened at each of many
// blanks, nested until the parser gives up) ends where the parser gave up,
// not at the next blank: else each opening would start a stretch of its own
// and be read again far past it. Stretches that fail where they start are
// one each. Together the stretches hold every byte, the last one the
// blank that ends the content too.
TEST(ContentReaderHostile, KeptStretchesEndWhereTheParserGaveUp) {
  std::string open, bad;
  for (int i = 0; i < 100000; ++i) {
    open += "( ";
    bad += "<4G> ";
  }
  auto stream = std::make_shared<IO::ConstStringBuffer>(open);
  Content::Reader reader(stream, PDF_1_7, false);
  reader.KeepUnreadable();
  Content::Operators ops;
  reader.Enumerate(ops);
  EXPECT_LT(ops.size(), 1000u);
  EXPECT_EQ(reader.UnreadableKept(), ops.size());
  std::string joined;
  for (const Content::Operator& op : ops) {
    EXPECT_TRUE(op.operands.empty());
    joined += (joined.empty() ? "" : " ") + op.name;
  }
  EXPECT_TRUE(joined == open) << joined.size() << " bytes of " << open.size();
  size_t kept = 0;
  ReadKeeping(bad, &kept);
  EXPECT_EQ(kept, 100000u);
}

TEST(ContentReader, ConsumerStopsTheEnumeration) {
  const std::string content = "q 1 w Q BI /F /Fl ID x EI q Q";
  auto stream = std::make_shared<IO::ConstStringBuffer>(content);
  Content::Reader reader(stream, PDF_1_7, false);
  for (int stopAt : {1, 3, 4}) {
    StoppingConsumer consumer(stopAt);
    reader.Enumerate(consumer);
    EXPECT_EQ(consumer.calls, stopAt);
  }
  // Each enumeration starts over at the beginning.
  StoppingConsumer all(0);
  reader.Enumerate(all);
  EXPECT_EQ(all.calls, 6);
  reader.Enumerate(all);
  EXPECT_EQ(all.calls, 12);
}

TEST(ContentReader, VersionAndStrictnessReachTheObjectParser) {
  EXPECT_EQ(ReadContent("/A#20B Do", PDF_1_7), "Do(/A B)");
  EXPECT_EQ(ReadContent("/A#20B Do", PDF_1_1), "Do(/A#20B)");
  EXPECT_EQ(ReadContent("/A#00 Do", PDF_1_7, false), "Do(/A#00)");
  EXPECT_EQ(ReadContent("/A#00 Do", PDF_1_7, true), "MUZ::ERR_PDF_SYNTAX");
}

TEST(ContentReader, NullStreamIsRefused) {
  EXPECT_EQ(ErrorOf([] { Content::Reader reader(nullptr, PDF_1_7, false); }), "MUZ::ERR_WRONG_PARAM");
}

TEST(ContentReaderHostile, EndlessInlineImageEndsInAnError) {
  for (const char* head : {"BI /W 10 /H 10 /BPC 8 /CS /G ID ", "BI /F /Fl ID ", "BI /F /A85 ID "}) {
    std::string content = head + std::string(1 << 20, 'x');
    content += " E I E\nI IE"; // near misses at the end
    EXPECT_EQ(ReadContent(content), "MUZ::ERR_PDF_STREAM_CORRUPTED") << head;
  }
}

TEST(ContentReaderHostile, OvershootingImageSizesDoNotRescanTheStream) {
  // Every image claims more data than follows it and the stream ends in a long
  // run without any "EI": a naive search would rescan that run per image.
  std::string content;
  for (int i = 0; i < 20000; ++i)
    content += "BI /W 1000000 /H 1 /BPC 8 /CS /G ID ab EI\n";
  content += std::string(4 << 20, 'q');
  auto stream = std::make_shared<IO::ConstStringBuffer>(content);
  Content::Reader reader(stream, PDF_1_7, false);
  Content::Operators ops;
  reader.Enumerate(ops);
  EXPECT_EQ(ops.size(), 20001u);
  EXPECT_EQ(ops.front().operands[1]->text, "ab");
}

// A string stream that counts the bytes handed out in bulk.
class CountingStream : public IO::ConstStringBuffer {
public:
  explicit CountingStream(const std::string& s) : IO::ConstStringBuffer(s) {}
  void GetChars(int64_t pos, size_t count, char* out) const override {
    bytes += count;
    IO::ConstStringBuffer::GetChars(pos, count, out);
  }
  void GetChars(int64_t pos, size_t count, std::string& out) const override {
    bytes += count;
    IO::ConstStringBuffer::GetChars(pos, count, out);
  }
  mutable size_t bytes = 0;
};

// Operand after operand, the reader reads on from where the last one ended:
// the content's bytes are fetched about once, not a window's worth for every
// operand (a page of short numbers cost kilobytes of copying per number).
// Inline images read past the window and the reader picks up after them.
TEST(ContentReader, EachByteIsFetchedAboutOnce) {
  std::string content;
  for (int i = 0; i < 3000; ++i) {
    content += std::to_string(i % 97) + " " + std::to_string(i % 13) + " m\n";
    if (i % 500 == 0)
      content += "BI /W 2 /H 1 /BPC 8 /CS /G ID xy EI\n";
  }
  auto stream = std::make_shared<CountingStream>(content);
  Content::Reader reader(stream, PDF_1_7, false);
  Content::Operators ops;
  reader.Enumerate(ops);
  ASSERT_EQ(ops.size(), 3006u);
  const auto image = std::next(ops.begin());
  EXPECT_EQ(image->name, "BI ID EI");
  EXPECT_EQ(image->operands.back()->text, "xy");
  EXPECT_EQ(std::next(image)->operands[0]->text, "1");
  EXPECT_EQ(ops.back().operands[0]->text, std::to_string(2999 % 97));
  EXPECT_LT(stream->bytes, content.size() * 2) << "read " << stream->bytes << " bytes of " << content.size();
}

// Numbers, booleans, null and keywords keep their kinds and texts wherever
// they fall against the reader's window: each token is read split at every
// one of its bytes by the end of the first window (the reader's first read
// of a stream is its first 512 bytes).
TEST(ContentReader, TokensAcrossTheReadWindowKeepTheirKinds) {
  constexpr size_t kFirstWindow = 512;
  struct Token {
    const char* text;
    Object::Type type; // Unset: a keyword, which ends an operator
  };
  const Token tokens[] = {
      {"12.5", Object::Type::Number},
      {"-3", Object::Type::Number},
      {"1.2.3", Object::Type::Number}, // number bytes only: judged when converted
      {"+.", Object::Type::Number},
      {"true", Object::Type::Boolean},
      {"false", Object::Type::Boolean},
      {"null", Object::Type::Null},
      {"1234567890.0987654321", Object::Type::Number},
      {"-.000001", Object::Type::Number},
      {"truex", Object::Type::Unset},
      // Number bytes then others, and the reverse.
      {"123x", Object::Type::Unset},
      {"x9.5", Object::Type::Unset},
      {"BT", Object::Type::Unset},
  };
  for (const Token& t : tokens) {
    const std::string text = t.text;
    for (size_t split = 0; split < text.size(); ++split) {
      SCOPED_TRACE(text + " split after " + std::to_string(split));
      const std::string content = std::string(kFirstWindow - split, ' ') + text + " op";
      const std::string read = ReadContent(content);
      if (t.type == Object::Type::Unset) {
        EXPECT_EQ(read, text + "()|op()");
        continue;
      }
      auto stream = std::make_shared<IO::ConstStringBuffer>(content);
      Content::Reader reader(stream, PDF_1_7, false);
      Content::Operators ops;
      reader.Enumerate(ops);
      ASSERT_EQ(ops.size(), 1u) << read;
      EXPECT_EQ(ops.front().name, "op");
      ASSERT_EQ(ops.front().operands.size(), 1u) << read;
      EXPECT_EQ(ops.front().operands[0]->type, t.type) << read;
      EXPECT_EQ(ops.front().operands[0]->text, t.type == Object::Type::Null ? "" : text);
    }
  }
}

// Asks the reader for the bytes of each operator while it is delivered; "-"
// where it has none.
class SpanRecorder : public Content::Consumer {
public:
  explicit SpanRecorder(const Content::Reader& reader) : m_reader(reader) {}
  bool Consume(const Content::Operator&) override {
    std::string bytes = "unchanged";
    spans.push_back(m_reader.GetCurrentBytes(bytes) ? bytes : (bytes == "unchanged" ? "-" : "touched"));
    return true;
  }
  std::vector<std::string> spans;

private:
  const Content::Reader& m_reader;
};

TEST(ContentReader, ReportsTheBytesOfTheOperatorBeingDelivered) {
  struct Case {
    const char* content;
    std::vector<std::string> spans;
  };
  const Case cases[] = {
      {"q", {"q"}},
      {"  1  2\tm\n3 4 l", {"1  2\tm", "3 4 l"}},
      {"[/N]TJ(a)Tj", {"[/N]TJ", "(a)Tj"}},
      {"% c\n1 % d\n2 m %e", {"1 % d\n2 m"}},
      {"<</A 1>> BDC EMC\r\n", {"<</A 1>> BDC", "EMC"}},
      // An inline image and operands that no keyword follows have none.
      {"q BI /W 1 /H 1 ID x EI Q 1 2", {"q", "-", "Q", "-"}},
      // Nor has a stretch kept because it does not parse.
      {"1 Tr <4G> 2 Tr", {"1 Tr", "-", "2 Tr"}},
      // A stray closing delimiter the parser passes over is among the bytes
      // of the operator after it, so that writing those back keeps it.
      {"1 Tr ) 2 Tr", {"1 Tr", ") 2 Tr"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const std::string content = c.content; // the buffer reads it in place
    Content::Reader reader(std::make_shared<IO::ConstStringBuffer>(content), PDF_1_7, false);
    reader.KeepUnreadable();
    SpanRecorder recorder(reader);
    reader.Enumerate(recorder);
    EXPECT_EQ(recorder.spans, c.spans);
    // Between deliveries there is nothing to report.
    std::string bytes;
    EXPECT_FALSE(reader.GetCurrentBytes(bytes));
  }
}

} // namespace ContentReaderTests
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
