/*
 * Copies what FreeType's glyph slot holds into an entry of its own, because the next load into the
 * same slot overwrites it, and keeps the running byte count that decides when the memory is
 * emptied.
 */
#include "pdf/dal/rendering/GlyphLoadMemory.h"

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

const glyph_load_memory::loaded& glyph_load_memory::keep(const key& k, int error, const FT_GlyphSlot slot) {
  loaded made;
  made.error = error;
  // A failed load is kept as well, with its error and empty arrays, so that the failure can be
  // answered from memory.
  if (error == 0 && slot) {
    made.advance = slot->advance;
    made.outline = slot->format == FT_GLYPH_FORMAT_OUTLINE;
    if (made.outline) {
      const FT_Outline& outline = slot->outline;
      // Points and tags go together: one without the other is no outline.
      const size_t points =
          outline.n_points > 0 && outline.points && outline.tags ? static_cast<size_t>(outline.n_points) : 0;
      const size_t contours =
          outline.n_contours > 0 && outline.contours ? static_cast<size_t>(outline.n_contours) : 0;
      made.points.assign(outline.points, outline.points + points);
      made.tags.assign(outline.tags, outline.tags + points);
      made.contours.assign(outline.contours, outline.contours + contours);
    }
  }
  const size_t bytes = made.points.size() * sizeof(FT_Vector) + made.tags.size() * sizeof(made.tags[0]) +
                       made.contours.size() * sizeof(made.contours[0]) + sizeof(loaded) + 64;
  // Emptying comes before the insertion, so the entry returned below survives it. An entry larger
  // than the whole bound is still kept, alone.
  if (m_bytes + bytes > kMaxBytes)
    clear();
  m_bytes += bytes;
  loaded& slotFor = m_loaded[k];
  slotFor = std::move(made);
  return slotFor;
}

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
