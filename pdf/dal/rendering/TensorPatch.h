#pragma once
// One Coons or tensor-product shading patch on the device: its 4 x 4
// control net and the colours of its four corners in the output's bytes.
// Drawing splits it into quarters by de Casteljau's halving until the
// corners of a piece nearly agree or the piece is small against the whole
// patch, and paints each final piece in one colour inside its curved
// outline, without anti-aliasing: the colours follow the corners, the
// inner control points shape the piece only.
#include "pdf/dal/rendering/PatchOutline.h"
#include "pdf/dal/rendering/ConvClipper.h"
#include "pdf/dal/rendering/RendererInternals.h"

#include <agg_color_gray.h>
#include <agg_color_rgba.h>
#include <agg_conv_curve.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_bin.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

struct TensorPatch {
  // Control net G, row-major: element 4i + j is G[i][j]. The outline reads
  // the sixteen y values right after the sixteen x values.
  double x[16];
  double y[16];
  // Corners A (at G[0][0]), B (G[0][3]), C (G[3][0]) and D (G[3][3]), one
  // output byte a component.
  uint8_t color[4][4];

  // The rasteriser and scanline every final piece is swept with, each piece
  // starting from an empty rasteriser; made once for a mesh, held to the
  // window painted (box: x0, y0, x1, y1).
  struct PieceRasterizer {
    explicit PieceRasterizer(const double* box) {
      rasterizer.clip_box(box[0], box[1], box[2], box[3]);
      rasterizer.gamma(agg::gamma_none());
      rasterizer.filling_rule(agg::fill_non_zero);
    }
    Rasterizer rasterizer;
    agg::scanline_bin scanline;
    // Pieces a mesh may still be split into: past them every patch is
    // painted whole, so that a hostile mesh of many patches with unrelated
    // corners ends in bounded time.
    size_t splitsLeft = kMaxPieces;
  };

  // About 64 patches split the whole seven levels, 256 patches six.
  static constexpr size_t kMaxPieces = size_t(1) << 20;

  // Paints this patch through base (a renderer base with blend_hline) in
  // colorType, for components components of the output. wholeArea is the
  // corner area of the whole patch, threshold the share of it (in percent)
  // at which a piece is small enough.
  template <class colorType, class Base>
  void Draw(Base& base, int components, double wholeArea, double threshold, PieceRasterizer& pieces,
            int depth = 0) const {
    if (Final(components, wholeArea, threshold) || depth >= kMaxDepth || pieces.splitsLeft < 4) {
      Paint<colorType>(base, pieces);
      return;
    }
    pieces.splitsLeft -= 4;
    TensorPatch quarter[4];
    Split(quarter);
    for (const TensorPatch& q : quarter)
      q.Draw<colorType>(base, components, wholeArea, threshold, pieces, depth + 1);
  }

  // Half the absolute shoelace sum over the corners G00, G03, G33, G30.
  double CornerArea() const {
    PatchOutline outline;
    outline.attach(Points());
    return outline.corner_area();
  }

private:
  // Halving brings 8-bit corners within 2 of each other in seven levels;
  // the bound only guards against a patch whose corners never settle.
  static constexpr int kMaxDepth = 16;

  const double* Points() const {
    static_assert(offsetof(TensorPatch, y) == offsetof(TensorPatch, x) + 16 * sizeof(double),
                  "the outline reads y right after x");
    return reinterpret_cast<const double*>(reinterpret_cast<const char*>(this) + offsetof(TensorPatch, x));
  }

  // The colour test (neighbouring corners within 2 in every component, the
  // diagonals not compared), then the size test.
  bool Final(int components, double wholeArea, double threshold) const {
    bool close = true;
    for (int k = 0; k < components && close; ++k) {
      const int a = color[0][k], b = color[1][k], c = color[2][k], d = color[3][k];
      close = std::abs(a - b) <= 2 && std::abs(b - d) <= 2 && std::abs(d - c) <= 2 && std::abs(c - a) <= 2;
    }
    if (close)
      return true;
    return CornerArea() / wholeArea * 100 <= threshold;
  }

  template <class colorType, class Base> void Paint(Base& base, PieceRasterizer& pieces) const {
    colorType flat;
    FlatColor(flat);
    PatchOutline outline;
    outline.attach(Points());
    agg::conv_curve<PatchOutline> curve(outline);
    Rasterizer& rasterizer = pieces.rasterizer;
    rasterizer.reset();
    curve.rewind(0);
    double px = 0, py = 0;
    bool first = true;
    for (unsigned cmd = curve.vertex(&px, &py); !agg::is_stop(cmd); cmd = curve.vertex(&px, &py)) {
      if (!agg::is_vertex(cmd))
        continue;
      px = AGG::ClampCoordinate(px);
      py = AGG::ClampCoordinate(py);
      if (first)
        rasterizer.move_to_d(px, py);
      else
        rasterizer.line_to_d(px, py);
      first = false;
    }
    rasterizer.close_polygon();
    agg::render_scanlines_bin_solid(rasterizer, pieces.scanline, base, flat);
  }

  void FlatColor(agg::gray8& c) const { c = agg::gray8(color[0][0], 255); }
  void FlatColor(agg::rgba8& c) const { c = agg::rgba8(color[0][0], color[0][1], color[0][2], 255); }
  template <class C> void FlatColor(C& c) const { c = C(color[0][0], color[0][1], color[0][2], color[0][3], 255); }

  // The seven points of a cubic halved at its middle.
  static void Halve(const double* q, double* out) {
    const double q01 = (q[0] + q[1]) * 0.5, q12 = (q[1] + q[2]) * 0.5, q23 = (q[2] + q[3]) * 0.5;
    const double q012 = (q01 + q12) * 0.5, q123 = (q12 + q23) * 0.5;
    out[0] = q[0];
    out[1] = q01;
    out[2] = q012;
    out[3] = (q012 + q123) * 0.5;
    out[4] = q123;
    out[5] = q23;
    out[6] = q[3];
  }

  // The four quarters at u = v = 1/2: rows halved into a 4 x 7 net, then
  // its columns into a 7 x 7 net; S0 (rows 0-3, columns 0-3), S1 (rows
  // 3-6), S2 (columns 3-6), S3 (both).
  void Split(TensorPatch* quarter) const {
    double netX[7][7], netY[7][7];
    double rowsX[4][7], rowsY[4][7];
    for (int i = 0; i < 4; ++i) {
      Halve(x + 4 * i, rowsX[i]);
      Halve(y + 4 * i, rowsY[i]);
    }
    for (int j = 0; j < 7; ++j) {
      const double colX[4] = {rowsX[0][j], rowsX[1][j], rowsX[2][j], rowsX[3][j]};
      const double colY[4] = {rowsY[0][j], rowsY[1][j], rowsY[2][j], rowsY[3][j]};
      double outX[7], outY[7];
      Halve(colX, outX);
      Halve(colY, outY);
      for (int i = 0; i < 7; ++i) {
        netX[i][j] = outX[i];
        netY[i][j] = outY[i];
      }
    }
    static const int origin[4][2] = {{0, 0}, {3, 0}, {0, 3}, {3, 3}};
    for (int s = 0; s < 4; ++s)
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
          quarter[s].x[4 * i + j] = netX[origin[s][0] + i][origin[s][1] + j];
          quarter[s].y[4 * i + j] = netY[origin[s][0] + i][origin[s][1] + j];
        }
    for (int k = 0; k < 4; ++k) {
      const int a = color[0][k], b = color[1][k], c = color[2][k], d = color[3][k];
      const int ab = (a + b) >> 1, ac = (a + c) >> 1, bd = (b + d) >> 1, cd = (c + d) >> 1, m = (ac + bd) >> 1;
      const int corners[4][4] = {{a, ab, ac, m}, {ac, m, c, cd}, {ab, b, m, bd}, {m, bd, cd, d}};
      for (int s = 0; s < 4; ++s)
        for (int corner = 0; corner < 4; ++corner)
          quarter[s].color[corner][k] = static_cast<uint8_t>(corners[s][corner]);
    }
  }
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
