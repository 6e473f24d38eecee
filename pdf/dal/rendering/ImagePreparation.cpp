#include "pdf/dal/rendering/ImagePreparation.h"

#include "pdf/Raise.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/ImageRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <type_traits>

#include <emmintrin.h>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace ImagePreparationDetail {

// sums[k] += row[k] (kAdd) or sums[k] = row[k] (a box's first sample row,
// without clearing the sums first) for k < n, sixteen samples at a time.
template <bool kAdd>
void StoreRow(uint32_t* sums, const uint8_t* row, size_t n) {
  size_t k = 0;
  const __m128i zero = _mm_setzero_si128();
  const auto store = [](__m128i* out, __m128i value) {
    _mm_storeu_si128(out, kAdd ? _mm_add_epi32(_mm_loadu_si128(out), value) : value);
  };
  for (; k + 16 <= n; k += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k));
    const __m128i low = _mm_unpacklo_epi8(bytes, zero), high = _mm_unpackhi_epi8(bytes, zero);
    __m128i* out = reinterpret_cast<__m128i*>(sums + k);
    store(out, _mm_unpacklo_epi16(low, zero));
    store(out + 1, _mm_unpackhi_epi16(low, zero));
    store(out + 2, _mm_unpacklo_epi16(high, zero));
    store(out + 3, _mm_unpackhi_epi16(high, zero));
  }
  for (; k < n; ++k)
    sums[k] = kAdd ? sums[k] + row[k] : row[k];
}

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
  result.width = width;
  result.height = height;
  DAL::ColorTableHolder table;
  PrepareWindow(source, colors, width, height, 0, width, 0, height, source.mask ? result.alpha : result.colors, table);
}

void ImagePreparation::PrepareWindow(const Source& source, const ColorConversion& colors, uint32_t width,
                                     uint32_t height, uint32_t wx, uint32_t ww, uint32_t wy, uint32_t wh,
                                     std::vector<uint8_t>& out, DAL::ColorTableHolder& table,
                                     std::vector<uint8_t>* scratch) {
  using namespace ImagePreparationDetail;
  const uint32_t components =
      source.mask ? 1u : static_cast<uint32_t>(ColorConversion::ComponentCount(source.colorSpace));
  SampleReader reader(source, components);
  const int outColors = source.mask ? 1 : colors.OutputColors();
  const double fx = static_cast<double>(source.width) / width;
  const double fy = static_cast<double>(source.height) / height;
  // Each output pixel averages the box of samples it covers, every sample
  // while the work stays within a budget, evenly spread ones beyond it. The
  // budget is the whole image's, so that a window's pixels are the same as
  // in the whole image.
  const double budget = std::max(1.0, (1 << 24) / (static_cast<double>(width) * height));
  const uint32_t side = static_cast<uint32_t>(std::max(1.0, std::floor(std::sqrt(budget))));
  auto range = [](uint32_t t, double f, uint32_t limit, uint32_t& first, uint32_t& count) {
    first = std::min(limit - 1, static_cast<uint32_t>(t * f));
    const uint32_t end = std::min<uint32_t>(limit, std::max(first + 1, static_cast<uint32_t>(std::ceil((t + 1) * f))));
    count = end - first;
  };
  // The samples read along one axis under targets t0..t0+n-1, in order:
  // their place among the read ones (-1 for the rest), the first and the
  // end of the run they lie in, and whether every sample of the run is read.
  struct Selection {
    std::vector<int64_t> place;
    uint32_t first = 0, end = 0, count = 0;
    bool dense = true;
  };
  auto select = [&](uint32_t t0, uint32_t n, double f, uint32_t limit, Selection& s) {
    s.place.assign(limit, -1);
    uint32_t first, count;
    range(t0, f, limit, first, count);
    s.first = first;
    range(t0 + n - 1, f, limit, first, count);
    s.end = first + count;
    for (uint32_t t = t0; t < t0 + n; ++t) {
      range(t, f, limit, first, count);
      const uint32_t k = std::min(count, side);
      for (uint32_t i = 0; i < k; ++i)
        s.place[first + static_cast<uint32_t>(static_cast<uint64_t>(i) * count / k)] = 0;
    }
    int64_t next = 0;
    for (uint32_t i = s.first; i < s.end; ++i)
      if (s.place[i] == 0)
        s.place[i] = next++;
    s.count = static_cast<uint32_t>(next);
    s.dense = s.count == s.end - s.first;
  };
  Selection columnSel, rowSel;
  select(wx, ww, fx, source.width, columnSel);
  select(wy, wh, fy, source.height, rowSel);
  const std::vector<int64_t>& columnPlace = columnSel.place;
  const std::vector<int64_t>& rowPlace = rowSel.place;
  const uint32_t columns = columnSel.count, rows = rowSel.count;

  // Masks: a table of the sample values. Colours: the samples read are
  // converted by the colour service in one call, straight from the image
  // when they form a whole block of it, else packed into a smaller image
  // first (16-bit samples by their high byte).
  std::vector<uint8_t> maskTable;
  std::vector<uint8_t> local;
  std::vector<uint8_t>& converted = scratch ? *scratch : local;
  // Samples that convert to themselves are read where they lie: a large
  // image drawn small would otherwise be copied whole twice (its rows read,
  // then converted) before a few of its samples are averaged.
  const uint8_t* inPlace = nullptr;
  uint64_t inPlaceStride = 0;
  if (source.mask) {
    maskTable = {255, 0}; // sample 0 paints
    if (source.decode.size() >= 2 && source.decode[0] > source.decode[1])
      maskTable = {0, 255};
    // The samples read, as alpha bytes in the order of the colours' ones:
    // the boxes below then average them as they average colours (the same
    // samples, the same sums), each sample unpacked once instead of once
    // for every pixel whose box holds it.
    converted.resize(static_cast<size_t>(columns) * rows);
    uint8_t* at = converted.data();
    const std::string& data = *source.data;
    const uint64_t maskRowBytes = GetRowBytes(source.width, 1, source.bitsPerComponent);
    for (uint32_t y = rowSel.first; y < rowSel.end; ++y) {
      if (rowPlace[y] < 0)
        continue;
      const uint64_t rowStart = static_cast<uint64_t>(y) * maskRowBytes;
      if (source.bitsPerComponent == 1 && columnSel.dense && rowStart + maskRowBytes <= data.size()) {
        // A whole row of bits that the data holds: read bit by bit without
        // the reader's checks.
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data.data()) + rowStart;
        for (uint32_t x = columnSel.first; x < columnSel.end; ++x)
          *at++ = maskTable[(bytes[x >> 3] >> (7 - (x & 7))) & 1u];
        continue;
      }
      for (uint32_t x = columnSel.first; x < columnSel.end; ++x)
        if (columnPlace[x] >= 0)
          *at++ = maskTable[reader.Get(x, y, 0) & 1u];
    }
  } else {
    std::vector<double> decode;
    if (source.decode.size() >= 2 * components)
      decode.assign(source.decode.begin(), source.decode.begin() + 2 * components);
    const uint64_t sourceRowBytes = GetRowBytes(source.width, components, source.bitsPerComponent);
    DAL::Colors* service = colors.Service();
    bool done = false;
    if (service && columnSel.dense && source.bitsPerComponent == 8 && static_cast<uint32_t>(outColors) == components &&
        source.data->size() >= static_cast<uint64_t>(rowSel.end) * sourceRowBytes &&
        service->CopiesSamples(source.colorSpace, decode, 8, colors.Output(), DAL::BPC_8)) {
      inPlace = reinterpret_cast<const uint8_t*>(source.data->data()) + static_cast<uint64_t>(columnSel.first) * components;
      inPlaceStride = sourceRowBytes;
      done = true;
    } else {
      converted.resize(static_cast<size_t>(columns) * rows * outColors);
    }
    // Samples carry no alpha and the prepared pixels take none; they come
    // out 8 bits a channel in the output's colour space.
    const bool srcHasAlpha = false, dstHasAlpha = false;
    const DAL::BitsPerComponent targetBits = DAL::BPC_8;
    const DAL::ColorSpace targetColorSpace = colors.Output();
    if (!done && service && columnSel.dense && rowSel.dense && source.bitsPerComponent != 16 &&
        sourceRowBytes <= static_cast<uint64_t>(INT32_MAX)) {
      // A conversion that fails ends the drawing of the image: its error
      // passes on to the caller of the band.
      const std::string& data = *source.data;
      done = true;
      const uint8_t sampleBits = static_cast<uint8_t>(source.bitsPerComponent);
      service->ConvertImage(source.width, source.height, columnSel.first, columns, rowSel.first, rows,
                            source.colorSpace, srcHasAlpha, decode, sampleBits, static_cast<int32_t>(sourceRowBytes),
                            reinterpret_cast<const uint8_t*>(data.data()), data.size(), targetColorSpace,
                            dstHasAlpha, targetBits, static_cast<int32_t>(columns * outColors), converted.data(),
                            converted.size(), ADP::FunctionPtr(), ADP::FunctionPtr(), table);
    }
    if (service && !done) {
      const uint32_t bits = source.bitsPerComponent == 16 ? 8u : source.bitsPerComponent;
      const uint64_t rowBytes = GetRowBytes(columns, components, bits);
      std::vector<uint8_t> packed(static_cast<size_t>(rowBytes * rows), 0);
      uint32_t r = 0;
      for (uint32_t y = rowSel.first; y < rowSel.end; ++y) {
        if (rowPlace[y] < 0)
          continue;
        uint8_t* row = packed.data() + static_cast<size_t>(r++) * rowBytes;
        if (columnSel.dense && (source.bitsPerComponent == 8 || source.bitsPerComponent == 16)) {
          // A run of whole bytes (or of their high bytes): copied as it
          // stands, what the data lacks left at zero as the reader reads it.
          const std::string& data = *source.data;
          const uint64_t step = source.bitsPerComponent / 8;
          const uint64_t from = static_cast<uint64_t>(y) * sourceRowBytes +
                                static_cast<uint64_t>(columnSel.first) * components * step;
          const uint64_t values = static_cast<uint64_t>(columns) * components;
          const uint64_t have = from >= data.size() ? 0 : std::min(values, (data.size() - from + step - 1) / step);
          const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data.data()) + (have ? from : 0);
          if (step == 1)
            std::copy_n(bytes, have, row);
          else
            for (uint64_t i = 0; i < have; ++i)
              row[i] = bytes[i * 2];
          continue;
        }
        uint64_t bit = 0;
        for (uint32_t x = columnSel.first; x < columnSel.end; ++x) {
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
      // The packed block is a new image: its colour table is its own.
      DAL::ColorTableHolder holder;
      const uint8_t sampleBits = static_cast<uint8_t>(bits);
      service->ConvertWholeImage(columns, rows, source.colorSpace, srcHasAlpha, decode, sampleBits,
                                 static_cast<int32_t>(rowBytes), packed.data(), packed.size(), targetColorSpace,
                                 dstHasAlpha, targetBits, static_cast<int32_t>(columns * outColors), converted.data(),
                                 converted.size(), ADP::FunctionPtr(), ADP::FunctionPtr(), holder);
    } else if (!service) {
      std::fill(converted.begin(), converted.end(), 0);
    }
  }
  // The first sample read of row sy (a row read).
  const auto sampleRow = [&](uint32_t sy) {
    return inPlace ? inPlace + static_cast<uint64_t>(sy) * inPlaceStride
                   : converted.data() + static_cast<size_t>(rowPlace[sy]) * columns * outColors;
  };
  out.resize(static_cast<size_t>(ww) * wh * outColors);
  if (width == source.width && height == source.height && columnSel.dense) {
    // At the image's own size every pixel is its one sample: each row is
    // the converted row as it stands.
    for (uint32_t ty = wy; ty < wy + wh; ++ty)
      std::copy_n(sampleRow(ty) + static_cast<size_t>(columnPlace[wx]) * outColors, static_cast<size_t>(ww) * outColors,
                  out.data() + static_cast<size_t>(ty - wy) * ww * outColors);
    return;
  }
  {
    // The converted samples each output column averages are the same in
    // every row: their offsets are listed once, and each row of samples is
    // found once a box row.
    std::vector<size_t> offsets;
    std::vector<size_t> columnStart(static_cast<size_t>(ww) + 1);
    for (uint32_t tx = wx; tx < wx + ww; ++tx) {
      columnStart[tx - wx] = offsets.size();
      uint32_t x0, xcount;
      range(tx, fx, source.width, x0, xcount);
      const uint32_t nx = std::min(xcount, side);
      for (uint32_t i = 0; i < nx; ++i) {
        const uint32_t sx = x0 + static_cast<uint32_t>(static_cast<uint64_t>(i) * xcount / nx);
        offsets.push_back(static_cast<size_t>(columnPlace[sx]) * outColors);
      }
    }
    columnStart[ww] = offsets.size();
    std::vector<const uint8_t*> sampleRows;
    // Sums of the sample rows under one output row, column by column: each
    // sample is added once, the boxes then add these sums (the same totals).
    std::vector<uint32_t> rowSums;
    // By box size: a box's mean multiplies by its size's reciprocal.
    constexpr uint32_t kReciprocals = 256;
    std::array<uint64_t, kReciprocals + 1> reciprocals{};
    const size_t rowValues = static_cast<size_t>(columns) * outColors;
    for (uint32_t ty = wy; ty < wy + wh; ++ty) {
      uint8_t* row = out.data() + static_cast<size_t>(ty - wy) * ww * outColors;
      uint32_t y0, ycount;
      range(ty, fy, source.height, y0, ycount);
      const uint32_t ny = std::min(ycount, side);
      sampleRows.clear();
      for (uint32_t j = 0; j < ny; ++j) {
        const uint32_t sy = y0 + static_cast<uint32_t>(static_cast<uint64_t>(j) * ycount / ny);
        sampleRows.push_back(sampleRow(sy));
      }
      // One sample row is read as it stands, several through their sums;
      // the usual channel counts are fixed at compile time (0: any count).
      auto boxesOf = [&](auto fixed, const auto* values) {
        constexpr int kFixed = decltype(fixed)::value;
        const int channels = kFixed ? kFixed : outColors;
        // The rounded mean (sum + n / 2) / n of bytes as a product: with
        // m = 2^40 / n + 1 and sum + n / 2 below 2^24, (sum + n / 2) x m
        // >> 40 is the quotient for every n to 256 (the product's excess
        // stays below 2^-16, a quotient's fraction at most 1 - 1 / n).
        const auto mean = [&](uint32_t sum, uint32_t n) {
          if (n > kReciprocals)
            return static_cast<uint8_t>((sum + n / 2) / n);
          uint64_t& m = reciprocals[n];
          if (m == 0)
            m = (uint64_t(1) << 40) / n + 1;
          return static_cast<uint8_t>((uint64_t(sum + n / 2) * m) >> 40);
        };
        for (uint32_t t = 0; t < ww; ++t) {
          uint8_t* target = row + static_cast<size_t>(t) * channels;
          const size_t* first = offsets.data() + columnStart[t];
          const size_t nx = columnStart[t + 1] - columnStart[t];
          const uint32_t n = static_cast<uint32_t>(nx) * ny;
          if (n == 1) {
            for (int c = 0; c < channels; ++c)
              target[c] = static_cast<uint8_t>(values[first[0] + c]);
            continue;
          }
          if constexpr (kFixed > 0) {
            // The sums in registers: through an array they were added in
            // memory, each waiting for the last.
            uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
            for (size_t i = 0; i < nx; ++i) {
              const auto* p = values + first[i];
              s0 += p[0];
              if constexpr (kFixed > 1) {
                s1 += p[1];
                s2 += p[2];
              }
              if constexpr (kFixed > 3)
                s3 += p[3];
            }
            target[0] = mean(s0, n);
            if constexpr (kFixed > 1) {
              target[1] = mean(s1, n);
              target[2] = mean(s2, n);
            }
            if constexpr (kFixed > 3)
              target[3] = mean(s3, n);
            continue;
          }
          uint32_t sum[4] = {0, 0, 0, 0};
          for (size_t i = 0; i < nx; ++i) {
            const auto* p = values + first[i];
            for (int c = 0; c < channels; ++c)
              sum[c] += p[c];
          }
          for (int c = 0; c < channels; ++c)
            target[c] = mean(sum[c], n);
        }
      };
      auto boxes = [&](const auto* values) {
        switch (outColors) {
        case 1: boxesOf(std::integral_constant<int, 1>(), values); break;
        case 3: boxesOf(std::integral_constant<int, 3>(), values); break;
        case 4: boxesOf(std::integral_constant<int, 4>(), values); break;
        default: boxesOf(std::integral_constant<int, 0>(), values); break;
        }
      };
      if (ny == 1) {
        boxes(sampleRows[0]);
        continue;
      }
      rowSums.resize(rowValues);
      StoreRow<false>(rowSums.data(), sampleRows[0], rowValues);
      for (size_t j = 1; j < sampleRows.size(); ++j)
        StoreRow<true>(rowSums.data(), sampleRows[j], rowValues);
      boxes(static_cast<const uint32_t*>(rowSums.data()));
    }
  }
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
