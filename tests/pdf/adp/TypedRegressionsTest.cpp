// Replays every input under tests/regressions/TypedDocument through the body
// of the typed-document fuzz target, so that a fixed fault stays fixed, and
// checks on small built files that the body reaches each of its steps.
#include "fuzz/FuzzTypedBodies.h"
#include "pdf/cos/ScratchBuffer.h"
#include "tests/pdf/adp/AdpTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Brevanteclor {
namespace MUZ {
namespace TypedRegressionsTestDetail {

using namespace AdpTestSupport;
namespace fs = std::filesystem;

// The typed layer as the fuzz target runs it: with its limit on decoded data.
class TypedRegressionsLimit {
public:
  TypedRegressionsLimit() : m_limit(COS::GetBufferLimit()) {
    COS::SetBufferLimit(FuzzTypedBodies::kTypedDecodeLimit);
  }
  ~TypedRegressionsLimit() { COS::SetBufferLimit(m_limit); }

private:
  size_t m_limit;
};

FuzzTypedBodies::TypedReached RunTypedBody(const std::string& bytes) {
  return FuzzTypedBodies::TypedDocument(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(TypedRegressions, EveryInputThatOnceFailedNowEndsCleanly) {
  const fs::path folder = fs::path(TOVI_SOURCE_DIR) / "tests" / "regressions" / "TypedDocument";
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  TypedRegressionsLimit limit;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().filename() == "README.md")
      continue;
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RunTypedBody(bytes);
  }
}

// A page with a content stream, a form, and colour spaces named in resources
// and in an image: each step of the body is reached.
TEST(TypedRegressions, BodyReachesEveryStep) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R"
           " /Resources << /ColorSpace << /CS0 [/Indexed /DeviceRGB 1 <000000FFFFFF>] /CS1 6 0 R >>"
           " /XObject << /F 5 0 R /Im 7 0 R >> >> >>");
  b.Add(4, PdfBuilder::Stream("", "q 1 0 0 1 0 0 cm /CS0 cs 0 sc 0 0 10 10 re f /F Do Q\n"
                                  "BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI\n"));
  b.Add(5, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 g 0 0 5 5 re f"));
  b.Add(6, "[/CalRGB << /WhitePoint [0.95 1 1.09] >>]");
  b.Add(7, PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8"
                              " /ColorSpace /DeviceGray",
                              std::string(1, '\x7f')));
  TypedRegressionsLimit limit;
  const FuzzTypedBodies::TypedReached reached = RunTypedBody(b.Build());
  EXPECT_EQ(reached.streams, 3u);
  EXPECT_EQ(reached.others, 3u);      // the page tree, the page and the array (also a colour space)
  EXPECT_EQ(reached.contents, 2u);    // the page content and the form
  EXPECT_EQ(reached.colorSpaces, 3u); // two in the resources, one in the image
  EXPECT_GE(reached.typed, 2u);       // at least the catalog and what it leads to
}

// Shapes a fuzzer starts from end cleanly: a colour space that names itself,
// contents that are no stream, a form whose data is cut short, and bytes that
// are no PDF at all.
TEST(TypedRegressions, HostileShapesEndCleanly) {
  PdfBuilder selfBase = PdfBuilder::WithCatalog();
  selfBase.Add(3, "<< /Type /Page /Parent 2 0 R /Contents 3 0 R /Resources << /ColorSpace << /A 4 0 R >> >> >>");
  selfBase.Add(4, "[/Indexed 4 0 R 0 <00>]");
  PdfBuilder cut = PdfBuilder::WithCatalog();
  cut.Add(3, "<< /Type /XObject /Subtype /Form /Length 1000 >>\nstream\nBT (abc) Tj");
  // The cut form's data runs to the end of the file (its /Length is wrong):
  // it is read as the content it holds.
  const std::pair<std::string, size_t> inputs[] = {
      {selfBase.Build(), 0u}, {cut.Build(), 1u}, {std::string(100000, '['), 0u}, {"%PDF-1.7\n", 0u}};
  TypedRegressionsLimit limit;
  for (const auto& input : inputs) {
    const FuzzTypedBodies::TypedReached reached = RunTypedBody(input.first);
    EXPECT_EQ(reached.contents, input.second);
  }
}

} // namespace TypedRegressionsTestDetail
} // namespace MUZ
} // namespace Brevanteclor
