// Every page content stream of the sample corpus, read into operators,
// written back and read again, must give the same operators; and pages whose
// content was replaced by our output must render pixel for pixel as before.
// The streams are prepared with qpdf (ContentCorpus.h); pdftoppm renders.
#include "pdf/cos/ContentOperators.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/cos/ContentWriter.h"
#include "pdf/cos/Object.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"
#include "tests/pdf/cos/ContentCorpus.h"
#include "tests/pdf/cos/io/IoTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace ContentRoundTripTestNs {

namespace CC = ContentCorpus;

COS::Content::Operators ReadOperators(const std::string &bytes) {
  auto stream = std::make_shared<IO::ConstStringBuffer>(bytes);
  COS::Content::Reader reader(stream, PDF_1_7, false);
  COS::Content::Operators ops;
  reader.Enumerate(ops);
  return ops;
}

std::string WriteOperators(COS::Content::Operators &ops) {
  std::string bytes;
  auto stream = std::make_shared<IO::StringBuffer>(bytes);
  COS::Content::Writer writer(stream, PDF_1_7);
  ops.Enumerate(writer);
  return bytes;
}

// Keyword, operand kinds and operand texts must match exactly (Numbers keep
// the text they were written with), containers element by element.
bool SameObject(const COS::Object &a, const COS::Object &b) {
  if (a.type != b.type || a.text != b.text || a.id.number != b.id.number || a.id.generation != b.id.generation)
    return false;
  if (a.array.Size() != b.array.Size() || a.dictionary.Size() != b.dictionary.Size())
    return false;
  for (uint64_t i = 0; i < a.array.Size(); ++i) {
    if (!SameObject(*a.array[i], *b.array[i]))
      return false;
  }
  for (uint64_t i = 0; i < a.dictionary.Size(); ++i) {
    const COS::DicItem &x = a.dictionary[i];
    const COS::DicItem &y = b.dictionary[i];
    if (x.key != y.key || !SameObject(*x.value, *y.value))
      return false;
  }
  return true;
}

// Empty when equal, else where the sequences part.
std::string Difference(const COS::Content::Operators &a, const COS::Content::Operators &b) {
  if (a.size() != b.size())
    return "operator counts " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  size_t index = 0;
  for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y, ++index) {
    bool same = x->name == y->name && x->operands.size() == y->operands.size();
    for (size_t i = 0; same && i < x->operands.size(); ++i)
      same = SameObject(*x->operands[i], *y->operands[i]);
    if (!same)
      return "operator #" + std::to_string(index) + " (" + x->name + " / " + y->name + ")";
  }
  return std::string();
}

// The error list as one line; non-ASCII characters become '?'.
std::string Describe(const KOB::Errors &errors) {
  const std::wstring text = errors.ToString(true);
  std::string out;
  for (wchar_t c : text)
    out += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
  return out;
}

class ContentRoundTripTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!CC::HaveTool("qpdf"))
      return;
    s_work.reset(new IoTestSupport::ScratchFolder);
    s_prepared.reset(new CC::Prepared(CC::Prepare(std::string(TOVI_CORPUS_DIR) + "/sample-files", s_work->Path(""))));
  }
  static void TearDownTestSuite() {
    s_prepared.reset();
    s_work.reset();
  }
  void SetUp() override {
    if (!s_prepared) {
      GTEST_SKIP() << "qpdf is not installed";
    }
  }

  static std::unique_ptr<IoTestSupport::ScratchFolder> s_work;
  static std::unique_ptr<CC::Prepared> s_prepared;
};

std::unique_ptr<IoTestSupport::ScratchFolder> ContentRoundTripTest::s_work;
std::unique_ptr<CC::Prepared> ContentRoundTripTest::s_prepared;

TEST_F(ContentRoundTripTest, EveryPageStreamReadsBackAsTheSameOperators) {
  EXPECT_TRUE(s_prepared->failures.empty()) << "qpdf could not rewrite " << s_prepared->failures.front();
  ASSERT_GE(s_prepared->qdfPaths.size(), 25u);
  size_t operators = 0, inlineImages = 0, changed = 0;
  for (const CC::ContentStream &cs : s_prepared->streams) {
    SCOPED_TRACE(cs.file + " page " + std::to_string(cs.page) + " object " + std::to_string(cs.object));
    try {
      COS::Content::Operators first = ReadOperators(cs.data);
      const std::string written = WriteOperators(first);
      COS::Content::Operators second = ReadOperators(written);
      EXPECT_EQ(Difference(first, second), "");
      // Writing is stable: what was read back writes the same bytes again.
      EXPECT_EQ(WriteOperators(second), written);
      operators += first.size();
      for (const auto &op : first)
        inlineImages += op.name == "BI ID EI";
      changed += written != cs.data;
    } catch (const KOB::Errors &errors) {
      ADD_FAILURE() << Describe(errors);
    }
  }
  // The corpus is not vacuous: many operators, inline images among them, and
  // our writer's layout differs from the producers' (so the bytes were redone).
  EXPECT_GT(s_prepared->streams.size(), 100u);
  EXPECT_GT(operators, 10000u);
  EXPECT_GE(inlineImages, 1u);
  EXPECT_GT(changed, s_prepared->streams.size() / 2);
  std::cout << "[ corpus   ] " << s_prepared->streams.size() << " content streams, " << operators << " operators, "
            << inlineImages << " inline images\n";
}

// page 1 of a PDF at 72 dpi as PPM bytes; empty when pdftoppm fails.
std::string RenderFirstPage(const std::string &pdf, const std::string &prefix) {
  int status = 0;
  CC::Run("pdftoppm -r 72 -f 1 -l 1 -singlefile " + CC::Quote(pdf) + " " + CC::Quote(prefix), status);
  if (status != 0)
    return std::string();
  return CC::ReadFile(prefix + ".ppm");
}

// The QDF file with every page content stream replaced, made consistent again
// by fix-qdf.
std::string Rewrite(const std::string &qdfPath, const std::string &target,
                    const std::vector<const CC::ContentStream *> &streams, bool spoil) {
  CC::QdfFile qdf(qdfPath);
  for (const CC::ContentStream *cs : streams) {
    COS::Content::Operators ops = ReadOperators(cs->data);
    if (spoil) // the control: a page without its text must look different
      ops.remove_if([](const COS::Content::Operator &op) { return op.name == "Tj" || op.name == "TJ"; });
    qdf.ReplaceStreamData(cs->object, WriteOperators(ops));
  }
  const std::string edited = target + ".edited";
  CC::WriteFile(edited, qdf.Text());
  int status = 0;
  CC::Run("fix-qdf " + CC::Quote(edited) + " > " + CC::Quote(target), status);
  return status == 0 ? target : std::string();
}

TEST_F(ContentRoundTripTest, RewrittenPagesRenderPixelIdentical) {
  if (!CC::HaveTool("pdftoppm") || !CC::HaveTool("fix-qdf")) {
    GTEST_SKIP() << "pdftoppm or fix-qdf is not installed";
  }
  std::map<std::string, std::vector<const CC::ContentStream *>> byFile;
  for (const CC::ContentStream &cs : s_prepared->streams)
    byFile[cs.file].push_back(&cs);
  size_t compared = 0;
  int index = 0;
  for (const auto &entry : byFile) {
    SCOPED_TRACE(entry.first);
    const std::string base = s_work->Path("render" + std::to_string(index++));
    const std::string original = RenderFirstPage(s_prepared->qdfPaths.at(entry.first), base + "-a");
    if (original.empty())
      continue; // pdftoppm cannot draw this file at all; nothing to compare
    std::string rewritten;
    try {
      const std::string pdf = Rewrite(s_prepared->qdfPaths.at(entry.first), base + ".pdf", entry.second, false);
      ASSERT_FALSE(pdf.empty()) << "fix-qdf failed";
      rewritten = RenderFirstPage(pdf, base + "-b");
    } catch (const KOB::Errors &errors) {
      ADD_FAILURE() << Describe(errors);
      continue;
    }
    ASSERT_FALSE(rewritten.empty()) << "pdftoppm failed on the rewritten file";
    EXPECT_TRUE(rewritten == original) << "page 1 renders differently after the content was rewritten";
    ++compared;
  }
  EXPECT_GE(compared, 20u);
  std::cout << "[ rendered ] page 1 of " << compared << " of " << byFile.size() << " files compared\n";

  // The comparison can fail: the same page without its text renders differently.
  const auto &sample = byFile.at("001-trivial/minimal-document.pdf");
  const std::string base = s_work->Path("control");
  const std::string original = RenderFirstPage(s_prepared->qdfPaths.at(sample.front()->file), base + "-a");
  const std::string pdf = Rewrite(s_prepared->qdfPaths.at(sample.front()->file), base + ".pdf", sample, true);
  ASSERT_FALSE(pdf.empty());
  EXPECT_NE(RenderFirstPage(pdf, base + "-b"), original);
}

} // namespace ContentRoundTripTestNs
} // namespace MUZ
} // namespace Brevanteclor
