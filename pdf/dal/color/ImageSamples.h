#pragma once
// The pixel layer under the colour service: reading and writing packed image
// samples of 1, 2, 4, 8 or 16 bits (first sample in the high bits, 16-bit
// samples high byte first), decode mapping, depth changes, and the colour
// table through which small-depth images convert.
//
// Region functions take width, height (of the source image), x, w, y, h
// (the region), and write only the region: w pixels per row, h rows. A
// stride's magnitude places the rows; a stride of 0 takes every row at the
// pointer. srcSize is the number of bytes at src: a region reaching beyond
// it fails with "MUZ::ERR_SMALL_BUFFER" before anything is read. Bit
// positions are 64-bit.
#include "pdf/adp/ColorSpace.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/ImageRows.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class ProfileHolder;

// BPC_8 for 8, BPC_16 for 16; "MUZ::ERR_WRONG_PARAM" (n) otherwise.
BitsPerComponent GetBPC(int8_t n);
// value limited to lo..hi (NaN stays); "MUZ::ERR_WRONG_PARAM" when lo > hi.
double Clip(double value, double lo, double hi);

// One row of w pixels from column x: each sample decoded (decode pair k, or
// s / max) and, with a range, clipped. dst receives w x comps doubles.
void SamplesIntToDouble(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h,
                        uint32_t comps, const std::vector<double>& decode, const std::vector<double>& range,
                        uint8_t bpc, int32_t stride, const uint8_t* src, size_t srcSize, double* dst,
                        size_t dstSize);
// One packed row of width pixels from doubles (decode pair k maps Dmin..Dmax
// onto 0..max; empty: 0..1), each sample limited to the depth's range.
void SamplesDoubleToInt(uint32_t width, uint32_t height, uint32_t comps, const std::vector<double>& decode,
                        const double* src, uint8_t bpc, int32_t stride, uint8_t* dst, size_t dstSize);
// The region's sample values unchanged in another field width (decode in
// source integer units).
void SamplesIntExactlyToInt8(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h,
                             uint8_t comps, const std::vector<double>& decode, uint8_t srcBpc, int32_t srcStride,
                             const uint8_t* src, size_t srcSize, uint8_t dstBpc, int32_t dstStride, uint8_t* dst,
                             uint32_t dstSize);
// The region rescaled to the destination depth (decode in destination
// integer units: (0, max) is the plain rescale, (max, 0) inverts).
void SamplesIntToInt(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h, uint8_t comps,
                     const std::vector<double>& decode, uint8_t srcBpc, int32_t srcStride, const uint8_t* src,
                     size_t srcSize, uint8_t dstBpc, int32_t dstStride, uint8_t* dst, uint32_t dstSize);

// The region of an image of 1, 3 or 4 components through the colour table
// in table (built on first use: one transform of all 2^(bpc x components)
// source codes, at most 256). dst receives w x h packed 8-bit pixels.
void SamplesIntToIntByTable1(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h,
                             const ADP::ColorSpacePtr& srcCS, const std::vector<double>& decode,
                             const std::vector<double>& range, uint8_t srcBpc, int32_t srcStride, const uint8_t* src,
                             size_t srcSize, ColorSpace outCS, uint8_t outBpc, int32_t outStride, uint8_t* dst,
                             ColorTableHolder& table, const ProfileHolder& srcProfile, const ProfileHolder& outProfile,
                             const std::vector<double>& outDecode);
void SamplesIntToIntByTable3(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h,
                             const ADP::ColorSpacePtr& srcCS, const std::vector<double>& decode,
                             const std::vector<double>& range, uint8_t srcBpc, int32_t srcStride, const uint8_t* src,
                             size_t srcSize, ColorSpace outCS, uint8_t outBpc, int32_t outStride, uint8_t* dst,
                             ColorTableHolder& table, const ProfileHolder& srcProfile, const ProfileHolder& outProfile,
                             const std::vector<double>& outDecode);
void SamplesIntToIntByTable4(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h,
                             const ADP::ColorSpacePtr& srcCS, const std::vector<double>& decode,
                             const std::vector<double>& range, uint8_t srcBpc, int32_t srcStride, const uint8_t* src,
                             size_t srcSize, ColorSpace outCS, uint8_t outBpc, int32_t outStride, uint8_t* dst,
                             ColorTableHolder& table, const ProfileHolder& srcProfile, const ProfileHolder& outProfile,
                             const std::vector<double>& outDecode);

// Indices of bpc bits (1 to 8) to palette entries of outComps samples of
// outBpc (8 or 16) bits; an index beyond the last of paletteEntries entries
// takes the last one. Checks fail with "MUZ::ERR_SMALL_BUFFER".
void SamplesIndexToInt(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h, uint8_t bpc,
                       int32_t srcStride, const uint8_t* src, size_t srcSize, const uint8_t* palette,
                       uint32_t paletteEntries, uint8_t outComps, uint8_t outBpc, int32_t outStride, uint8_t* out,
                       size_t outSize);

// count 16-bit codes to bytes, each (code x 255 + 32767) / 65535 (the
// nearest byte, halves up), the steps of a transform's 16-bit results into
// 8-bit rows.
void SixteenBitToBytes(const uint16_t* codes, size_t count, uint8_t* bytes);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
