/*
 * Converts image samples between packed integers of 1 to 16 bits, doubles, palette entries and
 * tabled colours. The integer conversions share one region check and one loop, which works through
 * a bytewise lookup where it can and through a bit cursor elsewhere. The table conversion joins
 * the other roads: it lists every possible source pixel, takes the list to doubles, through the
 * profiles and back to bytes, then uses the region's unscaled samples as indexes into the result.
 * Nothing is kept between calls except the colour table, which lives in the caller's holder and is
 * built by the first call that finds it empty. Bad arguments raise before any sample is written,
 * apart from a reversed range pair, which raises when its component is reached.
 */
#include "pdf/dal/color/ImageSamples.h"

#include "pdf/Raise.h"
#include "pdf/dal/color/ColorProfiles.h"
#include "pdf/dal/color/ProfileHolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ImageSamplesDetail {

bool IsDepth(uint32_t bpc) { return bpc == 1 || bpc == 2 || bpc == 4 || bpc == 8 || bpc == 16; }

// Widened to 64 bits before the sign is dropped, since the absolute value of the smallest int32_t
// does not fit in 32 bits. Callers use only the size of a stride, so a negative one still walks
// forward from the start of the buffer.
uint64_t Magnitude(int32_t stride) { return static_cast<uint64_t>(std::llabs(int64_t(stride))); }

uint32_t MaxOf(uint32_t bpc) { return bpc == 16 ? 65535u : (1u << bpc) - 1; }

// Samples are packed from the high bit down. Depths below 8 divide a byte evenly and rows start on
// a byte, so a sample never crosses a byte boundary. With bpc 2 and bit 10, byte 1 is shifted
// right by 8 - 2 - 2 = 4 and masked with 3.
inline uint32_t ReadSample(const uint8_t* row, uint64_t bit, uint32_t bpc) {
  switch (bpc) {
  case 8: return row[bit >> 3];
  // Samples of 16 bits are stored high byte first, whatever the byte order of the machine.
  case 16: {
    const uint64_t o = bit >> 3;
    return (uint32_t(row[o]) << 8) | row[o + 1];
  }
  default: return (row[bit >> 3] >> (8 - bpc - (bit & 7))) & ((1u << bpc) - 1);
  }
}

// Expects value to be at most the depth's maximum: higher bits would be ORed into the samples
// already written beside it. Callers clamp first.
inline void WriteSample(uint8_t* row, uint64_t bit, uint32_t bpc, uint32_t value) {
  switch (bpc) {
  case 8: row[bit >> 3] = static_cast<uint8_t>(value); return;
  case 16: {
    const uint64_t o = bit >> 3;
    row[o] = static_cast<uint8_t>(value >> 8);
    row[o + 1] = static_cast<uint8_t>(value);
    return;
  }
  default: {
    uint8_t& byte = row[bit >> 3];
    // The first sample in a byte clears it and the later ones are ORed in, so a row must be
    // written from left to right starting at a byte boundary. The target needs no clearing
    // beforehand, and unused bits at the end of a row come out as 0.
    if ((bit & 7) == 0)
      byte = 0;
    byte |= static_cast<uint8_t>(value << (8 - bpc - (bit & 7)));
  }
  }
}

// Bytes of src that rows y..y+h-1 reach up to column x + w.
uint64_t SourceNeeded(uint32_t x, uint32_t w, uint32_t y, uint32_t h, uint32_t comps, uint32_t bpc, int32_t stride) {
  // The last row counts only up to the region's right edge, so a buffer that ends without the
  // padding of its final row is accepted. For x 2, w 3, one component of 4 bits, that is (5 * 4 +
  // 7) / 8 = 3 bytes.
  const uint64_t rowEnd = (uint64_t(x + uint64_t(w)) * comps * bpc + 7) / 8;
  // A stride of 0 means every row is read from the same place, so only one row has to exist. The
  // caller must have ruled out h = 0, or the subtraction could wrap when y is 0 too.
  const uint64_t lastRow = stride == 0 ? 0 : uint64_t(y + uint64_t(h) - 1) * Magnitude(stride);
  return lastRow + rowEnd;
}

// The region checks shared by the two integer region functions.
void CheckRegion(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h, uint32_t comps,
                 uint32_t srcBpc, int32_t srcStride, const uint8_t* src, size_t srcSize, uint32_t dstBpc,
                 int32_t dstStride, const uint8_t* dst, size_t dstSize) {
  if (width == 0 || height == 0)
    MUZ_THROW(ERR_SMALL_BUFFER);
  // The sum is made in 64 bits: in 32 bits an x near the maximum plus w could wrap to a small
  // number and pass.
  if (w == 0 || uint64_t(x) + w > width)
    MUZ_THROW(ERR_SMALL_BUFFER);
  if (h == 0 || uint64_t(y) + h > height)
    MUZ_THROW(ERR_SMALL_BUFFER);
  if (comps == 0)
    MUZ_THROW(ERR_SMALL_BUFFER);
  if (!IsDepth(srcBpc))
    MUZ_THROW(ERR_SMALL_BUFFER, srcBpc);
  if (srcStride != 0 && Magnitude(srcStride) < GetRowBytes(width, comps, srcBpc))
    MUZ_THROW(ERR_SMALL_BUFFER, srcStride);
  if (!src)
    MUZ_THROW(ERR_SMALL_BUFFER);
  if (srcSize < SourceNeeded(x, w, y, h, comps, srcBpc, srcStride))
    MUZ_THROW(ERR_SMALL_BUFFER, srcSize);
  if (!IsDepth(dstBpc))
    MUZ_THROW(ERR_SMALL_BUFFER, dstBpc);
  const uint64_t dstRow = GetRowBytes(w, comps, dstBpc);
  if (dstStride != 0 && Magnitude(dstStride) < dstRow)
    MUZ_THROW(ERR_SMALL_BUFFER, dstStride);
  if (!dst)
    MUZ_THROW(ERR_WRONG_PARAM);
  // Unlike the source, the destination must hold the full stride for its last row as well.
  if (uint64_t(h) * Magnitude(dstStride) > dstSize)
    MUZ_THROW(ERR_SMALL_BUFFER, dstSize);
  // Without a stride every row is written at dst itself: that one row must
  // fit, or it would be written past the caller's buffer.
  if (dstStride == 0 && dstRow > dstSize)
    MUZ_THROW(ERR_SMALL_BUFFER, dstSize);
}

// Copies whole rows when nothing changes but the place.
bool CopyRows(uint32_t width, uint32_t x, uint32_t w, uint32_t y, uint32_t h, uint32_t comps, uint32_t bpc,
              int32_t srcStride, const uint8_t* src, int32_t dstStride, uint8_t* dst) {
  // Only full-width rows can be copied as bytes; a narrower region may begin or end inside a byte.
  // A false result has written nothing and sends the caller on to the sample loop.
  if (x != 0 || w != width)
    return false;
  const uint64_t rowBytes = GetRowBytes(w, comps, bpc);
  for (uint32_t r = 0; r < h; ++r)
    std::memcpy(dst + r * Magnitude(dstStride), src + (uint64_t(y) + r) * Magnitude(srcStride), rowBytes);
  // Bits after the last sample of a row are copied along with it, whereas the sample loop leaves
  // them 0.
  return true;
}

// Exactly keeps the sample's number (a 4-bit 5 stays 5 in 8 bits); Rescale stretches it to the
// output's full scale (5 becomes 5 * 255 / 15 = 85).
enum class IntMode { Exactly, Rescale };

// Shared body of the two integer conversions. It takes the cheapest road that gives the right
// result: a row copy, a byte table, or sample by sample.
void IntToInt(IntMode mode, uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h,
              uint8_t comps, const std::vector<double>& decode, uint8_t srcBpc, int32_t srcStride,
              const uint8_t* src, size_t srcSize, uint8_t dstBpc, int32_t dstStride, uint8_t* dst, size_t dstSize) {
  CheckRegion(width, height, x, w, y, h, comps, srcBpc, srcStride, src, srcSize, dstBpc, dstStride, dst, dstSize);
  // A decode that is too short, or empty, is ignored here rather than refused, while the double
  // conversions raise on a wrong size. At equal depths without a decode both modes leave samples
  // unchanged, which is why the copy needs no look at the mode.
  const bool withDecode = decode.size() >= 2u * comps;
  if (!withDecode && srcBpc == dstBpc && CopyRows(width, x, w, y, h, comps, srcBpc, srcStride, src, dstStride, dst))
    return;
  const uint32_t srcMax = MaxOf(srcBpc);
  const uint32_t dstMax = MaxOf(dstBpc);
  std::vector<double> slope(comps, 0.0);
  // The decode pairs are in units of the output number, not 0 to 1. At 8 bits the pair 255, 0
  // gives slope -1, so sample 200 becomes 55.
  if (withDecode)
    for (uint32_t k = 0; k < comps; ++k)
      slope[k] = (decode[2 * k + 1] - decode[2 * k]) / srcMax;
  // Without a decode every sample value maps the same way: a lookup table.
  std::vector<uint32_t> lookup;
  if (!withDecode && srcBpc <= 8) {
    lookup.resize(srcMax + 1);
    for (uint32_t s = 0; s <= srcMax; ++s) {
      // Going to a deeper format the division has no remainder, because each larger maximum is a
      // multiple of each smaller one (255 = 17 * 15, 65535 = 257 * 255). Going down it rounds to
      // nearest: 8-bit 200 to 4 bits is 11.76, so 12.
      if (mode == IntMode::Exactly)
        lookup[s] = s;
      else if (srcBpc < dstBpc)
        lookup[s] = static_cast<uint32_t>(uint64_t(s) * dstMax / srcMax);
      else
        lookup[s] = static_cast<uint32_t>(std::floor(double(s) * dstMax / srcMax + 0.5));
    }
  }
  // Upper bound of a decoded value. In Exactly mode the result stays in the source's scale even
  // when the output is deeper.
  const uint32_t limit = mode == IntMode::Exactly ? srcMax : dstMax;
  const uint64_t samples = uint64_t(w) * comps;
  if (!lookup.empty() && dstBpc == 8) {
    // Bytes out through the table (whose values are all within 8 bits):
    // no bit arithmetic on the writing side, none on the reading side for
    // 8-bit samples.
    uint8_t bytes[256];
    for (uint32_t v = 0; v <= srcMax; ++v)
      bytes[v] = static_cast<uint8_t>(std::min(lookup[v], dstMax));
    for (uint32_t r = 0; r < h; ++r) {
      const uint8_t* row = src + (uint64_t(y) + r) * Magnitude(srcStride);
      uint8_t* out = dst + uint64_t(r) * Magnitude(dstStride);
      if (srcBpc == 8) {
        const uint8_t* in = row + uint64_t(x) * comps;
        for (uint64_t i = 0; i < samples; ++i)
          out[i] = bytes[in[i]];
        continue;
      }
      // Only depths below 8 get here, so the sample lies within one byte and srcMax serves as its
      // mask.
      uint64_t bit = uint64_t(x) * comps * srcBpc;
      for (uint64_t i = 0; i < samples; ++i, bit += srcBpc)
        out[i] = bytes[(row[bit >> 3] >> (8 - srcBpc - (bit & 7))) & srcMax];
    }
    return;
  }
  for (uint32_t r = 0; r < h; ++r) {
    const uint8_t* row = src + (uint64_t(y) + r) * Magnitude(srcStride);
    uint8_t* out = dst + uint64_t(r) * Magnitude(dstStride);
    uint64_t bit = uint64_t(x) * comps * srcBpc;
    uint64_t outBit = 0;
    for (uint64_t i = 0; i < samples; ++i) {
      const uint32_t s = ReadSample(row, bit, srcBpc);
      bit += srcBpc;
      uint32_t value;
      if (!withDecode) {
        if (!lookup.empty())
          value = lookup[s];
        else if (mode == IntMode::Exactly)
          value = s;
        else
          value = static_cast<uint32_t>(std::floor(double(s) * dstMax / srcMax + 0.5));
      } else {
        // The region starts on a whole pixel, so the position within the row modulo comps gives
        // the component and its decode pair.
        const uint32_t k = static_cast<uint32_t>(i % comps);
        double v = decode[2 * k] + s * slope[k];
        // Clamped while still a double, because converting a negative or too large double to an
        // unsigned integer is undefined.
        v = std::min<double>(limit, std::max(0.0, v));
        if (std::isnan(v))
          v = 0;
        // A decoded value is truncated when the output is deeper and rounded otherwise: 55.5
        // becomes 55 from 4 to 8 bits, but 56 from 8 to 8.
        value = srcBpc < dstBpc ? static_cast<uint32_t>(std::trunc(v)) : static_cast<uint32_t>(std::floor(v + 0.5));
      }
      // Needed when Exactly narrows the depth: a 16-bit 300 becomes 255 in 8 bits, where keeping
      // the low byte would give 44.
      if (value > dstMax)
        value = dstMax;
      WriteSample(out, outBit, dstBpc, value);
      outBit += dstBpc;
    }
  }
}

// Converts a region whose pixels can take at most 256 different values, c being the component
// count the caller is built for. No size comes with dst: it must have room for w * h * outComps
// bytes, written without gaps between rows.
void ByTable(uint32_t c, uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h,
             const ADP::ColorSpacePtr& srcCS, const std::vector<double>& decode, const std::vector<double>& range,
             uint8_t srcBpc, int32_t srcStride, const uint8_t* src, size_t srcSize, ColorSpace outCS, uint8_t outBpc,
             int32_t outStride, uint8_t* dst, ColorTableHolder& table, const ProfileHolder& srcProfile,
             const ProfileHolder& outProfile, const std::vector<double>& outDecode) {
  const ADP::ColorSpacePtr space = srcCS;
  const uint32_t srcComps = Colors::GetCompNum(space);
  const uint32_t outComps = Colors::GetCompNum(outCS);
  // A worker handed another component count, depth or profile than its own
  // would index past its band, its table or the transform's buffers: it
  // refuses instead.
  if (srcComps != c || outBpc != 8 || srcBpc > 8 || !IsDepth(srcBpc))
    MUZ_THROW(ERR_WRONG_PARAM);
  const uint32_t M = 1u << srcBpc;
  // One entry for each possible pixel. The limit admits one component up to 8 bits, and three or
  // four components up to 2 bits (64 and 256 entries); three components of 4 bits would need 4096.
  const uint64_t N = uint64_t(1) << (srcBpc * c);
  if (N > 256)
    MUZ_THROW(ERR_WRONG_PARAM);
  // Decode, range, both profiles and outDecode matter only while the table is built. A filled
  // holder is used as it stands, so it must not be passed on to a call where any of these, the
  // source depth or the output space differs.
  if (!table) {
    if (GetLCMSChannels(srcProfile.Get()) != c || GetLCMSChannels(outProfile.Get()) != outComps)
      MUZ_THROW(ERR_WRONG_PARAM);
    std::vector<uint8_t> pixels(N * c);
    for (uint64_t index = 0; index < N; ++index) {
      uint64_t rest = index;
      // Splits the index into base M digits with the last component lowest, the order in which the
      // pixel loop at the end puts them together. With three 1-bit components, index 6 gives 1, 1,
      // 0.
      for (uint32_t k = c; k-- > 0;) {
        const uint32_t digit = static_cast<uint32_t>(rest % M);
        rest /= M;
        // Scales the digit to a full byte without loss, as M - 1 is 1, 3, 15 or 255 and divides
        // 255: the 4-bit digit 5 becomes 85. The list can then be read as 8-bit samples whatever
        // the source depth.
        pixels[index * c + k] = static_cast<uint8_t>(digit * 255 / (M - 1));
      }
    }
    std::vector<double> in(N * c), colours(N * outComps);
    const uint32_t n = static_cast<uint32_t>(N);
    // The list is treated as an image one row high and N pixels wide, so decode and range act on
    // it as they would on real samples.
    SamplesIntToDouble(n, 1, 0, n, 0, 1, c, decode, range, 8, static_cast<int32_t>(N * c), pixels.data(),
                       pixels.size(), in.data(), in.size());
    GetColors(n, srcProfile.Get(), in.data(), outProfile.Get(), colours.data());
    std::shared_ptr<unsigned char[]> built(new unsigned char[N * outComps]);
    SamplesDoubleToInt(n, 1, outComps, outDecode, colours.data(), 8, static_cast<int32_t>(N * outComps), built.get(),
                       N * outComps);
    // Stored only once complete: if a step above raises, the holder stays empty and the next call
    // builds again.
    table = built;
  }
  // The region unpacked in one pass, one byte per sample; its rows are as
  // long as the output's, so an output stride that is not w pixels of the
  // output fails there.
  const int32_t bandStride = static_cast<int32_t>(srcComps) * (outStride / static_cast<int32_t>(outComps));
  std::vector<uint8_t> band(size_t(srcComps) * w * h);
  // The samples must keep their numbers, since they serve as indexes: rescaled, a 4-bit 5 would be
  // 85 and point past 16 entries. The decode is left empty because the table already contains its
  // effect.
  SamplesIntExactlyToInt8(width, height, x, w, y, h, static_cast<uint8_t>(srcComps), std::vector<double>(), srcBpc,
                          srcStride, src, srcSize, 8, bandStride, band.data(),
                          static_cast<uint32_t>(std::min<uint64_t>(band.size(), UINT32_MAX)));
  const unsigned char* entries = table.get();
  const size_t pixels = size_t(w) * h;
  uint8_t* out = dst;
  // With one component the sample itself is the entry number, so the two common output sizes skip
  // the index arithmetic.
  if (c == 1 && outComps == 1) {
    for (size_t p = 0; p < pixels; ++p)
      out[p] = entries[band[p]];
    return;
  }
  if (c == 1 && outComps == 3) {
    for (size_t p = 0; p < pixels; ++p) {
      const unsigned char* e = entries + size_t(band[p]) * 3;
      out[3 * p] = e[0];
      out[3 * p + 1] = e[1];
      out[3 * p + 2] = e[2];
    }
    return;
  }
  // Joins the samples as base M digits, first component highest. Four 2-bit samples 1, 0, 2, 3
  // give 1 * 64 + 0 * 16 + 2 * 4 + 3 = entry 75.
  for (size_t p = 0; p < pixels; ++p) {
    const uint8_t* s = band.data() + p * c;
    uint32_t index = 0;
    for (uint32_t k = 0; k < c; ++k)
      index = index * M + s[k];
    std::memcpy(out + p * outComps, entries + size_t(index) * outComps, outComps);
  }
}

} // namespace ImageSamplesDetail

using namespace ImageSamplesDetail;

// Accepts 8 and 16 only; any other depth raises with the number attached, even those the sample
// readers can unpack.
BitsPerComponent GetBPC(int8_t n) {
  if (n == 8)
    return BPC_8;
  if (n == 16)
    return BPC_16;
  MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(n));
}

// Equal bounds are allowed, reversed ones raise. A NaN value fails both comparisons and is
// returned unchanged.
double Clip(double value, double lo, double hi) {
  if (lo > hi)
    MUZ_THROW(ERR_WRONG_PARAM);
  const double t = lo > value ? lo : value;
  return hi < t ? hi : t;
}

// Unpacks w pixels of the single row y, starting at column x, into w * comps doubles. Without a
// decode the results run from 0 to 1; with one, sample 0 maps to the pair's first value and the
// largest sample to its second, then the range clips.
void SamplesIntToDouble(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h,
                        uint32_t comps, const std::vector<double>& decode, const std::vector<double>& range,
                        uint8_t bpc, int32_t stride, const uint8_t* src, size_t srcSize, double* dst,
                        size_t dstSize) {
  if (width == 0)
    MUZ_THROW(ERR_WRONG_PARAM, width);
  if (w == 0 || uint64_t(x) + w > width)
    MUZ_THROW(ERR_SMALL_BUFFER);
  if (comps == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!decode.empty() && decode.size() != 2u * comps)
    MUZ_THROW(ERR_WRONG_PARAM, decode.size());
  if (!range.empty() && range.size() != 2u * comps)
    MUZ_THROW(ERR_WRONG_PARAM, range.size());
  if (!IsDepth(bpc))
    MUZ_THROW(ERR_WRONG_PARAM, bpc);
  if (stride != 0 && Magnitude(stride) < GetRowBytes(width, comps, bpc))
    MUZ_THROW(ERR_SMALL_BUFFER, stride);
  if (!src)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!dst)
    MUZ_THROW(ERR_WRONG_PARAM);
  // dstSize counts doubles, not bytes.
  if (dstSize < uint64_t(w) * comps)
    MUZ_THROW(ERR_SMALL_BUFFER, dstSize);
  if (srcSize < SourceNeeded(x, w, y, 1, comps, bpc, stride))
    MUZ_THROW(ERR_SMALL_BUFFER, srcSize);
  const double max = double(MaxOf(bpc));
  std::vector<double> slope;
  if (!decode.empty()) {
    slope.resize(comps);
    for (uint32_t k = 0; k < comps; ++k)
      slope[k] = (decode[2 * k + 1] - decode[2 * k]) / max;
  }
  // Each sample value maps to one double per component: a table for small depths.
  // A reversed range pair fails at the first sample of its component, the
  // values before it written: such a row takes the sample by sample road.
  bool rangeInOrder = true;
  // Uses the same comparison as Clip, so filling the table can't raise for a pair that passes
  // here.
  for (size_t k = 0; k + 1 < range.size(); k += 2)
    rangeInOrder = rangeInOrder && !(range[k] > range[k + 1]);
  std::vector<double> lookup;
  // Samples of 16 bits would need 65536 entries per component, so they are computed one at a time.
  if (bpc <= 8 && rangeInOrder) {
    const uint32_t values = MaxOf(bpc) + 1;
    lookup.resize(size_t(values) * comps);
    for (uint32_t k = 0; k < comps; ++k)
      for (uint32_t s = 0; s < values; ++s) {
        double v = decode.empty() ? s / max : s * slope[k] + decode[2 * k];
        if (!range.empty())
          v = Clip(v, range[2 * k], range[2 * k + 1]);
        // Each component has its own run of entries, as decode and range differ between
        // components: with 4-bit samples, component 2 starts at entry 32.
        lookup[size_t(k) * values + s] = v;
      }
  }
  const uint8_t* row = src + uint64_t(y) * Magnitude(stride);
  uint64_t bit = uint64_t(x) * comps * bpc;
  const uint32_t values = MaxOf(bpc) + 1;
  size_t o = 0;
  for (uint32_t p = 0; p < w; ++p)
    for (uint32_t k = 0; k < comps; ++k, ++o) {
      const uint32_t s = ReadSample(row, bit, bpc);
      bit += bpc;
      if (!lookup.empty()) {
        dst[o] = lookup[size_t(k) * values + s];
        continue;
      }
      double v = decode.empty() ? s / max : s * slope[k] + decode[2 * k];
      if (!range.empty())
        v = Clip(v, range[2 * k], range[2 * k + 1]);
      dst[o] = v;
    }
}

// Packs one row of width pixels at the start of dst, undoing what a decode did on the way to
// doubles. Without a decode, values are taken as 0 to 1 and clamped to that.
void SamplesDoubleToInt(uint32_t width, uint32_t height, uint32_t comps, const std::vector<double>& decode,
                        const double* src, uint8_t bpc, int32_t stride, uint8_t* dst, size_t dstSize) {
  if (width == 0)
    MUZ_THROW(ERR_WRONG_PARAM, width);
  if (comps == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!decode.empty() && decode.size() != 2u * comps)
    MUZ_THROW(ERR_WRONG_PARAM, decode.size());
  if (!src)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!IsDepth(bpc))
    MUZ_THROW(ERR_WRONG_PARAM, bpc);
  const uint64_t rowBytes = GetRowBytes(width, comps, bpc);
  if (stride != 0 && Magnitude(stride) < rowBytes)
    MUZ_THROW(ERR_SMALL_BUFFER, stride);
  if (!dst)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (dstSize < rowBytes)
    MUZ_THROW(ERR_SMALL_BUFFER, dstSize);
  const double dstMax = double(MaxOf(bpc));
  std::vector<double> scale;
  if (!decode.empty()) {
    scale.resize(comps);
    // Inverse of the decode slope: for the pair -1, 1 at 8 bits it is 127.5, so the value 0 gives
    // floor(127.5 + 0.5) = 128.
    for (uint32_t k = 0; k < comps; ++k)
      scale[k] = dstMax / (decode[2 * k + 1] - decode[2 * k]);
  }
  const uint64_t samples = uint64_t(width) * comps;
  uint64_t bit = 0;
  for (uint64_t i = 0; i < samples; ++i, bit += bpc) {
    const double v = src[i];
    double sample;
    if (decode.empty()) {
      const double limited = v < 0 ? 0 : std::min(v, 1.0);
      sample = std::floor(limited * dstMax + 0.5);
    } else {
      const uint32_t k = static_cast<uint32_t>(i % comps);
      sample = std::floor((v - decode[2 * k]) * scale[k] + 0.5);
      sample = std::min(dstMax, std::max(0.0, sample));
    }
    // A NaN input passes through the 0 to 1 limiting unchanged, and converting it to an integer
    // would be undefined, so it becomes 0.
    if (std::isnan(sample))
      sample = 0;
    WriteSample(dst, bit, bpc, static_cast<uint32_t>(sample));
  }
}

// Changes the depth but keeps each sample's number, as needed for samples used as indexes; a
// number too large for the output is capped at its maximum.
void SamplesIntExactlyToInt8(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h,
                             uint8_t comps, const std::vector<double>& decode, uint8_t srcBpc, int32_t srcStride,
                             const uint8_t* src, size_t srcSize, uint8_t dstBpc, int32_t dstStride, uint8_t* dst,
                             uint32_t dstSize) {
  IntToInt(IntMode::Exactly, width, height, x, w, y, h, comps, decode, srcBpc, srcStride, src, srcSize, dstBpc,
           dstStride, dst, dstSize);
}

// Changes the depth and stretches the samples to the new full scale, so the source maximum becomes
// the output maximum.
void SamplesIntToInt(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h, uint8_t comps,
                     const std::vector<double>& decode, uint8_t srcBpc, int32_t srcStride, const uint8_t* src,
                     size_t srcSize, uint8_t dstBpc, int32_t dstStride, uint8_t* dst, uint32_t dstSize) {
  IntToInt(IntMode::Rescale, width, height, x, w, y, h, comps, decode, srcBpc, srcStride, src, srcSize, dstBpc,
           dstStride, dst, dstSize);
}

void SamplesIntToIntByTable1(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h,
                             const ADP::ColorSpacePtr& srcCS, const std::vector<double>& decode,
                             const std::vector<double>& range, uint8_t srcBpc, int32_t srcStride, const uint8_t* src,
                             size_t srcSize, ColorSpace outCS, uint8_t outBpc, int32_t outStride, uint8_t* dst,
                             ColorTableHolder& table, const ProfileHolder& srcProfile, const ProfileHolder& outProfile,
                             const std::vector<double>& outDecode) {
  ByTable(1, width, height, x, w, y, h, srcCS, decode, range, srcBpc, srcStride, src, srcSize, outCS, outBpc,
          outStride, dst, table, srcProfile, outProfile, outDecode);
}

// With three components the table limit leaves source depths of 1 and 2 bits; deeper samples
// raise.
void SamplesIntToIntByTable3(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h,
                             const ADP::ColorSpacePtr& srcCS, const std::vector<double>& decode,
                             const std::vector<double>& range, uint8_t srcBpc, int32_t srcStride, const uint8_t* src,
                             size_t srcSize, ColorSpace outCS, uint8_t outBpc, int32_t outStride, uint8_t* dst,
                             ColorTableHolder& table, const ProfileHolder& srcProfile, const ProfileHolder& outProfile,
                             const std::vector<double>& outDecode) {
  ByTable(3, width, height, x, w, y, h, srcCS, decode, range, srcBpc, srcStride, src, srcSize, outCS, outBpc,
          outStride, dst, table, srcProfile, outProfile, outDecode);
}

void SamplesIntToIntByTable4(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h,
                             const ADP::ColorSpacePtr& srcCS, const std::vector<double>& decode,
                             const std::vector<double>& range, uint8_t srcBpc, int32_t srcStride, const uint8_t* src,
                             size_t srcSize, ColorSpace outCS, uint8_t outBpc, int32_t outStride, uint8_t* dst,
                             ColorTableHolder& table, const ProfileHolder& srcProfile, const ProfileHolder& outProfile,
                             const std::vector<double>& outDecode) {
  ByTable(4, width, height, x, w, y, h, srcCS, decode, range, srcBpc, srcStride, src, srcSize, outCS, outBpc,
          outStride, dst, table, srcProfile, outProfile, outDecode);
}

// Replaces each index by its palette entry. The palette must already be in the output's component
// count, depth and byte order, with paletteEntries entries packed without gaps, since entries are
// copied as raw bytes.
void SamplesIndexToInt(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h, uint8_t bpc,
                       int32_t srcStride, const uint8_t* src, size_t srcSize, const uint8_t* palette,
                       uint32_t paletteEntries, uint8_t outComps, uint8_t outBpc, int32_t outStride, uint8_t* out,
                       size_t outSize) {
  if (bpc != 1 && bpc != 2 && bpc != 4 && bpc != 8)
    MUZ_THROW(ERR_SMALL_BUFFER, bpc);
  if (srcStride != 0 && Magnitude(srcStride) < GetRowBytes(width, 1, bpc))
    MUZ_THROW(ERR_SMALL_BUFFER, srcStride);
  // An empty palette must be refused here, because the clamp in the loop would otherwise wrap from
  // 0 - 1 to a huge index.
  if (!palette || paletteEntries == 0)
    MUZ_THROW(ERR_SMALL_BUFFER);
  if (outBpc != 8 && outBpc != 16)
    MUZ_THROW(ERR_SMALL_BUFFER, outBpc);
  if (outComps == 0)
    MUZ_THROW(ERR_SMALL_BUFFER);
  const uint64_t outRow = GetRowBytes(w, outComps, outBpc);
  if (outStride != 0 && Magnitude(outStride) < outRow)
    MUZ_THROW(ERR_SMALL_BUFFER, outStride);
  // The region, src and out were tested by the image conversion that calls
  // this; what is left is that every output row fits.
  if (outStride != 0 && uint64_t(Magnitude(outStride)) * h > outSize)
    MUZ_THROW(ERR_SMALL_BUFFER, outSize);
  if (srcSize < SourceNeeded(x, w, y, h, 1, bpc, srcStride))
    MUZ_THROW(ERR_SMALL_BUFFER, srcSize);
  const size_t entryBytes = size_t(outComps) * (outBpc / 8);
  for (uint32_t r = 0; r < h; ++r) {
    const uint8_t* row = src + (uint64_t(y) + r) * Magnitude(srcStride);
    uint8_t* target = out + uint64_t(r) * Magnitude(outStride);
    uint64_t bit = uint64_t(x) * bpc;
    for (uint32_t p = 0; p < w; ++p, bit += bpc) {
      uint32_t index = ReadSample(row, bit, bpc);
      // An index past the palette takes the last entry: with 10 entries, a 4-bit index 12 reads
      // entry 9.
      if (index >= paletteEntries)
        index = paletteEntries - 1;
      std::memcpy(target + size_t(p) * entryBytes, palette + size_t(index) * entryBytes, entryBytes);
    }
  }
}

// Scales 16-bit codes to bytes, rounding to nearest: 128 gives 0 and 129 gives 1, while 65535
// gives 255. The vector part and the scalar loop must agree, as which of them handles a code
// depends only on its position.
void SixteenBitToBytes(const uint16_t* codes, size_t count, uint8_t* bytes) {
  size_t i = 0;
#if defined(__SSE2__)
  // Eight at a time in 32-bit lanes: n = code x 255 + 32767 stays below
  // 2^24, where (n + (n >> 16) + 1) >> 16 is n / 65535 truncated.
  const __m128i zero = _mm_setzero_si128(), bias = _mm_set1_epi32(32767), one = _mm_set1_epi32(1);
  const auto quotient = [&](__m128i code) {
    // Shifting left by 8 and subtracting the code once multiplies it by 255 without a 32-bit
    // multiply, which SSE2 lacks in its packed low-half form.
    const __m128i n = _mm_add_epi32(_mm_sub_epi32(_mm_slli_epi32(code, 8), code), bias);
    return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(n, _mm_srli_epi32(n, 16)), one), 16);
  };
  for (; i + 8 <= count; i += 8) {
    // The load has no alignment requirement, so codes may start at any element. Interleaving with
    // zero then widens the eight codes to two groups of four 32-bit lanes.
    const __m128i codes8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes + i));
    const __m128i low = quotient(_mm_unpacklo_epi16(codes8, zero)), high = quotient(_mm_unpackhi_epi16(codes8, zero));
    // The quotients are bytes: both packs keep them as they are.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + i), _mm_packus_epi16(_mm_packs_epi32(low, high), zero));
  }
#endif
  // Finishes the up to seven codes left by the vector loop, or does all of them where SSE2 is not
  // available. The largest sum, 65535 * 255 + 32767, fits easily in 32 bits.
  for (; i < count; ++i)
    bytes[i] = static_cast<uint8_t>((codes[i] * 255u + 32767u) / 65535u);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
