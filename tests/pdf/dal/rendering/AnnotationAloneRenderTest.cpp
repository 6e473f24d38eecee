// One annotation drawn alone into the caller's buffer, as the application's
// on-page items draw it: its stored stream, or the drawing made from its keys
// (a free text's words included), either way up in memory, and refused
// arguments.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/AnnotationLooks.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/rendering/AnnotationAppearances.h"
#include "pdf/dal/rendering/PageImage.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "tests/pdf/adp/AdpTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

std::string OneAnnotationPage(const std::string& annotation, const std::string& extra = std::string()) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>");
  b.Add(4, annotation);
  if (!extra.empty())
    b.Add(5, extra);
  return b.Build();
}

// RGBA pixels, row 0 the top row.
struct Picture {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(uint32_t x, uint32_t y) const { return &rgba[4 * (size_t(y) * width + x)]; }
  // Opaque red pixels within [x1, x2) x [y1, y2).
  int Red(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2) const {
    int n = 0;
    for (uint32_t y = y1; y < y2; ++y)
      for (uint32_t x = x1; x < x2; ++x) {
        const uint8_t* p = At(x, y);
        n += p[3] > 128 && p[0] > 128 && p[1] < 100 && p[2] < 100;
      }
    return n;
  }
};

// The annotation's normal appearance over rect at 2 pixels a point. The
// renderer's first row is the bottom one: with a positive stride (bottomUp)
// it comes first in memory, with a negative one (as the application's images
// take it) last. Turned back here so that both read alike.
Picture Draw(const DAL::Annotation& annotation, const RectAltUS& rect, bool bottomUp, bool* painted) {
  Picture picture;
  picture.width = static_cast<uint32_t>(2 * (rect.x2 - rect.x1));
  picture.height = static_cast<uint32_t>(2 * (rect.y2 - rect.y1));
  const int32_t stride = static_cast<int32_t>(4 * picture.width);
  std::vector<uint8_t> buffer(size_t(stride) * picture.height, 0);
  *painted = DAL::Rendering::RenderAnnotationLook(annotation, DAL::Annotation::N, buffer.data(), picture.width,
                                                  picture.height, DAL::ColorSpaceSRGB, {}, true,
                                                  bottomUp ? stride : -stride, rect, {}, nullptr);
  picture.rgba.resize(buffer.size());
  for (uint32_t y = 0; y < picture.height; ++y) {
    const uint32_t from = bottomUp ? picture.height - 1 - y : y;
    std::copy(buffer.begin() + std::ptrdiff_t(size_t(from) * size_t(stride)),
              buffer.begin() + std::ptrdiff_t(size_t(from + 1) * size_t(stride)),
              picture.rgba.begin() + std::ptrdiff_t(size_t(y) * size_t(stride)));
  }
  return picture;
}

TEST(AnnotationAloneRender, AFreeTextWithoutAppearanceShowsItsWordsAtTheTopLeftOfItsBox) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      OneAnnotationPage("<< /Type /Annot /Subtype /FreeText /Rect [20 100 180 160] /C [1 1 1] "
                        "/DA (1 0 0 rg /Helv 14 Tf) /Contents (Free words) >>"),
      path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto annotation = document->GetPage(1)->GetRootAnnotations().at(0);
  const RectAltUS rect(20, 100, 180, 160);
  for (bool bottomUp : {false, true}) {
    SCOPED_TRACE(bottomUp);
    bool painted = false;
    const Picture picture = Draw(*annotation, rect, bottomUp, &painted);
    ASSERT_TRUE(painted);
    // The frame (in the text colour) runs along the edges; the words lie
    // inside it, in the top half and the left half of the box.
    const uint32_t w = picture.width, h = picture.height, in = 6;
    EXPECT_GT(picture.Red(0, h / 2, 3, h / 2 + 1), 0) << "the frame's left side";
    EXPECT_GT(picture.Red(in, in, w / 2, h / 2), 150) << "the words";
    EXPECT_EQ(picture.Red(in, h / 2, w - in, h - in), 0) << "nothing below the first line";
    EXPECT_EQ(picture.Red(w / 2 + 20, in, w - in, h / 2), 0) << "nothing right of the words";
  }
}

// A callout that points outside the box (the file's /Rect holds only the
// box): the drawn area takes in the whole line and its ending, the words
// still keep to the box.
TEST(AnnotationAloneRender, AFreeTextsCalloutIsDrawnWholeBesideItsBox) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      OneAnnotationPage("<< /Type /Annot /Subtype /FreeText /Rect [100 100 180 140] /IT /FreeTextCallout "
                        "/CL [20 30 60 70 100 120] /LE /OpenArrow /DA (1 0 0 rg /Helv 14 Tf) "
                        "/Contents (Words that run on well past the right edge of the box) >>"),
      path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto annotation = document->GetPage(1)->GetRootAnnotations().at(0);
  const RectAltUS drawn = DAL::AnnotationLooks::GetDrawnRect(*annotation, DAL::Annotation::N);
  // The ending at the first point lies inside what is drawn.
  EXPECT_LE(drawn.x1, 20 - 7);
  EXPECT_LE(drawn.y1, 30 - 7);
  EXPECT_GE(drawn.x2, 180);
  EXPECT_GE(drawn.y2, 140);
  bool painted = false;
  const Picture picture = Draw(*annotation, drawn, false, &painted);
  ASSERT_TRUE(painted);
  // Two pixels a point, row 0 at the top of the drawn area.
  const auto px = [&](double x) { return uint32_t(2 * (x - drawn.x1)); };
  const auto py = [&](double y) { return uint32_t(2 * (drawn.y2 - y)); };
  EXPECT_GT(picture.Red(px(18), py(32), px(22), py(28)), 0) << "the line's first point";
  EXPECT_GT(picture.Red(px(38), py(52), px(42), py(48)), 0) << "halfway along the first leg";
  EXPECT_GT(picture.Red(px(78), py(97), px(82), py(93)), 0) << "the second leg";
  EXPECT_EQ(picture.Red(px(20), py(100), px(60), py(80)), 0) << "above the line, left of the box";
  EXPECT_GT(picture.Red(px(102), py(138), px(178), py(102)), 50) << "the words";
  EXPECT_EQ(picture.Red(px(181), py(140), picture.width, py(100)), 0) << "no words right of the box";
}

TEST(AnnotationAloneRender, AStoredStreamIsFittedOntoTheRectAndBadArgumentsAreRefused) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      OneAnnotationPage("<< /Type /Annot /Subtype /Square /Rect [50 50 150 100] /AP << /N 5 0 R >> >>",
                        PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]",
                                           "1 0 0 rg 0 0 5 10 re f")),
      path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto annotation = document->GetPage(1)->GetRootAnnotations().at(0);
  bool painted = false;
  const Picture picture = Draw(*annotation, RectAltUS(50, 50, 150, 100), true, &painted);
  ASSERT_TRUE(painted);
  // The stream's left half fills the Rect's left half, the right stays clear.
  const uint32_t w = picture.width, h = picture.height;
  EXPECT_EQ(picture.Red(0, 0, w / 2 - 1, h), int((w / 2 - 1) * h));
  EXPECT_EQ(picture.Red(w / 2 + 1, 0, w, h), 0);
  std::vector<uint8_t> buffer(4 * 10 * 10);
  // A value that is none of the three kinds draws the normal appearance.
  std::vector<uint8_t> normal(4 * 10 * 10);
  annotation->Render(DAL::Annotation::N, normal.data(), 10, 10, DAL::ColorSpaceSRGB, {}, true, 40,
                     RectAltUS(50, 50, 150, 100), {});
  annotation->Render(static_cast<DAL::Annotation::Appearance>(7), buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, true,
                     40, RectAltUS(50, 50, 150, 100), {});
  EXPECT_EQ(buffer, normal);
  EXPECT_EQ(normal[0], 255) << "the stream's red at the left";
  EXPECT_EQ(AdpTestSupport::CodeOf([&] {
              annotation->Render(DAL::Annotation::N, buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, true, 40,
                                 RectAltUS(0, 0, 0, 10), {});
            }),
            "MUZ::ERR_WRONG_PARAM");
  KOB::RightAnglesDegs turned;
  turned.degrees = 45;
  EXPECT_EQ(AdpTestSupport::CodeOf([&] {
              annotation->Render(DAL::Annotation::N, buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, true, 40,
                                 RectAltUS(0, 0, 10, 10), turned);
            }),
            "MUZ::ERR_WRONG_PARAM");
}

// A stored form paints only inside its box, as every form XObject does, also
// when its matrix turns the box so that it no longer fills the area it is
// fitted onto: the corners of the area stay clear.
TEST(AnnotationAloneRender, AStoredStreamPaintsOnlyInsideItsTurnedBox) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(OneAnnotationPage("<< /Type /Annot /Subtype /Square /Rect [50 50 150 150] /AP << /N 5 0 R >> >>",
                                     PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10] "
                                                        "/Matrix [0.70710678 0.70710678 -0.70710678 0.70710678 0 0]",
                                                        "1 0 0 rg -100 -100 300 300 re f")),
                   path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto annotation = document->GetPage(1)->GetRootAnnotations().at(0);
  const uint32_t w = 20, h = 20;
  std::vector<uint8_t> buffer(4 * w * h, 7);
  annotation->Render(DAL::Annotation::N, buffer.data(), w, h, DAL::ColorSpaceSRGB, {}, true, 4 * w,
                     RectAltUS(50, 50, 150, 150), {});
  const auto red = [&](uint32_t x, uint32_t y) {
    const uint8_t* p = &buffer[4 * (y * w + x)];
    return p[3] > 128 && p[0] > 128 && p[1] < 100 && p[2] < 100;
  };
  EXPECT_TRUE(red(w / 2, h / 2)) << "the turned box fills the middle";
  for (const auto& corner :
       {std::make_pair(0u, 0u), std::make_pair(w - 1, 0u), std::make_pair(0u, h - 1), std::make_pair(w - 1, h - 1)})
    EXPECT_FALSE(red(corner.first, corner.second)) << corner.first << "," << corner.second;
}

// An annotation that draws nothing leaves white, not the background asked
// for: paper white (no ink) for CMYK, transparent wherever there is alpha.
TEST(AnnotationAloneRender, NothingDrawnLeavesWhiteInEveryColourModel) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(OneAnnotationPage("<< /Type /Annot /Subtype /Link /Rect [50 50 150 100] >>"), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto annotation = document->GetPage(1)->GetRootAnnotations().at(0);
  struct Case {
    DAL::ColorSpace space;
    bool alpha;
    std::vector<double> background;
    std::vector<uint8_t> pixel;
  };
  const Case cases[] = {
      {DAL::ColorSpaceGray22, false, {0.5}, {255}},
      {DAL::ColorSpaceSRGB, false, {0.2, 0.4, 0.6}, {255, 255, 255}},
      {DAL::ColorSpaceSRGB, true, {0.2, 0.4, 0.6}, {255, 255, 255, 0}},
      {DAL::ColorSpaceCMYK, false, {0.1, 0.2, 0.3, 0.4}, {0, 0, 0, 0}},
      {DAL::ColorSpaceGray18, true, {0.5}, {255, 0}},
      {DAL::ColorSpaceCMYK, true, {0.1, 0.2, 0.3, 0.4}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const uint32_t w = 6, h = 4;
    const size_t bytes = c.pixel.size();
    // Rows padded past the pixels; the padding is left alone.
    const int32_t stride = static_cast<int32_t>(w * bytes + 3);
    for (const int32_t sign : {1, -1}) {
      // Both roads: the plain drawing, and the items' one that tells
      // whether anything was drawn.
      for (const bool told : {false, true}) {
        std::vector<uint8_t> buffer(size_t(stride) * h, 7);
        if (told)
          EXPECT_FALSE(DAL::Rendering::RenderAnnotationLook(*annotation, DAL::Annotation::N, buffer.data(), w, h,
                                                            c.space, c.background, c.alpha, sign * stride,
                                                            RectAltUS(50, 50, 150, 100), {}, nullptr));
        else
          annotation->Render(DAL::Annotation::N, buffer.data(), w, h, c.space, c.background, c.alpha, sign * stride,
                             RectAltUS(50, 50, 150, 100), {});
        for (uint32_t y = 0; y < h; ++y) {
          for (uint32_t x = 0; x < w; ++x)
            EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + y * stride + x * bytes,
                                           buffer.begin() + y * stride + (x + 1) * bytes),
                      c.pixel)
                << "space " << c.space << " alpha " << c.alpha << " stride " << sign * stride << " at " << x << ","
                << y;
          EXPECT_EQ(buffer[y * stride + w * bytes], 7) << "padding of row " << y;
        }
      }
    }
  }
}

// A kind of our own that draws a red square, or nothing, where there is no
// appearance stream: reached through the base's Render by way of a base
// pointer, only when there is no stream.
class MissingLookProbe : public DAL::Annotation {
public:
  MissingLookProbe(const DAL::Annotation& of, bool draws)
      : DAL::Annotation(of.GetDictionary(), of.GetPageDictionary(), of.GetCore()), m_draws(draws) {}

  bool RenderMissing(DAL::Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override {
    ++calls;
    asked = appearance;
    if (!m_draws)
      return false;
    const std::string content = "1 0 0 rg 0 0 1000 1000 re f";
    ADP::Content::Operators operators;
    ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(content), PDF_1_7, false, operators);
    renderer.Render(GetCore(), area, rotation, DAL::Rendering::Renderer::NoAdjustment, operators,
                    ADP::Dictionary_ResourcePtr(), DAL::Rendering::Renderer::Options(), nullptr, nullptr);
    return true;
  }

  mutable int calls = 0;
  mutable int asked = -1;

private:
  bool m_draws;
};

// The stream of a kind is looked up in N first and then in the kind's own
// entry: a state subdictionary needs /AS and that state, else the lookup
// fails (and with it Render); a missing R or D gives N. A stored form whose
// box is flat cannot be fitted. The page and its items still draw the
// kind's own picture for such an annotation.
TEST(AnnotationAloneRender, TheLookupFailsOnABrokenStateEntryAndAFlatBoxIsNotDrawn) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] "
           "/Annots [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R 16 0 R 17 0 R 18 0 R] >>");
  const std::string square = "<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] /C [1 0 0] ";
  b.Add(10, square + ">>");
  b.Add(11, square + "/AS /Off /AP << /N << /Off 30 0 R /On 31 0 R >> >> >>");
  b.Add(12, square + "/AP << /N << /Off 30 0 R >> >> >>");
  b.Add(13, square + "/AS /On /AP << /N << /Off 30 0 R >> >> >>");
  b.Add(14, square + "/AP << /N 30 0 R >> >>");
  b.Add(15, square + "/AS /Off /AP << /N 30 0 R /R << /On 31 0 R >> >> >>");
  b.Add(16, square + "/AP << /D 30 0 R >> >>");
  b.Add(17, square + "/AS /On /AP << /N << /On 30 0 R >> /D << /On 31 0 R >> >> >>");
  b.Add(18, square + "/AP << /N 32 0 R >> >>");
  b.Add(30, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "% thirty"));
  b.Add(31, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "% thirty-one"));
  b.Add(32, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 0]", "% flat"));
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto annotations = document->GetPage(1)->GetRootAnnotations();
  ASSERT_EQ(annotations.size(), 9u);
  const auto seven = static_cast<DAL::Annotation::Appearance>(7);
  struct Case {
    size_t index;
    DAL::Annotation::Appearance kind;
    // The content found ("" for none), else the failure and its datum.
    std::string found, code, datum;
  };
  const Case cases[] = {
      {0, DAL::Annotation::N, "", "", ""},
      {1, DAL::Annotation::N, "% thirty", "", ""},
      {1, DAL::Annotation::D, "% thirty", "", ""},
      {2, DAL::Annotation::N, "", "MUZ::ERR_PDF_STRUCTURE", ""},
      {3, DAL::Annotation::N, "", "MUZ::ERR_PDF_STRUCTURE", "On"},
      {3, DAL::Annotation::R, "", "MUZ::ERR_PDF_STRUCTURE", "On"},
      {4, DAL::Annotation::D, "% thirty", "", ""},
      {4, seven, "% thirty", "", ""},
      {5, DAL::Annotation::N, "% thirty", "", ""},
      {5, DAL::Annotation::D, "% thirty", "", ""},
      {5, DAL::Annotation::R, "", "MUZ::ERR_PDF_STRUCTURE", "Off"},
      {6, DAL::Annotation::D, "", "MUZ::ERR_PDF_STRUCTURE", ""},
      {7, DAL::Annotation::D, "% thirty-one", "", ""},
      {7, DAL::Annotation::R, "% thirty", "", ""},
      {8, DAL::Annotation::N, "% flat", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " kind " + std::to_string(int(c.kind)));
    const DAL::Annotation& annotation = *annotations[c.index];
    if (!c.code.empty()) {
      EXPECT_EQ(AdpTestSupport::CodeOf([&] { annotation.GetAppStmADP(c.kind); }), c.code);
      EXPECT_EQ(DataOf([&] { annotation.GetAppStmADP(c.kind); }, 1), c.datum);
      std::vector<uint8_t> buffer(4 * 10 * 10);
      EXPECT_EQ(AdpTestSupport::CodeOf([&] {
                  annotation.Render(c.kind, buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, true, 40,
                                    RectAltUS(0, 0, 10, 10), {});
                }),
                c.code);
      continue;
    }
    const DAL::FormPtrADP form = annotation.GetAppStmADP(c.kind);
    EXPECT_EQ(form.IsEmpty() ? std::string() : form->GetData().substr(0, c.found.size()), c.found);
  }
  std::vector<uint8_t> buffer(4 * 10 * 10);
  EXPECT_EQ(AdpTestSupport::CodeOf([&] {
              annotations[8]->Render(DAL::Annotation::N, buffer.data(), 10, 10, DAL::ColorSpaceSRGB, {}, true, 40,
                                     RectAltUS(0, 0, 10, 10), {});
            }),
            "KOB::operationNotAvailable");
  // The page and its items count none of these as a stored stream: the
  // square's own red outline is drawn for each.
  for (size_t i : {2u, 3u, 6u, 8u}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(DAL::AnnotationLooks::GetDrawnStream(*annotations[i], DAL::Annotation::N).IsEmpty());
    bool painted = false;
    const Picture picture = Draw(*annotations[i], RectAltUS(0, 0, 10, 10), true, &painted);
    EXPECT_TRUE(painted);
    EXPECT_GT(picture.Red(0, 0, picture.width, picture.height), 0);
  }
  EXPECT_FALSE(DAL::AnnotationLooks::GetDrawnStream(*annotations[5], DAL::Annotation::R).IsEmpty());
}

TEST(AnnotationAloneRender, RenderReachesTheKindsRenderMissingOnlyWithoutAStream) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(OneAnnotationPage("<< /Type /Annot /Subtype /Link /Rect [50 50 150 100] >>"), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto link = document->GetPage(1)->GetRootAnnotations().at(0);
  struct Case {
    DAL::ColorSpace space;
    bool alpha;
    std::vector<double> background;
    // The pixel drawn, and the one left where nothing is drawn.
    std::vector<uint8_t> red, white;
  };
  const Case cases[] = {
      {DAL::ColorSpaceGray18, false, {0.5}, {}, {255}},
      {DAL::ColorSpaceGray22, true, {0.5}, {}, {255, 0}},
      {DAL::ColorSpaceSRGB, false, {0.2, 0.4, 0.6}, {255, 0, 0}, {255, 255, 255}},
      {DAL::ColorSpaceAdobeRGB, true, {0.2, 0.4, 0.6}, {}, {255, 255, 255, 0}},
      {DAL::ColorSpaceAppleRGB, false, {0.2, 0.4, 0.6}, {}, {255, 255, 255}},
      {DAL::ColorSpaceSRGB, true, {0.2, 0.4, 0.6}, {255, 0, 0, 255}, {255, 255, 255, 0}},
      {DAL::ColorSpaceCMYK, false, {0.1, 0.2, 0.3, 0.4}, {}, {0, 0, 0, 0}},
      {DAL::ColorSpaceCMYK, true, {0.1, 0.2, 0.3, 0.4}, {}, {0, 0, 0, 0, 0}},
  };
  const uint32_t w = 5, h = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.space) + (c.alpha ? " with alpha" : ""));
    const size_t bytes = c.white.size();
    const int32_t stride = static_cast<int32_t>(w * bytes + 2);
    for (const bool draws : {false, true}) {
      const auto probe = std::make_shared<MissingLookProbe>(*link, draws);
      const std::shared_ptr<const DAL::Annotation> base = probe;
      std::vector<uint8_t> buffer(size_t(stride) * h, 7);
      base->Render(DAL::Annotation::D, buffer.data(), w, h, c.space, c.background, c.alpha, -stride,
                   RectAltUS(50, 50, 150, 100), {});
      EXPECT_EQ(probe->calls, 1);
      EXPECT_EQ(probe->asked, int(DAL::Annotation::D));
      if (draws && c.red.empty())
        continue;
      const std::vector<uint8_t>& pixel = draws ? c.red : c.white;
      for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
          EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + y * stride + x * bytes,
                                         buffer.begin() + y * stride + (x + 1) * bytes),
                    pixel)
              << (draws ? "drawn" : "nothing drawn") << " at " << x << "," << y;
    }
  }
  // With a stream the stream is drawn and the kind is not asked.
  const DAL::Document::Ptr streamed =
      OpenDocument(OneAnnotationPage("<< /Type /Annot /Subtype /Link /Rect [50 50 150 100] /AP << /N 5 0 R >> >>",
                                     PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]",
                                                        "0 0 1 rg 0 0 10 10 re f")),
                   path, 0);
  DAL::Core::AutoLock streamedLock(streamed->GetCore());
  const auto probe = std::make_shared<MissingLookProbe>(*streamed->GetPage(1)->GetRootAnnotations().at(0), true);
  std::vector<uint8_t> buffer(3 * w * h, 7);
  static_cast<const DAL::Annotation&>(*probe).Render(DAL::Annotation::N, buffer.data(), w, h, DAL::ColorSpaceSRGB, {},
                                                     false, int32_t(3 * w), RectAltUS(50, 50, 150, 100), {});
  EXPECT_EQ(probe->calls, 0);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 3), std::vector<uint8_t>({0, 0, 255}));
}

// The page's own content is drawn over highlights, underlines and squiggles
// (so that the marked text lies on their colour), not over other kinds; the
// items' road leaves it out, as they lay such pictures over the page with a
// multiplying blend.
TEST(AnnotationAloneRender, TextMarkupGetsThePageContentDrawnOverIt) {
  struct Case {
    const char* subtype;
    bool overlaid;
  };
  const Case cases[] = {{"Highlight", true},  {"Underline", true}, {"Squiggly", true},
                        {"StrikeOut", false}, {"Square", false},   {"Ink", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtype);
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    // Blue over the left half of the annotation's area.
    b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] /Contents 6 0 R >>");
    b.Add(4, std::string("<< /Type /Annot /Subtype /") + c.subtype +
                 " /Rect [50 50 150 100] /QuadPoints [50 100 150 100 50 50 150 50] /InkList [[50 50 150 100]]"
                 " /AP << /N 5 0 R >> >>");
    b.Add(5, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "1 1 0 rg 0 0 10 10 re f"));
    b.Add(6, PdfBuilder::Stream("", "0 0 1 rg 50 50 50 50 re f"));
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    const auto annotation = document->GetPage(1)->GetRootAnnotations().at(0);
    const uint32_t w = 10, h = 5;
    const int32_t stride = 3 * w;
    for (const bool items : {false, true}) {
      std::vector<uint8_t> buffer(size_t(stride) * h, 7);
      if (items)
        EXPECT_TRUE(DAL::Rendering::RenderAnnotationLook(*annotation, DAL::Annotation::N, buffer.data(), w, h,
                                                         DAL::ColorSpaceSRGB, {}, false, stride,
                                                         RectAltUS(50, 50, 150, 100), {}, nullptr));
      else
        annotation->Render(DAL::Annotation::N, buffer.data(), w, h, DAL::ColorSpaceSRGB, {}, false, stride,
                           RectAltUS(50, 50, 150, 100), {});
      const std::vector<uint8_t> yellow = {255, 255, 0}, blue = {0, 0, 255};
      const auto at = [&](uint32_t x, uint32_t y) {
        return std::vector<uint8_t>(buffer.begin() + y * stride + 3 * x, buffer.begin() + y * stride + 3 * x + 3);
      };
      EXPECT_EQ(at(1, 2), c.overlaid && !items ? blue : yellow) << (items ? "the items' road" : "Render");
      EXPECT_EQ(at(8, 2), yellow) << (items ? "the items' road" : "Render");
    }
  }
}

// Stamps and file attachments without an appearance draw their icon's
// artwork over their Rect, as a stream made from it would be drawn; a stamp
// whose icon we ship no artwork for draws nothing on either road (another
// stamp's words would tell the reader something the file does not say).
TEST(AnnotationAloneRender, IconKindsWithoutAppearanceDrawTheirArtwork) {
  const char* const annotations[] = {
      "<< /Type /Annot /Subtype /Stamp /Rect [50 50 150 100] /Name /Approved >>",
      "<< /Type /Annot /Subtype /Stamp /Rect [50 50 150 100] /Name /NoSuchStamp >>",
      "<< /Type /Annot /Subtype /Stamp /Rect [50 50 150 100] /Name /Approved /Rotate 90 >>",
      "<< /Type /Annot /Subtype /FileAttachment /Rect [50 50 150 100] /Name /PushPin /C [1 0 0] "
      "/FS << /Type /Filespec /F (a.txt) >> >>",
  };
  for (const char* text : annotations) {
    SCOPED_TRACE(text);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(OneAnnotationPage(text), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    const auto annotation = document->GetPage(1)->GetRootAnnotations().at(0);
    ASSERT_TRUE(annotation->GetAppStmADP(DAL::Annotation::N).IsEmpty());
    const uint32_t w = 100, h = 50;
    const int32_t stride = 4 * w;
    const bool unknown = std::string(text).find("NoSuchStamp") != std::string::npos;
    for (const bool items : {false, true}) {
      std::vector<uint8_t> buffer(size_t(stride) * h, 7);
      if (items)
        EXPECT_EQ(DAL::Rendering::RenderAnnotationLook(*annotation, DAL::Annotation::N, buffer.data(), w, h,
                                                       DAL::ColorSpaceSRGB, {}, true, -stride,
                                                       RectAltUS(50, 50, 150, 100), {}, nullptr),
                  !unknown);
      else
        annotation->Render(DAL::Annotation::N, buffer.data(), w, h, DAL::ColorSpaceSRGB, {}, true, -stride,
                           RectAltUS(50, 50, 150, 100), {});
      size_t inked = 0;
      for (size_t i = 3; i < buffer.size(); i += 4)
        inked += buffer[i] > 128;
      if (unknown) {
        EXPECT_EQ(inked, 0u) << (items ? "the items' road" : "Render");
        continue;
      }
      EXPECT_GT(inked, size_t(w * h / 50)) << (items ? "the items' road" : "Render");
      EXPECT_LT(inked, size_t(w * h)) << "the artwork keeps its shape";
    }
  }
}

// A stamp's Rotate is in degrees, as stamps write it: drawn without a
// stream over a square area, Rotate 90 is the upright picture turned a
// quarter, never a picture tilted by 90 radians (about 116 degrees).
TEST(AnnotationAloneRender, AStampsRotateTurnsItsArtworkByDegrees) {
  const uint32_t side = 100;
  const int32_t stride = 4 * side;
  auto draw = [&](const char* rotate) {
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        OneAnnotationPage(std::string("<< /Type /Annot /Subtype /Stamp /Rect [50 50 150 150] /Name /Approved") +
                          rotate + " >>"),
        path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    const auto annotation = document->GetPage(1)->GetRootAnnotations().at(0);
    std::vector<uint8_t> buffer(size_t(stride) * side, 0);
    annotation->Render(DAL::Annotation::N, buffer.data(), side, side, DAL::ColorSpaceSRGB, {}, true, -stride,
                       RectAltUS(50, 50, 150, 150), {});
    std::vector<bool> inked(size_t(side) * side);
    for (size_t i = 0; i < inked.size(); ++i)
      inked[i] = buffer[4 * i + 3] > 128;
    return inked;
  };
  const std::vector<bool> upright = draw(""), turned = draw(" /Rotate 90");
  size_t ink = 0;
  for (bool b : upright)
    ink += b;
  ASSERT_GT(ink, size_t(side) * side / 50);
  // The upright picture turned a quarter one way and the other: the one
  // that matches stands within a few edge pixels.
  size_t best = ink;
  for (const bool clockwise : {false, true}) {
    size_t differ = 0;
    for (uint32_t y = 0; y < side; ++y)
      for (uint32_t x = 0; x < side; ++x) {
        const uint32_t sx = clockwise ? y : side - 1 - y, sy = clockwise ? side - 1 - x : x;
        differ += turned[size_t(y) * side + x] != upright[size_t(sy) * side + sx];
      }
    best = std::min(best, differ);
  }
  EXPECT_LT(best, ink / 10) << "differing pixels of " << ink;
}

// The page's own picture of a stamp without an appearance stream: its
// icon's artwork, turned by Rotate; nothing at all for an icon we ship no
// artwork for, neither the default "Draft" nor a box.
TEST(AnnotationAloneRender, APageDrawsAStampWithoutStreamFromItsOwnArtworkOnly) {
  const struct {
    const char* annotation;
    bool drawn;
  } cases[] = {
      {"<< /Type /Annot /Subtype /Stamp /Rect [40 60 160 120] /Name /Approved >>", true},
      {"<< /Type /Annot /Subtype /Stamp /Rect [40 60 160 120] /Name /Approved /Rotate 90 >>", true},
      {"<< /Type /Annot /Subtype /Stamp /Rect [40 60 160 120] >>", true},
      {"<< /Type /Annot /Subtype /Stamp /Rect [40 60 160 120] /Name /NoSuchStamp >>", false},
      {"<< /Type /Annot /Subtype /Stamp /Rect [40 60 160 120] /Name /Sub#2F..#2FDraft >>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.annotation);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(OneAnnotationPage(c.annotation), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Rendering::PageImage with, without;
    with.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::RGB, nullptr, true);
    without.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::RGB, nullptr, false);
    ASSERT_EQ(with.GetPixels().size(), without.GetPixels().size());
    size_t changed = 0;
    for (size_t i = 0; i < with.GetPixels().size(); ++i)
      changed += with.GetPixels()[i] != without.GetPixels()[i];
    if (c.drawn)
      EXPECT_GT(changed, 100u);
    else
      EXPECT_EQ(changed, 0u);
  }
}

// A caret without appearance: with the paragraph symbol its artwork is
// stretched onto the area Render is asked for (rollover and down falling back to the
// normal artwork); without it nothing is drawn. The items' road, whose area
// may be wider than the caret, keeps the artwork on the stored rectangle.
TEST(AnnotationAloneRender, ACaretWithoutAppearanceStretchesItsArtworkOntoTheArea) {
  const uint32_t w = 200, h = 100;
  const int32_t stride = 4 * w;
  // Opaque pixels within columns [x1, x2).
  auto inked = [&](const std::vector<uint8_t>& buffer, uint32_t x1, uint32_t x2) {
    size_t n = 0;
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = x1; x < x2; ++x)
        n += buffer[size_t(y) * stride + 4 * x + 3] > 128;
    return n;
  };
  for (const bool symbol : {true, false}) {
    SCOPED_TRACE(symbol ? "Sy P" : "no Sy");
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        OneAnnotationPage(std::string("<< /Type /Annot /Subtype /Caret /Rect [50 50 100 100]") +
                          (symbol ? " /Sy /P" : "") + " >>"),
        path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    const auto caret = document->GetPage(1)->GetRootAnnotations().at(0);
    std::vector<uint8_t> normal(size_t(stride) * h, 7);
    caret->Render(DAL::Annotation::N, normal.data(), w, h, DAL::ColorSpaceSRGB, {}, true, stride,
                  RectAltUS(0, 0, 200, 100), {});
    for (const DAL::Annotation::Appearance other : {DAL::Annotation::R, DAL::Annotation::D}) {
      std::vector<uint8_t> fallback(size_t(stride) * h, 7);
      caret->Render(other, fallback.data(), w, h, DAL::ColorSpaceSRGB, {}, true, stride, RectAltUS(0, 0, 200, 100),
                    {});
      EXPECT_EQ(fallback, normal) << other;
    }
    const size_t ink = inked(normal, 0, w);
    if (!symbol) {
      EXPECT_EQ(ink, 0u);
      continue;
    }
    EXPECT_GT(ink, size_t(w * h / 50));
    EXPECT_LT(ink, size_t(w * h)) << "the artwork keeps its shape";
    // Stretched over the whole area: ink on both sides of the stored rectangle.
    EXPECT_GT(inked(normal, 0, 50), 0u);
    EXPECT_GT(inked(normal, 100, w), 0u);
    std::vector<uint8_t> items(size_t(stride) * h, 7);
    EXPECT_TRUE(DAL::Rendering::RenderAnnotationLook(*caret, DAL::Annotation::N, items.data(), w, h,
                                                     DAL::ColorSpaceSRGB, {}, true, stride, RectAltUS(0, 0, 200, 100),
                                                     {}, nullptr));
    EXPECT_GT(inked(items, 50, 100), 0u);
    const size_t outside = inked(items, 0, 49) + inked(items, 101, w);
    EXPECT_EQ(outside, 0u) << "the items' road draws on the stored rectangle";
  }
}

// The look GetDrawnRect builds is drawn by the items' road as it was built,
// once: a spent look, or none, is built anew from the keys as they are then
// (the square's colours changed after the look was built tell them apart).
TEST(AnnotationAloneRender, ALookBuiltForItsAreaIsDrawnWithoutBuildingItAgain) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      OneAnnotationPage("<< /Type /Annot /Subtype /Square /Rect [50 50 150 100] /C [1 0 0] /IC [1 0 0] >>"), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Annotation::Ptr square = document->GetPage(1)->GetRootAnnotations().at(0);
  std::shared_ptr<DAL::AnnotationLooks::Look> look;
  const RectAltUS drawn = DAL::AnnotationLooks::GetDrawnRect(*square, DAL::Annotation::N, look);
  ASSERT_TRUE(look && look->built);
  EXPECT_EQ(drawn.x1, 50);
  EXPECT_EQ(drawn.y2, 100);
  DAL::AnnotationPtrADP dictionary = square->GetDictionary();
  dictionary.MarkModified();
  dictionary->C = {0.0, 0.0, 1.0};
  dictionary->square.IC = {0.0, 0.0, 1.0};
  const uint32_t w = 10, h = 5;
  const int32_t stride = 3 * w;
  struct Step {
    const char* what;
    bool withLook;
    std::vector<uint8_t> centre;
  };
  const Step steps[] = {{"the look built for the area", true, {255, 0, 0}},
                        {"the same look, spent", true, {0, 0, 255}},
                        {"no look", false, {0, 0, 255}}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    std::vector<uint8_t> buffer(size_t(stride) * h, 7);
    EXPECT_TRUE(DAL::Rendering::RenderAnnotationLook(*square, DAL::Annotation::N, buffer.data(), w, h,
                                                     DAL::ColorSpaceSRGB, {}, false, stride, drawn, {},
                                                     step.withLook ? look : nullptr));
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + stride * 2 + 3 * 4, buffer.begin() + stride * 2 + 3 * 5),
              step.centre);
  }
}

// Render stretches a stored stream's box (carried through its Matrix) onto
// the area asked for, without keeping its aspect ratio; the items' road
// keeps it on the stored Rect within a wider area.
TEST(AnnotationAloneRender, AStoredStreamIsStretchedOntoTheAreaRenderIsAskedFor) {
  struct Case {
    const char* what;
    const char* matrix;
    const char* content;
    RectAltUS area;
    bool items;
    // Red within [x1, x2) x [y1, y2) of the 20 x 20 buffer (row 0 at the
    // top), nothing red elsewhere.
    uint32_t x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"stretched onto a wider area", "[1 0 0 1 0 0]", "1 0 0 rg 0 0 50 50 re f", RectAltUS(0, 0, 200, 200), false, 0,
       0, 10, 20},
      {"the items' road keeps to the Rect", "[1 0 0 1 0 0]", "1 0 0 rg 0 0 50 50 re f", RectAltUS(0, 0, 200, 200), true,
       5, 10, 10, 15},
      {"a quarter turn: the box's left half becomes its bottom half", "[0 1 -1 0 0 0]", "1 0 0 rg 0 0 50 50 re f",
       RectAltUS(0, 0, 50, 100), false, 0, 10, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        OneAnnotationPage(
            "<< /Type /Annot /Subtype /Square /Rect [50 50 150 100] /AP << /N 5 0 R >> >>",
            PdfBuilder::Stream(std::string("/Type /XObject /Subtype /Form /BBox [0 0 100 50] /Matrix ") + c.matrix,
                               c.content)),
        path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    const auto annotation = document->GetPage(1)->GetRootAnnotations().at(0);
    const uint32_t w = 20, h = 20;
    const int32_t stride = 3 * w;
    std::vector<uint8_t> buffer(size_t(stride) * h, 7);
    if (c.items)
      EXPECT_TRUE(DAL::Rendering::RenderAnnotationLook(*annotation, DAL::Annotation::N, buffer.data(), w, h,
                                                       DAL::ColorSpaceSRGB, {}, false, -stride, c.area, {}, nullptr));
    else
      annotation->Render(DAL::Annotation::N, buffer.data(), w, h, DAL::ColorSpaceSRGB, {}, false, -stride, c.area, {});
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) {
        const uint8_t* p = &buffer[size_t(y) * stride + 3 * x];
        const bool red = p[0] > 200 && p[1] < 60 && p[2] < 60;
        const bool inside = x >= c.x1 && x < c.x2 && y >= c.y1 && y < c.y2;
        EXPECT_EQ(red, inside) << "at " << x << "," << y;
      }
  }
}

// Render and the items' road draw a line far thinner than a pixel at the
// thinnest visible width, as the page's own picture does, and each draws
// it the same way again.
TEST(AnnotationAloneRender, BothRoadsWidenHairlines) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(OneAnnotationPage("<< /Type /Annot /Subtype /Square /Rect [0 0 100 100] /AP << /N 5 0 R >> >>",
                                     PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]",
                                                        "1 0 0 RG 0.01 w 0 5.5 m 10 5.5 l S")),
                   path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto annotation = document->GetPage(1)->GetRootAnnotations().at(0);
  const uint32_t w = 100, h = 100;
  const int32_t stride = 4 * w;
  // The strongest alpha down the middle column.
  const auto strongest = [&](bool items) {
    std::vector<uint8_t> buffer(size_t(stride) * h, 0);
    if (items)
      EXPECT_TRUE(DAL::Rendering::RenderAnnotationLook(*annotation, DAL::Annotation::N, buffer.data(), w, h,
                                                       DAL::ColorSpaceSRGB, {}, true, -stride,
                                                       RectAltUS(0, 0, 100, 100), {}, nullptr));
    else
      annotation->Render(DAL::Annotation::N, buffer.data(), w, h, DAL::ColorSpaceSRGB, {}, true, -stride,
                         RectAltUS(0, 0, 100, 100), {});
    int most = 0;
    for (uint32_t y = 0; y < h; ++y)
      most = std::max(most, int(buffer[size_t(y) * stride + 4 * 50 + 3]));
    return most;
  };
  const int plain = strongest(false), widened = strongest(true);
  // A line of 0.1 pixel drawn as it is covers a tenth of the pixels it crosses.
  EXPECT_GT(plain, 64) << "Render";
  EXPECT_GT(widened, 64) << "the items' road";
  EXPECT_EQ(strongest(false), plain);
  EXPECT_EQ(strongest(true), widened);
}

// Without a stream, Render draws what the kind's RenderMissing makes: kept
// to the kind's rectangle, opaque (the opacity is the caller's to apply), a
// free text's own picture empty, and a kind drawn in its colour refused
// without one. The page's road (the items' drawing) shows the same keys as
// the page does: strokes where their points are, translucent, the words.
TEST(AnnotationAloneRender, WithoutAStreamRenderDrawsTheKindsOwnPictureInItsRect) {
  struct Case {
    const char* what;
    const char* annotation;
    // A user-space point (200 x 200 buffer, one pixel a point) and the RGB
    // found there, by Render and by the page's road.
    double x, y;
    std::vector<uint8_t> rendered, pageRoad;
  };
  const std::vector<uint8_t> white{255, 255, 255}, red{255, 0, 0};
  const Case cases[] = {
      {"a stroke beyond Rect, inside it",
       "<< /Type /Annot /Subtype /Ink /Rect [50 50 150 150] /C [1 0 0] /BS << /W 6 >> /InkList [[10 100 190 100]] >>",
       100, 100, red, red},
      {"a stroke beyond Rect, outside it",
       "<< /Type /Annot /Subtype /Ink /Rect [50 50 150 150] /C [1 0 0] /BS << /W 6 >> /InkList [[10 100 190 100]] >>",
       20, 100, white, red},
      {"a translucent square",
       "<< /Type /Annot /Subtype /Square /Rect [50 50 150 150] /C [1 0 0] /IC [1 0 0] /CA 0.5 >>",
       100,
       100,
       red,
       {255, 128, 128}},
      {"a free text",
       "<< /Type /Annot /Subtype /FreeText /Rect [50 50 150 150] /C [1 0 0] /DA (0 0 1 rg /Helv 12 Tf) "
       "/Contents (Words) >>",
       140, 60, white, red},
      // The quadrilateral itself is filled, on the page as in its own
      // picture: nothing beside it.
      {"beside a highlight's quadrilateral",
       "<< /Type /Annot /Subtype /Highlight /Rect [20 40 180 160] /C [1 0 0] "
       "/QuadPoints [50 150 150 150 50 50 150 50] >>",
       45, 100, white, white},
      {"inside a highlight's quadrilateral",
       "<< /Type /Annot /Subtype /Highlight /Rect [20 40 180 160] /C [1 0 0] "
       "/QuadPoints [50 150 150 150 50 50 150 50] >>",
       55, 100, red, red},
      {"a one-point stroke",
       "<< /Type /Annot /Subtype /Ink /Rect [50 50 150 150] /C [1 0 0] /BS << /W 10 >> /InkList [[100 100]] >>", 100,
       100, white, red},
      // The interior colour fills the closed endings only, never the outline:
      // on the page as in its own picture.
      {"a polygon with an interior colour",
       "<< /Type /Annot /Subtype /Polygon /Rect [40 40 160 160] /C [1 0 0] /IC [0 0 1] "
       "/Vertices [50 50 150 50 100 150] >>",
       100, 80, white, white},
      {"a line without a colour",
       "<< /Type /Annot /Subtype /Line /Rect [40 40 160 160] /BS << /W 4 >> /L [50 100 150 100] >>",
       100,
       100,
       {0, 0, 0},
       {0, 0, 0}},
      // Without a colour the outline is stroked in the initial black.
      {"a polyline without a colour",
       "<< /Type /Annot /Subtype /PolyLine /Rect [40 40 160 160] /BS << /W 4 >> /Vertices [50 100 150 100] >>",
       100,
       100,
       {0, 0, 0},
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(OneAnnotationPage(c.annotation), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    const auto annotation = document->GetPage(1)->GetRootAnnotations().at(0);
    const uint32_t w = 200, h = 200;
    const int32_t stride = 3 * w;
    const RectAltUS area(0, 0, 200, 200);
    // Row 0 at the top: user y runs up from the last row.
    const auto at = [&](const std::vector<uint8_t>& buffer) {
      const size_t row = size_t(h - 1 - uint32_t(c.y)), column = size_t(c.x);
      const auto p = buffer.begin() + std::ptrdiff_t(row * size_t(stride) + 3 * column);
      return std::vector<uint8_t>(p, p + 3);
    };
    std::vector<uint8_t> rendered(size_t(stride) * h, 7);
    annotation->Render(DAL::Annotation::N, rendered.data(), w, h, DAL::ColorSpaceSRGB, {1, 1, 1}, false, -stride, area,
                       {});
    std::vector<uint8_t> road(size_t(stride) * h, 7);
    EXPECT_TRUE(DAL::Rendering::RenderAnnotationLook(*annotation, DAL::Annotation::N, road.data(), w, h,
                                                     DAL::ColorSpaceSRGB, {1, 1, 1}, false, -stride, area, {},
                                                     nullptr));
    const std::vector<uint8_t> got = at(rendered), onRoad = at(road);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(got[i], c.rendered[i], 2) << "Render, channel " << i;
      EXPECT_NEAR(onRoad[i], c.pageRoad[i], 2) << "page road, channel " << i;
    }
  }

  // An underline's own picture is one line of the renderer's width, solid,
  // whatever its border, with no graphics state of its own (CA is not
  // applied), and the page's road draws that same picture.
  {
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(OneAnnotationPage("<< /Type /Annot /Subtype /Underline /Rect [50 50 150 150] /C [1 0 0] /CA 0.5 "
                                       "/BS << /W 20 /S /D /D [4 4] >> /QuadPoints [50 150 150 150 50 50 150 50] >>"),
                     path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    const auto underline = document->GetPage(1)->GetRootAnnotations().at(0);
    const auto redPixels = [](const std::vector<uint8_t>& buffer) {
      size_t n = 0;
      for (size_t i = 0; i + 2 < buffer.size(); i += 3)
        n += buffer[i] > 200 && buffer[i + 1] < 100 && buffer[i + 2] < 100;
      return n;
    };
    std::vector<uint8_t> rendered(size_t(600) * 200, 7), road(size_t(600) * 200, 7);
    underline->Render(DAL::Annotation::N, rendered.data(), 200, 200, DAL::ColorSpaceSRGB, {1, 1, 1}, false, -600,
                      RectAltUS(0, 0, 200, 200), {});
    EXPECT_TRUE(DAL::Rendering::RenderAnnotationLook(*underline, DAL::Annotation::N, road.data(), 200, 200,
                                                     DAL::ColorSpaceSRGB, {1, 1, 1}, false, -600,
                                                     RectAltUS(0, 0, 200, 200), {}, nullptr));
    // 100 points long: one pixel across, unbroken, not 20 across and dashed.
    EXPECT_GE(redPixels(rendered), 95u);
    EXPECT_LE(redPixels(rendered), 210u);
    EXPECT_GE(redPixels(road), 95u);
    EXPECT_LE(redPixels(road), 210u);
  }

  // A note's own picture is its icon's artwork stretched onto the area
  // asked for (here the whole page), and nothing for an icon without
  // artwork (so for attachments and stamps); the page's road shows a note of
  // a point or two at the icon's own size, and the kind's default artwork
  // for a note icon we ship none for, but no attachment or stamp.
  {
    struct Note {
      const char* what;
      const char* annotation;
      RectAltUS area;
      bool renderedInk, roadInk;
    };
    const Note notes[] = {
        {"an icon without artwork", "<< /Type /Annot /Subtype /Text /Rect [90 90 110 110] /Name /NoSuchIcon >>",
         RectAltUS(90, 90, 110, 110), false, true},
        {"an attachment icon without artwork",
         "<< /Type /Annot /Subtype /FileAttachment /Rect [90 90 110 110] /Name /NoSuchIcon >>",
         RectAltUS(90, 90, 110, 110), false, false},
        {"a stamp without artwork", "<< /Type /Annot /Subtype /Stamp /Rect [60 80 140 120] /Name /NoSuchStamp >>",
         RectAltUS(60, 80, 140, 120), false, false},
        {"a rectangle of two points", "<< /Type /Annot /Subtype /Text /Rect [99 99 101 101] /Name /Note >>",
         RectAltUS(99, 99, 101, 101), true, true},
    };
    for (const Note& note : notes) {
      SCOPED_TRACE(note.what);
      std::string path;
      const DAL::Document::Ptr document = OpenDocument(OneAnnotationPage(note.annotation), path, 0);
      DAL::Core::AutoLock lock(document->GetCore());
      const auto annotation = document->GetPage(1)->GetRootAnnotations().at(0);
      const auto inked = [](const std::vector<uint8_t>& buffer) {
        size_t n = 0;
        for (size_t i = 0; i + 2 < buffer.size(); i += 3)
          n += buffer[i] < 200 || buffer[i + 1] < 200 || buffer[i + 2] < 200;
        return n;
      };
      // 200 x 200 over the whole page, whatever the note's area.
      std::vector<uint8_t> rendered(size_t(600) * 200, 7), road(size_t(600) * 200, 7);
      annotation->Render(DAL::Annotation::N, rendered.data(), 200, 200, DAL::ColorSpaceSRGB, {1, 1, 1}, false, -600,
                         RectAltUS(0, 0, 200, 200), {});
      DAL::Rendering::RenderAnnotationLook(*annotation, DAL::Annotation::N, road.data(), 200, 200, DAL::ColorSpaceSRGB,
                                           {1, 1, 1}, false, -600, RectAltUS(0, 0, 200, 200), {}, nullptr);
      EXPECT_EQ(inked(rendered) > 0, note.renderedInk) << inked(rendered);
      EXPECT_EQ(inked(road) > 0, note.roadInk) << inked(road);
      if (note.renderedInk) {
        EXPECT_GT(inked(rendered), 4 * inked(road)) << "stretched onto the area, not drawn at its own size";
      }
    }
  }

  // Kinds drawn in their colour cannot be drawn without one.
  const char* uncoloured[] = {
      "<< /Type /Annot /Subtype /Highlight /Rect [50 50 150 150] /QuadPoints [50 150 150 150 50 50 150 50] >>",
      "<< /Type /Annot /Subtype /Squiggly /Rect [50 50 150 150] /QuadPoints [50 150 150 150 50 50 150 50] >>",
      "<< /Type /Annot /Subtype /StrikeOut /Rect [50 50 150 150] /QuadPoints [50 150 150 150 50 50 150 50] >>",
      "<< /Type /Annot /Subtype /Underline /Rect [50 50 150 150] /QuadPoints [50 150 150 150 50 50 150 50] >>",
      "<< /Type /Annot /Subtype /Ink /Rect [50 50 150 150] /InkList [[60 60 140 140]] >>",
  };
  for (const char* annotationText : uncoloured) {
    SCOPED_TRACE(annotationText);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(OneAnnotationPage(annotationText), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    const auto annotation = document->GetPage(1)->GetRootAnnotations().at(0);
    std::vector<uint8_t> buffer(size_t(600) * 200, 7);
    const auto render = [&] {
      annotation->Render(DAL::Annotation::N, buffer.data(), 200, 200, DAL::ColorSpaceSRGB, {}, false, -600,
                         RectAltUS(0, 0, 200, 200), {});
    };
    EXPECT_EQ(CodeOf(render), "MUZ::ERR_INCONSISTENCY");
    EXPECT_EQ(DataOf(render, 1), "0");
  }
}

// A line's picture strokes it with its endings, sized as for width 1 when
// the border width is 0; a negative width cannot size an ending and fails,
// on its own and on the page's road alike. Moving such a line still keeps
// its new coordinates: it is then without an appearance, not half changed.
TEST(AnnotationAloneRender, ALinesOwnPictureRefusesANegativeWidthForItsEndings) {
  struct Case {
    const char* border;
    const char* endings;
    const char* code;
  } cases[] = {
      {"/BS << /W 0 >>", "/LE [/OpenArrow /None]", ""},
      {"/BS << /W 2 >>", "/LE [/OpenArrow /None]", ""},
      {"/Border [0 0 -2]", "/LE [/OpenArrow /None]", "MUZ::ERR_WRONG_PARAM"},
      {"/Border [0 0 -2]", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.border) + c.endings);
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(OneAnnotationPage(std::string("<< /Type /Annot /Subtype /Line /Rect [40 40 160 160] /C [1 0 0] ") +
                                       c.border + " " + c.endings + " /L [50 100 150 100] >>"),
                     path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    const auto line = document->GetPage(1)->GetRootAnnotations().at(0);
    std::vector<uint8_t> rendered(size_t(600) * 200, 7), road(size_t(600) * 200, 7);
    EXPECT_EQ(CodeOf([&] {
                line->Render(DAL::Annotation::N, rendered.data(), 200, 200, DAL::ColorSpaceSRGB, {1, 1, 1}, false,
                             -600, RectAltUS(0, 0, 200, 200), {});
              }),
              c.code);
    EXPECT_EQ(CodeOf([&] {
                DAL::Rendering::RenderAnnotationLook(*line, DAL::Annotation::N, road.data(), 200, 200,
                                                     DAL::ColorSpaceSRGB, {1, 1, 1}, false, -600,
                                                     RectAltUS(0, 0, 200, 200), {}, nullptr);
              }),
              c.code);
    if (*c.code == 0) {
      // Ink in the line's red across its rows, at its middle.
      uint8_t leastGreen = 255;
      for (size_t row = 97; row <= 102; ++row) {
        const size_t p = row * 600 + 3 * 100;
        if (road[p] > 200)
          leastGreen = std::min(leastGreen, road[p + 1]);
      }
      EXPECT_LT(leastGreen, 200);
    }
    auto* kind = dynamic_cast<DAL::Line*>(line.get());
    ASSERT_NE(kind, nullptr);
    const DAL::SegmentUS moved(DAL::PointUS(60, 110), DAL::PointUS(140, 110));
    ASSERT_EQ(CodeOf([&] { kind->SetCoordinates(moved); }), "");
    EXPECT_EQ(kind->GetCoordinates().start.y, 110);
    EXPECT_EQ(kind->GetDictionary()->AP.IsEmpty(), *c.code != 0);
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
