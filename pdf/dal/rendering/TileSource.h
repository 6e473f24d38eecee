#pragma once
// A pattern cell repeated over the plane, as a span source.
//
// Where the cell's axes lie along the device's (no rotation or skew: the
// usual case), a cell column depends on the device column alone and a cell
// row on the device row alone. The columns are then worked out once for the
// page's width, with the runs of them that step on by one pixel, and a span
// is copied run by run from the cell's row (its colours and its alpha kept
// apart, as the spans take them). The places are the ones the per-pixel road
// gives: the same sums, only no longer repeated at every pixel of every row.
#include "pdf/dal/rendering/RendererInternals.h"

#include <agg_trans_affine.h>

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

class TileSource : public SpanSource {
public:
  // cell: width x height pixels of colors channels and alpha, rows top
  // first; deviceToCell maps device points to cell pixels. A cell laid by
  // runs is taken over (cell is left empty); otherwise it is read in place
  // and must outlive the source.
  TileSource(std::vector<uint8_t>& cell, uint32_t width, uint32_t height, int colors,
             const agg::trans_affine& deviceToCell);
  void Generate(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha) override;
  // Whether the cell is laid by runs of columns rather than pixel by pixel.
  bool ByRuns() const { return m_aligned; }

private:
  void GenerateEach(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha);
  void GenerateAligned(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha);
  void Columns(int32_t x, uint32_t len);
  static double Floor(double value);
  static double Wrap(double whole, uint32_t size, double inverse);

  const std::vector<uint8_t>& m_cell;
  uint32_t m_width;
  uint32_t m_height;
  int m_colors;
  agg::trans_affine m_inverse;
  double m_widthInverse;
  double m_heightInverse;
  bool m_aligned = false;
  std::vector<uint8_t> m_planeColors;
  std::vector<uint8_t> m_planeAlpha;
  int64_t m_firstColumn = 0;
  std::vector<uint32_t> m_place;
  std::vector<uint32_t> m_run;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
