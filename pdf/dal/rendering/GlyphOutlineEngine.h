#pragma once
// Turns one glyph of a FreeType face into a scaled and transformed outline in
// the serialized integer path layout (32-bit coordinates in 1/64 pixel, the
// command in the low bits) that the renderer's glyph cache keeps and reads
// back with AGG's serialized_integer_path_adaptor<int32, 6>. The face belongs
// to a font program; the engine never loads fonts, takes glyph indices and
// makes outlines only, never bitmaps.
#include <agg_array.h>
#include <agg_basics.h>
#include <agg_path_storage_integer.h>
#include <agg_trans_affine.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

class glyph_outline_engine {
public:
  typedef agg::vertex_integer<agg::int32, 6> vertex_type;

  glyph_outline_engine();
  ~glyph_outline_engine();
  glyph_outline_engine(const glyph_outline_engine&) = delete;
  glyph_outline_engine& operator=(const glyph_outline_engine&) = delete;

  // The face must outlive its use here. Always true.
  bool attach_face(FT_Face face);
  void flip_y(bool flip);
  void hinting(bool on);
  void transform(const agg::trans_affine& m);
  // Sizes in pixels (or points at a resolution), kept in 26.6; false
  // without a face.
  bool height(double h);
  bool width(double w);
  void resolution(unsigned dpi);
  bool char_map(FT_Encoding encoding);
  bool attach(const char* file);
  unsigned num_faces() const;
  double ascender() const;
  double descender() const;

  // Loads glyph_index and converts its outline; false on a FreeType error,
  // an outline it cannot read or coordinates beyond the 26.6 range.
  bool prepare_glyph(unsigned glyph_index);
  void write_glyph_to(agg::int8u* data) const;
  bool add_kerning(unsigned first, unsigned second, double* x, double* y);

  int change_stamp() const { return m_change_stamp; }
  const char* font_signature() const { return m_signature; }
  // The face the signature belongs to: the signature itself does not name it.
  FT_Face face() const { return m_face; }
  unsigned glyph_index() const { return m_glyph_index; }
  unsigned data_size() const { return m_data_size; }
  const agg::rect_i& bounds() const { return m_bounds; }
  double advance_x() const { return m_advance_x; }
  double advance_y() const { return m_advance_y; }
  int last_error() const { return m_last_error; }

private:
  void update_signature();
  void update_char_size();
  bool decompose(const FT_Outline& outline);
  bool add_vertex(FT_Pos px, FT_Pos py, unsigned command);

  int m_change_stamp = 0;
  int m_last_error = 0;
  FT_Encoding m_char_map = FT_ENCODING_NONE;
  char* m_signature;
  int m_height = 0;
  int m_width = 0;
  bool m_hinting = false;
  bool m_flip_y = false;
  FT_Face m_face = nullptr;
  unsigned m_resolution = 0;
  unsigned m_glyph_index = 0;
  unsigned m_data_size = 0;
  agg::rect_i m_bounds{1, 1, 0, 0};
  double m_advance_x = 0;
  double m_advance_y = 0;
  agg::trans_affine m_matrix;
  agg::pod_bvector<vertex_type, 6> m_outline;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
