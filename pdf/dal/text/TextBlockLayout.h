#pragma once
// The layout walk of a text block: PDF text showing replayed from the first
// TJ of the anchor's text line to the block's last TJ, in the unscaled text
// space of that line, with the pen, the line start and the text state as
// the operators set them. Visitors see the line breaks, moves and glyphs
// from the anchor on; the readers and the aligner of the block share it.
#include "common/RectAlt.h"
#include "pdf/Spaces.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/dal/content/Token.h"
#include "pdf/dal/helpers/BasicFont.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Core;
class TextBlock;

class TextBlockLayout {
public:
  struct Visitor {
    virtual ~Visitor() {}
    // The walk reaches the anchor.
    virtual void Begin(const TextBlockLayout&) {}
    // A T*, or a Td moving up or down, once inside the block.
    virtual void LineBreak(const TextBlockLayout&) {}
    // A Td along the line inside the block, by tx.
    virtual void Move(const TextBlockLayout&, double) {}
    // A TJ adjustment inside the block: its displacement a × size × Th.
    virtual void Adjust(const TextBlockLayout&, double) {}
    // A glyph of the block, with its box, before the pen passes it.
    virtual void Glyph(const TextBlockLayout&, const std::string&, const RectAltOC&) {}
  };

  explicit TextBlockLayout(const TextBlock& block);
  void Run(Visitor& visitor);

  // The box of a glyph of advance w at the pen.
  RectAltOC GlyphBox(double w) const;
  const Helpers::BasicFont& Program() const { return *m_program; }
  double PenX() const { return m_x; }

  // The byte length of the code at byte at of bytes: what the font says
  // (its failure passes), at least one byte and never past the end.
  static size_t CodeSize(const Helpers::BasicFont& font, const std::string& bytes, size_t at);
  // size × the width of the font's space × scale; a font that has no space
  // takes the core's space-width factor in its place. code, when given,
  // gets the space's code (empty for a font without one).
  static double SpaceWidth(const Core& core, const Helpers::BasicFont& font, double size, double scale,
                           std::string* code);

private:
  void TakeFont(const ADP::Dictionary_FontPtr& font, double size);

  const TextBlock& m_block;
  ADP::Dictionary_ResourcePtr m_resources;
  Helpers::BasicFont::Ptr m_program;
  double m_tc = 0, m_tw = 0, m_tl = 0, m_th = 1, m_rise = 0, m_size = 0;
  bool m_horizontal = true;
  double m_b1 = 0, m_b2 = 0;
  double m_x = 0, m_y = 0;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
