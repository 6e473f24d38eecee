#pragma once
// The prepared pixels of one image, made band by band as painting asks for
// them: bands of 3000 whole rows when device rows run along the image's
// rows, of 3000 whole columns when they run along its columns, so that
// painting, which sweeps the device row by row, walks through the bands in
// order. The first pixel asked for fixes the walk: from the image edge
// nearest to it, downwards or upwards, rightwards or leftwards; the bands
// are counted from that edge and only the last one, at the far edge, may be
// shorter. A band passed on the way is prepared; the newest band is bandA,
// the one before it bandB. Bands asked for again after the walk has left
// them (a rotated image, whose device rows cross several bands) are kept
// while the bands held stay within a budget (64 MB), so that the image is
// prepared once however it is walked; past the budget the band used longest
// ago gives way (never the one that answered the last request), and when
// requests then keep jumping between bands, the cache turns into one band
// that holds the whole image.
#include "pdf/dal/Colors.h"
#include "pdf/dal/rendering/ImagePixelFormat.h"
#include "pdf/dal/rendering/ImagePreparation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

class ImageCache {
public:
  // Rows (or columns) of one band.
  static constexpr uint32_t kBandSize = 3000;
  // Bytes the bands kept may hold together (the two newest whatever their
  // size).
  static constexpr uint64_t kKeepBytes = uint64_t(64) << 20;

  // The walk through the bands, fixed by the first request.
  enum Direction : int32_t { RowsDownwards = 0, RowsUpwards = 1, ColumnsRightwards = 2, ColumnsLeftwards = 3 };

  // The image prepared at preparedWidth x preparedHeight; imageSource and
  // conversion must outlive the cache. bandLines other than kBandSize serve
  // tests of the walk on small images.
  ImageCache(const ImagePixelFormat& imageSource, const ColorConversion& conversion, uint32_t preparedWidth,
             uint32_t preparedHeight, bool rowBands, uint32_t bandLines = kBandSize, uint64_t keepBytes = kKeepBytes);

  uint32_t Width() const { return width; }
  uint32_t Height() const { return height; }
  // Whether an image painted with deviceToUnit (device pixels to its unit
  // square) of first column (sx, shy) is held in bands of rows: when the
  // angle of that matrix's x axis lies strictly between -45 and 45 degrees,
  // or beyond 135 either way. At exactly 45 or 135 degrees either way,
  // columns.
  static bool RowBandsFor(double sx, double shy) {
    const double degrees = std::atan2(shy, sx) * 180.0 / M_PI;
    return degrees < -135 || degrees > 135 || (degrees > -45 && degrees < 45);
  }

  // Bytes per pixel: the output's colour count, or 1 for masks.
  int Channels() const { return m_channels; }
  bool RowBands() const { return orientation; }
  // True once one band holds the whole image (an image of one band, one
  // adopted whole, or one whose sweeps kept leaving the bands held).
  bool WholeImage() const { return wholeImage; }
  // Rows (or columns) of one band.
  uint32_t BandLines() const { return bandSize; }
  // Bands prepared so far.
  uint32_t Loads() const { return m_loads; }
  // Bands held now.
  size_t BandsHeld() const {
    return static_cast<size_t>(
        std::count_if(m_bands.begin(), m_bands.end(), [](const Band& b) { return b.Lines() > 0; }));
  }
  // The walk, once the first request fixed it.
  bool Started() const { return m_started; }
  Direction GetDirection() const { return direction; }
  // The first and last (inclusive) row or column of the newest band (bandA);
  // false while no band is held.
  bool NewestBand(uint32_t& first, uint32_t& last) const {
    const Band& band = m_bands[bandA];
    first = band.bandStart;
    last = band.bandEnd;
    return band.Lines() > 0;
  }

  // The whole image as one band, when one band holds it (null otherwise):
  // what a caller may keep and hand to Adopt when it draws the same image at
  // the same size again.
  const std::vector<uint8_t>* Whole() const;
  // Takes pixels prepared before (Whole() of a cache of the same source,
  // size and bands) as the one band of the whole image.
  void Adopt(const std::vector<uint8_t>& whole);

  // The first request, with the pixel (x, y) asked for first, not yet held
  // within the image: the walk starts at the edge nearest to it (on a tie
  // the bottom or right one) and that edge's band is prepared. At and
  // Column make it themselves when nothing asked before.
  void First(int32_t x, int32_t y);

  // The pixel (x, y), 0 <= x < width, 0 <= y < height. The address holds
  // until the next call.
  const uint8_t* At(int32_t x, int32_t y) {
    if (!m_started)
      First(x, y);
    if (static_cast<uint32_t>(direction) > ColumnsLeftwards)
      NoDirection();
    const uint32_t px = static_cast<uint32_t>(x), py = static_cast<uint32_t>(y);
    const Band* band = &Holding(orientation ? py : px);
    if (orientation)
      return band->pixels.data() + ((static_cast<size_t>(py) - band->bandStart) * width + px) * m_channels;
    const uint32_t viewColumns = band->Lines();
    return band->pixels.data() + (static_cast<size_t>(py) * viewColumns + (px - band->bandStart)) * m_channels;
  }
  // Column x of an image in column bands: the address of (x, 0) and the
  // bytes from one row to the next. Both hold while no column outside the
  // two bands held is asked for, so a second column fetched after the first
  // never takes the first one's band away.
  const uint8_t* Column(uint32_t x, size_t& stride) {
    if (!m_started)
      First(static_cast<int32_t>(x), 0);
    const Band* band = &Holding(x);
    const uint32_t viewColumns = band->Lines();
    stride = static_cast<size_t>(viewColumns) * m_channels;
    return band->pixels.data() + (static_cast<size_t>(x) - band->bandStart) * m_channels;
  }

private:
  struct Band {
    // Its first and last (inclusive) row or column; an empty band ends
    // before it starts.
    uint32_t bandStart = 1;
    uint32_t bandEnd = 0;
    uint32_t Lines() const { return bandEnd + 1 - bandStart; }
    bool Holds(uint32_t line) const { return line >= bandStart && line <= bandEnd; }
    void Empty() {
      bandStart = 1;
      bandEnd = 0;
    }
    uint64_t used = 0;
    int32_t index = -1; // its number along the walk among bands of the current size (-1: of another size)
    std::vector<uint8_t> pixels;
  };
  // The band that holds line (loaded when none does), marked as used and
  // made the view. The two newest bands are looked at first: painting
  // mostly stays in them.
  Band& Holding(uint32_t line) {
    size_t place = bandA;
    if (!m_bands[place].Holds(line)) {
      place = bandB;
      if (!m_bands[place].Holds(line))
        place = Find(line);
    }
    view = place;
    Band& band = m_bands[place];
    band.used = ++m_clock;
    return band;
  }
  // The place of the band of line: the one held, else the one prepared for
  // it, once the bands on the way to it along the walk are.
  size_t Find(uint32_t line);
  // Prepares the band of line; its place in m_bands, made the newest.
  size_t Load(uint32_t line);
  // Throws "MUZ::ERR_INCONSISTENCY" with the direction: a walk in no known
  // direction (out of line, so that At stays small).
  [[noreturn]] void NoDirection() const;
  // Makes the band at place the newest (bandA), the newest before it bandB.
  void MakeNewest(size_t place) {
    if (place != bandA) {
      bandB = bandA;
      bandA = place;
    }
  }
  // Whether the walk runs downwards or rightwards (bands counted from row or
  // column 0).
  bool Forward() const { return direction == RowsDownwards || direction == ColumnsRightwards; }
  // The number along the walk of the band that holds line.
  uint32_t IndexOf(uint32_t line) const {
    return Forward() ? line / bandSize : (m_lines - 1 - line) / bandSize;
  }
  // The first and last line of band index along the walk.
  void RangeOf(uint32_t index, uint32_t& first, uint32_t& last) const;

  const ImagePixelFormat& source;
  const ColorConversion& colors;
  uint32_t width;
  uint32_t height;
  int m_channels;
  Direction direction = RowsDownwards;
  // True: bands of whole rows; false: bands of whole columns.
  bool orientation;
  bool m_started = false;
  uint32_t m_lines;
  // Rows (or columns) of one band.
  uint32_t bandSize;
  bool wholeImage;
  uint32_t m_loads = 0;
  uint64_t m_clock = 0;
  uint64_t m_keepBytes;
  // Never fewer than two (empty ones hold no line).
  std::vector<Band> m_bands;
  // The places in m_bands of the newest band, of the one before it and of
  // the one that answered the last request.
  size_t bandA = 0;
  size_t bandB = 1;
  size_t view = 0;
  // For each band of the current size, its place in m_bands (or -1).
  std::vector<int32_t> m_placeOf;
  // Handed to every conversion of this cache: what a conversion keeps for
  // the next (a small-depth image's colour table).
  DAL::ColorTableHolder conversionArray;
  std::vector<uint8_t> m_scratch;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
