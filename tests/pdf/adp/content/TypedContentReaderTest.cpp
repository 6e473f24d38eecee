// Reading content into typed operator lists and writing lists back: the
// placement recorded in painting operators (checked against matrices worked
// out by hand), compatibility sections and strict reading, lenient keeping of
// operators that fail their checks, inline images, and the list's ownership.
#include "pdf/adp/content/DrawingOperator.h"
#include "pdf/adp/content/MatrixDecomposition.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/adp/content/Operator_BI_ID_EI.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Undocumented.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Reader.h"
#include "pdf/adp/content/Writer.h"
#include "pdf/cos/ContentConsumer.h"
#include "pdf/cos/NumberText.h"
#include "tests/common/StopMonitor.h"
#include "tests/pdf/adp/content/ContentTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <list>
#include <memory>
#include <set>
#include <type_traits>

namespace Brevanteclor {
namespace MUZ {
namespace TypedContentReaderTestNs {

using namespace ContentTestSupport;
using AdpTestSupport::CodeOf;

// The placements of the painting operators of a list, in order.
std::vector<DecomposedMatrixC2US> Placements(const AC::Operators& list) {
  std::vector<DecomposedMatrixC2US> found;
  for (const AC::Operator* op : list)
    if (const auto* drawing = dynamic_cast<const AC::DrawingOperator*>(op))
      found.push_back(drawing->CTMCache);
  return found;
}

// A placement written out: remaining matrix a b c d e f | translation |
// scale | rotation.
DecomposedMatrixC2US Record(std::array<double, 6> rest, double tx, double ty, double sx, double sy, double rotation) {
  DecomposedMatrixC2US r;
  r.a = rest[0], r.b = rest[1], r.c = rest[2], r.d = rest[3], r.e = rest[4], r.f = rest[5];
  r.translateX = tx, r.translateY = ty, r.scaleX = sx, r.scaleY = sy, r.rotation = rotation;
  return r;
}

std::string Show(const DecomposedMatrixC2US& r) {
  std::ostringstream s;
  s << "[" << r.a << " " << r.b << " " << r.c << " " << r.d << " " << r.e << " " << r.f << "] t(" << r.translateX << ","
    << r.translateY << ") s(" << r.scaleX << "," << r.scaleY << ") r" << r.rotation << " k(" << r.skewX << ","
    << r.skewY << ")";
  return s.str();
}

const std::array<double, 6> kIdentity = {1, 0, 0, 1, 0, 0};

struct PlacementCase {
  const char* content;
  std::vector<DecomposedMatrixC2US> expected; // one per painting operator
};

TEST(TypedContentReader, PaintingOperatorsRecordTheCurrentMatrix) {
  const PlacementCase cases[] = {
      // Saved, concatenated, painted, restored, painted again.
      {"q 2 0 0 3 10 20 cm 0 0 m 1 1 l S Q 0 0 m 1 1 l S",
       {Record(kIdentity, 10, 20, 2, 3, 0), Record(kIdentity, 0, 0, 1, 1, 0)}},
      // Right angles: the table's own convention, mirrors as negative scales.
      {"0 1 -1 0 0 0 cm f", {Record(kIdentity, 0, 0, 1, 1, 270)}},
      {"0 -1 1 0 0 0 cm f", {Record(kIdentity, 0, 0, 1, 1, 90)}},
      {"-1 0 0 -1 0 0 cm f", {Record(kIdentity, 0, 0, 1, 1, 180)}},
      {"1 0 0 -1 0 792 cm f", {Record(kIdentity, 0, 792, 1, -1, 0)}},
      {"-2 0 0 3 0 0 cm f", {Record(kIdentity, 0, 0, 2, -3, 180)}},
      {"0 2 -3 0 0 0 cm n", {Record(kIdentity, 0, 0, 2, 3, 270)}},
      {"0 -2 3 0 5 6 cm n", {Record(kIdentity, 5, 6, 2, 3, 90)}},
      // Skewed, turned by another angle, or singular: kept whole.
      {"1 0.5 0 1 0 0 cm f", {Record({1, 0.5, 0, 1, 0, 0}, 0, 0, 1, 1, 0)}},
      {"0.6 0.8 -0.8 0.6 4 4 cm f", {Record({0.6, 0.8, -0.8, 0.6, 0, 0}, 4, 4, 1, 1, 0)}},
      {"0 0 0 0 0 0 cm f", {Record({0, 0, 0, 0, 0, 0}, 0, 0, 1, 1, 0)}},
      {"2 4 1 2 7 8 cm f", {Record({2, 4, 1, 2, 0, 0}, 7, 8, 1, 1, 0)}},
      // Concatenation is M x current: the later cm acts in the earlier's space.
      // [1 0 0 1 5 5] x [2 0 0 3 10 20] = [2 0 0 3 20 35].
      {"2 0 0 3 10 20 cm 1 0 0 1 5 5 cm S", {Record(kIdentity, 20, 35, 2, 3, 0)}},
      // [0 1 -1 0 0 0] x [1 0 0 1 100 200]: a' = 0, b' = 1, c' = -1, d' = 0, e = 100, f = 200.
      {"1 0 0 1 100 200 cm 0 1 -1 0 0 0 cm B", {Record(kIdentity, 100, 200, 1, 1, 270)}},
      // [0.5 0 0 0.5 0 0] x [0 1 -1 0 50 60] = [0 0.5 -0.5 0 50 60].
      {"0 1 -1 0 50 60 cm 0.5 0 0 0.5 0 0 cm /Im0 Do", {Record(kIdentity, 50, 60, 0.5, 0.5, 270)}},
      // Q without q keeps the identity; nested saves restore in order.
      {"Q S", {Record(kIdentity, 0, 0, 1, 1, 0)}},
      {"q 2 0 0 2 0 0 cm q 0 0 0 0 0 0 cm Q b Q b*",
       {Record(kIdentity, 0, 0, 2, 2, 0), Record(kIdentity, 0, 0, 1, 1, 0)}},
      // Text: a Tj becomes TJ and records the matrix like every painting operator.
      {"3 0 0 3 1 2 cm BT /F1 1 Tf (a) Tj [(b)] TJ ET",
       {Record(kIdentity, 1, 2, 3, 3, 0), Record(kIdentity, 1, 2, 3, 3, 0)}},
      // Expanded keywords: every painting operator among them records the matrix.
      {"q 0 -1 1 0 9 9 cm BT 1 2 (a) \" (b) ' ET Q (c) '",
       {Record(kIdentity, 9, 9, 1, 1, 90), Record(kIdentity, 9, 9, 1, 1, 90), Record(kIdentity, 0, 0, 1, 1, 0)}},
      // An unusable cm (five numbers) is kept unrecognised and changes nothing.
      {"1 0 0 1 9 cm s", {Record(kIdentity, 0, 0, 1, 1, 0)}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.content);
    AC::Operators list;
    ReadInto(c.content, list);
    const std::vector<DecomposedMatrixC2US> found = Placements(list);
    ASSERT_EQ(found.size(), c.expected.size());
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(Show(found[i]), Show(c.expected[i])) << "painting operator " << i;
    }
  }
}

TEST(TypedContentReader, DecompositionIsExactAndKeepsEAndFOutOfTheRemainder) {
  // The remainder never carries a translation, whatever the matrix.
  const AC::CTMatrix matrices[] = {{1, 0.5, 0, 1, 3, 4}, {0, 0, 0, 0, 9, 9}, {2, 0, 0, 2, 7, 7}};
  for (const AC::CTMatrix& m : matrices) {
    const DecomposedMatrixC2US r = AC::DecomposeMatrix(m);
    EXPECT_EQ(r.e, 0);
    EXPECT_EQ(r.f, 0);
    EXPECT_EQ(r.translateX, m[4]);
    EXPECT_EQ(r.translateY, m[5]);
  }
  // No tolerance: a rotation of 90 degrees computed with a rounding error in
  // a stays whole.
  const double tiny = std::cos(M_PI / 2); // 6.1e-17, not 0
  const DecomposedMatrixC2US r = AC::DecomposeMatrix({tiny, 1, -1, tiny, 0, 0});
  EXPECT_EQ(r.rotation, 0);
  EXPECT_EQ(r.a, tiny);
  EXPECT_EQ(AC::ConcatenateMatrix({1, 0, 0, 1, 5, 5}, {2, 0, 0, 3, 10, 20}), (AC::CTMatrix{2, 0, 0, 3, 20, 35}));
}

TEST(TypedContentReader, MatricesAreRelativeToTheStreamTheReaderServes) {
  AC::Operators list;
  ReadInto("2 0 0 2 0 0 cm", list);
  ReadInto("S", list); // a second stream starts from the identity again
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(Show(Placements(list).at(0)), Show(Record(kIdentity, 0, 0, 1, 1, 0)));
}

TEST(TypedContentReader, CompatibilitySectionsGovernStrictReading) {
  struct Case {
    const char* content;
    const char* code; // "" when it reads
  };
  const Case cases[] = {
      {"foo", "MUZ::ERR_PDF_STREAM_CORRUPTED"},
      {"BX foo EX", ""},
      {"BX BX EX foo EX", ""},
      {"EX foo", "MUZ::ERR_PDF_STREAM_CORRUPTED"},
      {"BX EX EX foo", "MUZ::ERR_PDF_STREAM_CORRUPTED"},
      {"q 1 0 0 1 0 0 cm S Q", ""},
      // Operands that fail their class's checks are errors when strict.
      {"1 0 0 1 0 cm", "MUZ::ERR_PDF_SYNTAX"},
      {"BX 1 f EX", "MUZ::ERR_PDF_SYNTAX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    AC::Operators list;
    EXPECT_EQ(CodeOf([&] { ReadInto(c.content, list, true); }), c.code);
    // Leniently every one of them reads.
    AC::Operators lenient;
    EXPECT_EQ(CodeOf([&] { ReadInto(c.content, lenient, false); }), "");
  }
}

TEST(TypedContentReader, AnErrorAppendsNothingOfTheFailingOperator) {
  AC::Operators list;
  EXPECT_EQ(CodeOf([&] { ReadInto("q S foo Q", list, true); }), "MUZ::ERR_PDF_STREAM_CORRUPTED");
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"q", "S"}));
}

TEST(TypedContentReader, OperatorsFailingTheirChecksAreKeptAsRead) {
  // Leniently nothing is lost: each bad operator stays as it was, the rest of
  // the stream is typed as usual.
  const std::string content = "q 1 0 0 1 0 cm 0 f (x) /Y Do [/N] TJ 5 Tj Q S";
  AC::Operators list;
  ReadInto(content, list);
  const std::vector<std::string> expected = {"q", "1 0 0 1 0 cm", "0 f", "(x) /Y Do", "[/N] TJ", "5 Tj", "Q", "S"};
  EXPECT_EQ(Texts(list), expected);
  std::vector<int32_t> types;
  for (const AC::Operator* op : list)
    types.push_back(op->GetType());
  EXPECT_EQ(types, (std::vector<int32_t>{AC::OP_q, 1, 1, 1, 1, 1, AC::OP_Q, AC::OP_S}));
  // ... and written back as the bytes they were read from.
  EXPECT_EQ(Write(list), "q 1 0 0 1 0 cm 0 f (x) /Y Do [/N] TJ 5 Tj Q S ");
}

TEST(TypedContentReader, OperatorsFailingTheirChecksAreWrittenBackByteForByte) {
  // content read; content written back; operators kept for failing checks.
  struct Case {
    const char* content;
    const char* written;
    size_t kept;
  };
  const Case cases[] = {
      {"[/N]TJ", "[/N]TJ ", 1},
      {"1  (a)\"", "1  (a)\" ", 1},
      {"1  2 (a) \" ", "1 Tw 2 Tc T* [ (a) ] TJ ", 0}, // well-formed: typed as before
      {"/F1 Tf", "/F1 Tf ", 1},
      {"1 0 0 RG 9 Tr", "1 0 0 RG 9 Tr ", 1},
      {"1 0 0 RG\t5 Tr", "1 0 0 RG 5 Tr ", 0},
      {"q\n/F1\t(x)  Tf\r\nQ", "q /F1\t(x)  Tf Q ", 1},
      // The keyword meets a delimiter on both sides: nothing of the next
      // operator is taken in.
      {"(a)(b)Tj(c)Tj", "(a)(b)Tj [ (c) ] TJ ", 1},
      {"<41>[1]Tj<42>Tj", "<41>[1]Tj [ (B) ] TJ ", 1},
      // White space and comments before the first operand are not its bytes;
      // a comment between its operands is.
      {"  \n 7 cm", "7 cm ", 1},
      {"S % note\n1 2 Tj", "S 1 2 Tj ", 1},
      {"1 % note\n2 Tj", "1 % note\n2 Tj ", 1},
      {"<</A [1 2]>>/X  Do", "<</A [1 2]>>/X  Do ", 1},
      {"0.5 0.5 0.5 0.5 0.5 rg q", "0.5 0.5 0.5 0.5 0.5 rg q ", 1},
      // Unknown keywords and operands no keyword follows are written as before.
      {"1  2 foo", "1 2 foo ", 0},
      {"Q [/N]TJ 1  2", "Q [/N]TJ 1 2  ", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    AC::Operators list;
    ReadInto(c.content, list);
    size_t kept = 0;
    for (const AC::Operator* op : list)
      if (const auto* u = dynamic_cast<const AC::Operator_Undocumented*>(op))
        kept += u->SourceBytes().empty() ? 0 : 1;
    EXPECT_EQ(kept, c.kept);
    const std::string written = Write(list);
    EXPECT_EQ(written, c.written);
    // Read again, the written bytes come back the same.
    AC::Operators again;
    ReadInto(written, again);
    EXPECT_EQ(Write(again), written);
  }
}

TEST(TypedContentReader, AnOperatorKeptAsItsBytesStillHasItsTokensAndCopiesKeepTheBytes) {
  AC::Operators list;
  ReadInto("(One )  (Two )Tj", list);
  ASSERT_EQ(list.size(), 1u);
  const auto* kept = dynamic_cast<const AC::Operator_Undocumented*>(*list.begin());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->SourceBytes(), "(One )  (Two )Tj");
  // Whatever draws the page still finds the text the last operand shows.
  EXPECT_EQ(kept->keyword, "Tj");
  EXPECT_EQ(kept->operands.size(), 2u);
  const std::vector<std::unique_ptr<AC::Operator>> tail = kept->WithLastOperands(PDF_1_7);
  ASSERT_EQ(tail.size(), 1u);
  std::unique_ptr<AC::Operator> copy(kept->Clone());
  EXPECT_EQ(static_cast<const AC::Operator_Undocumented&>(*copy).SourceBytes(), "(One )  (Two )Tj");
  // Emptied bytes: written back from the tokens again.
  AC::Operator_Undocumented edited(static_cast<const AC::Operator_Undocumented&>(*copy));
  edited.SetSourceBytes(std::string());
  COS::Content::Operator plain;
  edited.SaveSerialize(plain);
  EXPECT_EQ(plain.name, "Tj");
  EXPECT_EQ(plain.operands.size(), 2u);
}

TEST(TypedContentReader, ExpandedKeywordsAppendAllTheirOperatorsInOrder) {
  AC::Operators list;
  ReadInto("BT 1 2 (a) \" (b) ' ET", list);
  EXPECT_EQ(Texts(list),
            (std::vector<std::string>{"BT", "1 Tw", "2 Tc", "T*", "[ (a) ] TJ", "T*", "[ (b) ] TJ", "ET"}));
  // A bad shorthand is kept as read, like any operator failing its checks.
  AC::Operators bad;
  ReadInto("1 (a) \" /N '", bad);
  EXPECT_EQ(Texts(bad), (std::vector<std::string>{"1 (a) \"", "/N '"}));
}

TEST(TypedContentReader, EmptyContentAppendsNothingAndReadingAppends) {
  AC::Operators list;
  ReadInto("", list);
  ReadInto("  % only a comment\n", list);
  EXPECT_TRUE(list.empty());
  ReadInto("q", list);
  ReadInto("Q", list);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"q", "Q"}));
  EXPECT_EQ(CodeOf([&] { AC::ReadOperators(nullptr, PDF_1_7, false, list); }), "MUZ::ERR_WRONG_PARAM");
}

// A long content asks its abort hook now and then, not at every operator;
// told to stop, the reading ends in its own error before the end, and a hook
// that never says stop changes nothing of what is read.
TEST(TypedContentReader, AReadingToldToStopEndsBeforeTheEndOfTheContent) {
  std::string text;
  const size_t pairs = 20000;
  for (size_t i = 0; i < pairs; ++i)
    text += "q 1 0 0 1 2 3 cm Q\n";
  AC::Operators plain;
  ReadInto(text, plain);
  ASSERT_EQ(plain.size(), 3 * pairs);

  TestSupport::StopMonitor never(-1);
  AC::Operators asked;
  AC::ReadOperators(InputOver(text), PDF_1_7, false, asked, &never);
  EXPECT_EQ(Texts(asked), Texts(plain));
  EXPECT_GT(never.questions.load(), 0);
  EXPECT_LT(never.questions.load(), int(plain.size() / 100)) << "asked at every few operators";

  for (bool strict : {false, true}) {
    TestSupport::StopMonitor stop(2);
    AC::Operators part;
    EXPECT_EQ(CodeOf([&] { AC::ReadOperators(InputOver(text), PDF_1_7, strict, part, &stop); }), "KOB::aborted");
    EXPECT_EQ(stop.questions.load(), 2) << "no question after the answer to stop";
    EXPECT_GT(part.size(), 0u);
    EXPECT_LT(part.size(), plain.size());
  }
}

// A number operand as the typed operators read it: the value (compared bit
// for bit, so that a sign of zero or a last bit counts) or the error a strict
// reading raises, for the forms writers leave in real content as well as the
// plain ones. Leniently an operand that has no value keeps its operator as read.
struct NumberOperandCase {
  std::string text;
  double value;     // when code is empty
  const char* code; // error of a strict reading, "" when it reads
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(TypedContentReader, NumberOperandsReadExactlyInEveryForm) {
  const std::vector<NumberOperandCase> cases = {
      {"0", 0.0, ""},
      {"-0", -0.0, ""},
      {"+0.0", 0.0, ""},
      {"-0.000", -0.0, ""},
      {"7", 7.0, ""},
      {"+5", 5.0, ""},
      {"007", 7.0, ""},
      {"1.", 1.0, ""},
      {".5", 0.5, ""},
      {"-.5", -0.5, ""},
      {"4.35", 4.35, ""},
      {"0.1", 0.1, ""},
      {"-123.456", -123.456, ""},
      {"595.2756", 595.2756, ""},
      {"0.30000000000000004", 0.30000000000000004, ""},
      {"123456789012345", 123456789012345.0, ""},
      {"1234567890123456", 1234567890123456.0, ""},
      {"99999999999999999", 99999999999999999.0, ""},
      {"12345678901234567890123", 12345678901234567890123.0, ""},
      {"0.1234567890123456789", 0.1234567890123456789, ""},
      {"3.14159265358979323846", 3.14159265358979323846, ""},
      {"0." + std::string(400, '0') + "1", 0.0, ""},
      {"1" + std::string(400, '0'), 0.0, "MUZ::ERR_WRONG_FORMAT"},
      // Digitless forms mean zero, the sign kept.
      {".", 0.0, ""},
      {"-", 0.0, ""},
      {"+", 0.0, ""},
      {"-.", 0.0, ""},
      {"+.", 0.0, ""},
      // Malformed numbers have no value.
      {"1.2.3", 0.0, "KOB::wrongFormat"},
      {"--5", 0.0, "KOB::wrongFormat"},
      {"5-", 0.0, "KOB::wrongFormat"},
      {"1..", 0.0, "KOB::wrongFormat"},
      {"..5", 0.0, "KOB::wrongFormat"},
      {"1+2", 0.0, "KOB::wrongFormat"},
      {"12345678901-2", 0.0, "MUZ::ERR_WRONG_FORMAT"},
  };
  for (const NumberOperandCase& c : cases) {
    SCOPED_TRACE(c.text.size() > 40 ? c.text.substr(0, 40) + "..." : c.text);
    // A path operator (two numbers) and a colour (three): both readings of numbers.
    const std::string path = c.text + " 7 l";
    const std::string colour = "0 " + c.text + " 0 rg";
    EXPECT_EQ(CodeOf([&] { Make(path, PDF_1_7, true); }), c.code);
    EXPECT_EQ(CodeOf([&] { Make(colour, PDF_1_7, true); }), c.code);
    AC::Operators lenient;
    ReadInto(path + " " + colour, lenient);
    ASSERT_EQ(lenient.size(), 2u);
    if (*c.code) {
      EXPECT_EQ(lenient.front()->GetType(), AC::OP_Undocumented);
      EXPECT_EQ(lenient.back()->GetType(), AC::OP_Undocumented);
      EXPECT_EQ(Texts(lenient), (std::vector<std::string>{path, colour}));
      continue;
    }
    const auto* l = dynamic_cast<const AC::Operator_l*>(lenient.front());
    const auto* rg = dynamic_cast<const AC::Operator_rg*>(lenient.back());
    ASSERT_TRUE(l && rg);
    EXPECT_TRUE(SameBits(l->x, c.value)) << l->x;
    EXPECT_TRUE(SameBits(l->y, 7.0));
    EXPECT_TRUE(SameBits(rg->green, c.value)) << rg->green;
  }
}

// The operators most of a drawing is made of judge their operands as every
// other class does: the count first, then every kind, then each value in
// order; leniently an operator that fails is kept as it was read.
TEST(TypedContentReader, TheCommonestOperatorsJudgeTheirOperandsAlike) {
  struct Case {
    const char* keyword;
    size_t count;
    AC::OperatorType type;
    const char* written; // keyword written back
  };
  const Case cases[] = {
      {"m", 2, AC::OP_m, "m"},        {"l", 2, AC::OP_l, "l"},        {"c", 6, AC::OP_c, "c"},
      {"re", 4, AC::OP_re, "re"},     {"rg", 3, AC::OP_rg, "rg"},     {"RG", 3, AC::OP_RG, "RG"},
      {"g", 1, AC::OP_g, "g"},        {"G", 1, AC::OP_G, "G"},        {"k", 4, AC::OP_k, "k"},
      {"K", 4, AC::OP_K, "K"},        {"w", 1, AC::OP_w, "w"},        {"cm", 6, AC::OP_cm, "cm"},
      {"h", 0, AC::OP_h, "h"},        {"f", 0, AC::OP_f, "f"},        {"F", 0, AC::OP_f, "f"},
      {"f*", 0, AC::OP_f_star, "f*"}, {"S", 0, AC::OP_S, "S"},        {"s", 0, AC::OP_s, "s"},
      {"n", 0, AC::OP_n, "n"},        {"q", 0, AC::OP_q, "q"},        {"Q", 0, AC::OP_Q, "Q"},
      {"W", 0, AC::OP_W, "W"},        {"W*", 0, AC::OP_W_star, "W*"}, {"B", 0, AC::OP_B, "B"},
      {"B*", 0, AC::OP_B_star, "B*"}, {"b", 0, AC::OP_b, "b"},        {"b*", 0, AC::OP_b_star, "b*"},
  };
  // Distinct values, so that a value landing in the wrong member shows.
  const char* const values[] = {"0.25", "-3", "7.5", "+.5", "1000", "0.125", "9"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    std::string operands;
    for (size_t i = 0; i < c.count; ++i)
      operands += std::string(values[i]) + " ";
    const std::string good = operands + c.keyword;
    for (bool strict : {false, true}) {
      const auto made = Make(good, PDF_1_0, strict);
      ASSERT_EQ(made.size(), 1u);
      EXPECT_EQ(made[0]->GetType(), c.type);
    }
    std::string expected;
    for (size_t i = 0; i < c.count; ++i) {
      double value = 0;
      ASSERT_EQ(COS::ParseRealText(values[i], value), COS::NumberTextResult::Ok);
      expected += AC::Operands::RealText(value) + " ";
    }
    EXPECT_EQ(Text(*Make(good)[0]), expected + c.written);

    struct Bad {
      std::string text;
      const char* code;
    };
    std::vector<Bad> bad = {{operands + "1 " + c.keyword, "MUZ::ERR_PDF_SYNTAX"}};
    if (c.count > 0) {
      bad.push_back({"1 " + std::string(c.keyword), c.count == 1 ? "" : "MUZ::ERR_PDF_SYNTAX"});
      // A wrong kind after a malformed number: the path classes test and
      // convert each operand in turn (the number's error), the others test
      // every kind first (a syntax error).
      const std::string keyword = c.keyword;
      const bool inTurn = keyword == "m" || keyword == "l" || keyword == "c" || keyword == "re";
      std::string kinds = "1.2.3 ";
      for (size_t i = 1; i < c.count; ++i)
        kinds += i + 1 == c.count ? "/Name " : "1 ";
      bad.push_back({kinds + c.keyword, c.count == 1 || inTurn ? "KOB::wrongFormat" : "MUZ::ERR_PDF_SYNTAX"});
      std::string malformed;
      for (size_t i = 0; i + 1 < c.count; ++i)
        malformed += "1 ";
      bad.push_back({malformed + "--5 " + c.keyword, "KOB::wrongFormat"});
      bad.push_back({malformed + "(text) " + c.keyword, "MUZ::ERR_PDF_SYNTAX"});
    }
    for (const Bad& b : bad) {
      SCOPED_TRACE(b.text);
      EXPECT_EQ(CodeOf([&] { Make(b.text, PDF_1_7, true); }), b.code);
      if (!*b.code)
        continue;
      AC::Operators lenient;
      ReadInto(b.text, lenient);
      ASSERT_EQ(lenient.size(), 1u);
      EXPECT_EQ(lenient.front()->GetType(), AC::OP_Undocumented);
      EXPECT_EQ(Texts(lenient), std::vector<std::string>{b.text});
    }
  }
}

TEST(TypedContentReader, WritingGivesTheOperatorsOwnSerialisation) {
  AC::Operators list;
  ReadInto("q 2.50 0 0 2.50 0 0 cm (a) Tj F /X0 Do Q % comment\n/T1_0 1 Tf", list);
  // Shorthand keywords come back in their long forms, numbers of typed
  // operators in the real text form; unrecognised ones as read.
  EXPECT_EQ(Write(list), "q 2.5 0 0 2.5 0 0 cm [ (a) ] TJ f /X0 Do Q /T1_0 1 Tf ");
  // What was written reads back as the same operators.
  AC::Operators again;
  ReadInto(Write(list), again);
  EXPECT_EQ(Texts(again), Texts(list));
  EXPECT_EQ(Write(again), Write(list));
}

TEST(TypedContentReader, InlineImagesAreDecodedOnReadAndEncodedOnWrite) {
  // A 2x1 gray image, ASCIIHex-encoded in the content.
  const std::string content = "q BI /W 2 /H 1 /BPC 8 /CS /G /F /AHx ID 00FF> EI Q";
  AC::Operators list;
  ReadInto(content, list);
  ASSERT_EQ(list.size(), 3u);
  const auto* image = dynamic_cast<const AC::Operator_BI_ID_EI*>(*std::next(list.begin()));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->data, std::string("\x00\xFF", 2));
  EXPECT_FALSE(image->otherEntries.GetEntries().Get("F"));
  // Written with a filter chosen anew, read back to the same samples.
  const std::string written = Write(list);
  AC::Operators again;
  ReadInto(written, again);
  ASSERT_EQ(again.size(), 3u);
  const auto* reread = dynamic_cast<const AC::Operator_BI_ID_EI*>(*std::next(again.begin()));
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->data, image->data);
}

TEST(TypedContentReader, AnInlineImageThatCannotBeDecodedIsKeptAsRead) {
  // Flate data that is no zlib stream.
  const std::string content = "BI /W 4 /H 4 /BPC 8 /CS /G /F /Fl ID garbage-bytes\nEI S";
  AC::Operators strict;
  EXPECT_NE(CodeOf([&] { ReadInto(content, strict, true); }), "");
  AC::Operators list;
  ReadInto(content, list);
  ASSERT_EQ(list.size(), 2u);
  const auto* image = dynamic_cast<const AC::Operator_BI_ID_EI*>(list.front());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->data, "garbage-bytes");
  // The encoder leaves an image that names its filter alone: same bytes back.
  const std::string written = Write(list);
  EXPECT_NE(written.find("/F /Fl ID garbage-bytes\nEI"), std::string::npos) << written;
  EXPECT_EQ(list.back()->GetType(), AC::OP_S);
}

TEST(TypedContentReader, AnImageTheEncoderCannotDescribeIsStillWritten) {
  // Decodable (ASCIIHex needs no size) but without a width: the encoder
  // cannot pick a filter from the image's description. The page must still
  // be writable, with the samples unchanged.
  AC::Operators list;
  ReadInto("BI /H 1 /BPC 8 /CS /G /F /AHx ID 00FF> EI S", list);
  std::string written;
  ASSERT_EQ(CodeOf([&] { written = Write(list); }), "");
  AC::Operators again;
  ReadInto(written, again);
  ASSERT_EQ(again.size(), 2u);
  const auto* image = dynamic_cast<const AC::Operator_BI_ID_EI*>(again.front());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->data, std::string("\x00\xFF", 2));
}

TEST(TypedContentReader, TheTokenisedFormsFeedTheSamePipelines) {
  // Reading from an already tokenised source, with and without decoding.
  COS::Content::Operators tokens = Tokenize("BI /W 1 /H 1 /BPC 8 /CS /G /F /AHx ID 7F> EI (t) Tj");
  AC::Operators decoded, raw;
  AC::ReadOperators(tokens, true, PDF_1_7, false, decoded);
  AC::ReadOperators(tokens, false, PDF_1_7, false, raw);
  EXPECT_EQ(static_cast<const AC::Operator_BI_ID_EI*>(decoded.front())->data, "\x7F");
  EXPECT_EQ(static_cast<const AC::Operator_BI_ID_EI*>(raw.front())->data, " 7F> "); // every byte between ID and EI
  // Writing into a plain consumer, without encoding: the plain operators as
  // the typed ones write them.
  COS::Content::Operators sink;
  AC::WriteOperators(raw, false, PDF_1_7, COS::Compression(), sink);
  ASSERT_EQ(sink.size(), 2u);
  EXPECT_EQ(sink.back().name, "TJ");
  EXPECT_EQ(PlainText(sink.front()), Text(*raw.front()));
  // Writing into no output at all is refused before anything is written,
  // where it would otherwise write through a null stream.
  EXPECT_EQ(CodeOf([&] { AC::WriteOperators(raw, PDF_1_7, COS::Compression(), nullptr); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(raw.size(), 2u);
}

TEST(TypedContentOperators, TheListClonesOwnsAndStopsWhenAsked) {
  AC::Operators list;
  AC::Operator_q q;
  EXPECT_TRUE(list.Consume(q));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_NE(list.front(), &q); // a clone; q stays the caller's

  ReadInto("S s f n", list);
  // A consumer that stops after two.
  struct Counter : AC::Consumer {
    int seen = 0;
    bool Consume(const AC::Operator&) override { return ++seen < 2; }
  } counter;
  list.Enumerate(counter);
  EXPECT_EQ(counter.seen, 2);

  // A plain consumer behind the typed writer that stops at once stops the walk.
  struct Stop : COS::Content::Consumer {
    int seen = 0;
    bool Consume(const COS::Content::Operator&) override {
      ++seen;
      return false;
    }
  } stop;
  AC::Writer writer(stop);
  list.Enumerate(writer);
  EXPECT_EQ(stop.seen, 1);

  // Swapping hands every operator over.
  AC::Operators moved;
  moved.swap(list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(moved.size(), 5u);

  // A null element left by a direct edit is refused, not dereferenced.
  moved.push_back(nullptr);
  struct All : AC::Consumer {
    bool Consume(const AC::Operator&) override { return true; }
  } all;
  EXPECT_EQ(CodeOf([&] { moved.Enumerate(all); }), "MUZ::ERR_INCONSISTENCY");
  moved.pop_back();
}

TEST(TypedContentOperators, TheListIsAPlainListOfOperatorsThatCannotBeCopied) {
  // Callers iterate, insert and erase through the standard list itself.
  static_assert(std::is_base_of<std::list<AC::Operator*>, AC::Operators>::value, "a plain list of operators");
  // A copy would hold the same operators and delete each of them a second time.
  EXPECT_FALSE(std::is_copy_constructible<AC::Operators>::value);
  EXPECT_FALSE(std::is_copy_assignable<AC::Operators>::value);

  // A list edited directly owns what was inserted and hands over what was erased.
  AC::Operators list;
  ReadInto("q S Q", list);
  list.insert(std::next(list.begin()), new AC::Operator_q);
  std::unique_ptr<AC::Operator> taken(list.back());
  list.pop_back();
  EXPECT_EQ(taken->GetType(), AC::OP_Q);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.front()->GetType(), AC::OP_q);
  EXPECT_EQ((*std::next(list.begin()))->GetType(), AC::OP_q);
  EXPECT_EQ(list.back()->GetType(), AC::OP_S);
}

TEST(TypedContentOperators, ThePlacementSurvivesTheCopyIntoTheList) {
  AC::Operators list;
  ReadInto("0 1 -1 0 5 6 cm S", list);
  std::unique_ptr<AC::Operator> copy(list.back()->Clone());
  const auto* drawing = dynamic_cast<const AC::DrawingOperator*>(copy.get());
  ASSERT_TRUE(drawing);
  EXPECT_EQ(Show(drawing->CTMCache), Show(Record(kIdentity, 5, 6, 1, 1, 270)));
}

TEST(TypedContentReader, HostileNestingStaysBounded) {
  // Many saves without restores, many BX without EX, and a flood of Q: all
  // read, memory in proportion to the content.
  std::string content;
  for (int i = 0; i < 20000; ++i)
    content += "q BX ";
  for (int i = 0; i < 30000; ++i)
    content += "Q EX ";
  content += "2 0 0 2 0 0 cm f";
  AC::Operators list;
  ReadInto(content, list, true);
  EXPECT_EQ(list.size(), 100002u);
  EXPECT_EQ(Show(Placements(list).back()), Show(Record(kIdentity, 0, 0, 2, 2, 0)));
}

TEST(TypedContentReader, EveryPaintingKindRecordsTheMatrixAndNoOtherOperatorHasOne) {
  // One operator of every keyword under a turned and scaled space: each
  // painting kind (and only those) carries the placement, whatever road the
  // reader takes to it.
  const std::string content =
      "0 -2 3 0 5 6 cm q 1 w 0 J 0 j 4 M [] 0 d /Perceptual ri 1 i /G gs 0 0 m 1 1 l 1 2 3 4 5 6 c 1 2 3 4 v "
      "1 2 3 4 y h 0 0 1 1 re S s f F f* B B* b b* n W n W* n BT /F1 1 Tf 1 Tc 1 Tw 100 Tz 1 TL 0 Tr 0 Ts 1 1 Td "
      "1 1 TD 1 0 0 1 0 0 Tm T* [(a) 1 (b)] TJ (c) Tj (d) ' 1 2 (e) \" ET /CS0 CS /CS0 cs 1 SC 1 sc 1 SCN /P scn "
      "0 G 0 g 0 0 0 RG 0 0 0 rg 0 0 0 1 K 0 0 0 1 k /Sh sh /Im Do BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI "
      "/Tag MP /Tag << >> DP /Tag BMC /Tag << >> BDC EMC BX /Unknown qq EX 0 0 d0 0 0 0 0 1 1 d1 Q";
  AC::Operators list;
  ReadInto(content, list);
  const std::set<AC::OperatorType> painting = {AC::OP_S, AC::OP_s,      AC::OP_f,  AC::OP_f_star,
                                               AC::OP_B, AC::OP_B_star, AC::OP_b,  AC::OP_b_star,
                                               AC::OP_n, AC::OP_TJ,     AC::OP_Do, AC::OP_BI_ID_EI};
  std::set<AC::OperatorType> seen;
  for (const AC::Operator* op : list) {
    seen.insert(op->GetType());
    const auto* drawing = dynamic_cast<const AC::DrawingOperator*>(op);
    EXPECT_EQ(drawing != nullptr, painting.count(op->GetType()) == 1) << static_cast<int>(op->GetType());
    if (drawing) {
      EXPECT_EQ(Show(drawing->CTMCache), Show(Record(kIdentity, 5, 6, 2, 3, 90))) << static_cast<int>(op->GetType());
    }
  }
  for (AC::OperatorType type : painting)
    EXPECT_EQ(seen.count(type), 1u) << "no operator of type " << static_cast<int>(type) << " was read";
  EXPECT_GT(seen.size(), 60u) << "nearly every keyword has a class of its own";
}

TEST(TypedContentReader, KeywordsFindTheirClassesExactly) {
  // Keywords that differ from a known one by a byte, a length or a NUL
  // stay unrecognised; the known ones find their own class.
  struct Case {
    std::string content;
    AC::OperatorType type;
  };
  const Case cases[] = {
      {"q", AC::OP_q},
      {"Q", AC::OP_Q},
      {"qq", AC::OP_Undocumented},
      {std::string("q\x01"), AC::OP_Undocumented},
      {std::string("q\0", 2), AC::OP_q}, // NUL is white space
      {"1 2 3 4 5 6 cm", AC::OP_cm},
      {"1 2 3 4 5 6 cmx", AC::OP_Undocumented},
      {"1 2 3 4 5 6 Cm", AC::OP_Undocumented},
      {"/Tag BMC", AC::OP_BMC},
      {"/Tag BMCx", AC::OP_Undocumented},
      {"/Tag BMCXY", AC::OP_Undocumented},
      {"EMC", AC::OP_EMC},
      {"1 SCN", AC::OP_SCN},
      {"1 SCNN", AC::OP_Undocumented},
      {"f*", AC::OP_f_star},
      {"F", AC::OP_f},
      {"*f", AC::OP_Undocumented},
      {"BI", AC::OP_Undocumented}, // an image cut short: an error, below
      {"d0x", AC::OP_Undocumented},
      {"ID", AC::OP_Undocumented},
      {"abcdefgh", AC::OP_Undocumented},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    AC::Operators list;
    try {
      ReadInto(c.content, list);
    } catch (const KOB::Errors&) {
      EXPECT_EQ(c.content, "BI");
      continue;
    }
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front()->GetType(), c.type);
  }
}

TEST(TypedContentReader, HostileOperandsReadAsBefore) {
  // A huge text array, numbers beyond every range, deep arrays and
  // unterminated strings: clear errors or the operator kept unrecognised,
  // never a crash, with the operators before them intact.
  std::string huge = "BT [";
  for (int i = 0; i < 200000; ++i)
    huge += "(x) -12.5 ";
  huge += "] TJ ET";
  AC::Operators list;
  ReadInto(huge, list);
  ASSERT_EQ(list.size(), 3u);
  const auto* tj = dynamic_cast<const AC::Operator_TJ*>(*std::next(list.begin()));
  ASSERT_TRUE(tj);
  EXPECT_EQ(tj->items.size(), 400000u);
  EXPECT_EQ(tj->items[1].AsAdjTS(), 12.5 / 1000);

  // 400 digits: no double holds it, the operator stays as read.
  const std::string big = "1" + std::string(400, '0');
  AC::Operators far;
  ReadInto(big + " 0 0 1 re f", far);
  ASSERT_EQ(far.size(), 2u);
  EXPECT_EQ(far.front()->GetType(), AC::OP_Undocumented);
  EXPECT_EQ(far.back()->GetType(), AC::OP_f);
  AC::Operators strictFar;
  EXPECT_THROW(ReadInto(big + " 0 0 1 re", strictFar, true), KOB::Errors);
  EXPECT_TRUE(strictFar.empty());

  // Sixteen digits and more take the general reading, and give its value.
  AC::Operators precise;
  ReadInto("1234567890.123456 0.0000000000000001 -.5 +5. re", precise);
  ASSERT_EQ(precise.size(), 1u);
  const auto* re = dynamic_cast<const AC::Operator_re*>(precise.front());
  ASSERT_TRUE(re);
  EXPECT_EQ(re->x, 1234567890.123456);
  EXPECT_EQ(re->y, 1e-16);
  EXPECT_EQ(re->width, -0.5);
  EXPECT_EQ(re->height, 5.0);

  // Arrays nested beyond the parser's limit, and a string without its end.
  for (const std::string& bad : {std::string(600, '[') + std::string(600, ']') + " TJ", std::string("(abc TJ")}) {
    AC::Operators cut;
    EXPECT_THROW(ReadInto("q " + bad, cut), KOB::Errors) << bad.substr(0, 10);
    ASSERT_EQ(cut.size(), 1u) << "the operator before the damage stays";
    EXPECT_EQ(cut.front()->GetType(), AC::OP_q);
  }
}

} // namespace TypedContentReaderTestNs
} // namespace MUZ
} // namespace Brevanteclor
