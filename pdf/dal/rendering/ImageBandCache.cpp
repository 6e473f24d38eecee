#include "pdf/dal/rendering/ImageBandCache.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

ImageBandCache::ImageBandCache(const ImagePreparation::Source& source, const ColorConversion& colors, uint32_t width,
                               uint32_t height, bool rowBands, uint64_t bandBytes)
    : m_source(source), m_colors(colors), m_width(std::max(1u, width)), m_height(std::max(1u, height)),
      m_channels(source.mask ? 1 : colors.OutputColors()), m_rowBands(rowBands),
      m_lines(rowBands ? m_height : m_width) {
  const uint64_t lineBytes = static_cast<uint64_t>(rowBands ? m_width : m_height) * m_channels;
  const uint64_t lines = std::max<uint64_t>(1, bandBytes / std::max<uint64_t>(1, lineBytes));
  m_bandLines = static_cast<uint32_t>(std::min<uint64_t>(m_lines, lines));
}

const std::vector<uint8_t>* ImageBandCache::Whole() const {
  for (const Band& band : m_bands)
    if (band.first == 0 && band.count == m_lines && band.pixels.size() == static_cast<size_t>(m_width) * m_height * m_channels)
      return &band.pixels;
  return nullptr;
}

void ImageBandCache::Adopt(const std::vector<uint8_t>& whole) {
  if (whole.size() != static_cast<size_t>(m_width) * m_height * m_channels)
    return; // not this image's: prepared as usual
  m_bandLines = m_lines;
  m_bands[0].pixels = whole;
  m_bands[0].first = 0;
  m_bands[0].count = m_lines;
  m_bands[0].used = ++m_clock;
  m_bands[1].count = 0;
}

ImageBandCache::Band& ImageBandCache::Load(uint32_t line) {
  // Requests that keep leaving the two bands held (a rotated image swept
  // across its bands) would prepare the image many times over: past a few
  // passes, one band takes the whole image.
  const uint32_t bands = (m_lines + m_bandLines - 1) / m_bandLines;
  if (bands > 1 && m_loads >= 3 * bands + 2)
    m_bandLines = m_lines;
  Band& band = m_bands[0].used <= m_bands[1].used ? m_bands[0] : m_bands[1];
  // Forget the band first: should preparing fail, it is not answered from.
  band.count = 0;
  const uint32_t first = line / m_bandLines * m_bandLines;
  const uint32_t count = std::min(m_bandLines, m_lines - first);
  if (m_rowBands)
    ImagePreparation::PrepareWindow(m_source, m_colors, m_width, m_height, 0, m_width, first, count, band.pixels,
                                    m_table, &m_scratch);
  else
    ImagePreparation::PrepareWindow(m_source, m_colors, m_width, m_height, first, count, 0, m_height, band.pixels,
                                    m_table, &m_scratch);
  band.first = first;
  band.count = count;
  ++m_loads;
  // The other band may hold lines of the old size that this one now holds
  // too; it stays right, only redundant.
  return band;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
