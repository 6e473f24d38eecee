#include "pdf/dal/rendering/MeshShading.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/dal/color/Functions.h"
#include "pdf/dal/rendering/ColorConversion.h"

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

  // Output colour bytes of colour values: a function is evaluated here,
  // once per vertex, never per pixel. An array of functions gives one
  // colour value each; an array shorter than the colour space's count
  // fails at its end.
  void Color(const std::vector<double>& values, double* out) const {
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
    uint8_t bytes[4] = {0, 0, 0, 0};
    if (components.empty() || !m_colors.Convert(m_shading.ColorSpace, components, bytes))
      std::fill(bytes, bytes + 4, 0);
    for (int i = 0; i < 4; ++i)
      out[i] = bytes[i];
  }

  // A vertex of a triangle mesh: placed on the device as it is read.
  MeshShading::MeshVertex Converted(const Raw& raw, const agg::trans_affine& toDevice) const {
    MeshShading::MeshVertex c;
    c.x = raw.x;
    c.y = raw.y;
    toDevice.transform(&c.x, &c.y);
    Color(raw.values, c.color);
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

// A point of the bicubic patch with control points p[4][4] (row v, column u).
void Evaluate(const double (*px)[4], const double (*py)[4], double u, double v, double& x, double& y) {
  const double bu[4] = {(1 - u) * (1 - u) * (1 - u), 3 * u * (1 - u) * (1 - u), 3 * u * u * (1 - u), u * u * u};
  const double bv[4] = {(1 - v) * (1 - v) * (1 - v), 3 * v * (1 - v) * (1 - v), 3 * v * v * (1 - v), v * v * v};
  x = y = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      x += bv[i] * bu[j] * px[i][j];
      y += bv[i] * bu[j] * py[i][j];
    }
}

// One patch of a Coons or tensor-product mesh as a bicubic surface: its 4x4
// control points (row v, column u) and its corner colours, c0 at
// (u, v) = (0, 0), c1 at (0, 1), c2 at (1, 1), c3 at (1, 0).
struct TensorPatch {
  double x[4][4];
  double y[4][4];
  MeshShading::MeshVertex color[4];

  // Cuts the patch into a grid of triangles about four device pixels on a
  // side (scale: device pixels per shading unit), each corner on the surface
  // with its colour blended from the patch's corners, and gives them to add.
  template <class Add> void Draw(double scale, Add add) const {
    auto corner = [&](double u, double v) {
      MeshShading::MeshVertex out;
      Evaluate(x, y, u, v, out.x, out.y);
      for (int k = 0; k < 4; ++k)
        out.color[k] = (1 - u) * (1 - v) * color[0].color[k] + (1 - u) * v * color[1].color[k] +
                       u * v * color[2].color[k] + u * (1 - v) * color[3].color[k];
      return out;
    };
    // The control points bound the patch, so their extent bounds its size
    // on the device.
    double minX = x[0][0], maxX = minX, minY = y[0][0], maxY = minY;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        minX = std::min(minX, x[i][j]), maxX = std::max(maxX, x[i][j]);
        minY = std::min(minY, y[i][j]), maxY = std::max(maxY, y[i][j]);
      }
    const double extent = std::max(maxX - minX, maxY - minY) * scale;
    const int steps = std::isfinite(extent) ? static_cast<int>(std::clamp(std::ceil(extent / 4), 1.0, 32.0)) : 1;
    for (int a = 0; a < steps; ++a)
      for (int b = 0; b < steps; ++b) {
        const double u0 = static_cast<double>(a) / steps, u1 = static_cast<double>(a + 1) / steps;
        const double v0 = static_cast<double>(b) / steps, v1 = static_cast<double>(b + 1) / steps;
        const MeshShading::MeshVertex p00 = corner(u0, v0), p01 = corner(u0, v1), p11 = corner(u1, v1),
                                      p10 = corner(u1, v0);
        add(p00, p01, p11);
        add(p00, p11, p10);
      }
  }
};

} // namespace MeshShadingDetail

bool MeshShading::Build(const ADP::Shading& shading, const ColorConversion& colors,
                        const agg::trans_affine& shadingToDevice, const std::function<void(const Triangle&)>& sink) {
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
        const MeshVertex v = reader.Converted(raw, shadingToDevice);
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
          MUZ_THROW(ERR_PDF_SYNTAX);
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
        row.push_back(reader.Converted(raw, shadingToDevice));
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
      const bool tensor = kind == ADP::Shading::ShadingKind::TensorProductPatchMesh;
      const int points = tensor ? 16 : 12;
      // Control points along the boundary in the order of the data.
      double bx[16] = {0}, by[16] = {0};
      std::vector<double> cv[4];
      bool havePrevious = false;
      const double deviceScale = std::sqrt(std::fabs(shadingToDevice.determinant()));
      const double scale = std::isfinite(deviceScale) ? deviceScale : 1.0;
      // Patches are cut in shading space; their triangles' corners are
      // placed on the device.
      auto addPlaced = [&](MeshVertex a, MeshVertex b, MeshVertex c) {
        shadingToDevice.transform(&a.x, &a.y);
        shadingToDevice.transform(&b.x, &b.y);
        shadingToDevice.transform(&c.x, &c.y);
        add(a, b, c);
      };
      while (count < MaxTriangles) {
        if (!reader.Has(8))
          break;
        const uint32_t flag = reader.Flag();
        // Only flags 0 to 3 say how a patch is joined to the last; any other
        // value makes the rest of the data unreadable, and the mesh ends
        // with the patches before it.
        if (flag > 3)
          break;
        const int fresh = flag == 0 ? points : points - 4;
        const int freshColors = flag == 0 ? 4 : 2;
        if (!reader.Has(static_cast<unsigned>(fresh * 2 * reader.CoordinateBits() +
                                              freshColors * reader.Components() * reader.ComponentBits())))
          break;
        double nx[16], ny[16];
        std::vector<double> nc[4];
        if (flag != 0 && !havePrevious)
          break;
        int start = 0;
        if (flag != 0) {
          // The shared edge of the previous patch becomes points 0 to 3.
          static const int edges[4][4] = {{0, 0, 0, 0}, {3, 4, 5, 6}, {6, 7, 8, 9}, {9, 10, 11, 0}};
          static const int colorsOf[4][2] = {{0, 0}, {1, 2}, {2, 3}, {3, 0}};
          for (int k = 0; k < 4; ++k) {
            nx[k] = bx[edges[flag & 3][k]];
            ny[k] = by[edges[flag & 3][k]];
          }
          nc[0] = cv[colorsOf[flag & 3][0]];
          nc[1] = cv[colorsOf[flag & 3][1]];
          start = 4;
        }
        for (int k = start; k < 12; ++k)
          reader.Point(nx[k], ny[k]);
        if (tensor)
          for (int k = 12; k < 16; ++k)
            reader.Point(nx[k], ny[k]);
        for (int k = flag == 0 ? 0 : 2; k < 4; ++k)
          reader.Values(nc[k]);
        reader.Align();
        for (int k = 0; k < 16; ++k)
          bx[k] = nx[k], by[k] = ny[k];
        for (int k = 0; k < 4; ++k)
          cv[k] = nc[k];
        havePrevious = true;
        // The 4x4 grid: boundary points 0..11 run around the patch from the
        // corner (u, v) = (0, 0) up the u = 0 side, along v = 1, down u = 1
        // and back along v = 0.
        TensorPatch patch;
        double(*px)[4] = patch.x;
        double(*py)[4] = patch.y;
        const int ring[12][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2},
                                 {3, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}};
        for (int k = 0; k < 12; ++k) {
          px[ring[k][0]][ring[k][1]] = bx[k];
          py[ring[k][0]][ring[k][1]] = by[k];
        }
        if (tensor) {
          const int inner[4][2] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
          for (int k = 0; k < 4; ++k) {
            px[inner[k][0]][inner[k][1]] = bx[12 + k];
            py[inner[k][0]][inner[k][1]] = by[12 + k];
          }
        } else {
          // Coons patches: the inner points that make the bicubic patch equal
          // to the Coons surface.
          auto innerPoint = [&](int i, int j, double(*q)[4]) {
            const int i0 = i == 1 ? 0 : 3, j0 = j == 1 ? 0 : 3, io = i == 1 ? 3 : 0, jo = j == 1 ? 3 : 0;
            return (-4 * q[i0][j0] + 6 * (q[i][j0] + q[i0][j]) - 2 * (q[i0][jo] + q[io][j0]) +
                    3 * (q[io][j] + q[i][jo]) - q[io][jo]) /
                   9;
          };
          const int inner[4][2] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
          for (int k = 0; k < 4; ++k) {
            const int i = inner[k][0], j = inner[k][1];
            px[i][j] = innerPoint(i, j, px);
            py[i][j] = innerPoint(i, j, py);
          }
        }
        for (int k = 0; k < 4; ++k) {
          Raw raw;
          raw.values = cv[k];
          patch.color[k] = reader.Converted(raw, agg::trans_affine());
        }
        patch.Draw(scale, addPlaced);
      }
    }
  }
  return count > 0;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
