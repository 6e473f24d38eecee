#pragma once
// Drawing a fixture with and without its annotations and comparing it with
// each peer on its own: a case is right only when it is right against
// pdftoppm and against mutool draw, not merely against the nearer one.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace RenderTestSupport {

struct EachPeer {
  bool ran = false;
  PixelDistance::Result oursPoppler;
  PixelDistance::Result oursMupdf;
  PixelDistance::Result mupdfPoppler;
  // Set when the figures against pdftoppm -hide-annotations were asked for.
  bool hiddenRan = false;
  PixelDistance::Result oursPopplerHidden;

  static bool Near(const PixelDistance::Result& mine, const PixelDistance::Result& peers) {
    if (!mine.sameSize)
      return false;
    if (mine.PageShare() <= peers.PageShare() + 0.5 && mine.InkShare() <= peers.InkShare() + 5)
      return true;
    return mine.PageShare() < 1 && mine.InkShare() < 5;
  }
  bool Right() const { return ran && Near(oursPoppler, mupdfPoppler) && Near(oursMupdf, mupdfPoppler); }
  // Right by the rule, where the peers' own distance may be replaced by our
  // distance from each peer on a control page: the same text in a font we
  // draw as we draw any text, so that the glyph rasterising all text shares
  // is not counted against the case.
  bool RightBeside(const EachPeer& control) const {
    auto near = [](const PixelDistance::Result& mine, const PixelDistance::Result& peers,
                   const PixelDistance::Result& controlled) {
      if (!mine.sameSize)
        return false;
      const double page = std::max(peers.PageShare(), controlled.PageShare());
      const double ink = std::max(peers.InkShare(), controlled.InkShare());
      return (mine.PageShare() <= page + 0.5 && mine.InkShare() <= ink + 5) ||
             (mine.PageShare() < 1 && mine.InkShare() < 5);
    };
    return ran && control.ran && near(oursPoppler, mupdfPoppler, control.oursPoppler) &&
           near(oursMupdf, mupdfPoppler, control.oursMupdf);
  }
  // Against pdftoppm -hide-annotations, by the peers' own distance on the
  // page with its annotations.
  bool RightWithoutAnnotations() const { return hiddenRan && Near(oursPopplerHidden, mupdfPoppler); }
  std::string Describe() const {
    std::string s = "ours-pdftoppm " + PixelDistance::ToJson(oursPoppler) + " ours-mutool " +
                    PixelDistance::ToJson(oursMupdf) + " mutool-pdftoppm " + PixelDistance::ToJson(mupdfPoppler);
    if (hiddenRan)
      s += " ours-pdftoppm-hide-annotations " + PixelDistance::ToJson(oursPopplerHidden);
    return s;
  }
};

// Page pageNo of path drawn by us (with the annotations when annotations is
// set, as the peers draw them) and by both peers at dpi; with
// hideAnnotations also ours without them against pdftoppm -hide-annotations.
inline EachPeer CompareWithEachPeer(const std::string& path, int dpi, bool annotations, bool hideAnnotations) {
  EachPeer figures;
  const std::string dir = WorkDir("eachpeer");
  const std::string ours = dir + "/ours.ppm", bare = dir + "/bare.ppm", poppler = dir + "/poppler",
                    hidden = dir + "/hidden", mupdf = dir + "/mupdf.ppm";
  const std::string resolution = std::to_string(dpi);
  {
    DAL::Document::Ptr document = OpenDocumentFile(path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Rendering::PageImage image;
    image.Render(*document->GetPage(1), dpi, DAL::Rendering::PageImage::RGB, nullptr, annotations);
    WriteImage(image, ours);
    if (hideAnnotations) {
      DAL::Rendering::PageImage plain;
      plain.Render(*document->GetPage(1), dpi, DAL::Rendering::PageImage::RGB, nullptr, false);
      WriteImage(plain, bare);
    }
  }
  if (Run("pdftoppm -r " + resolution + " -f 1 -l 1 -singlefile '" + path + "' " + poppler) != 0 ||
      Run("mutool draw -q -r " + resolution + " -o " + mupdf + " '" + path + "' 1") != 0)
    return figures;
  PixelDistance::Image a, b, c;
  if (!PixelDistance::Read(ours, a) || !PixelDistance::Read(poppler + ".ppm", b) || !PixelDistance::Read(mupdf, c))
    return figures;
  figures.ran = true;
  figures.oursPoppler = PixelDistance::Compare(a, b);
  figures.oursMupdf = PixelDistance::Compare(a, c);
  figures.mupdfPoppler = PixelDistance::Compare(c, b);
  if (hideAnnotations) {
    PixelDistance::Image d, e;
    if (Run("pdftoppm -hide-annotations -r " + resolution + " -f 1 -l 1 -singlefile '" + path + "' " + hidden) == 0 &&
        PixelDistance::Read(bare, d) && PixelDistance::Read(hidden + ".ppm", e)) {
      figures.hiddenRan = true;
      figures.oursPopplerHidden = PixelDistance::Compare(d, e);
    }
  }
  return figures;
}

// Our drawing of page 1 at 72 dpi, with or without the annotations.
inline DAL::Rendering::PageImage Drawn(const std::string& path, bool annotations) {
  DAL::Document::Ptr document = OpenDocumentFile(path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::PageImage image;
  image.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::RGB, nullptr, annotations);
  return image;
}

// The RGB of the pixel at (x, y) points from the top left of a 72-dpi image.
inline uint32_t PixelOf(const DAL::Rendering::PageImage& image, int x, int y) {
  const uint8_t* p = image.GetPixels().data() + (static_cast<size_t>(y) * image.GetWidth() + x) * 3;
  return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

inline uint32_t DrawnPixelAt(const std::string& path, int x, int y, bool annotations) {
  return PixelOf(Drawn(path, annotations), x, y);
}

// Page 1 of path (annotations aside) right against each peer at each of dpis.
inline void ExpectRightAgainstEachPeer(const std::string& path, std::initializer_list<int> dpis) {
  for (int dpi : dpis) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
    ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
    EXPECT_TRUE(figures.Right()) << figures.Describe();
  }
}

} // namespace RenderTestSupport
} // namespace MUZ
} // namespace Brevanteclor
