#pragma once
// The characters a page drawing produces, in drawing order, put into reading
// order (characters of a line by position, lines from top to bottom), marked
// with the column gaps of the page and handed to the tokenizer.
#include "engine/input/GlyphPoolAllocator.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Font;
class GlyphGapGrid;
class Options;
class Tokenizer;

class GlyphList {
public:
  // x, y (bottom), width, height in the page's drawing space, y downwards.
  typedef double Box[4];
  typedef double Outline[6];
  // left, top, right, bottom.
  typedef double Rect[4];

  struct Glyph {
    uint16_t code = 0;
    Box box = {0, 0, 0, 0};
    int rotation = 0;
    double outline[6] = {0, 0, 0, 0, 0, 0};
    int paintOrder = 0;
    int32_t color = 0;
    std::shared_ptr<Font> font;
    // A scan's invisible text layer: a picture drawn over it hides nothing.
    bool throughPictures = false;

    double x() const { return box[0]; }
    double y() const { return box[1]; }
    double width() const { return box[2]; }
    double height() const { return box[3]; }
  };

  // The glyphs, their nodes from the list's own pool.
  typedef std::list<Glyph, GlyphPoolAllocator<Glyph>> Glyphs;

  GlyphList();
  ~GlyphList();
  GlyphList(const GlyphList&) = delete;
  GlyphList& operator=(const GlyphList&) = delete;

  void AddGlyph(uint16_t code, const Box& box, const int& rotation, const Outline& outline, int paintOrder,
                int32_t color, const std::shared_ptr<Font>& font, bool throughPictures = false);
  void Normalize();
  void SortLineGlyphs();
  void SortLines();
  void MarkGlyphGaps(const Options& options, const Rect& pageRect, bool flag);
  // Hands every glyph, in list order, to the tokenizer's text-token
  // building, with the gap flag from the grid and the codes after it.
  void EmitToTokenizer(Tokenizer& tokenizer);
  // What the feed hands over for one glyph besides the glyph itself.
  struct Feed {
    bool gapBefore = false;
    uint16_t nextCode = 0;
    // The first code after the next one that is not a blank (0 for none).
    uint16_t afterNextCode = 0;
  };
  // The feed of every glyph in list order (one pass, also over a million blanks).
  std::vector<Feed> MakeFeed() const;

  const Glyphs& GetGlyphs() const { return m_glyphs; }
  const GlyphGapGrid* GetGrid() const { return m_grid.get(); }

private:
  Glyphs m_glyphs;
  std::unique_ptr<GlyphGapGrid> m_grid;
};

} // namespace WRT
} // namespace Brevanteclor
