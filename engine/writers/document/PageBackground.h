#pragma once
// What of a page's graphics the document writers draw into a picture behind
// the text, and that picture: shadings, patterns, translucent and masked
// content have no object form in the word processors, so such a page has
// its graphics drawn by the renderer instead of written as shapes and
// pictures. Text stays text whatever is drawn.
#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Draw;
class ImageConverter;
class Options;
class ProgressMonitor;
class Tokenizer;
struct BackgroundArea;
struct DocPage;

class PageBackground {
public:
  // What the drawing of the page saw.
  struct Facts {
    int64_t DrawnImageCount = 0;
    int64_t PathPointCount = 0;
    // An image of at most 10 by 10 pixels, or one drawn skewed.
    bool TinyImageSeen = false;
    // A shading, a pattern, a translucent fill or a masked image.
    bool BlendSeen = false;
    // Something was drawn into the picture while the page was drawn
    // (turned text the options send there).
    bool BackgroundDrawn = false;
  };
  static Facts FactsOf(const Tokenizer& tokenizer);

  struct Decision {
    // Images go into the picture (not written as pictures of their own).
    bool GraphicsToBackground = false;
    // Vector graphics are written as shapes (not drawn into the picture).
    bool VectorsAsShapes = true;
    // The picture is cut into the areas that hold something.
    bool SplitBackground = false;
    // A picture is drawn at all.
    bool draw = false;
  };
  // With SmartVectGr a page goes into the picture when its objects would
  // be too many or cannot be written as objects; without it the options
  // ImagesToBkgrnd and LinesToRTF say. split: pieces are wanted (word
  // processors; slides and ODT pages take one picture).
  static Decision Decide(const Facts& facts, const Options& options, bool split);

  // The parts of a rendered page picture (pixels) that hold ink, as
  // rectangles (x, y, width, height in pixels): the areas (pixel
  // rectangles) that hold some, when between them they hold all of it and
  // there are at most maxPieces of them, else the one box around all ink.
  // Empty for a blank picture. Pixels of 8 or 24 bits; others give the
  // whole picture.
  struct Rect {
    int64_t x = 0, y = 0, width = 0, height = 0;
  };
  static std::vector<Rect> InkedPieces(const ImageConverter& image, const std::vector<Rect>& areas, size_t maxPieces);

  // Draws the page's picture as decided and puts its pieces (PNG) first in
  // page.pictures, below everything the page draws; bytes counts them
  // against the conversion's cap ("WRT::notEnoughResources" past it).
  static void AddTo(Draw& draw, Tokenizer& tokenizer, const Decision& decision, DocPage& page, size_t& bytes,
                    size_t maxBytes, ProgressMonitor* monitor);
};

} // namespace WRT
} // namespace Brevanteclor
