#pragma once
// The clip of a graphics state: polygons in device pixels (Clipper units of
// 1/100 pixel) and the box that holds them. Graphics states share a region
// until a clip operator makes a new one, so saving the state costs nothing.
// Painting reads the region's coverage: a byte per pixel of its box, made on
// first use.
#include <clipper.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

class ClipRegion {
public:
  typedef std::shared_ptr<const ClipRegion> Ptr;
  static constexpr double kScale = 100.0;

  // The intersection of previous (the whole device rectangle when null) and
  // subject, polygons in Clipper units under the given fill rule.
  static Ptr Intersect(const ClipRegion* previous, const ClipperLib::Paths& subject, bool evenOdd, uint32_t deviceWidth,
                       uint32_t deviceHeight);

  const ClipperLib::Paths& Polygons() const { return m_polygons; }
  bool IsEmpty() const { return m_x1 <= m_x0 || m_y1 <= m_y0; }
  // Box in whole device pixels: x0 <= x < x1, y0 <= y < y1.
  int32_t X0() const { return m_x0; }
  int32_t Y0() const { return m_y0; }
  int32_t X1() const { return m_x1; }
  int32_t Y1() const { return m_y1; }
  // Coverage of the pixels (x, y) ... (x + len - 1, y), multiplied into covers.
  void ApplyCoverage(int32_t x, int32_t y, uint32_t len, uint8_t* covers) const;
  // True when the region is one upright rectangle on whole pixels: every
  // pixel of its box is wholly inside, so no coverage mask is made.
  bool IsWholePixelBox() const { return m_wholePixelBox; }
  // The coverage as the rasterised mask gives it, whatever the region's
  // shape (the rectangle road must agree with it).
  void ApplyMaskCoverage(int32_t x, int32_t y, uint32_t len, uint8_t* covers) const;
  // True when paths are one upright rectangle (four corners in order, a
  // repeated point or closing point aside), with its lowest and highest
  // corners.
  static bool UprightBox(const ClipperLib::Paths& paths, ClipperLib::IntPoint& low, ClipperLib::IntPoint& high);

  // Where a box (Clipper units, edges included) lies against the region:
  // wholly inside it or wholly outside it when no edge of the polygons
  // meets the box, else crossed by its boundary.
  enum class Place { Inside, Outside, Crossed };
  Place Locate(const ClipperLib::IntRect& box) const;
  // The polygons whose boxes meet box, each with its runs of edges wholly
  // above or below the box's rows shortened to one edge: within box they
  // enclose what all the polygons enclose, and through its rows they have
  // the very edges of the polygons, so an intersection with a shape inside
  // box gives the same points with them as with all the polygons.
  void PolygonsMeeting(const ClipperLib::IntRect& box, ClipperLib::Paths& out) const;

private:
  void BuildEdges() const;

  void BuildMask() const;
  // The shares of an upright rectangle; false when its corners do not say
  // how the rasteriser would count it (the mask is then built).
  bool BuildShares() const;

  ClipperLib::Paths m_polygons;
  int32_t m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;
  bool m_upright = false; // one upright rectangle, from m_low to m_high
  bool m_wholePixelBox = false;
  ClipperLib::IntPoint m_low, m_high;
  mutable std::once_flag m_maskOnce;
  mutable std::vector<uint8_t> m_mask;
  // An upright rectangle's mask is the product of a row's and a column's
  // share (1/256 pixel each, as the rasteriser counts them): kept as the two
  // lists instead of a mask of its whole box.
  mutable std::vector<int32_t> m_rowShares, m_columnShares;
  mutable int32_t m_shareRound = 0;
  // The run of columns (from m_x0) of whole shares: under a row of a whole
  // share they leave the coverage as it is. Empty when they are no one run.
  mutable int32_t m_wholeFrom = 0, m_wholeTo = 0;
  mutable bool m_separable = false;
  // The polygons' edges, listed in bands of rows (kBandUnits Clipper units
  // high) that they reach into, and each polygon's box: made on first use.
  struct Edge {
    ClipperLib::IntPoint a, b;
  };
  static constexpr ClipperLib::cInt kBandUnits = 1600;
  mutable std::once_flag m_edgesOnce;
  mutable ClipperLib::cInt m_bandTop = 0;
  mutable std::vector<std::vector<Edge>> m_bands;
  mutable std::vector<ClipperLib::IntRect> m_polygonBoxes;
  mutable bool m_unindexed = false; // too many edges listed: no index
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
