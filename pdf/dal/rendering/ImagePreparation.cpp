#include "pdf/dal/rendering/ImagePreparation.h"

#include "pdf/Raise.h"
#include "pdf/dal/ImageRows.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace ImagePreparationDetail {

// Reads samples of a packed image.
class SampleReader {
public:
  SampleReader(const ImagePreparation::Source& source, uint32_t components)
      : m_data(*source.data), m_bits(source.bitsPerComponent), m_components(components),
        m_rowBytes(GetRowBytes(source.width, components, source.bitsPerComponent)) {}

  uint32_t Get(uint32_t x, uint32_t y, uint32_t component) const {
    const uint64_t sampleIndex = static_cast<uint64_t>(x) * m_components + component;
    const uint64_t rowStart = static_cast<uint64_t>(y) * m_rowBytes;
    if (m_bits == 8) {
      const uint64_t at = rowStart + sampleIndex;
      return at < m_data.size() ? static_cast<uint8_t>(m_data[at]) : 0;
    }
    if (m_bits == 16) {
      // The high byte carries the value at the precision painted here.
      const uint64_t at = rowStart + sampleIndex * 2;
      return at < m_data.size() ? static_cast<uint8_t>(m_data[at]) : 0;
    }
    const uint64_t bit = sampleIndex * m_bits;
    const uint64_t at = rowStart + bit / 8;
    if (at >= m_data.size())
      return 0;
    const unsigned shift = 8 - m_bits - static_cast<unsigned>(bit % 8);
    return (static_cast<uint8_t>(m_data[at]) >> shift) & ((1u << m_bits) - 1);
  }
  // The largest value Get returns.
  uint32_t MaxValue() const { return m_bits >= 8 ? 255u : (1u << m_bits) - 1; }

private:
  const std::string& m_data;
  uint32_t m_bits;
  uint32_t m_components;
  uint64_t m_rowBytes;
};

} // namespace ImagePreparationDetail

void ImagePreparation::Check(const Source& source) {
  if (source.width == 0 || source.height == 0)
    MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED, static_cast<uint32_t>(source.width == 0 ? source.width : source.height));
  if (!source.data)
    MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED);
  if (source.mask) {
    if (source.bitsPerComponent != 1)
      MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED, static_cast<uint32_t>(source.bitsPerComponent));
    return;
  }
  if (!IsBitsPerComponent(source.bitsPerComponent))
    MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED, static_cast<uint32_t>(source.bitsPerComponent));
  if (ColorStandIn::ComponentCount(source.colorSpace) == 0)
    MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED);
}

void ImagePreparation::TargetSize(uint32_t width, uint32_t height, double deviceWidth, double deviceHeight,
                                  uint64_t maxPixels, uint32_t& targetWidth, uint32_t& targetHeight) {
  const double dw = std::ceil(std::min(1.0e7, std::max(1.0, deviceWidth - 0.01)));
  const double dh = std::ceil(std::min(1.0e7, std::max(1.0, deviceHeight - 0.01)));
  double tw = std::min<double>(width, dw);
  double th = std::min<double>(height, dh);
  if (tw * th > static_cast<double>(maxPixels)) {
    const double f = std::sqrt(static_cast<double>(maxPixels) / (tw * th));
    tw = std::max(1.0, std::floor(tw * f));
    th = std::max(1.0, std::floor(th * f));
  }
  targetWidth = static_cast<uint32_t>(std::max(1.0, tw));
  targetHeight = static_cast<uint32_t>(std::max(1.0, th));
}

void ImagePreparation::Prepare(const Source& source, const ColorStandIn& colors, uint32_t width, uint32_t height,
                               Result& result) {
  using namespace ImagePreparationDetail;
  result.width = width;
  result.height = height;
  const uint32_t components = source.mask ? 1u : static_cast<uint32_t>(ColorStandIn::ComponentCount(source.colorSpace));
  const bool indexed = !source.mask && source.colorSpace && source.colorSpace->type == ADP::ColorSpace::Indexed;
  SampleReader reader(source, components);
  const uint32_t maxValue = reader.MaxValue();
  const int outColors = source.mask ? 1 : colors.OutputColors();
  // Decode ranges per component.
  std::vector<double> dmin(components), dmax(components);
  for (uint32_t c = 0; c < components; ++c) {
    double lo = 0, hi = indexed ? static_cast<double>((1u << std::min(source.bitsPerComponent, 8u)) - 1) : 1.0;
    if (!indexed && source.colorSpace && source.colorSpace->type == ADP::ColorSpace::Lab)
      lo = c == 0 ? 0 : source.colorSpace->range[2 * (c - 1)], hi = c == 0 ? 100 : source.colorSpace->range[2 * c - 1];
    if (source.decode.size() >= 2 * components) {
      lo = source.decode[2 * c];
      hi = source.decode[2 * c + 1];
    }
    dmin[c] = lo;
    dmax[c] = hi;
  }
  // One-component images convert through a table of every sample value.
  std::vector<uint8_t> table;
  if (components == 1) {
    table.resize(static_cast<size_t>(maxValue + 1) * outColors);
    std::vector<double> value(1);
    for (uint32_t v = 0; v <= maxValue; ++v) {
      value[0] = dmin[0] + v * (dmax[0] - dmin[0]) / maxValue;
      uint8_t* out = table.data() + static_cast<size_t>(v) * outColors;
      if (source.mask)
        out[0] = value[0] < 0.5 ? 255 : 0; // sample 0 paints
      else if (!colors.Convert(source.colorSpace, value, out))
        std::fill(out, out + outColors, 0);
    }
  }
  const bool direct = !source.mask && components == static_cast<uint32_t>(colors.OutputColors()) &&
                      source.colorSpace &&
                      (source.colorSpace->type <= ADP::ColorSpace::DeviceCMYK ||
                       source.colorSpace->type == ADP::ColorSpace::ICCBased ||
                       source.colorSpace->type == ADP::ColorSpace::CalRGB);
  const bool process = !source.mask && !direct &&
                       (source.colorSpace->type <= ADP::ColorSpace::DeviceCMYK ||
                        source.colorSpace->type == ADP::ColorSpace::ICCBased ||
                        source.colorSpace->type == ADP::ColorSpace::CalRGB ||
                        source.colorSpace->type == ADP::ColorSpace::CalGray);
  std::map<std::vector<uint32_t>, std::vector<uint8_t>> cache;
  std::vector<double> values(components);
  std::vector<uint32_t> key(components);
  auto convert = [&](uint32_t x, uint32_t y, uint8_t* out) {
    if (components == 1) {
      const uint8_t* t = table.data() + static_cast<size_t>(reader.Get(x, y, 0)) * outColors;
      std::copy(t, t + outColors, out);
      return;
    }
    for (uint32_t c = 0; c < components; ++c)
      values[c] = dmin[c] + reader.Get(x, y, c) * (dmax[c] - dmin[c]) / maxValue;
    if (direct) {
      for (uint32_t c = 0; c < components; ++c)
        out[c] = ToByte(values[c]);
      return;
    }
    if (process) {
      colors.ProcessToOutput(values.data(), static_cast<int>(components), out);
      return;
    }
    for (uint32_t c = 0; c < components; ++c)
      key[c] = reader.Get(x, y, c);
    auto it = cache.find(key);
    if (it == cache.end()) {
      std::vector<uint8_t> converted(static_cast<size_t>(outColors), 0);
      if (!colors.Convert(source.colorSpace, values, converted.data()))
        std::fill(converted.begin(), converted.end(), 0);
      if (cache.size() < 65536)
        it = cache.emplace(key, converted).first;
      std::copy(converted.begin(), converted.end(), out);
      return;
    }
    std::copy(it->second.begin(), it->second.end(), out);
  };

  std::vector<uint8_t>& out = source.mask ? result.alpha : result.colors;
  out.assign(static_cast<size_t>(width) * height * outColors, 0);
  // Each output pixel averages the box of samples it covers, every sample
  // while the work stays within a budget, evenly spread ones beyond it.
  const double fx = static_cast<double>(source.width) / width;
  const double fy = static_cast<double>(source.height) / height;
  const double budget = std::max(1.0, (1 << 24) / (static_cast<double>(width) * height));
  const uint32_t side = static_cast<uint32_t>(std::max(1.0, std::floor(std::sqrt(budget))));
  std::vector<uint32_t> sum(static_cast<size_t>(outColors));
  uint8_t pixel[4];
  auto range = [](uint32_t t, double f, uint32_t limit, uint32_t& first, uint32_t& count) {
    first = std::min(limit - 1, static_cast<uint32_t>(t * f));
    const uint32_t end = std::min<uint32_t>(limit, std::max(first + 1, static_cast<uint32_t>(std::ceil((t + 1) * f))));
    count = end - first;
  };
  for (uint32_t ty = 0; ty < height; ++ty) {
    uint8_t* row = out.data() + static_cast<size_t>(ty) * width * outColors;
    uint32_t y0, ycount;
    range(ty, fy, source.height, y0, ycount);
    const uint32_t ny = std::min(ycount, side);
    for (uint32_t tx = 0; tx < width; ++tx) {
      uint32_t x0, xcount;
      range(tx, fx, source.width, x0, xcount);
      const uint32_t nx = std::min(xcount, side);
      if (nx == 1 && ny == 1) {
        convert(x0, y0, row + tx * outColors);
        continue;
      }
      std::fill(sum.begin(), sum.end(), 0);
      for (uint32_t j = 0; j < ny; ++j) {
        const uint32_t sy = y0 + static_cast<uint32_t>(static_cast<uint64_t>(j) * ycount / ny);
        for (uint32_t i = 0; i < nx; ++i) {
          const uint32_t sx = x0 + static_cast<uint32_t>(static_cast<uint64_t>(i) * xcount / nx);
          convert(sx, sy, pixel);
          for (int c = 0; c < outColors; ++c)
            sum[c] += pixel[c];
        }
      }
      const uint32_t n = nx * ny;
      for (int c = 0; c < outColors; ++c)
        row[tx * outColors + c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
    }
  }
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
