// The operator families of graphics state (cm w J j M d ri i gs), path
// construction (m l c v y h re), clipping (W W*), shading and Type 3 glyph
// metrics (sh d0 d1), XObjects (Do), marked content (MP DP BMC BDC EMC) and
// unrecognised operators: tables of valid and malformed operators, what each
// writes back, how the content reader keeps an operator that fails, the
// number form written, and copies.
#include "pdf/adp/content/OperandValues.h"
#include "pdf/adp/content/Operator_BDC.h"
#include "pdf/adp/content/Operator_BMC.h"
#include "pdf/adp/content/Operator_DP.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_EMC.h"
#include "pdf/adp/content/Operator_J.h"
#include "pdf/adp/content/Operator_M.h"
#include "pdf/adp/content/Operator_MP.h"
#include "pdf/adp/content/Operator_Null.h"
#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Undocumented.h"
#include "pdf/adp/content/Operator_W.h"
#include "pdf/adp/content/Operator_W_star.h"
#include "pdf/adp/content/Operator_c.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_d.h"
#include "pdf/adp/content/Operator_d0.h"
#include "pdf/adp/content/Operator_d1.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operator_h.h"
#include "pdf/adp/content/Operator_i.h"
#include "pdf/adp/content/Operator_j.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_ri.h"
#include "pdf/adp/content/Operator_sh.h"
#include "pdf/adp/content/Operator_v.h"
#include "pdf/adp/content/Operator_w.h"
#include "pdf/adp/content/Operator_y.h"
#include "tests/pdf/adp/content/ContentTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace GraphicsOperatorTestNs {

using namespace ContentTestSupport;
using AdpTestSupport::CodeOf;

struct ValidCase {
  const char* text;    // one plain operator
  PDFVersion version;  // read strictly for this version (and leniently)
  int32_t type;        // type code of the typed operator
  const char* written; // what it writes back
};

TEST(GraphicsOperators, ValidOperatorsGetTheirClassAndWriteThemselvesBack) {
  const ValidCase cases[] = {
      // graphics state
      {"1 0 0 1 72 144 cm", PDF_1_0, AC::OP_cm, "1 0 0 1 72 144 cm"},
      {"0.5 w", PDF_1_0, AC::OP_w, "0.5 w"},
      {"-1 w", PDF_1_0, AC::OP_w, "-1 w"}, // no range is imposed
      {"3.0 w", PDF_1_0, AC::OP_w, "3 w"},
      {"2 J", PDF_1_0, AC::OP_J, "2 J"},
      {"1.0 J", PDF_1_0, AC::OP_J, "1 J"}, // an integral real where an integer is expected
      {"0 j", PDF_1_0, AC::OP_j, "0 j"},
      {"2.00 j", PDF_1_0, AC::OP_j, "2 j"},
      {"0.5 M", PDF_1_0, AC::OP_M, "0.5 M"}, // below 1 kept
      {"[3.50 2] 0.0 d", PDF_1_0, AC::OP_d, "[ 3.5 2 ] 0 d"},
      {"[] 0 d", PDF_1_0, AC::OP_d, "[ ] 0 d"},
      {"[0 0] -3 d", PDF_1_0, AC::OP_d, "[ 0 0 ] -3 d"},
      {"/Perceptual ri", PDF_1_0, AC::OP_ri, "/Perceptual ri"},
      {"/AbsoluteColorimetric ri", PDF_1_0, AC::OP_ri, "/AbsoluteColorimetric ri"},
      {"/Saturation ri", PDF_1_0, AC::OP_ri, "/Saturation ri"},
      {"150 i", PDF_1_0, AC::OP_i, "150 i"},
      {"/GS0 gs", PDF_1_2, AC::OP_gs, "/GS0 gs"},
      // path construction and clipping
      {"10 20 m", PDF_1_0, AC::OP_m, "10 20 m"},
      {"72.50 0 l", PDF_1_0, AC::OP_l, "72.5 0 l"},
      {"1 2 3 4 5 6 c", PDF_1_0, AC::OP_c, "1 2 3 4 5 6 c"},
      {"1 2 3 4 v", PDF_1_0, AC::OP_v, "1 2 3 4 v"},
      {"1 2 3 4 y", PDF_1_0, AC::OP_y, "1 2 3 4 y"},
      {"0 0 -10 5 re", PDF_1_0, AC::OP_re, "0 0 -10 5 re"},
      {"h", PDF_1_0, AC::OP_h, "h"},
      {"W", PDF_1_0, AC::OP_W, "W"},
      {"W*", PDF_1_0, AC::OP_W_star, "W*"},
      // shading, Type 3 glyphs, XObjects
      {"/Sh1 sh", PDF_1_0, AC::OP_sh, "/Sh1 sh"},
      {"1000 0 d0", PDF_1_0, AC::OP_d0, "1000 0 d0"},
      {"1000 0 100 800 0 -200 d1", PDF_1_0, AC::OP_d1, "1000 0 100 800 0 -200 d1"}, // corners kept as given
      {"/Im1 Do", PDF_1_0, AC::OP_Do, "/Im1 Do"},
      {"/ Do", PDF_1_0, AC::OP_Do, "/ Do"}, // the empty name is written so that it reads back
      {"/ sh", PDF_1_0, AC::OP_sh, "/ sh"},
      {"/A#20B Do", PDF_1_0, AC::OP_Do, "/A#20B Do"},
      // marked content
      {"/Tag MP", PDF_1_0, AC::OP_MP, "/Tag MP"},
      {"/Tx BMC", PDF_1_0, AC::OP_BMC, "/Tx BMC"},
      {"EMC", PDF_1_0, AC::OP_EMC, "EMC"},
      {"/Tag /MC0 DP", PDF_1_2, AC::OP_DP, "/Tag /MC0 DP"},
      {"/P <</MCID 3/Lang(en)>> BDC", PDF_1_2, AC::OP_BDC, "/P << /Lang (en) /MCID 3 >> BDC"}, // keys in byte order
      {"/Span <</ActualText (x) /A [1 <</B 2>>]>> BDC", PDF_1_7, AC::OP_BDC,
       "/Span << /A [ 1 << /B 2 >> ] /ActualText (x) >> BDC"},
      {"/P <<>> BDC", PDF_1_2, AC::OP_BDC, "/P << >> BDC"},
      {"/P / BDC", PDF_1_2, AC::OP_BDC, "/P << >> BDC"}, // the empty name is the inline form
  };
  for (const ValidCase& c : cases) {
    SCOPED_TRACE(c.text);
    for (bool strict : {false, true}) {
      std::vector<std::unique_ptr<AC::Operator>> out = Make(c.text, c.version, strict);
      ASSERT_EQ(out.size(), 1u);
      ASSERT_TRUE(out[0]);
      EXPECT_EQ(out[0]->GetType(), c.type);
      EXPECT_EQ(Text(*out[0]), c.written);

      // What is written reads back as the same operator.
      std::vector<std::unique_ptr<AC::Operator>> again = Make(c.written, c.version, strict);
      ASSERT_EQ(again.size(), 1u);
      EXPECT_EQ(again[0]->GetType(), c.type);
      EXPECT_EQ(Text(*again[0]), c.written);

      // A clone is of the same class and writes the same.
      std::unique_ptr<AC::Operator> clone(out[0]->Clone());
      EXPECT_EQ(clone->GetType(), c.type);
      EXPECT_EQ(Text(*clone), c.written);

      // Writing replaces whatever the target held.
      COS::Content::Operator target = Plain("1 2 3 4 re");
      out[0]->SaveSerialize(target);
      EXPECT_EQ(PlainText(target), c.written);
    }
  }
}

struct MalformedCase {
  const char* text;
  PDFVersion version;
  bool strict;
  const char* code; // what the factory raises
};

TEST(GraphicsOperators, MalformedOperatorsFailAndAreKeptAsReadByTheReader) {
  const MalformedCase cases[] = {
      // count
      {"1 0 0 1 0 cm", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1 0 0 1 0 0 0 cm", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"w", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1 2 w", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"[3 2] d", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1 2 3 4 5 c", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1 2 3 re", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1 2 3 l", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1 2 3 m", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1 2 3 4 5 v", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1 2 3 y", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1 h", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"0 W", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"0 W*", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1000 d0", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1 2 3 4 5 d1", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1 2 3 4 5 6 7 d1", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"sh", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"/A /B sh", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"/A /B BMC", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"MP", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"/P BDC", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"/P /A /B DP", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1 EMC", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"/Im1 /Im2 Do", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      // kind
      {"1 0 (x) 1 0 0 cm", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"(x) w", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"/Round J", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"[1] M", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"[3 (x)] 0 d", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"3 0 d", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"[3] /P d", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"(Perceptual) ri", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"true i", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"(GS0) gs", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1 /N l", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"[1] 2 3 4 v", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1000 0 /N 800 0 -200 d1", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1 sh", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"(Tx) BMC", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"(T) /P DP", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"/T (P) BDC", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"/T [/P] BDC", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"(Im1) Do", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      // value
      {"3 J", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"-1 j", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      {"1.5 J", PDF_1_7, false, "KOB::wrongFormat"}, // not integral: the integer conversion's error
      {"99999999999999999999 j", PDF_1_7, false, "MUZ::ERR_WRONG_FORMAT"},
      {"/perceptual ri", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"}, // names are case-sensitive
      {"/Foo ri", PDF_1_7, false, "MUZ::ERR_PDF_SYNTAX"},
      // version (strict only), tested after the count and before the kinds
      {"/GS0 gs", PDF_1_1, true, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE"},
      {"1 gs", PDF_1_1, true, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE"},
      {"/A /B gs", PDF_1_1, true, "MUZ::ERR_PDF_SYNTAX"},
      {"/P /MC0 BDC", PDF_1_1, true, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE"},
      {"/P <<>> DP", PDF_1_0, true, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.text);
    const COS::Content::Operator plain = Plain(c.text);
    std::vector<std::unique_ptr<AC::Operator>> out;
    EXPECT_EQ(CodeOf([&] { AC::Operator::Create(plain, c.version, c.strict, out); }), c.code);
    EXPECT_TRUE(out.size() == 1 && !out[0]) << "one empty slot";

    if (c.strict) {
      // Strict reading passes the error on.
      AC::Operators list;
      EXPECT_EQ(CodeOf([&] { ReadInto(std::string("q ") + c.text + " Q", list, true, c.version); }), c.code);
      continue;
    }
    // Read leniently within a stream, the operator is kept as the very bytes
    // it was read from, and what stands around it is read as usual.
    AC::Operators list;
    ReadInto(std::string("q ") + c.text + " 0 0 m Q", list, false, c.version);
    ASSERT_EQ(list.size(), 4u);
    const std::vector<std::string> texts = Texts(list);
    EXPECT_EQ((*std::next(list.begin()))->GetType(), AC::OP_Undocumented);
    EXPECT_EQ(texts[1], c.text);
    EXPECT_EQ(texts[2], "0 0 m");
    // Written back and read again: the same.
    AC::Operators again;
    ReadInto(Write(list, c.version), again, false, c.version);
    EXPECT_EQ(Texts(again), texts);
  }
}

// A number that cannot be read followed by an operand of a wrong kind tells
// whether a class tests every kind before it converts a value (the wrong kind
// is reported) or tests and converts each operand in turn (the number's own
// conversion error is reported).
TEST(GraphicsOperators, KindsAreTestedBeforeOrWithTheConversionAsEachClassDoes) {
  struct Case {
    const char* keyword;
    size_t count;
    const char* code;
  };
  const Case cases[] = {
      {"cm", 6, "MUZ::ERR_PDF_SYNTAX"}, {"m", 2, "KOB::wrongFormat"},     {"l", 2, "KOB::wrongFormat"},
      {"c", 6, "KOB::wrongFormat"},     {"v", 4, "KOB::wrongFormat"},     {"y", 4, "KOB::wrongFormat"},
      {"re", 4, "KOB::wrongFormat"},    {"d0", 2, "KOB::wrongFormat"},    {"d1", 6, "KOB::wrongFormat"},
      {"Td", 2, "KOB::wrongFormat"},    {"Tm", 6, "MUZ::ERR_PDF_SYNTAX"}, {"RG", 3, "MUZ::ERR_PDF_SYNTAX"},
      {"k", 4, "MUZ::ERR_PDF_SYNTAX"},  {"sc", 3, "KOB::wrongFormat"},    {"SCN", 2, "KOB::wrongFormat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    COS::Content::Operator op;
    op.name = c.keyword;
    auto unreadable = std::make_shared<COS::Object>(int64_t(0));
    unreadable->text = "1..2";
    op.operands.push_back(unreadable);
    for (size_t i = 1; i < c.count; ++i)
      op.operands.push_back(std::make_shared<COS::Object>(std::string("x"), false));
    std::vector<std::unique_ptr<AC::Operator>> out;
    EXPECT_EQ(CodeOf([&] { AC::Operator::Create(op, PDF_1_7, false, out); }), c.code);
  }
}

TEST(GraphicsOperators, ParseConstructorsCheckTheirKeyword) {
  typedef std::function<void(const COS::Content::Operator&)> Build;
  const std::pair<const char*, Build> cases[] = {
      {"1 w", [](const COS::Content::Operator& op) { AC::Operator_M(op, PDF_1_7, false); }},
      {"1 W", [](const COS::Content::Operator& op) { AC::Operator_w(op, PDF_1_7, false); }},
      {"1 j", [](const COS::Content::Operator& op) { AC::Operator_J(op, PDF_1_7, false); }},
      {"1 J", [](const COS::Content::Operator& op) { AC::Operator_j(op, PDF_1_7, false); }},
      {"[] 0 d0", [](const COS::Content::Operator& op) { AC::Operator_d(op, PDF_1_7, false); }},
      {"/Perceptual RI", [](const COS::Content::Operator& op) { AC::Operator_ri(op, PDF_1_7, false); }},
      {"1 I", [](const COS::Content::Operator& op) { AC::Operator_i(op, PDF_1_7, false); }},
      {"/G gS", [](const COS::Content::Operator& op) { AC::Operator_gs(op, PDF_1_7, false); }},
      {"1 2 l", [](const COS::Content::Operator& op) { AC::Operator_m(op, PDF_1_7, false); }},
      {"1 2 m", [](const COS::Content::Operator& op) { AC::Operator_l(op, PDF_1_7, false); }},
      {"1 2 3 4 5 6 cm", [](const COS::Content::Operator& op) { AC::Operator_c(op, PDF_1_7, false); }},
      {"1 2 3 4 y", [](const COS::Content::Operator& op) { AC::Operator_v(op, PDF_1_7, false); }},
      {"1 2 3 4 v", [](const COS::Content::Operator& op) { AC::Operator_y(op, PDF_1_7, false); }},
      {"1 2 3 4 RE", [](const COS::Content::Operator& op) { AC::Operator_re(op, PDF_1_7, false); }},
      {"H", [](const COS::Content::Operator& op) { AC::Operator_h(op, PDF_1_7, false); }},
      {"W*", [](const COS::Content::Operator& op) { AC::Operator_W(op, PDF_1_7, false); }},
      {"W", [](const COS::Content::Operator& op) { AC::Operator_W_star(op, PDF_1_7, false); }},
      {"/S SH", [](const COS::Content::Operator& op) { AC::Operator_sh(op, PDF_1_7, false); }},
      {"1 2 3 4 5 6 d1", [](const COS::Content::Operator& op) { AC::Operator_d0(op, PDF_1_7, false); }},
      {"1 2 d0", [](const COS::Content::Operator& op) { AC::Operator_d1(op, PDF_1_7, false); }},
      {"/T BMC", [](const COS::Content::Operator& op) { AC::Operator_MP(op, PDF_1_7, false); }},
      {"/T MP", [](const COS::Content::Operator& op) { AC::Operator_BMC(op, PDF_1_7, false); }},
      {"/T /P BDC", [](const COS::Content::Operator& op) { AC::Operator_DP(op, PDF_1_7, false); }},
      {"/T /P DP", [](const COS::Content::Operator& op) { AC::Operator_BDC(op, PDF_1_7, false); }},
      {"BMC", [](const COS::Content::Operator& op) { AC::Operator_EMC(op, PDF_1_7, false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    const COS::Content::Operator plain = Plain(c.first);
    EXPECT_EQ(CodeOf([&] { c.second(plain); }), "MUZ::ERR_WRONG_PARAM");
  }
}

// Operators whose checks run in the shared operand readers still raise their
// refusals as their own constructor's, with no data.
TEST(GraphicsOperators, RefusalsNameTheOperatorsConstructor) {
  typedef std::function<void(const COS::Content::Operator&)> Build;
  struct Case {
    const char* text;
    const char* constructor;
    Build build;
  };
  const Case cases[] = {
      {"(x) w", "Operator_w::Operator_w(", [](const COS::Content::Operator& op) { AC::Operator_w(op, PDF_1_7, false); }},
      {"1 2 M", "Operator_M::Operator_M(", [](const COS::Content::Operator& op) { AC::Operator_M(op, PDF_1_7, false); }},
      {"1 I", "Operator_i::Operator_i(", [](const COS::Content::Operator& op) { AC::Operator_i(op, PDF_1_7, false); }},
      {"1 /x m", "Operator_m::Operator_m(", [](const COS::Content::Operator& op) { AC::Operator_m(op, PDF_1_7, false); }},
      {"1 2 3 re", "Operator_re::Operator_re(",
       [](const COS::Content::Operator& op) { AC::Operator_re(op, PDF_1_7, false); }},
      {"1 2 d0", "Operator_d1::Operator_d1(",
       [](const COS::Content::Operator& op) { AC::Operator_d1(op, PDF_1_7, false); }},
      {"1 MP", "Operator_MP::Operator_MP(", [](const COS::Content::Operator& op) { AC::Operator_MP(op, PDF_1_7, false); }},
      {"/T DP", "Operator_DP::Operator_DP(", [](const COS::Content::Operator& op) { AC::Operator_DP(op, PDF_1_7, false); }},
      {"/T /P BDC", "Operator_BDC::Operator_BDC(",
       [](const COS::Content::Operator& op) { AC::Operator_BDC(op, PDF_1_1, true); }},
      {"/T 5 BDC", "Operator_BDC::Operator_BDC(",
       [](const COS::Content::Operator& op) { AC::Operator_BDC(op, PDF_1_7, false); }},
      {"/T (p) DP", "Operator_DP::Operator_DP(", [](const COS::Content::Operator& op) { AC::Operator_DP(op, PDF_1_7, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const COS::Content::Operator plain = Plain(c.text);
    try {
      c.build(plain);
      ADD_FAILURE() << "built";
    } catch (const KOB::Errors& errors) {
      ASSERT_EQ(1u, errors.size());
      EXPECT_NE(std::string::npos, std::string(errors.back().GetFunction()).find(c.constructor)) << errors.back().GetFunction();
      for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(errors.back().GetData(i).empty());
    }
  }
}

TEST(GraphicsOperators, RealsAreWrittenWithTenDecimalsAndNeverNonFinite) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0, "-0"},
      {2.0, "2"},
      {1.25, "1.25"},
      {-0.25, "-0.25"},
      {1.0 / 3, "0.3333333333"},
      {2.0 / 3, "0.6666666667"},
      {0.1, "0.1"},
      {1e-11, "0"}, // below the tenth decimal
      {-1e-11, "-0"},
      {1.5e-10, "0.0000000001"},
      {0.0123456789012, "0.0123456789"},
      {1e-50, "0"},
      {1e15, "1000000000000000"},
      {123456.5, "123456.5"},
      // Whole numbers on either side of the largest written without decimals
      // work, and values a hair from whole rounded to their ten decimals.
      {-612, "-612"},
      {999999999999999.0, "999999999999999"},
      {-1e14, "-100000000000000"},
      {1e20, "100000000000000000000"},
      {28.00000000001, "28"},
      {-3.99999999999, "-4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AC::Operands::RealText(c.value), c.text);
  }
  // Huge values are written in full and read back as the same value.
  for (double huge : {1e300, -1e300, std::numeric_limits<double>::max()}) {
    const std::string text = AC::Operands::RealText(huge);
    EXPECT_EQ(text.find_first_not_of("-0123456789"), std::string::npos) << text;
    COS::Object number(int64_t(0));
    number.text = text;
    EXPECT_EQ(number.ToDouble(), huge);
  }
  // Nothing that no reader could take back is ever written: the keyword is
  // set, the operands before the bad value are kept, and the error raised.
  struct BadCase {
    std::function<void(COS::Content::Operator&)> save;
    const char* left;
  };
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_EQ(CodeOf([&] { AC::Operands::RealText(bad); }), "MUZ::ERR_WRONG_PARAM");
    const BadCase cases[] = {
        {[&](COS::Content::Operator& t) { AC::Operator_w(bad).SaveSerialize(t); }, "w"},
        {[&](COS::Content::Operator& t) { AC::Operator_cm(1, 0, 0, 1, bad, 0).SaveSerialize(t); }, "1 0 0 1 cm"},
        {[&](COS::Content::Operator& t) {
           AC::Operator_d({1, bad}, 0).SaveSerialize(t);
         },
         "[ 1 ] d"},
    };
    for (const BadCase& c : cases) {
      COS::Content::Operator target = Plain("1 2 m");
      EXPECT_EQ(CodeOf([&] { c.save(target); }), "MUZ::ERR_WRONG_PARAM");
      EXPECT_EQ(PlainText(target), c.left);
    }
  }
  // A coordinate read with more decimals than are written is rounded once and
  // then stays; one below the tenth decimal is written as 0.
  EXPECT_EQ(Text(*Make("0.123456789012 0 m")[0]), "0.123456789 0 m");
  EXPECT_EQ(Text(*Make("72.50 0 m")[0]), "72.5 0 m");
  EXPECT_EQ(Text(*Make("0.000000000001 0 m")[0]), "0 0 m");
  EXPECT_EQ(Text(*Make("[3.50 2] 0.0 d")[0]), "[ 3.5 2 ] 0 d");
  EXPECT_EQ(Text(*Make("3.0 w")[0]), "3 w");
}

TEST(GraphicsOperators, ValueConstructorsAndValuesOutsideTheirEnumerations) {
  EXPECT_EQ(Text(AC::Operator_cm(2, 0, 0, 2, 10.5, -3)), "2 0 0 2 10.5 -3 cm");
  EXPECT_EQ(Text(AC::Operator_w(1.25)), "1.25 w");
  EXPECT_EQ(Text(AC::Operator_J(AC::Operator_J::RoundCap)), "1 J");
  EXPECT_EQ(Text(AC::Operator_j(AC::Operator_j::BevelJoin)), "2 j");
  EXPECT_EQ(Text(AC::Operator_M(10)), "10 M");
  EXPECT_EQ(Text(AC::Operator_d({3, 1.5}, 0.5)), "[ 3 1.5 ] 0.5 d");
  EXPECT_EQ(Text(AC::Operator_gs("GS 1")), "/GS#201 gs");
  EXPECT_EQ(Text(AC::Operator_m(1, 2)), "1 2 m");
  EXPECT_EQ(Text(AC::Operator_l(3, 4)), "3 4 l");
  EXPECT_EQ(Text(AC::Operator_c(1, 2, 3, 4, 5, 6)), "1 2 3 4 5 6 c");
  EXPECT_EQ(Text(AC::Operator_re(0, 0, 612, 792)), "0 0 612 792 re");
  EXPECT_EQ(Text(AC::Operator_BMC("Tx")), "/Tx BMC");
  EXPECT_EQ(Text(AC::Operator_Do("")), "/ Do");
  EXPECT_EQ(Text(AC::Operator_W()), "W");
  EXPECT_EQ(Text(AC::Operator_W_star()), "W*");
  EXPECT_EQ(Text(AC::Operator_h()), "h");
  EXPECT_EQ(Text(AC::Operator_EMC()), "EMC");

  // An intent outside the four is written as the empty Name.
  AC::Operator_ri odd(Plain("/Perceptual ri"), PDF_1_7, false);
  odd.intent = static_cast<AC::Operator_ri::RenderingIntent>(7);
  EXPECT_EQ(Text(odd), "/ ri");
  odd.intent = static_cast<AC::Operator_ri::RenderingIntent>(-1);
  EXPECT_EQ(Text(odd), "/ ri");
  bool found = true;
  EXPECT_EQ(AC::Operator_ri::IntentNamed("Foo", found), AC::Operator_ri::RelativeColorimetric);
  EXPECT_FALSE(found);
  EXPECT_EQ(AC::Operator_ri::IntentNamed("Saturation", found), AC::Operator_ri::Saturation);
  EXPECT_TRUE(found);

  // A line style is written as its integer value, whatever it holds.
  EXPECT_EQ(Text(AC::Operator_J(static_cast<AC::Operator_J::LineCapStyle>(3))), "3 J");
  EXPECT_EQ(Text(AC::Operator_j(static_cast<AC::Operator_j::LineJoinStyle>(-1))), "-1 j");

  // A name holding a NUL byte cannot be written: the target keeps the
  // keyword and no operand.
  COS::Content::Operator target = Plain("1 2 m");
  EXPECT_EQ(CodeOf([&] { AC::Operator_gs(std::string("G\0S", 3)).SaveSerialize(target); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(target.name, "gs");
  EXPECT_TRUE(target.operands.empty());

  // The placeholder writes nothing and leaves nothing in a written stream.
  AC::Operator_Null null;
  target = Plain("1 2 m");
  null.SaveSerialize(target);
  EXPECT_TRUE(target.name.empty());
  EXPECT_TRUE(target.operands.empty());
  AC::Operators list;
  ReadInto("0 0 m 5 5 l S", list);
  list.insert(std::next(list.begin()), new AC::Operator_Null());
  AC::Operators again;
  ReadInto(Write(list), again);
  EXPECT_EQ(Texts(again), (std::vector<std::string>{"0 0 m", "5 5 l", "S"}));
}

TEST(GraphicsOperators, FieldsHoldTheOperandsInOrder) {
  auto first = [](const char* text) { return std::move(Make(text)[0]); };
  const auto c = first("1 2 3 4 5 6 c");
  const auto& curve = static_cast<const AC::Operator_c&>(*c);
  EXPECT_EQ((std::vector<double>{curve.x1, curve.y1, curve.x2, curve.y2, curve.x3, curve.y3}),
            (std::vector<double>{1, 2, 3, 4, 5, 6}));
  const auto v = first("1 2 3 4 v");
  const auto& vc = static_cast<const AC::Operator_v&>(*v);
  EXPECT_EQ((std::vector<double>{vc.x2, vc.y2, vc.x3, vc.y3}), (std::vector<double>{1, 2, 3, 4}));
  const auto y = first("1 2 3 4 y");
  const auto& yc = static_cast<const AC::Operator_y&>(*y);
  EXPECT_EQ((std::vector<double>{yc.x1, yc.y1, yc.x3, yc.y3}), (std::vector<double>{1, 2, 3, 4}));
  const auto re = first("5 6 -7 8 re");
  const auto& rect = static_cast<const AC::Operator_re&>(*re);
  EXPECT_EQ((std::vector<double>{rect.x, rect.y, rect.width, rect.height}), (std::vector<double>{5, 6, -7, 8}));
  const auto d1 = first("1000 0 100 800 0 -200 d1");
  const auto& glyph = static_cast<const AC::Operator_d1&>(*d1);
  EXPECT_EQ((std::vector<double>{glyph.wx, glyph.wy, glyph.llx, glyph.lly, glyph.urx, glyph.ury}),
            (std::vector<double>{1000, 0, 100, 800, 0, -200}));
  const auto d = first("[3 2] 1 d");
  EXPECT_EQ(static_cast<const AC::Operator_d&>(*d).dashArray, (std::vector<double>{3, 2}));
  EXPECT_EQ(static_cast<const AC::Operator_d&>(*d).dashPhase, 1);
  EXPECT_EQ(static_cast<const AC::Operator_J&>(*first("2 J")).lineCap, AC::Operator_J::ProjectingSquareCap);
  EXPECT_EQ(static_cast<const AC::Operator_ri&>(*first("/Perceptual ri")).intent, AC::Operator_ri::Perceptual);
  EXPECT_EQ(static_cast<const AC::Operator_gs&>(*first("/GS0 gs")).dictName, "GS0");
  EXPECT_EQ(static_cast<const AC::Operator_sh&>(*first("/Sh#201 sh")).shadingName, "Sh 1");
  const auto dp = first("/Tag /MC0 DP");
  EXPECT_EQ(static_cast<const AC::Operator_DP&>(*dp).tag, "Tag");
  EXPECT_EQ(static_cast<const AC::Operator_DP&>(*dp).propertiesName, "MC0");
  EXPECT_TRUE(static_cast<const AC::Operator_DP&>(*dp).properties.empty());
}

TEST(GraphicsOperators, ClonesAreIndependentOfTheirSource) {
  std::vector<std::unique_ptr<AC::Operator>> made = Make("[3 2] 0 d");
  std::unique_ptr<AC::Operator> copy(made[0]->Clone());
  static_cast<AC::Operator_d&>(*copy).dashArray[0] = 9;
  EXPECT_EQ(Text(*made[0]), "[ 3 2 ] 0 d");
  EXPECT_EQ(Text(*copy), "[ 9 2 ] 0 d");

  // An inline property list is deep-copied: neither from the plain operator
  // nor between copies is anything shared.
  const COS::Content::Operator plain = Plain("/Span <</ActualText (x) /K [1 2]>> BDC");
  AC::Operator_BDC bdc(plain, PDF_1_7, false);
  plain.operands[1]->dictionary.Get("ActualText")->text = "changed";
  EXPECT_EQ(bdc.properties.at("ActualText")->text, "x");
  std::unique_ptr<AC::Operator> bdcCopy(bdc.Clone());
  static_cast<AC::Operator_BDC&>(*bdcCopy).properties.at("K")->array[0]->text = "7";
  EXPECT_EQ(Text(bdc), "/Span << /ActualText (x) /K [ 1 2 ] >> BDC");
  EXPECT_EQ(Text(*bdcCopy), "/Span << /ActualText (x) /K [ 7 2 ] >> BDC");

  // A named property list clones with its name and no inline entries.
  AC::Operator_DP named(Plain("/Tag /MC0 DP"), PDF_1_7, false);
  named.properties["Stray"] = std::make_shared<COS::Object>(int64_t(1));
  std::unique_ptr<AC::Operator> namedCopy(named.Clone());
  EXPECT_EQ(static_cast<AC::Operator_DP&>(*namedCopy).propertiesName, "MC0");
  EXPECT_TRUE(static_cast<AC::Operator_DP&>(*namedCopy).properties.empty());
  EXPECT_EQ(Text(*namedCopy), "/Tag /MC0 DP");

  // Operand-less classes clone to their type code alone.
  for (AC::Operator* op :
       std::initializer_list<AC::Operator*>{new AC::Operator_Null(), new AC::Operator_h(), new AC::Operator_W(),
                                            new AC::Operator_W_star(), new AC::Operator_EMC()}) {
    std::unique_ptr<AC::Operator> owned(op), clone(op->Clone());
    EXPECT_EQ(clone->GetType(), op->GetType());
    EXPECT_EQ(Text(*clone), Text(*op));
  }
}

TEST(GraphicsOperators, GroupPredicatesCoverTheNewClasses) {
  struct Case {
    const char* text;
    bool (AC::Operator::*predicate)() const;
  };
  const Case cases[] = {
      {"1 w", &AC::Operator::IsSpecialGraphicsState},
      {"1 2 m", &AC::Operator::IsPathConstruction},
      {"h", &AC::Operator::IsPathConstruction},
      {"0 0 1 1 re", &AC::Operator::IsPathConstruction},
      {"W", &AC::Operator::IsClipping},
      {"W*", &AC::Operator::IsClipping},
      {"1 0 d0", &AC::Operator::IsType3Font},
      {"1 0 0 0 1 1 d1", &AC::Operator::IsType3Font},
      {"/T MP", &AC::Operator::IsMarkedContent},
      {"/T /P DP", &AC::Operator::IsMarkedContent},
      {"/T BMC", &AC::Operator::IsMarkedContent},
      {"/T <<>> BDC", &AC::Operator::IsMarkedContent},
      {"EMC", &AC::Operator::IsMarkedContent},
      {"/X Do", &AC::Operator::IsInlineImageOrXObject},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto op = std::move(Make(c.text)[0]);
    // "w" is graphics state but not special graphics state.
    EXPECT_EQ((op.get()->*c.predicate)(), std::string(c.text) != "1 w");
  }
  EXPECT_FALSE(Make("/Sh sh")[0]->IsSetColor());
  EXPECT_FALSE(Make("/Sh sh")[0]->IsPathPainting());
}

TEST(GraphicsOperators, NextLineShorthandBecomesLeadingAndMove) {
  std::vector<std::unique_ptr<AC::Operator>> out = Make("10 20 TD", PDF_1_0, true);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0]->GetType(), AC::OP_TL);
  EXPECT_EQ(static_cast<const AC::Operator_TL&>(*out[0]).leading, -20);
  EXPECT_EQ(out[1]->GetType(), AC::OP_Td);
  EXPECT_EQ(static_cast<const AC::Operator_Td&>(*out[1]).tx, 10);
  EXPECT_EQ(static_cast<const AC::Operator_Td&>(*out[1]).ty, 20);
  out = Make("10 0 TD");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(std::signbit(static_cast<const AC::Operator_TL&>(*out[0]).leading));
  for (const char* bad : {"10 (x) TD", "1 2 3 TD", "1 TD"}) {
    SCOPED_TRACE(bad);
    std::vector<std::unique_ptr<AC::Operator>> none;
    EXPECT_EQ(CodeOf([&] { AC::Operator::Create(Plain(bad), PDF_1_7, false, none); }), "MUZ::ERR_PDF_SYNTAX");
    EXPECT_TRUE(none.size() == 1 && !none[0]) << "one empty slot";
  }
  // Through the reader: two operators, written in their long forms.
  AC::Operators list;
  ReadInto("BT 1 2 TD ET", list);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"BT", "-2 TL", "1 2 Td", "ET"}));
}

TEST(GraphicsOperators, APageOfMixedOperatorsKeepsEveryOperatorThroughAWriteAndARead) {
  // Valid and failing operators of every family of this file in one stream:
  // the failing ones (an unknown intent, a cap of 3, a glyph width without its
  // second number, an sh of two names) are kept as read, everything else is
  // typed, and nothing is lost.
  const std::string content = "q 1 0 0 1 10 10 cm 2 w 1 J 1.0 j 4 M [2 1] 0 d /Foo ri /RelativeColorimetric ri 3 J "
                              "1 i /GS1 gs /Art <</MCID 0>> BDC 0 0 m 10 0 l 10 10 5 5 0 10 c 1 1 2 2 v 3 3 4 4 y h "
                              "W n 0 0 5 5 re f /A /B sh /Sh0 sh 1000 d0 /Im0 Do EMC /Pt MP /Pt /Props DP frob Q";
  AC::Operators list;
  ReadInto(content, list);
  size_t unrecognised = 0;
  for (const AC::Operator* op : list)
    unrecognised += op->GetType() == AC::OP_Undocumented;
  EXPECT_EQ(unrecognised, 5u);
  EXPECT_EQ(list.size(), 32u);
  const std::string written = Write(list);
  EXPECT_NE(written.find("/Foo ri"), std::string::npos);
  EXPECT_NE(written.find("3 J"), std::string::npos);
  EXPECT_NE(written.find("1000 d0"), std::string::npos);
  EXPECT_NE(written.find("/A /B sh"), std::string::npos);
  AC::Operators again;
  ReadInto(written, again);
  EXPECT_EQ(Texts(again), Texts(list));
  EXPECT_EQ(Write(again), written);
}

TEST(GraphicsOperators, HostileOperandsStayBounded) {
  // A property list nested far beyond the parser's depth bound: a clear
  // syntax error, no crash, and nothing of it appended.
  std::string deep = "/P ";
  for (int i = 0; i < 2000; ++i)
    deep += "<</A ";
  deep += "1";
  for (int i = 0; i < 2000; ++i)
    deep += ">>";
  deep += " BDC EMC";
  AC::Operators list;
  EXPECT_EQ(CodeOf([&] { ReadInto(deep, list); }), "MUZ::ERR_PDF_SYNTAX");
  EXPECT_TRUE(list.empty());

  // Long operand lists are taken in proportion to the content: a dash array
  // of 100000 lengths, a property list of 20000 entries.
  std::string dashes = "[";
  for (int i = 0; i < 100000; ++i)
    dashes += "1 ";
  dashes += "] 0 d";
  std::string properties = "/P <<";
  for (int i = 0; i < 20000; ++i)
    properties += "/K" + std::to_string(i) + " " + std::to_string(i) + " ";
  properties += ">> BDC";
  AC::Operators longOnes;
  ReadInto(dashes + " " + properties + " EMC", longOnes);
  ASSERT_EQ(longOnes.size(), 3u);
  EXPECT_EQ(static_cast<const AC::Operator_d*>(longOnes.front())->dashArray.size(), 100000u);
  EXPECT_EQ(static_cast<const AC::Operator_BDC*>(*std::next(longOnes.begin()))->properties.size(), 20000u);
  AC::Operators again;
  ReadInto(Write(longOnes), again);
  EXPECT_EQ(Texts(again), Texts(longOnes));
}

} // namespace GraphicsOperatorTestNs
} // namespace MUZ
} // namespace Brevanteclor
