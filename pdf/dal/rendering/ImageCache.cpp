#include "pdf/dal/rendering/ImageCache.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

ImageCache::ImageCache(const ImagePixelFormat& imageSource, const ColorConversion& conversion, uint32_t preparedWidth,
                       uint32_t preparedHeight, bool rowBands, uint64_t bandBytes, uint64_t keepBytes)
    : source(imageSource), colors(conversion), width(std::max(1u, preparedWidth)), height(std::max(1u, preparedHeight)),
      m_channels(imageSource.mask ? 1 : conversion.OutputColors()), orientation(rowBands),
      m_lines(rowBands ? height : width), m_keepBytes(keepBytes), m_bands(2) {
  const uint64_t lineBytes = static_cast<uint64_t>(rowBands ? width : height) * m_channels;
  const uint64_t lines = std::max<uint64_t>(1, bandBytes / std::max<uint64_t>(1, lineBytes));
  bandSize = static_cast<uint32_t>(std::min<uint64_t>(m_lines, lines));
  wholeImage = bandSize == m_lines;
  m_placeOf.assign((m_lines + bandSize - 1) / bandSize, -1);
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
  bandA = 0;
  bandB = 1;
  m_placeOf.assign(1, 0);
}

ImageCache::Band& ImageCache::Find(uint32_t line) {
  const uint32_t index = line / bandSize;
  size_t place;
  if (index < m_placeOf.size() && m_placeOf[index] >= 0)
    place = static_cast<size_t>(m_placeOf[index]);
  else
    place = Load(line);
  if (place != bandA) {
    bandB = bandA;
    bandA = place;
  }
  return m_bands[place];
}

size_t ImageCache::Load(uint32_t line) {
  // Requests that keep leaving the bands held (a rotated image swept across
  // its bands, once they no longer all fit the budget) would prepare the
  // image many times over: past a few passes, one band takes the whole
  // image. Only the newest band stays (its address may still be read).
  const uint32_t bands = (m_lines + bandSize - 1) / bandSize;
  if (bands > 1 && m_loads >= 3 * bands + 2) {
    bandSize = m_lines;
    wholeImage = true;
    Band newest = std::move(m_bands[bandA]);
    newest.index = -1;
    m_bands.assign(2, Band());
    m_bands[0] = std::move(newest);
    bandA = 0;
    bandB = 1;
    m_placeOf.assign(1, -1);
  }
  const uint32_t first = line / bandSize * bandSize;
  const uint32_t count = std::min(bandSize, m_lines - first);
  const uint64_t bytes = static_cast<uint64_t>(count) * (orientation ? width : height) * m_channels;
  uint64_t held = 0;
  for (const Band& band : m_bands)
    if (band.Lines())
      held += band.pixels.size();
  // The newest band never gives way: its address may be in use.
  size_t place = m_bands.size();
  for (size_t i = 0; i < m_bands.size(); ++i)
    if (i != bandA && m_bands[i].Lines() == 0) {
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
  // fits (or only the newest is left).
  while (held + bytes > m_keepBytes) {
    size_t oldest = m_bands.size();
    for (size_t i = 0; i < m_bands.size(); ++i)
      if (i != bandA && m_bands[i].Lines() && (oldest == m_bands.size() || m_bands[i].used < m_bands[oldest].used))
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
    ImagePreparation::PrepareWindow(source, colors, width, height, 0, width, first, count, band.pixels, m_table,
                                    &m_scratch);
  else
    ImagePreparation::PrepareWindow(source, colors, width, height, first, count, 0, height, band.pixels, m_table,
                                    &m_scratch);
  band.bandStart = first;
  band.bandEnd = first + count - 1;
  band.index = static_cast<int32_t>(first / bandSize);
  if (static_cast<size_t>(band.index) < m_placeOf.size())
    m_placeOf[band.index] = static_cast<int32_t>(place);
  ++m_loads;
  return place;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
