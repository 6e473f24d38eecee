// The real files of the corpus: every page renders at 72 and 150 dpi in the
// peers' sizes, and reference pages are drawn right against the peers.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/dal/InheritedAttributes.h"
#include "tests/pdf/cos/file/DocumentProbe.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// Takes the sample PDFs through two tests. The first opens each file the support code lists,
// renders every page at two resolutions and, where no crop box applies, holds the image to the
// size its MediaBox and rotation give. The second walks a fixed table of pages, makes a copy of
// each file without its annotations and compares our drawing of that copy with what both peers
// draw. Paths in the table are relative to the sample folder, which is joined in front here
// without looking whether the file exists.
std::string CorpusFile(const std::string& relative) {
  return std::string(TOVI_CORPUS_DIR) + "/sample-files/" + relative;
}

// Matched as a part of the full path, so the corpus may lie in any folder. A file that matches is
// opened with a security handler, the others with none.
const char* const kPasswordFile = "005-libreoffice-writer-password/libreoffice-writer-password.pdf";

class CorpusPages : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusPages, EveryPageRendersAt72And150Dpi) {
  const std::string path = GetParam();
  const bool encrypted = path.find(kPasswordFile) != std::string::npos;
  DAL::Document::Ptr document = std::make_shared<DAL::Document>(
      FileStream(path, false, true), encrypted ? DocumentProbe::MakeHandler("openpassword") : nullptr,
      UndoSettings(0), nullptr);
  DAL::Core::AutoLock lock(document->GetCore());
  for (const DAL::Page::Ptr& page : document->GetPages()) {
    const RectAltUS box = page->GetMediaBox();
    for (int dpi : {72, 150}) {
      SCOPED_TRACE("page " + std::to_string(page->GetPageNo()) + " at " + std::to_string(dpi));
      DAL::Rendering::PageImage image;
      EXPECT_EQ(CodeOf([&]() { image.Render(*page, dpi, DAL::Rendering::PageImage::RGB); }), "");
      // 90 and 270 swap the sides, 0 and 180 do not: a 612 by 792 page turned by 90 must be
      // PixelsFor(792) wide and PixelsFor(612) high.
      const bool quarter = page->GetRotate() % 180 != 0;
      // The skip comes after the render, so a cropped page must still draw without an error.
      if (DAL::GetInheritedCropBox(page->GetDictionary()))
        continue; // the peers' sizes of cropped pages are held by the reference pages
      EXPECT_EQ(image.GetWidth(), DAL::Rendering::PageImage::PixelsFor(quarter ? box.GetHeight() : box.GetWidth(), dpi));
      EXPECT_EQ(image.GetHeight(), DAL::Rendering::PageImage::PixelsFor(quarter ? box.GetWidth() : box.GetHeight(), dpi));
    }
  }
}

std::vector<std::string> CorpusPdfs() { return CorpusFiles(); }

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusPages, ::testing::ValuesIn(CorpusPdfs()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = std::filesystem::path(info.param).stem().string();
                           // The test framework takes only letters, digits and underscores in a
                           // name. The index added below keeps two files with the same stem apart,
                           // as in a_b_3 and a_b_7.
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name + "_" + std::to_string(info.index);
                         });

struct Reference {
  const char* file;
  uint32_t page;
  int dpi;
};

// Pages that need nothing of the font and colour work still to come; each is
// drawn right by the pixel-distance rule against the nearer peer.
const Reference kReferences[] = {
    {"001-trivial/minimal-document.pdf", 1, 72},
    {"002-trivial-libre-office-writer/002-trivial-libre-office-writer.pdf", 1, 150},
    {"003-pdflatex-image/pdflatex-image.pdf", 1, 72},
    {"004-pdflatex-4-pages/pdflatex-4-pages.pdf", 2, 150},
    {"007-imagemagick-images/imagemagick-images.pdf", 3, 72},
    {"008-reportlab-inline-image/inline-image.pdf", 1, 72},
    {"009-pdflatex-geotopo/GeoTopo-komprimiert.pdf", 1, 72},
    {"009-pdflatex-geotopo/GeoTopo-komprimiert.pdf", 40, 150},
    {"011-google-doc-document/google-doc-document.pdf", 1, 150},
    {"015-arabic/habibi-rotated.pdf", 2, 72},
    {"019-grayscale-image/grayscale-image.pdf", 1, 72},
    {"023-cmyk-image/cmyk-image.pdf", 1, 72},
    {"024-annotations/annotated_pdf.pdf", 1, 72},
    {"026-latex-multicolumn/multicolumn.pdf", 1, 72},
};

TEST(CorpusReferences, PagesAreDrawnRightAgainstThePeers) {
  for (const Reference& reference : kReferences) {
    SCOPED_TRACE(std::string(reference.file) + " page " + std::to_string(reference.page) + " at " +
                 std::to_string(reference.dpi));
    // We and the peers read this same copy, so annotations cannot account for a difference. An
    // empty path ends the test before anything is compared.
    const std::string copy = WithoutAnnotations(CorpusFile(reference.file));
    ASSERT_FALSE(copy.empty());
    const PeerFigures figures = CompareWithPeers(copy, reference.page, reference.dpi);
    ASSERT_TRUE(figures.peersRan) << "pdftoppm and mutool must be installed";
    EXPECT_TRUE(figures.oursPoppler.sameSize && figures.oursMupdf.sameSize);
    EXPECT_TRUE(figures.Right()) << figures.Describe();
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
