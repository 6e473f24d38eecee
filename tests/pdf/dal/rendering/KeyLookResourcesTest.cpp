// An annotation drawn from its keys as the page draws it takes the resources
// its look names: an ink's own opacity (a graphics state of the look) shows,
// on every drawing.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/rendering/AnnotationAppearances.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

std::string InkPage(const std::string& opacity) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>");
  b.Add(4, "<< /Type /Annot /Subtype /Ink /Rect [10 10 190 190] /C [1 0 0] /BS << /W 8 >> " + opacity +
               " /InkList [[20 100 180 100]] >>");
  return b.Build();
}

// The page area 0 0 200 200 at 1 pixel a point, RGBA; the alpha at the
// middle of the stroke.
uint8_t StrokeAlpha(const DAL::Annotation& ink) {
  const uint32_t w = 200, h = 200;
  std::vector<uint8_t> pixels(size_t(w) * h * 4, 0);
  DAL::Rendering::RenderAnnotationLook(ink, DAL::Annotation::N, pixels.data(), w, h, DAL::ColorSpaceSRGB, {}, true,
                                       int32_t(w * 4), RectAltUS(0, 0, 200, 200), {}, nullptr);
  return pixels[(size_t(100) * w + 100) * 4 + 3];
}

TEST(KeyLookResources, AnInksOwnOpacityShowsEachTimeItIsDrawn) {
  struct Case {
    const char* opacity;
    int low, high;
  };
  for (const Case& c : {Case{"", 250, 255}, Case{"/CA 0.5", 110, 145}}) {
    SCOPED_TRACE(c.opacity);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(InkPage(c.opacity), path);
    DAL::Core::AutoLock lock(document->GetCore());
    const auto annotations = document->GetPage(1)->GetRootAnnotations();
    ASSERT_EQ(1u, annotations.size());
    for (int round = 0; round < 2; ++round) {
      const int alpha = StrokeAlpha(*annotations[0]);
      EXPECT_GE(alpha, c.low) << round;
      EXPECT_LE(alpha, c.high) << round;
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
