#include "pdf/dal/rendering/MeshShading.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/dal/color/Functions.h"
#include "pdf/dal/rendering/ColorConversion.h"
#include "pdf/dal/rendering/TensorPatch.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace MeshShadingDetail {

class BitReader {
public:
  explicit BitReader(const std::string& data) : m_data(data) {}
  bool Has(unsigned bits) const { return m_bit + bits <= static_cast<uint64_t>(m_data.size()) * 8; }
  uint64_t Read(unsigned bits) {
    uint64_t v = 0;
    for (unsigned i = 0; i < bits; ++i, ++m_bit) {
      const uint8_t byte = static_cast<uint8_t>(m_data[m_bit / 8]);
      v = (v << 1) | ((byte >> (7 - m_bit % 8)) & 1u);
    }
    return v;
  }
  void Align() { m_bit = (m_bit + 7) / 8 * 8; }

private:
  const std::string& m_data;
  uint64_t m_bit = 0;
};

// A vertex as read: position and colour values (one parameter t when the
// shading has a function).
struct Raw {
  double x = 0, y = 0;
  std::vector<double> values;
};

class Reader {
public:
  Reader(const ADP::Shading& shading, const ColorConversion& colors)
      : m_shading(shading), m_colors(colors), m_bits(shading.GetData()) {
    m_function = shading.Function.first || shading.Function.second;
    m_components = m_function ? 1 : std::max(1, ColorConversion::ComponentCount(shading.ColorSpace));
    m_coordinateBits = shading.BitsPerCoordinate;
    m_componentBits = shading.BitsPerComponent;
    m_flagBits = shading.BitsPerFlag;
  }

  bool Valid() const {
    const auto ok = [](unsigned b) { return b >= 1 && b <= 32; };
    return ok(m_coordinateBits) && ok(m_componentBits) &&
           m_shading.Decode.size() >= static_cast<size_t>(4 + 2 * m_components);
  }

  bool HasVertex() const { return m_bits.Has(m_flagBits + 2 * m_coordinateBits + m_components * m_componentBits); }
  bool Has(unsigned bits) const { return m_bits.Has(bits); }
  unsigned CoordinateBits() const { return m_coordinateBits; }
  unsigned ComponentBits() const { return m_componentBits; }
  int Components() const { return m_components; }

  uint32_t Flag() { return static_cast<uint32_t>(m_flagBits ? m_bits.Read(m_flagBits) : 0); }
  void Point(double& x, double& y) {
    const double max = std::ldexp(1.0, static_cast<int>(m_coordinateBits)) - 1;
    const auto& d = m_shading.Decode;
    x = d[0] + m_bits.Read(m_coordinateBits) * (d[1] - d[0]) / max;
    y = d[2] + m_bits.Read(m_coordinateBits) * (d[3] - d[2]) / max;
  }
  void Values(std::vector<double>& values) {
    const double max = std::ldexp(1.0, static_cast<int>(m_componentBits)) - 1;
    const auto& d = m_shading.Decode;
    values.resize(static_cast<size_t>(m_components));
    for (int i = 0; i < m_components; ++i)
      values[i] = d[4 + 2 * i] + m_bits.Read(m_componentBits) * (d[5 + 2 * i] - d[4 + 2 * i]) / max;
  }
  Raw Vertex(bool withFlag, uint32_t* flag) {
    Raw v;
    const uint32_t f = withFlag ? Flag() : 0;
    if (flag)
      *flag = f;
    Point(v.x, v.y);
    Values(v.values);
    return v;
  }
  void Align() { m_bits.Align(); }

  // Components of the colour space from colour values: a function is
  // evaluated here, once per vertex, never per pixel. An array of
  // functions gives one colour value each; an array shorter than the colour
  // space's count fails at its end.
  std::vector<double> SpaceComponents(const std::vector<double>& values) const {
    std::vector<double> components;
    if (m_function) {
      DAL::Functions functions;
      if (m_shading.Function.first) {
        functions.Execute(m_shading.Function.first, values, components);
      } else {
        const ADP::Array<ADP::FunctionPtr>& array = *m_shading.Function.second;
        const int count = std::max(1, ColorConversion::ComponentCount(m_shading.ColorSpace));
        components.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
          components[static_cast<size_t>(i)] = functions.Execute(array.at(static_cast<size_t>(i)), values);
      }
    } else {
      components = values;
    }
    return components;
  }

  // Output colour bytes of colour values (patch corners).
  void Color(const std::vector<double>& values, double* out) const {
    const std::vector<double> components = SpaceComponents(values);
    uint8_t bytes[4] = {0, 0, 0, 0};
    if (components.empty() || !m_colors.Convert(m_shading.ColorSpace, components, bytes))
      std::fill(bytes, bytes + 4, 0);
    for (int i = 0; i < 4; ++i)
      out[i] = bytes[i];
  }

  // Output colour components 0..1 of colour values (triangle vertices);
  // a colour that paints nothing or cannot be converted is all zeros.
  void Components(const std::vector<double>& values, double* out) const {
    const std::vector<double> components = SpaceComponents(values);
    double converted[4] = {0, 0, 0, 0};
    const int channels = m_colors.OutputColors();
    if (components.empty() || channels < 1 || channels > 4 ||
        !m_colors.ConvertComponents(m_shading.ColorSpace, components, converted))
      std::fill(converted, converted + 4, 0.0);
    std::copy(converted, converted + 4, out);
  }

  // A vertex of a triangle mesh: placed on the device as it is read.
  MeshShading::MeshVertex Converted(const Raw& raw, uint32_t flag, const agg::trans_affine& toDevice) const {
    MeshShading::MeshVertex c;
    c.flag = flag;
    c.x = raw.x;
    c.y = raw.y;
    toDevice.transform(&c.x, &c.y);
    Components(raw.values, c.color);
    return c;
  }

private:
  const ADP::Shading& m_shading;
  const ColorConversion& m_colors;
  BitReader m_bits;
  bool m_function = false;
  int m_components = 1;
  unsigned m_coordinateBits = 0, m_componentBits = 0, m_flagBits = 0;
};

// The mesh is read as part of drawing the shading: its faults are that
// drawing's, as its callers know it, and carry no data.
[[noreturn]] void RaiseSyntax(const MeshShading::Raiser& raiser) {
  throw KOB::Errors(KOB::ErrorCode(GetErrorName(ERR_PDF_SYNTAX)), raiser.function, raiser.line);
}

} // namespace MeshShadingDetail

bool MeshShading::Build(const ADP::Shading& shading, const ColorConversion& colors,
                        const agg::trans_affine& shadingToDevice, const std::function<void(const Triangle&)>& sink,
                        const std::function<void(const TensorPatch&)>& patchSink, const Raiser& raiser) {
  using namespace MeshShadingDetail;
  const auto kind = shading.ShadingType;
  if (kind != ADP::Shading::ShadingKind::FreeFormTriangleMesh &&
      kind != ADP::Shading::ShadingKind::LatticeFormTriangleMesh && kind != ADP::Shading::ShadingKind::CoonsPatchMesh &&
      kind != ADP::Shading::ShadingKind::TensorProductPatchMesh)
    return false;
  size_t count = 0;
  {
    Reader reader(shading, colors);
    if (!reader.Valid())
      return false;
    auto add = [&](const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
      if (count < MaxTriangles) {
        ++count;
        sink(Triangle{{a, b, c}});
      }
    };
    if (kind == ADP::Shading::ShadingKind::FreeFormTriangleMesh) {
      // A flag-0 vertex begins a triangle and the next two complete it,
      // whatever their flags; flag 1 continues the last triangle on its
      // side (B, C), flag 2 on its side (A, C).
      MeshVertex va, vb, vc;
      int collected = 0;
      bool drawn = false;
      while (reader.HasVertex() && count < MaxTriangles) {
        uint32_t flag = 0;
        const Raw raw = reader.Vertex(true, &flag);
        reader.Align();
        const MeshVertex v = reader.Converted(raw, flag, shadingToDevice);
        if (collected == 1) {
          vb = v;
          collected = 2;
        } else if (collected == 2) {
          vc = v;
          collected = 0;
          drawn = true;
          add(va, vb, vc);
        } else if (flag == 0) {
          va = v;
          collected = 1;
        } else if ((flag == 1 || flag == 2) && drawn) {
          // Flags 1 and 2 continue a triangle: with none drawn yet there is
          // nothing to continue.
          if (flag == 1)
            va = vb;
          vb = vc;
          vc = v;
          add(va, vb, vc);
        } else {
          RaiseSyntax(raiser);
        }
      }
    } else if (kind == ADP::Shading::ShadingKind::LatticeFormTriangleMesh) {
      // The whole lattice is read first, in rows of VerticesPerRow; an
      // unfinished last row is dropped.
      const uint32_t perRow = shading.VerticesPerRow;
      std::vector<std::vector<MeshVertex>> rows;
      std::vector<MeshVertex> row;
      // Rows past those that give the most triangles drawn are not read.
      auto enough = [&]() {
        return rows.size() >= 2 && (rows.size() - 1) * 2 * static_cast<size_t>(perRow - 1) >= MaxTriangles;
      };
      while (perRow >= 2 && reader.HasVertex() && !enough()) {
        const Raw raw = reader.Vertex(false, nullptr);
        reader.Align();
        row.push_back(reader.Converted(raw, 0, shadingToDevice));
        if (row.size() == perRow) {
          rows.push_back(std::move(row));
          row.clear();
        }
      }
      for (size_t r = 0; r + 1 < rows.size() && count < MaxTriangles; ++r)
        for (uint32_t j = 0; j + 1 < perRow; ++j) {
          add(rows[r][j], rows[r][j + 1], rows[r + 1][j]);
          add(rows[r][j + 1], rows[r + 1][j], rows[r + 1][j + 1]);
        }
    } else {
      // Patches: points on the device in stream order (slot s holds p_ij
      // of the slot table: 0 p00, 1 p01, 2 p02, 3 p03, 4 p13, 5 p23, 6 p33,
      // 7 p32, 8 p31, 9 p30, 10 p20, 11 p10, 12 p11, 13 p12, 14 p22, 15
      // p21), corner colours c00, c03, c33, c30; a continued patch takes its
      // first edge and two colours from the previous one.
      static const int slotOf[4][4] = {{0, 1, 2, 3}, {11, 12, 13, 4}, {10, 15, 14, 5}, {9, 8, 7, 6}};
      static const int sharedPoints[4][4] = {{0, 0, 0, 0}, {3, 4, 5, 6}, {6, 7, 8, 9}, {9, 10, 11, 0}};
      static const int sharedColors[4][2] = {{0, 0}, {1, 2}, {2, 3}, {3, 0}};
      const bool tensor = kind == ADP::Shading::ShadingKind::TensorProductPatchMesh;
      const int points = tensor ? 16 : 12;
      double sx[16] = {0}, sy[16] = {0};
      double colorSlot[4][4] = {{0}};
      bool havePrevious = false;
      while (count < MaxTriangles && reader.Has(8)) {
        const uint32_t flag = reader.Flag();
        const int fresh = flag == 0 ? points : points - 4;
        const int freshColors = flag == 0 ? 4 : 2;
        // A patch the data ends inside is dropped.
        if (!reader.Has(static_cast<unsigned>(fresh * 2 * reader.CoordinateBits() +
                                              freshColors * reader.Components() * reader.ComponentBits())))
          break;
        // A first patch can continue nothing.
        if (flag != 0 && !havePrevious)
          RaiseSyntax(raiser);
        double nx[16], ny[16], nc[4][4];
        int start = 0;
        if (flag >= 1 && flag <= 3) {
          for (int k = 0; k < 4; ++k) {
            nx[k] = sx[sharedPoints[flag][k]];
            ny[k] = sy[sharedPoints[flag][k]];
          }
          std::copy(colorSlot[sharedColors[flag][0]], colorSlot[sharedColors[flag][0]] + 4, nc[0]);
          std::copy(colorSlot[sharedColors[flag][1]], colorSlot[sharedColors[flag][1]] + 4, nc[1]);
          start = 4;
        } else if (flag != 0) {
          start = 4;
        }
        for (int k = start; k < points; ++k) {
          reader.Point(nx[k], ny[k]);
          shadingToDevice.transform(&nx[k], &ny[k]);
        }
        for (int k = flag == 0 ? 0 : 2; k < 4; ++k) {
          std::vector<double> values;
          reader.Values(values);
          reader.Color(values, nc[k]);
        }
        reader.Align();
        if (flag > 3)
          RaiseSyntax(raiser);
        if (!tensor) {
          // The inner points of a Coons patch, from its boundary.
          const auto at = [&](const double* v, int i, int j) { return v[slotOf[i][j]]; };
          const double ninth = 0.1111111111111111;
          for (double* v : {nx, ny}) {
            const double p11 = (-4 * at(v, 0, 0) + 6 * (at(v, 0, 1) + at(v, 1, 0)) - 2 * (at(v, 0, 3) + at(v, 3, 0)) +
                                3 * (at(v, 1, 3) + at(v, 3, 1)) - at(v, 3, 3)) *
                               ninth;
            const double p12 = (-4 * at(v, 0, 3) + 6 * (at(v, 0, 2) + at(v, 1, 3)) - 2 * (at(v, 0, 0) + at(v, 3, 3)) +
                                3 * (at(v, 3, 2) + at(v, 1, 0)) - at(v, 3, 0)) *
                               ninth;
            const double p22 = (-4 * at(v, 3, 3) + 6 * (at(v, 3, 2) + at(v, 2, 3)) - 2 * (at(v, 3, 0) + at(v, 0, 3)) +
                                3 * (at(v, 2, 0) + at(v, 0, 2)) - at(v, 0, 0)) *
                               ninth;
            const double p21 = (-4 * at(v, 3, 0) + 6 * (at(v, 3, 1) + at(v, 2, 0)) - 2 * (at(v, 3, 3) + at(v, 0, 0)) +
                                3 * (at(v, 0, 1) + at(v, 2, 3)) - at(v, 0, 3)) *
                               ninth;
            v[12] = p11;
            v[13] = p12;
            v[14] = p22;
            v[15] = p21;
          }
        }
        std::copy(nx, nx + 16, sx);
        std::copy(ny, ny + 16, sy);
        for (int k = 0; k < 4; ++k)
          std::copy(nc[k], nc[k] + 4, colorSlot[k]);
        havePrevious = true;
        // Flags 1 and 3 store the rows in reverse order.
        const bool reversed = flag == 1 || flag == 3;
        TensorPatch patch;
        for (int i = 0; i < 4; ++i)
          for (int j = 0; j < 4; ++j) {
            const int slot = slotOf[reversed ? 3 - i : i][j];
            patch.x[4 * i + j] = sx[slot];
            patch.y[4 * i + j] = sy[slot];
          }
        static const int cornerSlots[2][4] = {{0, 1, 3, 2}, {3, 2, 0, 1}};
        for (int corner = 0; corner < 4; ++corner)
          for (int k = 0; k < 4; ++k)
            patch.color[corner][k] = static_cast<uint8_t>(colorSlot[cornerSlots[reversed][corner]][k]);
        ++count;
        patchSink(patch);
      }
    }
  }
  return count > 0;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
