/*
 * Decides whether a page's graphics go into a rendered background picture and, if so, renders it
 * and adds it to the page as PNG pieces. FactsOf reads counts and flags from the tokenizer, and
 * Decide turns them and the options into a Decision without drawing. AddTo acts on that Decision:
 * it renders, has InkedPieces choose the pixel rectangles worth keeping, then crops, encodes and
 * places each one. Rectangles are in image pixels until AddTo converts them to page points.
 */
#include "engine/writers/document/PageBackground.h"
#include "engine/Raise.h"
#include "engine/input/Draw.h"
#include "engine/input/ImageConverter.h"
#include "engine/input/ImageTransforms.h"
#include "engine/options/Options.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/document/DocPage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace Brevanteclor {
namespace WRT {

namespace PageBackgroundDetail {

// Thresholds past which a page's objects are drawn rather than written:
// readers lay out each object on its own.
constexpr int64_t kMaxObjectImages = 50;
// The comparison in Decide is strict: 9999 points still leave the page as objects, 10000 have it
// drawn.
constexpr int64_t kMaxObjectPathPoints = 9999;
// A page is cut into at most this many pieces.
constexpr size_t kMaxPieces = 64;
// Paper is what every channel shows at least this bright.
constexpr uint8_t kPaper = 250;

} // namespace PageBackgroundDetail

PageBackground::Facts PageBackground::FactsOf(const Tokenizer& tokenizer) {
  Facts f;
  f.DrawnImageCount = tokenizer.imageCount;
  f.PathPointCount = tokenizer.pathPointCount;
  f.TinyImageSeen = tokenizer.hasSmallOrSkewedImages;
  f.BlendSeen = tokenizer.needsBackgroundImage || tokenizer.UsesPatterns();
  f.BackgroundDrawn = tokenizer.hasRotatedBkgrndText;
  return f;
}

// In the smart mode the page's facts alone choose, and the two explicit options in the other
// branch are not read. There, 51 images set GraphicsToBackground and clear VectorsAsShapes; 20
// images with 100 path points and no flags do the opposite, and draw ends up false.
PageBackground::Decision PageBackground::Decide(const Facts& facts, const Options& options, bool split) {
  namespace D = PageBackgroundDetail;
  Decision d;
  if (options.GetSmartVectGr()) {
    const bool drawn = facts.DrawnImageCount > D::kMaxObjectImages || facts.TinyImageSeen ||
                       facts.PathPointCount > D::kMaxObjectPathPoints || facts.BackgroundDrawn || facts.BlendSeen;
    d.GraphicsToBackground = drawn;
    d.VectorsAsShapes = !drawn;
  } else {
    d.GraphicsToBackground = options.GetImagesToBkgrnd();
    d.VectorsAsShapes = options.GetLinesToRTF();
  }
  d.SplitBackground = split && options.GetSplitBkgrImage();
  // Nothing to draw: no vectors left to the picture, no images in it and
  // nothing drawn there on its own.
  const bool vectors = facts.PathPointCount > 0 && !d.VectorsAsShapes;
  const bool images = facts.DrawnImageCount > 0 && d.GraphicsToBackground;
  // BackgroundDrawn forces a picture even when images stay out of it, while BlendSeen counts only
  // if graphics go to the background.
  d.draw = vectors || images || facts.BackgroundDrawn || (facts.BlendSeen && d.GraphicsToBackground);
  return d;
}

// Returns nothing for an empty or all-paper image, the inked areas if together they cover all ink,
// and otherwise one box around the ink.
std::vector<PageBackground::Rect> PageBackground::InkedPieces(const ImageConverter& image,
                                                              const std::vector<Rect>& areas, size_t maxPieces) {
  namespace D = PageBackgroundDetail;
  const int64_t w = image.GetWidth(), h = image.GetHeight();
  std::vector<Rect> pieces;
  if (w <= 0 || h <= 0)
    return pieces;
  const uint32_t bits = image.GetBitsPerPixel();
  // Ink is tested byte by byte per channel, which fits only these two depths; any other keeps the
  // whole picture.
  if (bits != 8 && bits != 24) {
    pieces.push_back(Rect{0, 0, w, h});
    return pieces;
  }
  const size_t channels = bits / 8;
  const std::vector<uint8_t>& pixels = image.GetPixels();
  const size_t row = channels * static_cast<size_t>(w);
  // Rows are taken as unpadded. With fewer bytes than that needs, inked would read past the end,
  // so the picture is kept whole.
  if (pixels.size() < row * static_cast<size_t>(h) || row < channels * static_cast<size_t>(w)) {
    pieces.push_back(Rect{0, 0, w, h});
    return pieces;
  }
  auto inked = [&](int64_t x, int64_t y) {
    const uint8_t* p = pixels.data() + static_cast<size_t>(y) * row + static_cast<size_t>(x) * channels;
    // One darker channel is enough: 249 is ink, 250 is paper.
    for (size_t c = 0; c < channels; ++c)
      if (p[c] < D::kPaper)
        return true;
    return false;
  };
  // The areas cut to the picture.
  std::vector<Rect> kept;
  for (const Rect& a : areas) {
    // With w = 100, an area at x = -5 of width 20 becomes x = 0, width 15. Areas wholly outside
    // drop out.
    const int64_t x1 = std::max<int64_t>(0, a.x), y1 = std::max<int64_t>(0, a.y);
    const int64_t x2 = std::min(w, a.x + a.width), y2 = std::min(h, a.y + a.height);
    if (x2 > x1 && y2 > y1)
      kept.push_back(Rect{x1, y1, x2 - x1, y2 - y1});
  }
  std::vector<uint8_t> covered;
  // The limit applies before areas without ink are dropped, so too many areas give the single box
  // even if most are blank.
  const bool pieceWise = !kept.empty() && kept.size() <= maxPieces;
  if (pieceWise) {
    // One byte per pixel, so the scan below checks coverage with one lookup however many areas
    // there are.
    covered.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (const Rect& a : kept)
      for (int64_t y = a.y; y < a.y + a.height; ++y)
        std::fill_n(covered.begin() + static_cast<ptrdiff_t>(y * w + a.x), static_cast<size_t>(a.width), 1);
  }
  // The content box: the extent of the ink (pixels).
  int64_t ContentLeft = w, ContentTop = h, ContentRight = -1, ContentBottom = -1;
  bool outside = false;
  for (int64_t y = 0; y < h; ++y)
    for (int64_t x = 0; x < w; ++x) {
      if (!inked(x, y))
        continue;
      ContentLeft = std::min(ContentLeft, x);
      ContentRight = std::max(ContentRight, x);
      ContentTop = std::min(ContentTop, y);
      ContentBottom = std::max(ContentBottom, y);
      if (pieceWise && !covered[static_cast<size_t>(y * w + x)])
        outside = true;
    }
  // Still -1 means no pixel had ink.
  if (ContentRight < 0)
    return pieces;
  // A single inked pixel outside the areas rules them all out, as cutting by them would lose it.
  if (pieceWise && !outside) {
    // Areas without ink are left out.
    for (const Rect& a : kept) {
      bool any = false;
      for (int64_t y = a.y; y < a.y + a.height && !any; ++y)
        for (int64_t x = a.x; x < a.x + a.width && !any; ++x)
          any = inked(x, y);
      if (any)
        pieces.push_back(a);
    }
    return pieces;
  }
  // The extents are inclusive, hence the + 1: ink from 10 to 19 is 10 wide.
  pieces.push_back(Rect{ContentLeft, ContentTop, ContentRight - ContentLeft + 1, ContentBottom - ContentTop + 1});
  return pieces;
}

// bytes is a running total the caller keeps, raised by each encoded piece. Passing maxBytes throws
// before page.pictures is touched, since the pieces wait in a local list.
void PageBackground::AddTo(Draw& draw, Tokenizer& tokenizer, const Decision& decision, DocPage& page, size_t& bytes,
                           size_t maxBytes, ProgressMonitor* monitor) {
  namespace D = PageBackgroundDetail;
  if (!decision.draw)
    return;
  // The picture holds what is not written apart: the vectors unless they
  // are shapes, the images unless they are pictures. Text stays out of it
  // (the writers have it as text) but for turned text the options send
  // there.
  DrawParams& params = tokenizer.GetDrawParams();
  params.linesToRTF = decision.VectorsAsShapes;
  Draw2ndPassParams BackgroundParams;
  BackgroundParams.paintLargeImages = decision.GraphicsToBackground;
  BackgroundParams.splitBackground = decision.SplitBackground;
  BackgroundParams.renderBackground = true;
  const std::shared_ptr<ImageConverter> image =
      draw.Draw2ndPass(!decision.GraphicsToBackground, BackgroundParams, 0, 0, 0, 0, monitor);
  if (!image || image->GetWidth() == 0 || image->GetHeight() == 0 ||
      (image->GetBitsPerPixel() != 8 && image->GetBitsPerPixel() != 24))
    return;
  // Pixels per point: a GetImageSPI of 144 gives 2.
  const double scale = tokenizer.GetOptions().GetImageSPI() / 72.0;
  std::vector<Rect> areas;
  if (decision.SplitBackground)
    for (const BackgroundArea& a : tokenizer.backgroundAreas) {
      // Converting a NaN or infinity to an integer below would be undefined.
      if (!std::isfinite(a.x1) || !std::isfinite(a.y1) || !std::isfinite(a.x2) || !std::isfinite(a.y2))
        continue;
      // Corners may come in either order. Rounding goes outwards with a pixel to spare, so edge
      // pixels stay covered: at scale 2, 10.2 to 20.3 becomes 20 to 42.
      const double x1 = std::floor(std::min(a.x1, a.x2) * scale), y1 = std::floor(std::min(a.y1, a.y2) * scale);
      const double x2 = std::ceil(std::max(a.x1, a.x2) * scale) + 1, y2 = std::ceil(std::max(a.y1, a.y2) * scale) + 1;
      if (x1 > 1e9 || y1 > 1e9 || x2 < -1e9 || y2 < -1e9)
        continue;
      // Clamping to 1e9 keeps the casts, and the sums in InkedPieces, within int64_t.
      areas.push_back(Rect{static_cast<int64_t>(std::max(-1e9, x1)), static_cast<int64_t>(std::max(-1e9, y1)),
                           static_cast<int64_t>(std::min(1e9, x2) - std::max(-1e9, x1)),
                           static_cast<int64_t>(std::min(1e9, y2) - std::max(-1e9, y1))});
    }
  const std::vector<Rect> pieces = InkedPieces(*image, areas, D::kMaxPieces);
  std::vector<DocPicture> made;
  int32_t z = INT32_MIN / 2;
  for (const Rect& r : pieces) {
    // Crop changes its object, so each piece starts from a fresh copy of the full image.
    ImageConverter piece(*image);
    // The pieces lie inside the image (InkedPieces clips them).
    piece.Crop(BitmapRect{static_cast<uint32_t>(r.x), static_cast<uint32_t>(r.y), static_cast<uint32_t>(r.width),
                          static_cast<uint32_t>(r.height)});
    uint8_t* data = nullptr;
    size_t size = 0;
    piece.EncodePNG(&data, size);
    // Takes over the encoded buffer, so it is freed on the skip and the throw below too.
    std::unique_ptr<uint8_t[]> owned(data);
    if (size == 0)
      continue;
    bytes += size;
    if (bytes > maxBytes)
      WRT_THROW(notEnoughResources, static_cast<long long>(bytes));
    DocPicture picture;
    // The picture is drawn at the page's own size; a page scaled as a whole
    // places it scaled alike.
    const double placed = std::isfinite(page.scale) && page.scale > 0 ? page.scale : 1;
    // Pixels back to points: x = 20 at scale 2 on a page scaled by 0.5 lands at 5.
    picture.left = r.x / scale * placed;
    picture.top = r.y / scale * placed;
    // The last pixel may reach past the page's edge, so the far sides are held to it.
    picture.right = std::min(page.width, (r.x + r.width) / scale * placed);
    picture.bottom = std::min(page.height, (r.y + r.height) / scale * placed);
    picture.pixelWidth = piece.GetWidth();
    picture.pixelHeight = piece.GetHeight();
    picture.png.assign(reinterpret_cast<const char*>(data), size);
    // Numbering starts far below zero and rises in piece order.
    picture.ZOrder = z++;
    made.push_back(std::move(picture));
  }
  page.pictures.insert(page.pictures.begin(), std::make_move_iterator(made.begin()),
                       std::make_move_iterator(made.end()));
}

} // namespace WRT
} // namespace Brevanteclor
