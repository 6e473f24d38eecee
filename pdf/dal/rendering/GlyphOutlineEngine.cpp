/*
 * Loads glyphs through FreeType and turns their outlines into packed vertices, flipped if asked
 * and then put through the matrix. The setters store their value and, once a face is attached,
 * rebuild the signature text and raise the change stamp, so that glyphs made under other settings
 * can be told apart. A successful prepare_glyph fills the outline, data size, bounds and advance;
 * write_glyph_to then copies that outline out. The engine uses the face it is given but does not
 * free it.
 */
#include "pdf/dal/rendering/GlyphOutlineEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

namespace GlyphOutlineEngineDetail {

constexpr size_t kSignatureBytes = 496;
// Largest coordinate, in 1/64 units, that survives the shift by one bit.
constexpr double kMaxUnits = 1073741823.0;

// To 26.6 fixed point, dropping the rest: 12.3 becomes 787.
int ToFixed(double v) { return static_cast<int>(v * 64.0); }

// Saturates at the ends of the 32-bit range, because casting a double that does not fit is
// undefined in C++.
int32_t ToInt32(double v) {
  const double t = std::trunc(v);
  if (t >= 2147483647.0)
    return 2147483647;
  if (t <= -2147483648.0)
    return static_cast<int32_t>(-2147483647 - 1);
  return static_cast<int32_t>(static_cast<int64_t>(t));
}

} // namespace GlyphOutlineEngineDetail

using namespace GlyphOutlineEngineDetail;

// The empty text makes the signature a valid string before a face is attached.
glyph_outline_engine::glyph_outline_engine() : m_signature(new char[kSignatureBytes]) { m_signature[0] = 0; }

glyph_outline_engine::~glyph_outline_engine() { delete[] m_signature; }

void glyph_outline_engine::update_signature() {
  if (!m_face)
    return;
  int n = std::snprintf(m_signature, kSignatureBytes, "%u,%d:%dx%d,%d,%d,%08X", static_cast<unsigned>(m_char_map),
                        static_cast<int>(m_resolution), m_height, m_width, m_hinting ? 1 : 0, m_flip_y ? 1 : 0, 0u);
  // snprintf returns the length it wanted to write, so after a cut the real length is measured;
  // otherwise the matrix part would be written beyond the buffer.
  if (n < 0 || static_cast<size_t>(n) >= kSignatureBytes)
    n = static_cast<int>(std::strlen(m_signature));
  // The matrix goes in as 16.16 fixed point in hex: 0.5 becomes 00008000 and -1 becomes FFFF0000.
  // Matrices that differ by less than that resolution can share a signature.
  const double values[6] = {m_matrix.sx, m_matrix.shy, m_matrix.shx, m_matrix.sy, m_matrix.tx, m_matrix.ty};
  std::snprintf(m_signature + n, kSignatureBytes - static_cast<size_t>(n), ",%08X%08X%08X%08X%08X%08X",
                static_cast<uint32_t>(ToInt32(values[0] * 65536.0)), static_cast<uint32_t>(ToInt32(values[1] * 65536.0)),
                static_cast<uint32_t>(ToInt32(values[2] * 65536.0)), static_cast<uint32_t>(ToInt32(values[3] * 65536.0)),
                static_cast<uint32_t>(ToInt32(values[4] * 65536.0)), static_cast<uint32_t>(ToInt32(values[5] * 65536.0)));
  ++m_change_stamp;
}

void glyph_outline_engine::update_char_size() {
  if (!m_face)
    return;
  // With a resolution the sizes are 26.6 points; without one they are whole pixels, so a height of
  // 12.5, kept as 800, is set as 12.
  if (m_resolution)
    FT_Set_Char_Size(m_face, m_width, m_height, m_resolution, m_resolution);
  else
    FT_Set_Pixel_Sizes(m_face, static_cast<FT_UInt>(m_width >> 6), static_cast<FT_UInt>(m_height >> 6));
  update_signature();
}

bool glyph_outline_engine::attach_face(FT_Face face) {
  // Only the signature follows a new face. Its character size is set by the next call of height,
  // width or resolution, so those belong after attaching.
  if (face != m_face) {
    m_face = face;
    update_signature();
  }
  return true;
}

void glyph_outline_engine::flip_y(bool flip) {
  m_flip_y = flip;
  update_signature();
}

void glyph_outline_engine::hinting(bool on) {
  m_hinting = on;
  update_signature();
}

void glyph_outline_engine::transform(const agg::trans_affine& m) {
  m_matrix = m;
  update_signature();
}

bool glyph_outline_engine::height(double h) {
  // The value is stored even without a face; false then says that it was not applied to one.
  m_height = ToFixed(h);
  if (!m_face)
    return false;
  update_char_size();
  return true;
}

bool glyph_outline_engine::width(double w) {
  m_width = ToFixed(w);
  if (!m_face)
    return false;
  update_char_size();
  return true;
}

void glyph_outline_engine::resolution(unsigned dpi) {
  m_resolution = dpi;
  update_char_size();
}

bool glyph_outline_engine::char_map(FT_Encoding encoding) {
  if (!m_face)
    return false;
  m_last_error = FT_Select_Charmap(m_face, encoding);
  if (m_last_error != 0)
    return false;
  // Recorded only after FreeType accepted the map, so the signature keeps naming the one in force.
  m_char_map = encoding;
  update_signature();
  return true;
}

bool glyph_outline_engine::attach(const char* file) {
  if (!m_face)
    return false;
  m_last_error = FT_Attach_File(m_face, file);
  return m_last_error == 0;
}

unsigned glyph_outline_engine::num_faces() const { return m_face ? static_cast<unsigned>(m_face->num_faces) : 0u; }

double glyph_outline_engine::ascender() const {
  if (!m_face || m_face->height == 0)
    return 0;
  // Scaled by the face's line height, not its em: an ascender of 900 with height 1200 at size 12
  // gives 9.
  return m_face->ascender * (m_height / 64.0) / m_face->height;
}

double glyph_outline_engine::descender() const {
  if (!m_face || m_face->height == 0)
    return 0;
  return m_face->descender * (m_height / 64.0) / m_face->height;
}

// Each coordinate is kept in 1/64 units, shifted up by one to make room for a command bit: the low
// bit goes into x, the high bit into y. Under the identity matrix, x = 10 with command line (1) is
// stored as 21, and y gets a 0 bit. The range test is written so that NaN fails it too.
bool glyph_outline_engine::add_vertex(FT_Pos px, FT_Pos py, unsigned command) {
  double x = px / 64.0;
  double y = py / 64.0;
  if (m_flip_y)
    y = -y;
  m_matrix.transform(&x, &y);
  const double ux = x * 64.0 + 0.5, uy = y * 64.0 + 0.5;
  // Refused rather than wrapped: a matrix this large would scatter the glyph.
  if (!(std::fabs(ux) <= kMaxUnits && std::fabs(uy) <= kMaxUnits))
    return false;
  const int32_t ix = static_cast<int32_t>(ux), iy = static_cast<int32_t>(uy);
  vertex_type v;
  v.x = static_cast<agg::int32>((static_cast<uint32_t>(ix) << 1) | (command & 1u));
  v.y = static_cast<agg::int32>((static_cast<uint32_t>(iy) << 1) | ((command >> 1) & 1u));
  m_outline.add(v);
  return true;
}

// Walks each contour as a closed loop. One that ends in a line gets no closing vertex; a curve
// that runs out of points ends at the start point. Malformed tags or indices give false, with the
// vertices added so far left for the caller to remove.
bool glyph_outline_engine::decompose(const FT_Outline& outline) {
  enum { move = 0, line = 1, conic = 2, cubic = 3 };
  int first = 0;
  for (int c = 0; c < outline.n_contours; ++c) {
    // The contours array holds the index of each contour's last point, so the values must rise and
    // stay below the point count.
    const int last = outline.contours[c];
    if (last < first || last >= outline.n_points)
      return false;
    const FT_Vector* points = outline.points;
    const char* tags = outline.tags;
    auto tag = [&](int i) { return FT_CURVE_TAG(tags[i]); };
    FT_Vector start = points[first];
    int end = last;
    int at = first;
    if (tag(first) == FT_CURVE_TAG_CUBIC)
      return false;
    // A contour may begin off the curve. It then starts at its last point if that is on the curve,
    // which is taken out of the walk, or else midway between the two: controls (0,0) and (10,4)
    // start it at (5,2).
    if (tag(first) == FT_CURVE_TAG_CONIC) {
      if (tag(last) == FT_CURVE_TAG_ON) {
        start = points[last];
        end = last - 1;
      } else {
        start.x = (points[first].x + points[last].x) / 2;
        start.y = (points[first].y + points[last].y) / 2;
      }
      at = first - 1; // the first point is read below as a control
    }
    if (!add_vertex(start.x, start.y, move))
      return false;
    bool closed = false;
    while (at < end && !closed) {
      ++at;
      switch (tag(at)) {
      case FT_CURVE_TAG_ON:
        if (!add_vertex(points[at].x, points[at].y, line))
          return false;
        break;
      case FT_CURVE_TAG_CONIC: {
        FT_Vector control = points[at];
        for (;;) {
          if (at < end) {
            ++at;
            const FT_Vector next = points[at];
            if (tag(at) == FT_CURVE_TAG_ON) {
              if (!add_vertex(control.x, control.y, conic) || !add_vertex(next.x, next.y, conic))
                return false;
              break;
            }
            if (tag(at) != FT_CURVE_TAG_CONIC)
              return false;
            // Two conic controls in a row imply a curve point halfway between them: (0,0) and
            // (10,20) give (5,10). The second control then opens the next curve.
            const FT_Pos mx = (control.x + next.x) / 2, my = (control.y + next.y) / 2;
            if (!add_vertex(control.x, control.y, conic) || !add_vertex(mx, my, conic))
              return false;
            control = next;
            continue;
          }
          if (!add_vertex(control.x, control.y, conic) || !add_vertex(start.x, start.y, conic))
            return false;
          closed = true;
          break;
        }
        break;
      }
      default: {
        // Cubic controls must come in pairs. The point after them ends the curve; if the contour
        // has none left, the start point does.
        if (at + 1 > end || tag(at + 1) != FT_CURVE_TAG_CUBIC)
          return false;
        const FT_Vector c1 = points[at], c2 = points[at + 1];
        at += 2;
        if (at <= end) {
          if (!add_vertex(c1.x, c1.y, cubic) || !add_vertex(c2.x, c2.y, cubic) ||
              !add_vertex(points[at].x, points[at].y, cubic))
            return false;
          break;
        }
        if (!add_vertex(c1.x, c1.y, cubic) || !add_vertex(c2.x, c2.y, cubic) ||
            !add_vertex(start.x, start.y, cubic))
          return false;
        closed = true;
        break;
      }
      }
    }
    first = last + 1;
  }
  return true;
}

bool glyph_outline_engine::prepare_glyph(unsigned glyph_index) {
  m_glyph_index = glyph_index;
  // Embedded bitmaps are turned down either way, since only an outline can be decomposed.
  const FT_Int32 flags = m_hinting ? (FT_LOAD_NO_BITMAP | FT_LOAD_FORCE_AUTOHINT) : (FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
  m_last_error = m_face ? FT_Load_Glyph(m_face, glyph_index, flags) : FT_Err_Invalid_Face_Handle;
  if (m_last_error != 0)
    return false;
  // Reached only after a successful load: when loading fails, the previous glyph's outline and
  // data size are still in place, so callers must check the result.
  m_outline.remove_all();
  m_data_size = 0;
  if (!decompose(m_face->glyph->outline)) {
    m_outline.remove_all();
    return false;
  }
  // A glyph without contours, such as a space, is a success with empty bounds, and its advance is
  // still set below.
  if (m_outline.size() == 0) {
    m_bounds = agg::rect_i(0, 0, 0, 0);
  } else {
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
    for (unsigned i = 0; i < m_outline.size(); ++i) {
      const vertex_type& v = m_outline[i];
      // The shift drops the command bit. Control points count too, so the box may be larger than
      // the curve itself.
      const double x = (v.x >> 1) / 64.0, y = (v.y >> 1) / 64.0;
      x1 = std::min(x1, x);
      y1 = std::min(y1, y);
      x2 = std::max(x2, x);
      y2 = std::max(y2, y);
    }
    m_bounds = agg::rect_i(static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)),
                           static_cast<int>(std::ceil(x2)), static_cast<int>(std::ceil(y2)));
  }
  m_data_size = m_outline.size() * sizeof(vertex_type);
  const FT_Vector advance = m_face->glyph->advance;
  m_advance_x = advance.x / 64.0;
  m_advance_y = advance.y / 64.0;
  m_matrix.transform(&m_advance_x, &m_advance_y);
  return true;
}

// The buffer must have room for the data size prepare_glyph set. Copying bytes puts no alignment
// demand on it.
void glyph_outline_engine::write_glyph_to(agg::int8u* data) const {
  if (!data || m_data_size == 0)
    return;
  for (unsigned i = 0; i < m_outline.size(); ++i) {
    std::memcpy(data, &m_outline[i], sizeof(vertex_type));
    data += sizeof(vertex_type);
  }
}

bool glyph_outline_engine::add_kerning(unsigned first, unsigned second, double* x, double* y) {
  // Glyph 0 stands for a missing glyph and is not kerned. On false, x and y are untouched;
  // otherwise the kerning is added to them.
  if (!m_face || first == 0 || second == 0 || !FT_HAS_KERNING(m_face))
    return false;
  // FreeType's answer is taken as it stands: a pair it cannot look up
  // leaves the zero vector, which moves nothing.
  FT_Vector delta{0, 0};
  FT_Get_Kerning(m_face, first, second, FT_KERNING_DEFAULT, &delta);
  // The kerning is a distance in glyph space: turned and scaled with the
  // glyph, never moved by the translation.
  double dx = delta.x / 64.0, dy = delta.y / 64.0;
  m_matrix.transform_2x2(&dx, &dy);
  *x += dx;
  *y += dy;
  return true;
}

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
