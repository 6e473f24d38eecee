#pragma once
// CMYK colours of a profile into an RGB matrix-shaper output through a grid
// sampled once: the grid holds the Lab colour (D50) of each point, as the
// profile's own table of colours does, pixels interpolate between the
// points around them (tetrahedrally within a cube, linearly between the two
// slices of the fourth channel), and the Lab formula takes them on into the
// output, the black points compensated as Little CMS does between CMYK and
// RGB. Little CMS builds a table of its own for an optimised transform, but
// with more points than a page's image repays (a grid of 17 points a side
// took longer than mutool draws the whole page) and a slower evaluation per
// pixel; interpolated after the gamut's limit, its colours bend more.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class LabConversion;

class ColorLookupTable {
public:
  // Points on each side of the grid: within a level or two of the exact
  // colours inside the output's gamut.
  static constexpr uint32_t kGridPoints = 9;

  // Where a value of one input channel falls on the grid: the cell (the
  // lower point, 0 .. kGridPoints - 2) and the way across it (0..1).
  struct Place {
    uint32_t cell = 0;
    float across = 0;
  };
  // The place of t in 0..1 (limited to it; NaN at 0).
  static Place PlaceOf(double t);

  // The table from source into target under the thread's intent, made once
  // and kept; null unless source is a CMYK profile and target one that the
  // Lab formula serves (LabConversion::Into). "MUZ::ERR_WRONG_PARAM" when
  // Little CMS makes no transform into Lab.
  static std::shared_ptr<const ColorLookupTable> Between(void* source, void* target);
  // Drops the tables made from or into profile (before the profile is closed).
  static void Forget(void* profile);

  // count pixels of four bytes each into three bytes each; places holds 256
  // entries for each input channel, channel by channel: where that byte
  // value of the channel falls (its Decode applied).
  void Convert(const uint8_t* samples, size_t count, const Place* places, uint8_t* out) const;

private:
  ColorLookupTable() = default;

  // L*, a*, b* at the grid points, the first channel slowest.
  std::vector<float> m_points;
  std::shared_ptr<const LabConversion> m_formula;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
