// Replays every input under tests/regressions/DocumentModel through the body
// of the document-model fuzz target, so that a fixed fault stays fixed, and
// checks on small built files that the body reaches each of its steps and that
// hostile page trees end cleanly.
#include "fuzz/FuzzDocumentBodies.h"
#include "tests/pdf/dal/DocumentTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Brevanteclor {
namespace MUZ {
namespace DocumentModelRegressionsTestDetail {

using namespace DocumentTestSupport;
namespace fs = std::filesystem;

FuzzDocumentBodies::DocumentReached RunDocumentBody(const std::string& bytes) {
  return FuzzDocumentBodies::DocumentModel(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(DocumentModelRegressions, EveryInputThatOnceFailedNowEndsCleanly) {
  const fs::path folder = fs::path(TOVI_SOURCE_DIR) / "tests" / "regressions" / "DocumentModel";
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().filename() == "README.md")
      continue;
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    RunDocumentBody(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
}

// A document with an outline, information and a form field: the body lists
// them, edits the pages and saves.
TEST(DocumentModelRegressions, BodyReachesEveryStep) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /Outlines 5 0 R /AcroForm << /Fields [7 0 R] >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Annots [7 0 R] >>");
  b.Add(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 100] /Rotate 90 >>");
  b.Add(5, "<< /Type /Outlines /First 6 0 R /Last 6 0 R /Count 1 >>");
  b.Add(6, "<< /Title (Start) /Parent 5 0 R /Dest [3 0 R /Fit] >>");
  b.Add(7, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /Rect [0 0 10 10] /P 3 0 R >>");
  b.Add(8, "<< /Title (Regressions) >>");
  std::string bytes = b.Build();
  bytes.insert(bytes.rfind("/Root"), "/Info 8 0 R ");
  const FuzzDocumentBodies::DocumentReached reached = RunDocumentBody(bytes);
  EXPECT_TRUE(reached.opened);
  EXPECT_EQ(reached.pages, 2u);
  EXPECT_GE(reached.listed, 3u); // the title, the outline item, the field
  EXPECT_TRUE(reached.edited);
  EXPECT_TRUE(reached.saved);
}

// Page trees a fuzzer starts from: kids that loop back, a /Count of a
// billion, a node that lists itself, a page tree of the wrong kind, and bytes
// that are no PDF at all. Each ends without a crash or a hang.
TEST(DocumentModelRegressions, HostilePageTreesEndCleanly) {
  const std::vector<std::pair<std::string, std::string>> trees = {
      {"cycle", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>|<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>"},
      {"huge count", "<< /Type /Pages /Kids [3 0 R] /Count 1000000000 >>|<< /Type /Page /Parent 2 0 R >>"},
      {"self", "<< /Type /Pages /Kids [2 0 R 2 0 R] /Count 2 >>|null"},
      {"wrong kind", "[1 2 3]|(text)"},
  };
  for (const auto& tree : trees) {
    SCOPED_TRACE(tree.first);
    const size_t bar = tree.second.find('|');
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Add(2, tree.second.substr(0, bar));
    b.Add(3, tree.second.substr(bar + 1));
    const FuzzDocumentBodies::DocumentReached reached = RunDocumentBody(b.Build());
    // /Count sizes nothing: the one page is found.
    if (tree.first == "huge count") {
      EXPECT_TRUE(reached.opened);
      EXPECT_EQ(reached.pages, 1u);
    }
  }
  EXPECT_FALSE(RunDocumentBody("not a document").opened);
}

// Hostile text, choice and signature fields among the replayed inputs: each
// document opens and its fields with a value are still listed past the
// damaged ones (the walk asks every kind for its value and builds its look).
TEST(DocumentModelRegressions, HostileTextChoiceAndSignatureFieldsAreRead) {
  const fs::path folder = fs::path(TOVI_SOURCE_DIR) / "tests" / "regressions" / "DocumentModel";
  const std::pair<const char*, size_t> files[] = {
      {"text-and-choice-da-without-font-size.pdf", 3},    {"choice-options-nested-and-huge.pdf", 2},
      {"list-box-selection-indices-out-of-range.pdf", 1}, {"text-field-negative-and-huge-maxlen.pdf", 3},
      {"text-and-choice-parent-cycle.pdf", 0},            {"text-choice-signature-one-point-widgets.pdf", 4},
      {"signature-values-without-byterange.pdf", 3},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.first);
    std::ifstream in(folder / file.first, std::ios::binary);
    ASSERT_TRUE(in) << file.first;
    const FuzzDocumentBodies::DocumentReached reached =
        RunDocumentBody(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    EXPECT_TRUE(reached.opened);
    EXPECT_GE(reached.listed, file.second);
    EXPECT_TRUE(reached.saved);
  }
}

} // namespace DocumentModelRegressionsTestDetail
} // namespace MUZ
} // namespace Brevanteclor
