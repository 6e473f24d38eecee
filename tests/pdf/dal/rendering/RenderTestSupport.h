#pragma once
// Helpers of the renderer tests: one-page PDFs made from a content stream and
// extra objects, drawn by our renderer and by the peers (pdftoppm, mutool
// draw), and the pixel-distance rule that says whether a page is drawn right.
#include "tests/pdf/dal/DocumentTestSupport.h"
#include "tests/tools/PixelDistance.h"

#include "pdf/dal/Content.h"
#include "pdf/dal/rendering/PageImage.h"
#include "pdf/dal/rendering/Renderer.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace RenderTestSupport {

using namespace DocumentTestSupport;

// A one-page document: page 3 (width x height points) with the content
// stream 4 and the resources text; extra objects from number 10 on.
inline std::string OnePage(const std::string& content, const std::string& resources = "<< >>",
                           const std::vector<std::string>& extra = {}, int width = 200, int height = 200) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(width) + " " + std::to_string(height) +
               "] /Contents 4 0 R /Resources " + resources + " >>");
  b.Add(4, PdfBuilder::Stream("", content));
  for (size_t i = 0; i < extra.size(); ++i)
    b.Add(static_cast<COS::ObjNo>(10 + i), extra[i]);
  return b.Build();
}

// Writes an image as a Netpbm file.
inline void WriteImage(const DAL::Rendering::PageImage& image, const std::string& path) {
  WriteFile(path, image.ToNetpbm());
}

// Our drawing of a page of a file; throws what the renderer throws.
inline DAL::Rendering::PageImage RenderFile(const std::string& path, uint32_t pageNo, double dpi,
                                           DAL::Rendering::PageImage::Format format = DAL::Rendering::PageImage::RGB) {
  DAL::Document::Ptr document = OpenDocumentFile(path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::PageImage image;
  image.Render(*document->GetPage(pageNo), dpi, format);
  return image;
}

// The figures of one page against both peers.
struct PeerFigures {
  PixelDistance::Result oursPoppler;
  PixelDistance::Result oursMupdf;
  PixelDistance::Result mupdfPoppler;
  bool peersRan = false;

  // Drawn right: against the nearer peer, both figures at most the peers'
  // own plus 0.5 points of the page and 5 points of the ink (or under 1% of
  // the page and 5% of the ink).
  bool Right() const {
    for (const PixelDistance::Result* mine : {&oursPoppler, &oursMupdf}) {
      if (!mine->sameSize)
        continue;
      if (mine->PageShare() <= mupdfPoppler.PageShare() + 0.5 && mine->InkShare() <= mupdfPoppler.InkShare() + 5)
        return true;
      if (mine->PageShare() < 1 && mine->InkShare() < 5)
        return true;
    }
    return false;
  }

  std::string Describe() const {
    return "ours-pdftoppm " + PixelDistance::ToJson(oursPoppler) + " ours-mutool " + PixelDistance::ToJson(oursMupdf) +
           " mutool-pdftoppm " + PixelDistance::ToJson(mupdfPoppler);
  }
};

// Draws page pageNo of path with us and both peers at dpi and compares.
inline PeerFigures CompareWithPeers(const std::string& path, uint32_t pageNo, int dpi) {
  PeerFigures figures;
  const std::string dir = WorkDir("peers");
  const std::string ours = dir + "/ours.ppm", poppler = dir + "/poppler", mupdf = dir + "/mupdf.ppm";
  WriteImage(RenderFile(path, pageNo, dpi), ours);
  const std::string page = std::to_string(pageNo), resolution = std::to_string(dpi);
  if (Run("pdftoppm -r " + resolution + " -f " + page + " -l " + page + " -singlefile '" + path + "' " + poppler) != 0 ||
      Run("mutool draw -q -r " + resolution + " -o " + mupdf + " '" + path + "' " + page) != 0)
    return figures;
  PixelDistance::Image a, b, c;
  if (!PixelDistance::Read(ours, a) || !PixelDistance::Read(poppler + ".ppm", b) || !PixelDistance::Read(mupdf, c))
    return figures;
  figures.peersRan = true;
  figures.oursPoppler = PixelDistance::Compare(a, b);
  figures.oursMupdf = PixelDistance::Compare(a, c);
  figures.mupdfPoppler = PixelDistance::Compare(c, b);
  return figures;
}

// A copy of a file without annotations (the peers draw them, we do not
// yet), decrypted first with qpdf when a password is given; the pages lose
// their /Annots through our own save. Empty when a step failed.
inline std::string WithoutAnnotations(const std::string& path, const std::string& password = std::string()) {
  const std::string dir = WorkDir("noannots");
  std::string source = path;
  if (!password.empty()) {
    source = dir + "/plain.pdf";
    if (Run("qpdf --password='" + password + "' --decrypt '" + path + "' " + source) > 3)
      return std::string();
  }
  const std::string copy = dir + "/copy.pdf", out = dir + "/doc.pdf";
  WriteFile(copy, ReadFile(source));
  try {
    DAL::Document::Ptr document = OpenDocumentFile(copy, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    for (auto& page : document->GetCore()->GetPages()) {
      if (page->Annots) {
        page.MarkModified();
        page->Annots.Reset();
      }
    }
    document->SaveTo(FileStream(out, true), nullptr);
  } catch (const KOB::Errors&) {
    return std::string();
  }
  return out;
}

} // namespace RenderTestSupport
} // namespace MUZ
} // namespace Brevanteclor
