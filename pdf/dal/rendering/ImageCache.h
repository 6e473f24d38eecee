#pragma once
// The prepared pixels of one image, made band by band as painting asks for
// them: bands of whole rows when device rows run along the image's rows,
// bands of whole columns when they run along its columns (a quarter turn),
// so that painting, which sweeps the device row by row, walks through the
// bands in order. Every band prepared is kept while the bands held stay
// within a budget (64 MB), so that sweeps that come back to a band (a
// rotated image, neighbours a smoothed pixel reads across a band edge) find
// it prepared: the image is prepared once however it is walked. Past the
// budget the band used longest ago gives way (never one of the two newest);
// when requests then keep jumping between bands (strong rotations), the
// cache turns into one band that holds the whole image.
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
  // Bytes one band may hold (at least one line of the image).
  static constexpr uint64_t kBandBytes = 1u << 20;
  // Bytes the bands kept may hold together (at least two bands).
  static constexpr uint64_t kKeepBytes = uint64_t(64) << 20;

  // The image prepared at preparedWidth x preparedHeight; imageSource and
  // conversion must outlive the cache.
  ImageCache(const ImagePixelFormat& imageSource, const ColorConversion& conversion, uint32_t preparedWidth,
             uint32_t preparedHeight, bool rowBands, uint64_t bandBytes = kBandBytes, uint64_t keepBytes = kKeepBytes);

  uint32_t Width() const { return width; }
  uint32_t Height() const { return height; }
  // Whether an image of width x height samples, painted with deviceToUnit
  // (device pixels to its unit square) of first column (sx, shy), is best
  // held in bands of rows: when a device row runs within 45 degrees of the
  // image's rows, it crosses fewer of them than of its columns. At exactly
  // 45 degrees either way, columns.
  static bool RowBandsFor(double sx, double shy, uint32_t width, uint32_t height) {
    return std::fabs(shy) * height < std::fabs(sx) * width;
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

  // The whole image as one band, when one band holds it (null otherwise):
  // what a caller may keep and hand to Adopt when it draws the same image at
  // the same size again.
  const std::vector<uint8_t>* Whole() const;
  // Takes pixels prepared before (Whole() of a cache of the same source,
  // size and bands) as the one band of the whole image.
  void Adopt(const std::vector<uint8_t>& whole);

  // The pixel (x, y), 0 <= x < width, 0 <= y < height. The address holds
  // until the next call.
  const uint8_t* At(uint32_t x, uint32_t y) {
    const Band* band = &Holding(orientation ? y : x);
    if (orientation)
      return band->pixels.data() + ((static_cast<size_t>(y) - band->bandStart) * width + x) * m_channels;
    const uint32_t viewColumns = band->Lines();
    return band->pixels.data() + (static_cast<size_t>(y) * viewColumns + (x - band->bandStart)) * m_channels;
  }

  // Column x of an image in column bands: the address of (x, 0) and the
  // bytes from one row to the next. Both hold while no column outside the
  // two bands held is asked for, so a second column fetched after the first
  // never takes the first one's band away.
  const uint8_t* Column(uint32_t x, size_t& stride) {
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
    int32_t index = -1; // its number among bands of the current size (-1: of another size)
    std::vector<uint8_t> pixels;
  };
  // The band that holds line (loaded when none does), marked as used. The
  // two bands asked for last are looked at first: painting mostly stays in
  // them.
  Band& Holding(uint32_t line) {
    Band* band = &m_bands[bandA];
    if (!band->Holds(line)) {
      band = &m_bands[bandB];
      if (!band->Holds(line)) {
        band = &Find(line);
      } else {
        std::swap(bandA, bandB);
      }
    }
    band->used = ++m_clock;
    return *band;
  }
  // The band held for line, else the one loaded for it; made the newest.
  Band& Find(uint32_t line);
  // Prepares the band of line; its place in m_bands.
  size_t Load(uint32_t line);

  const ImagePixelFormat& source;
  const ColorConversion& colors;
  uint32_t width;
  uint32_t height;
  int m_channels;
  // True: bands of whole rows; false: bands of whole columns.
  bool orientation;
  uint32_t m_lines;
  // Rows (or columns) of one band.
  uint32_t bandSize;
  bool wholeImage;
  uint32_t m_loads = 0;
  uint64_t m_clock = 0;
  uint64_t m_keepBytes;
  // Never fewer than two (empty ones hold no line).
  std::vector<Band> m_bands;
  // The places in m_bands of the newest band and of the one before it.
  size_t bandA = 0;
  size_t bandB = 1;
  // For each band of the current size, its place in m_bands (or -1).
  std::vector<int32_t> m_placeOf;
  DAL::ColorTableHolder m_table;
  std::vector<uint8_t> m_scratch;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
