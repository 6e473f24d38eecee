#include "pdf/dal/rendering/ImageCache.h"

#include "pdf/Raise.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

ImageCache::ImageCache(const ImagePixelFormat& imageSource, const ColorConversion& conversion, uint32_t preparedWidth,
                       uint32_t preparedHeight, bool rowBands, uint32_t bandLines, uint64_t keepBytes)
    : source(imageSource), colors(conversion), width(std::max(1u, preparedWidth)), height(std::max(1u, preparedHeight)),
      m_channels(imageSource.mask ? 1 : conversion.OutputColors()), orientation(rowBands),
      m_lines(rowBands ? height : width), m_keepBytes(keepBytes), m_bands(2) {
  bandSize = std::min(m_lines, std::max(1u, bandLines));
  wholeImage = bandSize == m_lines;
  m_placeOf.assign((m_lines + bandSize - 1) / bandSize, -1);
  // The newest band and the one before it have their room from the start
  // (untouched until a band is prepared into it).
  const size_t bandBytes = static_cast<size_t>(bandSize) * (rowBands ? width : height) * m_channels;
  m_bands[0].pixels.reserve(bandBytes);
  m_bands[1].pixels.reserve(bandBytes);
}

const std::vector<uint8_t>* ImageCache::Whole() const {
  for (const Band& band : m_bands)
    if (wholeImage && band.bandStart == 0 && band.bandEnd + 1 == m_lines &&
        band.pixels.size() == static_cast<size_t>(width) * height * m_channels)
      return &band.pixels;
  return nullptr;
}

void ImageCache::Adopt(const std::vector<uint8_t>& whole) {
  if (whole.size() != static_cast<size_t>(width) * height * m_channels)
    return; // not this image's: prepared as usual
  bandSize = m_lines;
  wholeImage = true;
  m_bands.assign(2, Band());
  m_bands[0].pixels = whole;
  m_bands[0].bandStart = 0;
  m_bands[0].bandEnd = m_lines - 1;
  m_bands[0].index = 0;
  m_bands[0].used = ++m_clock;
  bandA = view = 0;
  bandB = 1;
  m_placeOf.assign(1, 0);
}

void ImageCache::NoDirection() const { MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(direction)); }

void ImageCache::RangeOf(uint32_t index, uint32_t& first, uint32_t& last) const {
  const uint64_t lines = static_cast<uint64_t>(index) * bandSize;
  if (Forward()) {
    first = static_cast<uint32_t>(lines);
    last = static_cast<uint32_t>(std::min<uint64_t>(m_lines, lines + bandSize) - 1);
  } else {
    last = static_cast<uint32_t>(m_lines - 1 - lines);
    first = last + 1 > bandSize ? last + 1 - bandSize : 0;
  }
}

void ImageCache::First(int32_t x, int32_t y) {
  if (m_started)
    return;
  // The edge nearer the first pixel asked for starts the walk; a pixel
  // half-way starts it at the bottom or right edge.
  if (orientation) {
    const int64_t up = std::llabs(static_cast<int64_t>(y)), down = std::llabs(static_cast<int64_t>(y) - height);
    direction = up >= down ? RowsUpwards : RowsDownwards;
  } else {
    const int64_t left = std::llabs(static_cast<int64_t>(x)), right = std::llabs(static_cast<int64_t>(x) - width);
    direction = left < right ? ColumnsRightwards : ColumnsLeftwards;
  }
  m_started = true;
  // The first band of the walk, at that edge.
  uint32_t first = 0, last = 0;
  RangeOf(0, first, last);
  view = Find(first);
}

size_t ImageCache::Find(uint32_t line) {
  // Walking on past the newest band, every band on the way is prepared.
  const Band& newest = m_bands[bandA];
  if (newest.Lines() && newest.index >= 0) {
    const uint32_t from = static_cast<uint32_t>(newest.index) + 1;
    for (uint32_t k = from; !wholeImage && k < IndexOf(line); ++k)
      if (k >= m_placeOf.size() || m_placeOf[k] < 0) {
        uint32_t first = 0, last = 0;
        RangeOf(k, first, last);
        Load(first);
      }
  }
  const uint32_t index = IndexOf(line);
  size_t place;
  if (index < m_placeOf.size() && m_placeOf[index] >= 0) {
    place = static_cast<size_t>(m_placeOf[index]);
    MakeNewest(place);
  } else {
    place = Load(line);
  }
  return place;
}

size_t ImageCache::Load(uint32_t line) {
  // Requests that keep leaving the bands held (a rotated image swept across
  // its bands, once they no longer all fit the budget) would prepare the
  // image many times over: past a few passes, one band takes the whole
  // image. Only the band that answered the last request stays (its address
  // may still be read).
  const uint32_t bands = (m_lines + bandSize - 1) / bandSize;
  if (bands > 1 && m_loads >= 3 * bands + 2) {
    bandSize = m_lines;
    wholeImage = true;
    Band kept = std::move(m_bands[view]);
    kept.index = -1;
    m_bands.assign(2, Band());
    m_bands[0] = std::move(kept);
    bandA = view = 0;
    bandB = 1;
    m_placeOf.assign(1, -1);
  }
  const uint32_t index = IndexOf(line);
  uint32_t first = 0, last = 0;
  RangeOf(index, first, last);
  const uint32_t count = last + 1 - first;
  const uint64_t bytes = static_cast<uint64_t>(count) * (orientation ? width : height) * m_channels;
  uint64_t held = 0;
  for (const Band& band : m_bands)
    if (band.Lines())
      held += band.pixels.size();
  // The band that answered the last request never gives way: its address
  // may be in use.
  size_t place = m_bands.size();
  for (size_t i = 0; i < m_bands.size(); ++i)
    if (i != view && m_bands[i].Lines() == 0) {
      place = i;
      break;
    }
  auto forget = [&](Band& band) {
    if (band.index >= 0 && static_cast<size_t>(band.index) < m_placeOf.size())
      m_placeOf[band.index] = -1;
    band.index = -1;
    band.Empty();
    held -= band.pixels.size();
  };
  // Past the budget, the bands used longest ago give way until the new one
  // fits (or only the band in use is left).
  while (held + bytes > m_keepBytes) {
    size_t oldest = m_bands.size();
    for (size_t i = 0; i < m_bands.size(); ++i)
      if (i != view && m_bands[i].Lines() && (oldest == m_bands.size() || m_bands[i].used < m_bands[oldest].used))
        oldest = i;
    if (oldest == m_bands.size())
      break;
    forget(m_bands[oldest]);
    if (place == m_bands.size() || place == oldest) {
      place = oldest; // its buffer is reused
    } else {
      std::vector<uint8_t>().swap(m_bands[oldest].pixels);
    }
  }
  if (place == m_bands.size())
    m_bands.emplace_back();
  Band& band = m_bands[place];
  // Forget the band first: should preparing fail, it is not answered from.
  if (band.Lines())
    forget(band);
  if (orientation)
    ImagePreparation::PrepareWindow(source, colors, width, height, 0, width, first, count, band.pixels,
                                    conversionArray, &m_scratch);
  else
    ImagePreparation::PrepareWindow(source, colors, width, height, first, count, 0, height, band.pixels,
                                    conversionArray, &m_scratch);
  band.bandStart = first;
  band.bandEnd = last;
  band.index = static_cast<int32_t>(index);
  if (static_cast<size_t>(band.index) < m_placeOf.size())
    m_placeOf[band.index] = static_cast<int32_t>(place);
  ++m_loads;
  MakeNewest(place);
  return place;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
