#include "pdf/dal/rendering/ImagePreparation.h"

#include "pdf/Raise.h"
#include "pdf/dal/Colors.h"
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
  if (ColorConversion::ComponentCount(source.colorSpace) == 0)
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

void ImagePreparation::Prepare(const Source& source, const ColorConversion& colors, uint32_t width, uint32_t height,
                               Result& result) {
  using namespace ImagePreparationDetail;
  result.width = width;
  result.height = height;
  const uint32_t components =
      source.mask ? 1u : static_cast<uint32_t>(ColorConversion::ComponentCount(source.colorSpace));
  SampleReader reader(source, components);
  const int outColors = source.mask ? 1 : colors.OutputColors();
  const double fx = static_cast<double>(source.width) / width;
  const double fy = static_cast<double>(source.height) / height;
  // Each output pixel averages the box of samples it covers, every sample
  // while the work stays within a budget, evenly spread ones beyond it.
  const double budget = std::max(1.0, (1 << 24) / (static_cast<double>(width) * height));
  const uint32_t side = static_cast<uint32_t>(std::max(1.0, std::floor(std::sqrt(budget))));
  auto range = [](uint32_t t, double f, uint32_t limit, uint32_t& first, uint32_t& count) {
    first = std::min(limit - 1, static_cast<uint32_t>(t * f));
    const uint32_t end = std::min<uint32_t>(limit, std::max(first + 1, static_cast<uint32_t>(std::ceil((t + 1) * f))));
    count = end - first;
  };
  // The samples read along one axis, in order: their place among the read
  // ones (-1 for the rest).
  auto select = [&](uint32_t targets, double f, uint32_t limit, std::vector<int64_t>& place) {
    place.assign(limit, -1);
    for (uint32_t t = 0; t < targets; ++t) {
      uint32_t first, count;
      range(t, f, limit, first, count);
      const uint32_t n = std::min(count, side);
      for (uint32_t i = 0; i < n; ++i)
        place[first + static_cast<uint32_t>(static_cast<uint64_t>(i) * count / n)] = 0;
    }
    int64_t next = 0;
    for (int64_t& p : place)
      if (p == 0)
        p = next++;
    return static_cast<uint32_t>(next);
  };
  std::vector<int64_t> columnPlace, rowPlace;
  const uint32_t columns = select(width, fx, source.width, columnPlace);
  const uint32_t rows = select(height, fy, source.height, rowPlace);

  // Masks: a table of the sample values. Colours: the samples read are
  // packed into a smaller image (16-bit samples by their high byte) that the
  // colour service converts in one call.
  std::vector<uint8_t> table;
  std::vector<uint8_t> converted;
  if (source.mask) {
    table = {255, 0}; // sample 0 paints
    if (source.decode.size() >= 2 && source.decode[0] > source.decode[1])
      table = {0, 255};
  } else {
    const uint32_t bits = source.bitsPerComponent == 16 ? 8u : source.bitsPerComponent;
    const uint64_t rowBytes = GetRowBytes(columns, components, bits);
    std::vector<uint8_t> packed(static_cast<size_t>(rowBytes * rows), 0);
    uint32_t r = 0;
    for (uint32_t y = 0; y < source.height; ++y) {
      if (rowPlace[y] < 0)
        continue;
      uint8_t* row = packed.data() + static_cast<size_t>(r++) * rowBytes;
      uint64_t bit = 0;
      for (uint32_t x = 0; x < source.width; ++x) {
        if (columnPlace[x] < 0)
          continue;
        for (uint32_t c = 0; c < components; ++c, bit += bits) {
          const uint32_t v = reader.Get(x, y, c);
          if (bits == 8)
            row[bit / 8] = static_cast<uint8_t>(v);
          else
            row[bit / 8] |= static_cast<uint8_t>(v << (8 - bits - bit % 8));
        }
      }
    }
    std::vector<double> decode;
    if (source.decode.size() >= 2 * components)
      decode.assign(source.decode.begin(), source.decode.begin() + 2 * components);
    converted.assign(static_cast<size_t>(columns) * rows * outColors, 0);
    DAL::Colors* service = colors.Service();
    if (service) {
      try {
        DAL::ColorTableHolder holder;
        service->ConvertWholeImage(columns, rows, source.colorSpace, false, decode, static_cast<uint8_t>(bits),
                                   static_cast<int32_t>(rowBytes), packed.data(), packed.size(), colors.Output(),
                                   false, DAL::BitsPerComponent8, static_cast<int32_t>(columns * outColors),
                                   converted.data(), converted.size(), ADP::FunctionPtr(), ADP::FunctionPtr(), holder);
      } catch (const KOB::Errors&) {
        // An image the service cannot convert paints as zeros.
        std::fill(converted.begin(), converted.end(), 0);
      }
    }
  }
  auto convert = [&](uint32_t x, uint32_t y, uint8_t* out) {
    if (source.mask) {
      out[0] = table[reader.Get(x, y, 0) & 1u];
      return;
    }
    const uint8_t* p =
        converted.data() + (static_cast<size_t>(rowPlace[y]) * columns + static_cast<size_t>(columnPlace[x])) * outColors;
    std::copy(p, p + outColors, out);
  };

  std::vector<uint8_t>& out = source.mask ? result.alpha : result.colors;
  out.assign(static_cast<size_t>(width) * height * outColors, 0);
  std::vector<uint32_t> sum(static_cast<size_t>(outColors));
  uint8_t pixel[4];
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
