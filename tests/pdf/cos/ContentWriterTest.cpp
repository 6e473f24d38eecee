#include "pdf/cos/ContentWriter.h"

#include "ParserTestSupport.h"
#include "pdf/cos/ContentOperators.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace ContentWriterTests {

using ParserTests::ErrorOf;

Content::Operators ReadOperators(const std::string& content, PDFVersion version = PDF_1_7) {
  auto stream = std::make_shared<IO::ConstStringBuffer>(content);
  Content::Reader reader(stream, version, false);
  Content::Operators ops;
  reader.Enumerate(ops);
  return ops;
}

std::string WriteOperators(const Content::Operators& ops, PDFVersion version = PDF_1_7) {
  std::string out;
  Content::Writer writer(std::make_shared<IO::StringBuffer>(out), version);
  for (const Content::Operator& op : ops) {
    EXPECT_TRUE(writer.Consume(op));
  }
  return out;
}

std::string Describe(const Content::Operators& ops) {
  std::string out;
  for (const Content::Operator& op : ops) {
    out += ParserTests::Printable(op.name) + "(";
    for (size_t i = 0; i < op.operands.size(); ++i)
      out += (i ? "," : "") + ParserTests::Describe(op.operands[i]);
    out += ")|";
  }
  return out;
}

Content::Operator Make(const std::string& name, std::vector<ObjectPtr> operands) {
  Content::Operator op;
  op.name = name;
  op.operands = std::move(operands);
  return op;
}

ObjectPtr Name(const std::string& text) { return std::make_shared<Object>(text, true); }
ObjectPtr String(const std::string& text) { return std::make_shared<Object>(text, false); }
ObjectPtr Number(int64_t value) { return std::make_shared<Object>(value); }

ObjectPtr MakeDictionary(std::initializer_list<std::pair<const char*, ObjectPtr>> items) {
  ObjectPtr dictionary = std::make_shared<Object>();
  dictionary->MakeDictionary();
  for (const auto& item : items)
    dictionary->dictionary.Set(item.first, item.second);
  return dictionary;
}

std::string WriteOne(const Content::Operator& op, PDFVersion version = PDF_1_7) {
  Content::Operators ops;
  ops.push_back(op);
  return WriteOperators(ops, version);
}

TEST(ContentWriter, OrdinaryOperators) {
  Content::Operator q;
  q.Make_q();
  Content::Operator bigQ;
  bigQ.Make_Q();
  Content::Operators ops;
  ops.push_back(q);
  ops.push_back(bigQ);
  EXPECT_EQ(WriteOperators(ops), "q Q ");

  Content::Operator op;
  op.Make_Tf("F1", 12);
  EXPECT_EQ(WriteOne(op), "/F1 12 Tf ");
  op.Make_Tj("a(b)c\n");
  EXPECT_EQ(WriteOne(op), "(a\\(b\\)c\\n) Tj ");
  op.Make_cm(1, 0, 0, 1, 72, 720);
  EXPECT_EQ(WriteOne(op), "1 0 0 1 72 720 cm ");
  ObjectPtr array = std::make_shared<Object>();
  array->MakeArray();
  array->array.PushBack(String("a"));
  array->array.PushBack(Number(-250));
  EXPECT_EQ(WriteOne(Make("TJ", {array})), "[ (a) -250 ] TJ ");
  EXPECT_EQ(WriteOne(Make(
                "BDC", {Name("P"), MakeDictionary({{"MCID", Number(0)}, {"X", std::make_shared<Object>(nullptr)}})})),
            "/P << /MCID 0 >> BDC ");
  // Operands without a keyword (as the reader delivers them) keep their place.
  EXPECT_EQ(WriteOne(Make("", {Number(1), Number(2)})), "1 2  ");
}

TEST(ContentWriter, NameEscapesFollowTheVersion) {
  Content::Operator op;
  op.Make_Do("A B");
  EXPECT_EQ(WriteOne(op, PDF_1_4), "/A#20B Do ");
  EXPECT_EQ(ErrorOf([&] { WriteOne(op, PDF_1_1); }), "MUZ::ERR_PDF_SYNTAX");
}

TEST(ContentWriter, InlineImages) {
  ObjectPtr gray = MakeDictionary({{"W", Number(1)}, {"H", Number(1)}, {"BPC", Number(8)}, {"CS", Name("G")}});
  EXPECT_EQ(WriteOne(Make("BI ID EI", {gray, String("A")})), "BI /W 1 /H 1 /BPC 8 /CS /G ID A\nEI ");
  ObjectPtr hex = MakeDictionary({{"F", Name("AHx")}});
  // ASCII data: a blank after "ID" only to end that token, none before "EI"
  // after the closing delimiter; an end of line where digits would run on.
  EXPECT_EQ(WriteOne(Make("BI ID EI", {hex, String("41>")})), "BI /F /AHx ID 41>EI ");
  EXPECT_EQ(WriteOne(Make("BI ID EI", {hex, String(" 41")})), "BI /F /AHx ID 41\nEI ");
  // Every item is written in dictionary order, a null value as "null".
  ObjectPtr withNull = MakeDictionary({{"F", Name("Fl")}});
  withNull->dictionary["D"] = std::make_shared<Object>(nullptr);
  EXPECT_EQ(WriteOne(Make("BI ID EI", {withNull, String("")})), "BI /F /Fl /D null ID \nEI ");
}

TEST(ContentWriter, MalformedOperatorsWriteNothingOfThemselves) {
  std::string out;
  Content::Writer writer(std::make_shared<IO::StringBuffer>(out), PDF_1_7);
  Content::Operator q;
  q.Make_q();
  writer.Consume(q);
  const std::vector<std::pair<Content::Operator, const char*>> cases = {
      {Make("BI ID EI", {MakeDictionary({})}), "MUZ::ERR_WRONG_PARAM"},
      {Make("BI ID EI", {String("x"), MakeDictionary({})}), "MUZ::ERR_WRONG_PARAM"},
      {Make("BI ID EI", {MakeDictionary({}), String("x"), String("y")}), "MUZ::ERR_WRONG_PARAM"},
      {Make("BI ID EI", {MakeDictionary({{"F", Number(5)}}), String("x")}), "MUZ::ERR_PDF_SYNTAX"},
      {Make("BI ID EI", {MakeDictionary({{"Filter", MakeDictionary({})}}), String("x")}), "MUZ::ERR_PDF_SYNTAX"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf([&] { writer.Consume(c.first); }), c.second);
  }
  EXPECT_EQ(out, "q ");
  // An empty operand pointer: the operands before it are already written.
  EXPECT_EQ(ErrorOf([&] { writer.Consume(Make("m", {Number(1), ObjectPtr()})); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(out, "q 1 ");
}

// Data the reader would cut short at a marker of its own, or that promises
// more bytes than it holds, is refused: written, it would read back as
// another image and swallow the content after it.
TEST(ContentWriter, InlineImageDataThatWouldNotReadBackIsRefused) {
  const std::vector<std::pair<Content::Operator, std::string>> cases = {
      {Make("BI ID EI", {MakeDictionary({}), String("EI")}), "MUZ::ERR_INCONSISTENCY"},
      {Make("BI ID EI", {MakeDictionary({}), String("a EI")}), "MUZ::ERR_INCONSISTENCY"},
      {Make("BI ID EI", {MakeDictionary({{"W", Number(10)}, {"H", Number(1)}, {"BPC", Number(8)}, {"CS", Name("G")}}),
                         String("ab")}),
       "MUZ::ERR_INCONSISTENCY"},
      {Make("BI ID EI", {MakeDictionary({{"F", Name("AHx")}}), String("41\nEI 42>")}), "MUZ::ERR_INCONSISTENCY"},
      // Markers inside data of the promised length are image bytes.
      {Make("BI ID EI", {MakeDictionary({{"W", Number(4)}, {"H", Number(1)}, {"BPC", Number(8)}, {"CS", Name("G")}}),
                         String("EIEI")}),
       "no error"},
  };
  for (const auto& c : cases) {
    std::string out;
    Content::Writer writer(std::make_shared<IO::StringBuffer>(out), PDF_1_7);
    EXPECT_EQ(ErrorOf([&] { writer.Consume(c.first); }), c.second) << c.first.operands[1]->text;
    if (c.second != "no error") {
      EXPECT_EQ(out, "") << c.first.operands[1]->text;
    } else {
      Content::Operators back = ReadOperators(out);
      ASSERT_EQ(back.size(), 1u);
      EXPECT_EQ(back.front().operands[1]->text, c.first.operands[1]->text);
    }
  }
}

// ASCII85 data without its end mark ends where no end mark comes before the
// next marker, so what is written after it decides: such data is refused,
// whatever follows, and data with its mark is written.
TEST(ContentWriter, ASCII85DataWithoutEndMarkIsRefused) {
  for (const char* data : {"ab", ">", "ab~", "ab~>x"}) {
    std::string out;
    Content::Writer writer(std::make_shared<IO::StringBuffer>(out), PDF_1_7);
    EXPECT_EQ(ErrorOf([&] { writer.Consume(Make("BI ID EI", {MakeDictionary({{"F", Name("A85")}}), String(data)})); }),
              "MUZ::ERR_INCONSISTENCY")
        << data;
    EXPECT_EQ(out, "") << data;
  }
  // The bytes that once read as another image: a later image's data held
  // the end mark that the first one lacked.
  Content::Operators ops;
  ops.push_back(Make("BI ID EI", {MakeDictionary({{"F", Name("A85")}}), String("ab~>")}));
  ops.push_back(Make("BI ID EI", {MakeDictionary({}), String("~>")}));
  const std::string written = WriteOperators(ops);
  Content::Operators back = ReadOperators(written);
  EXPECT_EQ(Describe(back), "BI ID EI(<<F=/A85>>,S: ab~>)|BI ID EI(<<>>,S:~>)|") << ParserTests::Printable(written);
}

// The writer takes the filter from "F", and from "Filter" only when there is
// no "F", whatever their order in the dictionary: with "F" naming a binary
// filter, ASCII85 under "Filter" asks for no end mark.
TEST(ContentWriter, TheFilterIsTakenFromFBeforeFilter) {
  const struct {
    ObjectPtr dictionary;
    const char* code;
  } cases[] = {
      {MakeDictionary({{"Filter", Name("A85")}, {"F", Name("DCT")}}), "no error"},
      {MakeDictionary({{"F", Name("DCT")}, {"Filter", Name("A85")}}), "no error"},
      {MakeDictionary({{"Filter", Name("A85")}}), "MUZ::ERR_INCONSISTENCY"},
  };
  for (const auto& c : cases) {
    std::string out;
    Content::Writer writer(std::make_shared<IO::StringBuffer>(out), PDF_1_7);
    EXPECT_EQ(ErrorOf([&] { writer.Consume(Make("BI ID EI", {c.dictionary, String("abc")})); }), c.code);
  }
}

TEST(ContentWriter, TruncatesItsTargetFirst) {
  std::string out(100, 'X');
  {
    Content::Writer writer(std::make_shared<IO::StringBuffer>(out), PDF_1_7);
    EXPECT_TRUE(out.empty());
    Content::Operator q;
    q.Make_q();
    writer.Consume(q);
  }
  EXPECT_EQ(out, "q ");
  EXPECT_EQ(ErrorOf([] { Content::Writer writer(nullptr, PDF_1_7); }), "MUZ::ERR_WRONG_PARAM");
  // A target that cannot be emptied is refused rather than left with stale bytes.
  const std::string fixed = "old content";
  EXPECT_EQ(ErrorOf([&] { Content::Writer writer(std::make_shared<IO::ConstStringBuffer>(fixed), PDF_1_7); }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
}

// Round trips ---------------------------------------------------------------

TEST(ContentRoundTrip, ReadWriteReadGivesTheSameOperators) {
  // clang-format off
  const std::string contents[] = {
    "q 1 0 0 1 50 50 cm /Im1 Do Q",
    "BT /F1 12 Tf 72 712 Td [(H) 120 (ello\\)) -250 (\\\\w\\r\\n)] TJ T* (x)' 1 2 (y)\" ET",
    "/Span <</ActualText (\xfe\xff\\000A) /Lang (en)>> BDC EMC /OC /oc#20one BDC EMC",
    "0.5 g 0 0 1 rg 1.0 Tr .5 w [] 0 d 007 -0 +3 m",
    "true false null sh foo 1 2",
    "/A#00 /B#e9 Do",
  };
  // clang-format on
  for (const std::string& content : contents) {
    Content::Operators first = ReadOperators(content);
    const std::string written = WriteOperators(first);
    Content::Operators second = ReadOperators(written);
    EXPECT_EQ(Describe(second), Describe(first)) << content << " -> " << written;
    EXPECT_EQ(WriteOperators(second), written) << content;
  }
}

TEST(ContentRoundTrip, InlineImagesAreStableOverRepeatedSaves) {
  // Each save must read back the same data: no byte is added or lost per save.
  // clang-format off
  const std::string contents[] = {
    "BI /W 2 /H 1 /BPC 8 /CS /G ID xyEI Q",
    "BI /W 2 /H 1 /BPC 8 /CS /G ID x\nEI Q",
    "BI /W 2 /H 1 /BPC 8 /CS /G ID \n\nEI Q",
    "BI /W 4 /H 1 /BPC 8 /CS /G ID a EI\r\nEI Q",
    "BI /W 2 /H 1 /BPC 8 /CS /G ID  @EI Q", // "@" stands for a NUL byte
    "BI /W 4 /H 1 /BPC 8 /CS /G /F /Fl ID xEIy EI Q",
    "BI /F /Fl ID ab\r\n\r\nEI Q",
    "BI /F /Fl ID EI Q",
    "BI /F /AHx ID 4142> EI Q",
    "BI /F /ASCIIHexDecode ID \n 41 42 >\r\n\r\nEI Q",
    "BI /F [/A85 /Fl] ID ab~>EI Q",
    "BI /F /A85 ID ab~>\r\nEI Q",
    "BI /F /A85 ID ab~> \t\nEI Q",
  };
  // clang-format on
  for (std::string content : contents) {
    std::replace(content.begin(), content.end(), '@', '\0');
    Content::Operators first;
    ASSERT_EQ(ErrorOf([&] { first = ReadOperators(content); }), "no error") << ParserTests::Printable(content);
    ASSERT_FALSE(first.empty()) << ParserTests::Printable(content);
    const std::string written = WriteOperators(first);
    Content::Operators second = ReadOperators(written);
    EXPECT_EQ(Describe(second), Describe(first)) << ParserTests::Printable(content);
    const std::string rewritten = WriteOperators(second);
    EXPECT_EQ(rewritten, written) << ParserTests::Printable(content);
    EXPECT_EQ(Describe(ReadOperators(rewritten)), Describe(first)) << ParserTests::Printable(content);
  }
}

TEST(ContentRoundTrip, ImageDataOfEveryByteValue) {
  std::string data;
  for (int round = 0; round < 4; ++round)
    for (int b = 0; b < 256; ++b)
      data.push_back(static_cast<char>(b));
  data += " EI \nEI\r\n"; // markers inside the data, and white space at its end
  ObjectPtr image = MakeDictionary(
      {{"W", Number(static_cast<int64_t>(data.size()))}, {"H", Number(1)}, {"BPC", Number(8)}, {"CS", Name("G")}});
  Content::Operator q;
  q.Make_Q();
  Content::Operators ops;
  ops.push_back(Make("BI ID EI", {image, String(data)}));
  ops.push_back(q);
  const std::string written = WriteOperators(ops);
  Content::Operators back = ReadOperators(written);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back.front().operands[1]->text, data);
  EXPECT_EQ(back.back().name, "Q");
  EXPECT_EQ(WriteOperators(back), written);
}

} // namespace ContentWriterTests
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
