// Every content stream of the corpus (page contents, form XObjects and
// appearance streams, Type 3 glyph procedures) read into typed operators
// through the library's own file layer:
// - each typed operator says what the plain operator said (unrecognised ones
//   exactly, typed ones with the same values, shorthand in its long form);
// - the placement recorded in each painting operator is exactly the matrix a
//   separate, plain replay of q, Q and cm gives there;
// - written back and read again, the list is the same, and writing it again
//   gives the same bytes.
#include "pdf/adp/content/DrawingOperator.h"
#include "pdf/adp/content/Operator_Undocumented.h"
#include "pdf/cos/ContentDecoder.h"
#include "tests/pdf/adp/content/ContentTestSupport.h"
#include "tests/pdf/adp/content/CorpusContentStreams.h"

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <set>

namespace Brevanteclor {
namespace MUZ {
namespace ContentCorpusTestNs {

namespace CTS = ContentTestSupport;
namespace AC = ADP::Content;
using Kind = COS::Object::Type;
using CorpusContentStreams::Found;

// The plain operators as the typed reader sees them: tokenised, inline
// images decoded where their filters allow (kept as read otherwise).
COS::Content::Operators PlainOperators(const std::string& bytes, PDFVersion version) {
  COS::Content::Operators raw = CTS::Tokenize(bytes);
  COS::Content::Operators plain;
  for (const COS::Content::Operator& op : raw) {
    if (op.name != "BI ID EI") {
      plain.push_back(op);
      continue;
    }
    COS::Content::Operators one;
    try {
      COS::Content::Decoder decoder(version, false, one);
      decoder.Consume(op);
    } catch (const KOB::Errors&) {
      one.clear();
      one.push_back(op);
    }
    plain.push_back(one.front());
  }
  return plain;
}

// Same values (numbers compared by value: typed operators write their own
// number form).
bool SameOperands(const std::vector<COS::ObjectPtr>& a, const std::vector<COS::ObjectPtr>& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!a[i]->IsEqual(*b[i]))
      return false;
  return true;
}

// A TJ that shows exactly the one string operand.
bool ShowsString(const AC::Operator& typed, const COS::Object& string) {
  COS::Content::Operator written;
  typed.SaveSerialize(written);
  return written.name == "TJ" && written.operands.size() == 1 && written.operands[0]->array.Size() == 1 &&
         written.operands[0]->array[0]->IsEqual(string);
}

// How many typed operators the plain one became, given the first of them:
// the text shorthands expand when their operands were usable.
size_t GroupSize(const COS::Content::Operator& plain, const AC::Operator& first) {
  if (plain.name == "'" && first.GetType() == AC::OP_T_star)
    return 2;
  if (plain.name == "\"" && first.GetType() == AC::OP_Tw)
    return 4;
  if (plain.name == "TD" && first.GetType() == AC::OP_TL)
    return 2;
  return 1;
}

// Empty when the typed operators stand for the plain one, else what differs.
std::string Mismatch(const std::vector<const AC::Operator*>& typed, const COS::Content::Operator& plain) {
  const AC::Operator& first = *typed.front();
  COS::Content::Operator written;
  first.SaveSerialize(written);
  if (first.GetType() == AC::OP_Undocumented) {
    // Kept exactly: same keyword, same operand texts. One kept as the bytes
    // it was read from reads back as that same one operator.
    const auto& kept = static_cast<const AC::Operator_Undocumented&>(first);
    if (!kept.SourceBytes().empty()) {
      if (!written.operands.empty() || written.name != kept.SourceBytes())
        return "unrecognised operator not written as its bytes: " + plain.name;
      const COS::Content::Operators again = CTS::Tokenize(kept.SourceBytes());
      if (again.size() != 1 || again.front().name != plain.name ||
          CTS::PlainText(again.front()) != CTS::PlainText(plain))
        return "unrecognised operator's bytes changed: " + plain.name;
      return std::string();
    }
    if (CTS::PlainText(written) != CTS::PlainText(plain) || written.name != plain.name)
      return "unrecognised operator changed: " + plain.name;
    return std::string();
  }
  if (plain.name == "Tj")
    return ShowsString(first, *plain.operands[0]) ? std::string() : "Tj not carried into TJ";
  if (plain.name == "'")
    return ShowsString(*typed[1], *plain.operands[0]) ? std::string() : "' not carried into T* TJ";
  if (plain.name == "\"") {
    COS::Content::Operator tc;
    typed[1]->SaveSerialize(tc);
    const bool same = written.name == "Tw" && written.operands[0]->IsEqual(*plain.operands[0]) && tc.name == "Tc" &&
                      tc.operands[0]->IsEqual(*plain.operands[1]) && typed[2]->GetType() == AC::OP_T_star &&
                      ShowsString(*typed[3], *plain.operands[2]);
    return same ? std::string() : "\" not carried into Tw Tc T* TJ";
  }
  if (plain.name == "TD") {
    // TL with the vertical offset negated, then Td with both offsets.
    COS::Content::Operator td;
    typed[1]->SaveSerialize(td);
    const bool same = written.name == "TL" && written.operands.size() == 1 &&
                      written.operands[0]->ToDouble() == -plain.operands[1]->ToDouble() && td.name == "Td" &&
                      SameOperands(td.operands, plain.operands);
    return same ? std::string() : "TD not carried into TL Td";
  }
  const std::string expectedName = plain.name == "F" ? "f" : plain.name;
  if (written.name != expectedName)
    return "keyword " + plain.name + " written as " + written.name;
  if (!SameOperands(written.operands, plain.operands))
    return "operands of " + plain.name + " changed";
  return std::string();
}

typedef std::array<double, 6> Matrix;

// A plain replay of the current matrix, written apart from the library's:
// product of the cm matrix and the current one, in the usual row form.
Matrix Multiply(const Matrix& m, const Matrix& n) {
  Matrix r;
  r[0] = m[0] * n[0] + m[1] * n[2];
  r[1] = m[0] * n[1] + m[1] * n[3];
  r[2] = m[2] * n[0] + m[3] * n[2];
  r[3] = m[2] * n[1] + m[3] * n[3];
  r[4] = m[4] * n[0] + m[5] * n[2] + n[4];
  r[5] = m[4] * n[1] + m[5] * n[3] + n[5];
  return r;
}

// The matrix a placement record stands for.
Matrix Recompose(const DecomposedMatrixC2US& p) {
  const bool plainRest = p.a == 1 && p.b == 0 && p.c == 0 && p.d == 1;
  Matrix m{p.a, p.b, p.c, p.d, p.translateX, p.translateY};
  if (!plainRest || (p.scaleX == 1 && p.scaleY == 1 && p.rotation == 0))
    return m;
  if (p.rotation == 0)
    m[0] = p.scaleX, m[1] = 0, m[2] = 0, m[3] = p.scaleY;
  else if (p.rotation == 270)
    m[0] = 0, m[1] = p.scaleX, m[2] = -p.scaleY, m[3] = 0;
  else if (p.rotation == 180)
    m[0] = -p.scaleX, m[1] = 0, m[2] = 0, m[3] = -p.scaleY;
  else if (p.rotation == 90)
    m[0] = 0, m[1] = -p.scaleX, m[2] = p.scaleY, m[3] = 0;
  return m;
}

struct Totals {
  size_t files = 0, streams = 0, operators = 0, painting = 0, placedOtherThanIdentity = 0, turnedOrMirrored = 0,
         unrecognised = 0, images = 0, textOperators = 0, expanded = 0;
  std::set<std::string> unrecognisedTexts;
};

void CheckStream(const std::string& bytes, PDFVersion version, Totals& totals) {
  AC::Operators list;
  CTS::ReadInto(bytes, list, false, version);
  const COS::Content::Operators plain = PlainOperators(bytes, version);

  Matrix current{1, 0, 0, 1, 0, 0};
  std::vector<Matrix> saved;
  size_t index = 0;
  auto t = list.begin();
  for (const COS::Content::Operator& p : plain) {
    SCOPED_TRACE("operator #" + std::to_string(index++) + " " + p.name);
    ASSERT_TRUE(t != list.end()) << "fewer typed operators than plain ones";
    std::vector<const AC::Operator*> group;
    const size_t size = GroupSize(p, **t);
    for (size_t i = 0; i < size; ++i, ++t) {
      ASSERT_TRUE(t != list.end());
      group.push_back(*t);
    }
    const std::string mismatch = Mismatch(group, p);
    EXPECT_EQ(mismatch, "");
    if (!mismatch.empty())
      return;
    totals.images += p.name == "BI ID EI";
    for (const AC::Operator* op : group) {
      // The replay follows only what the typed reader accepted as q, Q and cm.
      if (op->GetType() == AC::OP_q) {
        saved.push_back(current);
      } else if (op->GetType() == AC::OP_Q && !saved.empty()) {
        current = saved.back();
        saved.pop_back();
      } else if (op->GetType() == AC::OP_cm) {
        Matrix m;
        for (size_t i = 0; i < 6; ++i)
          m[i] = p.operands[i]->ToDouble();
        current = Multiply(m, current);
      }
      if (const auto* drawing = dynamic_cast<const AC::DrawingOperator*>(op)) {
        ++totals.painting;
        const DecomposedMatrixC2US& placed = drawing->CTMCache;
        EXPECT_EQ(placed.e, 0);
        EXPECT_EQ(placed.f, 0);
        EXPECT_TRUE(Recompose(placed) == current)
            << "recorded placement does not stand for the current matrix " << current[0] << " " << current[1] << " "
            << current[2] << " " << current[3] << " " << current[4] << " " << current[5];
        totals.placedOtherThanIdentity += !(placed == DecomposedMatrixC2US());
        totals.turnedOrMirrored += placed.rotation != 0 || placed.scaleX < 0 || placed.scaleY < 0;
      }
      if (op->GetType() == AC::OP_Undocumented) {
        ++totals.unrecognised;
        totals.unrecognisedTexts.insert(CTS::Text(*op).substr(0, 80));
      }
      totals.textOperators += op->GetType() == AC::OP_TJ;
      totals.expanded += size > 1;
    }
  }
  ASSERT_TRUE(t == list.end()) << "more typed operators than plain ones";
  totals.operators += list.size();

  // Written and read again: the same operators with the same placements;
  // writing those gives the same bytes.
  const std::string written = CTS::Write(list, version);
  AC::Operators again;
  CTS::ReadInto(written, again, false, version);
  ASSERT_EQ(again.size(), list.size());
  auto a = list.begin();
  for (const AC::Operator* op : again) {
    EXPECT_EQ(op->GetType(), (*a)->GetType());
    EXPECT_EQ(CTS::Text(*op), CTS::Text(**a));
    const auto* x = dynamic_cast<const AC::DrawingOperator*>(op);
    const auto* y = dynamic_cast<const AC::DrawingOperator*>(*a);
    ASSERT_EQ(x != nullptr, y != nullptr);
    if (x) {
      EXPECT_TRUE(x->CTMCache == y->CTMCache);
    }
    ++a;
  }
  EXPECT_EQ(CTS::Write(again, version), written);
}

TEST(ContentCorpus, EveryContentStreamReadsTypedAndWritesBackTheSame) {
  Totals totals;
  for (const std::string& path : AdpTestSupport::CorpusFiles()) {
    SCOPED_TRACE(path);
    std::unique_ptr<COS::Document> document;
    try {
      document = CorpusContentStreams::Open(path, false);
    } catch (const KOB::Errors& errors) {
      ADD_FAILURE() << "cannot open: " << AdpTestSupport::CodeOf(errors);
      continue;
    }
    ++totals.files;
    const PDFVersion version = static_cast<PDFVersion>(document->GetFormat().Version);
    for (const Found& stream : CorpusContentStreams::Find(*document)) {
      SCOPED_TRACE(stream.what + " stream " + std::to_string(stream.id.number));
      try {
        COS::Object copy = *document->GetObject(stream.id);
        if (copy.type != Kind::Stream)
          continue; // a reference to something else; nothing to read
        document->DecodeIndirectObject(copy);
        CheckStream(copy.text, version, totals);
        ++totals.streams;
      } catch (const KOB::Errors& errors) {
        ADD_FAILURE() << AdpTestSupport::CodeOf(errors);
      }
    }
  }
  // The corpus is not vacuous: many streams and operators, placements other
  // than the identity, inline images, text and unrecognised operators.
  EXPECT_GE(totals.files, 25u);
  EXPECT_GT(totals.streams, 100u);
  EXPECT_GT(totals.operators, 10000u);
  EXPECT_GT(totals.placedOtherThanIdentity, 100u);
  EXPECT_GE(totals.turnedOrMirrored, 1u);
  EXPECT_GE(totals.images, 1u);
  EXPECT_GT(totals.textOperators, 1000u);
  // Every operator keyword has its class: what stays unrecognised is only
  // what fails its class's checks (or has no keyword), a handful at most.
  EXPECT_LT(totals.unrecognised * 1000, totals.operators);
  std::cout << "[ corpus   ] " << totals.files << " files, " << totals.streams << " content streams, "
            << totals.operators << " operators, " << totals.painting << " painting (" << totals.placedOtherThanIdentity
            << " placed, " << totals.turnedOrMirrored << " turned or mirrored), " << totals.textOperators << " TJ ("
            << totals.expanded << " from ' or \"), " << totals.images << " inline images, " << totals.unrecognised
            << " unrecognised\n";
  for (const std::string& text : totals.unrecognisedTexts)
    std::cout << "[ corpus   ] unrecognised: " << text << "\n";
}

} // namespace ContentCorpusTestNs
} // namespace MUZ
} // namespace Brevanteclor
