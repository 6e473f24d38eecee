// Image conversion of the colour service: rectangles of packed image samples
// of any typed colour space into rows of an output colour space.
#include "pdf/dal/Colors.h"

#include "pdf/Raise.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_ICC_Profile.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/color/ColorProfiles.h"
#include "pdf/dal/color/ColorSpaceChecks.h"
#include "pdf/dal/color/Functions.h"
#include "pdf/dal/color/ImageSamples.h"
#include "pdf/dal/color/LabConversion.h"
#include "pdf/dal/color/SparseColorTable.h"

#include <boost/thread/mutex.hpp>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

struct Colors::ImageRequest {
  uint32_t width, height, x, w, y, h;
  ADP::ColorSpacePtr srcCS;
  bool srcAlpha;
  const std::vector<double>* decode;
  uint8_t bpc;
  int32_t srcStride;
  const uint8_t* src;
  size_t srcSize;
  ColorSpace outCS;
  bool outAlpha;
  uint8_t outBpc;
  int32_t outStride;
  uint8_t* out;
  size_t outSize;
  ADP::FunctionPtr ucr, bg;
  ColorTableHolder* table;
  // derived
  uint32_t n, inComps, nOut, outComps;
};

namespace ColorsConvertImageDetail {

uint64_t StrideBytes(int32_t stride) { return static_cast<uint64_t>(std::llabs(int64_t(stride))); }

// Conversions of at most this many colours (an Indexed palette) evaluate
// the profiles' pipeline colour by colour: building the precalculated
// 16-bit table costs more than that. Larger images take the table, made
// once and kept, as pages of many small images share it.
constexpr uint64_t kFewColours = 256;
// Images of more pixels than this convert through a precalculated 16-bit
// transform whatever their Decode: building its table costs about as much as
// this many pixels through the doubles' pipeline.
constexpr uint64_t kTablePixels = 65536;
// Points a side of Little CMS's precalculated table of a CMYK source: by
// default, and under cmsFLAGS_HIGHRESPRECALC.
constexpr uint32_t kDefaultCMYKGridPoints = 17;
constexpr uint32_t kHighResCMYKGridPoints = 23;

bool IsIdentity(const std::vector<double>& decode, size_t pairs) {
  if (decode.size() < 2 * pairs)
    return false;
  for (size_t k = 0; k < pairs; ++k)
    if (decode[2 * k] != 0.0 || decode[2 * k + 1] != 1.0)
      return false;
  return true;
}

// Collects the failures of rows so that every row is attempted.
class RowErrors {
public:
  template <typename Body> void Run(Body body) {
    try {
      body();
    } catch (const KOB::Errors& errors) {
      boost::mutex::scoped_lock guard(m_lock);
      m_errors.insert(m_errors.end(), errors.begin(), errors.end());
    } catch (const std::bad_alloc&) {
      boost::mutex::scoped_lock guard(m_lock);
      m_errors.Add(KOB::ErrorCode(GetErrorName(ERR_NOT_ENOUGH_MEMORY)), __PRETTY_FUNCTION__, __LINE__);
    } catch (...) {
      boost::mutex::scoped_lock guard(m_lock);
      m_errors.Add(KOB::ErrorCode(GetErrorName(ERR_UNKNOWN)), __PRETTY_FUNCTION__, __LINE__);
    }
  }
  // The call's mutex, also held around the work the rows share.
  boost::mutex& Lock() { return m_lock; }
  void ThrowIfAny() const {
    if (!m_errors.empty())
      throw KOB::Errors(m_errors);
  }

private:
  boost::mutex m_lock;
  KOB::Errors m_errors;
};

// Whether a decode or range vector maps every one of n components onto
// 0..scale, as the 8-bit formats of Little CMS read and write them.
// Whether two RGB matrix-shaper profiles describe the same colours: their
// colorants within a rounding of the profile's numbers and their tone
// curves within half a level of a byte at every sixteenth of the range.
// Images tagged with the sRGB profile that the output uses as well convert
// to themselves; building a transform for that costs more than many such
// images take to draw.
bool SameRGBShaper(void* a, void* b) {
  if (a == b)
    return true;
  if (!a || !b || cmsGetColorSpace(a) != cmsSigRgbData || cmsGetColorSpace(b) != cmsSigRgbData ||
      !cmsIsMatrixShaper(a) || !cmsIsMatrixShaper(b))
    return false;
  for (const cmsTagSignature tag : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag}) {
    const auto* x = static_cast<const cmsCIEXYZ*>(cmsReadTag(a, tag));
    const auto* y = static_cast<const cmsCIEXYZ*>(cmsReadTag(b, tag));
    if (!x || !y || std::fabs(x->X - y->X) > 2e-3 || std::fabs(x->Y - y->Y) > 2e-3 || std::fabs(x->Z - y->Z) > 2e-3)
      return false;
  }
  for (const cmsTagSignature tag : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag}) {
    const auto* x = static_cast<const cmsToneCurve*>(cmsReadTag(a, tag));
    const auto* y = static_cast<const cmsToneCurve*>(cmsReadTag(b, tag));
    if (!x || !y)
      return false;
    for (int i = 0; i <= 16; ++i) {
      const float v = i / 16.0f;
      if (std::fabs(cmsEvalToneCurveFloat(x, v) - cmsEvalToneCurveFloat(y, v)) > 0.5f / 255)
        return false;
    }
  }
  return true;
}

bool IsPlainMapping(const std::vector<double>& v, uint32_t n, double scale) {
  if (v.empty())
    return scale == 1.0;
  if (v.size() != 2u * n)
    return false;
  for (uint32_t k = 0; k < n; ++k)
    if (v[2 * k] != 0.0 || v[2 * k + 1] != scale)
      return false;
  return true;
}

// The 16-bit format of a gray, RGB or CMYK profile; 0 for others.
uint32_t SixteenBitFormat(void* profile) {
  switch (cmsGetColorSpace(profile)) {
  case cmsSigGrayData: return TYPE_GRAY_16;
  case cmsSigRgbData: return TYPE_RGB_16;
  case cmsSigCmykData: return TYPE_CMYK_16;
  default: return 0;
  }
}

// The 16-bit code Little CMS reads for a component of a colour: 0..1 of
// gray and RGB and 0..100 of CMYK ink over 0..65535.
uint16_t SixteenBitCode(uint32_t space, double value) {
  const double code = space == cmsSigCmykData ? value * 655.35 : value * 65535.0;
  if (!(code > 0))
    return 0;
  return code >= 65535.0 ? 65535 : static_cast<uint16_t>(code + 0.5);
}

// Whether every low..high pair of a range vector is in order.
bool OrderedRanges(const std::vector<double>& range) {
  for (size_t k = 0; k + 1 < range.size(); k += 2)
    if (!(range[k] <= range[k + 1]))
      return false;
  return true;
}

} // namespace ColorsConvertImageDetail

using namespace ColorsConvertImageDetail;

bool Colors::ConvertImage(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h,
                          ADP::ColorSpacePtr srcCS, bool srcAlpha, const std::vector<double>& decode, uint8_t bpc,
                          int32_t srcStride, const uint8_t* src, size_t srcSize, ColorSpace outCS, bool outAlpha,
                          BitsPerComponent outBpc, int32_t outStride, uint8_t* out, size_t outSize,
                          ADP::FunctionPtr ucr, ADP::FunctionPtr bg, ColorTableHolder& table) {
  if (!srcCS)
    MUZ_THROW(ERR_WRONG_PARAM);
  ImageRequest request{width, height, x, w, y, h, srcCS, srcAlpha, &decode, bpc, srcStride, src, srcSize, outCS,
                       outAlpha, static_cast<uint8_t>(outBpc), outStride, out, outSize, ucr, bg, &table,
                       0, 0, 0, 0};
  request.n = GetCompNum(srcCS);
  request.nOut = GetCompNum(outCS);
  request.inComps = request.n + (srcAlpha ? 1 : 0);
  request.outComps = request.nOut + (outAlpha ? 1 : 0);
  if (!decode.empty() && decode.size() != 2u * request.inComps)
    MUZ_THROW(ERR_WRONG_PARAM, decode.size());
  if (bpc != 1 && bpc != 2 && bpc != 4 && bpc != 8 && bpc != 16)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!src || width == 0 || height == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (w == 0 || uint64_t(x) + w > width)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (h == 0 || uint64_t(y) + h > height)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!out)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (outBpc != BPC_8 && outBpc != BPC_16)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(outBpc));
  const uint64_t outRow = GetRowBytes(w, request.outComps, outBpc);
  if (StrideBytes(outStride) < outRow)
    MUZ_THROW(ERR_SMALL_BUFFER, outStride);
  if (uint64_t(h - 1) * StrideBytes(outStride) + outRow > outSize)
    MUZ_THROW(ERR_SMALL_BUFFER, outSize);
  const uint64_t srcRow = GetRowBytes(width, request.inComps, bpc);
  if (srcRow > INT32_MAX)
    MUZ_THROW(ERR_WRONG_PARAM, width);

  // Rows that lie wholly inside the source convert in place; the rest (a
  // short stream) read as zero samples.
  uint32_t whole = 0;
  while (whole < h && (uint64_t(y) + whole) * StrideBytes(srcStride) + srcRow <= srcSize)
    ++whole;
  if (whole == h) {
    ConvertImageStep(request, 0);
    return true;
  }
  if (whole > 0) {
    ImageRequest head = request;
    head.h = whole;
    ConvertImageStep(head, 0);
  }
  // The rest is converted from zero-padded copies in blocks of rows, so that
  // a conversion's set-up (a colour transform, an Indexed palette) is paid
  // once a block, not once a row.
  const uint64_t blockRows = std::max<uint64_t>(1, (uint64_t(16) << 20) / std::max<uint64_t>(1, srcRow));
  std::vector<uint8_t> padded;
  for (uint32_t r = whole; r < h;) {
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(blockRows, h - r));
    padded.assign(size_t(n) * srcRow, 0);
    for (uint32_t i = 0; i < n; ++i) {
      const uint64_t start = (uint64_t(y) + r + i) * StrideBytes(srcStride);
      if (start < srcSize)
        std::memcpy(padded.data() + size_t(i) * srcRow, src + start, std::min<uint64_t>(srcRow, srcSize - start));
    }
    ImageRequest block = request;
    block.height = n;
    block.y = 0;
    block.h = n;
    block.src = padded.data();
    block.srcSize = padded.size();
    block.srcStride = static_cast<int32_t>(srcRow);
    block.out = out + uint64_t(r) * StrideBytes(outStride);
    block.outSize = outSize - uint64_t(r) * StrideBytes(outStride);
    ConvertImageStep(block, 0);
    r += n;
  }
  return true;
}

bool Colors::ConvertWholeImage(uint32_t width, uint32_t height, ADP::ColorSpacePtr srcCS, bool srcAlpha,
                               const std::vector<double>& decode, uint8_t bpc, int32_t srcStride, const uint8_t* src,
                               size_t srcSize, ColorSpace outCS, bool outAlpha, BitsPerComponent outBpc,
                               int32_t outStride, uint8_t* out, size_t outSize, ADP::FunctionPtr ucr,
                               ADP::FunctionPtr bg, ColorTableHolder& table) {
  return ConvertImage(width, height, 0, width, 0, height, srcCS, srcAlpha, decode, bpc, srcStride, src, srcSize, outCS,
                      outAlpha, outBpc, outStride, out, outSize, ucr, bg, table);
}

bool Colors::CopiesSamples(const ADP::ColorSpacePtr& srcCS, const std::vector<double>& decode, uint8_t bpc,
                           ColorSpace outCS, BitsPerComponent outBpc) const {
  if (!srcCS || bpc != 8 || outBpc != BPC_8)
    return false;
  const ColorSpace device = srcCS->type == ADP::ColorSpace::DeviceGray  ? deviceGray
                            : srcCS->type == ADP::ColorSpace::DeviceRGB ? deviceRGB
                            : srcCS->type == ADP::ColorSpace::DeviceCMYK ? deviceCMYK
                                                                          : ColorSpaceNone;
  // The same test as ConvertImageStep's road of a device space into itself.
  return device != ColorSpaceNone && outCS == device && (decode.empty() || IsIdentity(decode, GetCompNum(srcCS)));
}

bool Colors::ConvertImageRow(uint32_t x, uint32_t w, ADP::ColorSpacePtr srcCS, bool srcAlpha,
                             const std::vector<double>& decode, uint8_t bpc, const uint8_t* src, size_t srcSize,
                             ColorSpace outCS, bool outAlpha, BitsPerComponent outBpc, uint8_t* out, size_t outSize,
                             ADP::FunctionPtr ucr, ADP::FunctionPtr bg, ColorTableHolder& table) {
  const uint64_t srcStride = GetRowBytes(w, GetCompNum(srcCS), bpc);
  const uint64_t outStride = GetRowBytes(w, GetCompNum(outCS), outBpc);
  if (srcStride > INT32_MAX || outStride > INT32_MAX)
    MUZ_THROW(ERR_WRONG_PARAM, w);
  return ConvertImage(w, 1, x, w, 0, 1, srcCS, srcAlpha, decode, bpc, static_cast<int32_t>(srcStride), src, srcSize,
                      outCS, outAlpha, outBpc, static_cast<int32_t>(outStride), out, outSize, ucr, bg, table);
}

void Colors::ConvertImageStep(ImageRequest& request, int depth) {
  if (depth > MaxColorSpaceNesting)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  const ADP::ColorSpacePtr& cs = request.srcCS;
  const std::vector<double>& decode = *request.decode;
  const uint32_t inComps = request.inComps;
  const bool alpha = request.srcAlpha;
  const int32_t type = cs->type;
  std::vector<double> decodeV, rangeV;
  // Alpha samples travel as 0..1 on both sides of a transform.
  const auto addAlpha = [&](std::vector<double>& v) {
    if (alpha && !v.empty()) {
      v.push_back(0.0);
      v.push_back(1.0);
    }
  };
  switch (type) {
  case ADP::ColorSpace::DeviceGray:
  case ADP::ColorSpace::DeviceRGB:
  case ADP::ColorSpace::DeviceCMYK: {
    const ColorSpace device = type == ADP::ColorSpace::DeviceGray  ? deviceGray
                              : type == ADP::ColorSpace::DeviceRGB ? deviceRGB
                                                                   : deviceCMYK;
    if (request.outCS == device) {
      std::vector<double> d;
      if (!decode.empty() && !IsIdentity(decode, request.n)) {
        const double max = request.outBpc == 16 ? 65535.0 : 255.0;
        for (double value : decode)
          d.push_back(value * max);
      }
      SamplesIntToInt(request.width, request.height, request.x, request.w, request.y, request.h,
                      static_cast<uint8_t>(inComps), d, request.bpc, request.srcStride, request.src, request.srcSize,
                      request.outBpc, request.outStride, request.out,
                      static_cast<uint32_t>(std::min<uint64_t>(request.outSize, UINT32_MAX)));
      return;
    }
    if (type == ADP::ColorSpace::DeviceCMYK) {
      if (decode.empty()) {
        decodeV = {0, 100, 0, 100, 0, 100, 0, 100};
        addAlpha(decodeV);
      } else {
        for (size_t i = 0; i < 8; ++i)
          decodeV.push_back(decode[i] * 100);
        for (size_t i = 8; i < decode.size(); ++i)
          decodeV.push_back(decode[i]);
      }
    } else if (!decode.empty() && !IsIdentity(decode, request.n)) {
      decodeV = decode;
    }
    const ProfileHolder& source = type == ADP::ColorSpace::DeviceGray  ? profDeviceGray
                                  : type == ADP::ColorSpace::DeviceRGB ? profDeviceRGB
                                                                       : profDeviceCMYK;
    ConvertProfileImage(request, source, request.n, decodeV, rangeV);
    return;
  }
  case ADP::ColorSpace::CalGray:
  case ADP::ColorSpace::CalRGB:
  case ADP::ColorSpace::Lab: {
    // Built for this call and closed when it ends.
    const ProfileHolder source(type == ADP::ColorSpace::CalGray  ? CreateProfile_CalGray(cs)
                               : type == ADP::ColorSpace::CalRGB ? CreateProfile_CalRGB(cs)
                                                                 : CreateProfile_CalLab(cs));
    if (type == ADP::ColorSpace::Lab) {
      const std::array<double, 4> r = cs->range;
      // A reversed range would clip nothing sensibly: it fails at the first sample.
      rangeV = {0, 100, r[0], r[1], r[2], r[3]};
      decodeV = decode.empty() ? rangeV : decode;
      addAlpha(rangeV);
      if (decode.empty())
        addAlpha(decodeV);
    } else if (!decode.empty() && !IsIdentity(decode, request.n)) {
      decodeV = decode;
    }
    ConvertProfileImage(request, source, request.n, decodeV, rangeV);
    return;
  }
  case ADP::ColorSpace::ICCBased: {
    const ADP::Stream_ICC_ProfilePtr stream = cs->iccProfile;
    const ProfileHolder source(OpenICCProfile(stream));
    if (!source) {
      ImageRequest nested = request;
      nested.srcCS = ICCFallback(stream);
      ConvertImageStep(nested, depth + 1);
      return;
    }
    const bool cmyk = cmsGetColorSpace(source.Get()) == cmsSigCmykData;
    rangeV = ICCRange(stream, request.n);
    // The image's Decode maps the samples when it has one; the ranges (the
    // default decode of the family) clip.
    decodeV = decode.empty() ? rangeV : std::vector<double>(decode.begin(), decode.begin() + 2 * request.n);
    if (cmyk) {
      for (double& value : rangeV)
        value *= 100;
      for (double& value : decodeV)
        value *= 100;
    }
    if (alpha) {
      addAlpha(rangeV);
      if (decode.empty())
        addAlpha(decodeV);
      else
        decodeV.insert(decodeV.end(), decode.end() - 2, decode.end());
    }
    ConvertProfileImage(request, source, request.n, decodeV, rangeV);
    return;
  }
  case ADP::ColorSpace::Indexed: ConvertIndexedImage(request, depth); return;
  case ADP::ColorSpace::Separation:
  case ADP::ColorSpace::DeviceN: ConvertTintImage(request, depth); return;
  default: MUZ_THROW(ERR_WRONG_PARAM, type);
  }
}

void Colors::ConvertProfileImage(ImageRequest& request, const ProfileHolder& source, int workerComponents,
                                 const std::vector<double>& decodeV, const std::vector<double>& rangeV) {
  const ProfileHolder& target = OutputProfile(request.outCS);
  std::vector<double> outRangeV;
  if (request.outCS == ColorSpaceCMYK) {
    outRangeV = {0, 100, 0, 100, 0, 100, 0, 100};
    if (request.outAlpha) {
      outRangeV.push_back(0);
      outRangeV.push_back(1);
    }
  }
  if (GetLCMSChannels(source.Get()) != request.n)
    MUZ_THROW(ERR_WRONG_PARAM);
  const double codes = std::pow(2.0, double(request.bpc) * request.inComps);
  if (codes <= 256 && request.outBpc == 8 && !request.srcAlpha && !request.outAlpha) {
    const auto worker = workerComponents == 1   ? SamplesIntToIntByTable1
                        : workerComponents == 3 ? SamplesIntToIntByTable3
                                                : SamplesIntToIntByTable4;
    worker(request.width, request.height, request.x, request.w, request.y, request.h, request.srcCS, decodeV, rangeV,
           request.bpc, request.srcStride, request.src, request.srcSize, request.outCS, 8, request.outStride,
           request.out, *request.table, source, target, outRangeV);
    return;
  }
  // Bytes in the output's own RGB profile, read plainly, are their own
  // colours, however few or many.
  if (request.bpc == 8 && request.outBpc == 8 && request.n == 3 && request.nOut == 3 && request.inComps == 3 &&
      request.outComps == 3 && !request.srcAlpha && !request.outAlpha && IsPlainMapping(decodeV, 3, 1.0) &&
      (rangeV.empty() || IsPlainMapping(rangeV, 3, 1.0)) && source.SameColoursAs(target.Get(), SameRGBShaper)) {
    const uint64_t srcStride = StrideBytes(request.srcStride);
    const uint64_t outStride = StrideBytes(request.outStride);
    for (uint32_t r = 0; r < request.h; ++r)
      std::memcpy(request.out + r * outStride,
                  request.src + (uint64_t(request.y) + r) * srcStride + uint64_t(request.x) * 3, size_t(request.w) * 3);
    return;
  }
  // Samples of 8 or 16 bits whose decode is the plain one go through Little
  // CMS's 16-bit formats, which read 0..65535 as 0..1 (0..100 % ink for
  // CMYK), the same mapping: one optimised transform instead of doubles.
  const uint32_t in16 = SixteenBitFormat(source.Get());
  const uint32_t out16 = SixteenBitFormat(target.Get());
  const double inScale = request.n == 4 ? 100.0 : 1.0;
  if (uint64_t(request.w) * request.h > kFewColours && (request.bpc == 8 || request.bpc == 16) && !request.srcAlpha &&
      !request.outAlpha && in16 && out16 &&
      IsPlainMapping(decodeV, request.n, inScale) && (rangeV.empty() || IsPlainMapping(rangeV, request.n, inScale)) &&
      IsPlainMapping(outRangeV, request.nOut, request.nOut == 4 ? 100.0 : 1.0)) {
    const uint64_t srcStride = StrideBytes(request.srcStride);
    const uint64_t outStride = StrideBytes(request.outStride);
    const size_t inCount = size_t(request.w) * request.n;
    const size_t outCount = size_t(request.w) * request.nOut;
    if (request.bpc == 8 && request.outBpc == 8 && cmsIsMatrixShaper(source.Get()) &&
        cmsIsMatrixShaper(target.Get())) {
      // Bytes in, bytes out between two matrix-shaper profiles: Little CMS
      // joins them into byte curves and a fixed-point matrix, within a level
      // of the 16-bit table at a fraction of that table's building. Profiles
      // of colour tables keep the 16-bit grid, finer than one sampled by bytes.
      const uint32_t in8 = (in16 & ~uint32_t(7)) | 1u;
      const uint32_t out8 = (out16 & ~uint32_t(7)) | 1u;
      const std::shared_ptr<void> transform = KeptTransform(source.Get(), in8, target.Get(), out8, 0);
      for (uint32_t r = 0; r < request.h; ++r)
        cmsDoTransform(transform.get(), request.src + (uint64_t(request.y) + r) * srcStride + uint64_t(request.x) * request.n,
                       request.out + r * outStride, request.w);
      return;
    }
    // A CMYK source fills only the nodes of the table that its pixels read.
    const std::shared_ptr<SparseColorTable> sparse =
        SparseColorTable::For(source.Get(), target.Get(), kHighResCMYKGridPoints);
    const std::shared_ptr<void> transform =
        sparse ? nullptr : KeptTransform(source.Get(), in16, target.Get(), out16, cmsFLAGS_HIGHRESPRECALC);
    std::vector<uint16_t> in(inCount), outValues(outCount);
    for (uint32_t r = 0; r < request.h; ++r) {
      const uint8_t* row = request.src + (uint64_t(request.y) + r) * srcStride;
      if (request.bpc == 8) {
        const uint8_t* first = row + uint64_t(request.x) * request.n;
        for (size_t i = 0; i < inCount; ++i)
          in[i] = static_cast<uint16_t>(first[i] * 257);
      } else {
        const uint8_t* first = row + uint64_t(request.x) * request.n * 2;
        for (size_t i = 0; i < inCount; ++i)
          in[i] = static_cast<uint16_t>((first[2 * i] << 8) | first[2 * i + 1]);
      }
      if (sparse)
        sparse->Convert(in.data(), request.w, outValues.data());
      else
        cmsDoTransform(transform.get(), in.data(), outValues.data(), request.w);
      uint8_t* target8 = request.out + r * outStride;
      if (request.outBpc == 8) {
        SixteenBitToBytes(outValues.data(), outCount, target8);
      } else {
        for (size_t i = 0; i < outCount; ++i) {
          target8[2 * i] = static_cast<uint8_t>(outValues[i] >> 8);
          target8[2 * i + 1] = static_cast<uint8_t>(outValues[i]);
        }
      }
    }
    return;
  }
  // Larger images of 8 or 16 bits under any Decode and range take the same
  // 16-bit road: each sample value's decoded and clipped colour is worked
  // out once into a table of the transform's 16-bit code, and rows go
  // through one precalculated transform, made once for the profiles and
  // kept. The doubles' pipeline evaluates every tone curve at every pixel;
  // below a table's worth of pixels that is still the cheaper road. Lab
  // keeps the doubles: its colours past the output's gamut (most of the
  // space) are clipped between the table's points, dozens of levels off.
  const uint32_t sourceSpace = cmsGetColorSpace(source.Get());
  const uint32_t inCodes = SixteenBitFormat(source.Get());
  if (uint64_t(request.width) * request.height > kTablePixels && (request.bpc == 8 || request.bpc == 16) &&
      !request.srcAlpha && !request.outAlpha && inCodes && out16 &&
      (decodeV.empty() || decodeV.size() == 2u * request.n) && (rangeV.empty() || rangeV.size() == 2u * request.n) &&
      (outRangeV.empty() || IsPlainMapping(outRangeV, request.nOut, request.nOut == 4 ? 100.0 : 1.0)) &&
      OrderedRanges(rangeV)) {
    const uint32_t values = 1u << request.bpc;
    const double max = double(values - 1);
    std::vector<uint16_t> codes(size_t(values) * request.n);
    for (uint32_t k = 0; k < request.n; ++k)
      for (uint32_t v = 0; v < values; ++v) {
        double value = decodeV.empty() ? v / max * inScale
                                       : decodeV[2 * k] + v * (decodeV[2 * k + 1] - decodeV[2 * k]) / max;
        if (!rangeV.empty())
          value = std::min(std::max(value, rangeV[2 * k]), rangeV[2 * k + 1]);
        codes[size_t(k) * values + v] = SixteenBitCode(sourceSpace, value);
      }
    const std::shared_ptr<SparseColorTable> sparse =
        SparseColorTable::For(source.Get(), target.Get(), kDefaultCMYKGridPoints);
    const std::shared_ptr<void> transform =
        sparse ? nullptr : KeptTransform(source.Get(), inCodes, target.Get(), out16, 0);
    const uint64_t srcStride = StrideBytes(request.srcStride);
    const uint64_t outStride = StrideBytes(request.outStride);
    const size_t inCount = size_t(request.w) * request.n;
    const size_t outCount = size_t(request.w) * request.nOut;
    std::vector<uint16_t> in(inCount), outValues(outCount);
    for (uint32_t r = 0; r < request.h; ++r) {
      const uint8_t* row = request.src + (uint64_t(request.y) + r) * srcStride;
      if (request.bpc == 8) {
        // Component by component: no division a sample.
        const uint8_t* first = row + uint64_t(request.x) * request.n;
        if (request.n == 4) {
          // The usual four inks a pixel at a time, each from its own codes.
          const uint16_t *c = codes.data(), *m = c + values, *y = m + values, *k = y + values;
          for (size_t i = 0; i < inCount; i += 4) {
            in[i] = c[first[i]];
            in[i + 1] = m[first[i + 1]];
            in[i + 2] = y[first[i + 2]];
            in[i + 3] = k[first[i + 3]];
          }
        } else {
          for (uint32_t k = 0; k < request.n; ++k) {
            const uint16_t* own = codes.data() + size_t(k) * values;
            for (size_t i = k; i < inCount; i += request.n)
              in[i] = own[first[i]];
          }
        }
      } else {
        const uint8_t* first = row + uint64_t(request.x) * request.n * 2;
        for (size_t i = 0; i < inCount; ++i)
          in[i] = codes[(i % request.n) * values + ((uint32_t(first[2 * i]) << 8) | first[2 * i + 1])];
      }
      if (sparse)
        sparse->Convert(in.data(), request.w, outValues.data());
      else
        cmsDoTransform(transform.get(), in.data(), outValues.data(), request.w);
      uint8_t* target8 = request.out + r * outStride;
      if (request.outBpc == 8) {
        SixteenBitToBytes(outValues.data(), outCount, target8);
      } else {
        for (size_t i = 0; i < outCount; ++i) {
          target8[2 * i] = static_cast<uint8_t>(outValues[i] >> 8);
          target8[2 * i + 1] = static_cast<uint8_t>(outValues[i]);
        }
      }
    }
    return;
  }
  // Lab samples of 8 or 16 bits into an RGB matrix-shaper output take the
  // formula a row at a time: each sample value decoded and limited to the
  // range as the doubles' road does it, then converted in float. Only the
  // Lab family's own profile reads its values as they stand; an embedded
  // profile of Lab data may map them through tables of its own.
  if (request.srcCS->type == ADP::ColorSpace::Lab && sourceSpace == cmsSigLabData &&
      (request.bpc == 8 || request.bpc == 16) && request.outBpc == 8 && !request.srcAlpha && !request.outAlpha &&
      request.n == 3 && request.nOut == 3 && decodeV.size() == 6 && rangeV.size() == 6 && OrderedRanges(rangeV))
    if (const std::shared_ptr<const LabConversion> formula = LabConversion::Into(target.Get())) {
      const double max = request.bpc == 8 ? 255.0 : 65535.0;
      const auto decoded = [&](uint32_t k, uint32_t sample) {
        const double value = decodeV[2 * k] + sample * (decodeV[2 * k + 1] - decodeV[2 * k]) / max;
        return static_cast<float>(std::min(std::max(value, rangeV[2 * k]), rangeV[2 * k + 1]));
      };
      std::unique_ptr<LabConversion::CodeTerms> terms;
      if (request.bpc == 8) {
        std::vector<float> table(3 * 256);
        for (uint32_t k = 0; k < 3; ++k)
          for (uint32_t v = 0; v < 256; ++v)
            table[k * 256 + v] = decoded(k, v);
        terms.reset(new LabConversion::CodeTerms);
        LabConversion::TermsOf(table.data(), *terms);
      }
      const uint64_t srcStride = StrideBytes(request.srcStride);
      const uint64_t outStride = StrideBytes(request.outStride);
      std::vector<float> lab(size_t(request.w) * 3);
      for (uint32_t r = 0; r < request.h; ++r) {
        const uint8_t* row = request.src + (uint64_t(request.y) + r) * srcStride;
        if (request.bpc == 8) {
          // Each code's divisions taken once for the image.
          formula->CodesToBytes(row + uint64_t(request.x) * 3, request.w, *terms, request.out + r * outStride);
          continue;
        }
        const uint8_t* first = row + uint64_t(request.x) * 6;
        for (size_t i = 0; i < lab.size(); ++i)
          lab[i] = decoded(static_cast<uint32_t>(i % 3), (uint32_t(first[2 * i]) << 8) | first[2 * i + 1]);
        formula->ToBytes(lab.data(), request.w, request.out + r * outStride);
      }
      return;
    }
  const bool copyAlpha = request.srcAlpha && request.outAlpha;
  const std::shared_ptr<void> transform =
      KeptTransform(source.Get(), GetLCMSFormat(source.Get(), request.srcAlpha), target.Get(),
                    GetLCMSFormat(target.Get(), request.outAlpha), copyAlpha ? cmsFLAGS_COPY_ALPHA : 0);
  RowErrors errors;
  std::vector<double> in(size_t(request.w) * request.inComps);
  std::vector<double> outValues(size_t(request.w) * request.outComps);
  const uint64_t srcStride = StrideBytes(request.srcStride);
  const uint64_t outStride = StrideBytes(request.outStride);
  for (uint32_t r = 0; r < request.h; ++r)
    errors.Run([&] {
      const uint64_t start = (uint64_t(request.y) + r) * srcStride;
      SamplesIntToDouble(request.width, 1, request.x, request.w, 0, 1, request.inComps, decodeV, rangeV, request.bpc,
                         request.srcStride, request.src + start, request.srcSize - start, in.data(), in.size());
      cmsDoTransform(transform.get(), in.data(), outValues.data(), request.w);
      if (request.srcAlpha && request.outAlpha && !copyAlpha)
        for (uint32_t p = 0; p < request.w; ++p)
          outValues[size_t(p) * request.outComps + request.nOut] = in[size_t(p) * request.inComps + request.n];
      SamplesDoubleToInt(request.w, 1, request.outComps, outRangeV, outValues.data(), request.outBpc,
                         request.outStride, request.out + r * outStride, request.outSize - r * outStride);
    });
  errors.ThrowIfAny();
}

void Colors::ConvertIndexedImage(ImageRequest& request, int depth) {
  const ADP::ColorSpacePtr& cs = request.srcCS;
  if (request.srcAlpha || request.outAlpha)
    MUZ_THROW(ERR_NOT_IMPLEMENTED);
  ADP::Memory::AutoLockPtr pin(cs->lookupStream);
  const ADP::ColorSpacePtr base = cs->indexedBase;
  const uint32_t nBase = GetCompNum(base);
  const uint32_t entries = uint32_t(cs->hiVal) + 1;
  std::vector<uint8_t> lookup(size_t(entries) * nBase, 0);
  {
    const std::string& bytes = cs->lookupStream ? cs->lookupStream->GetData() : cs->lookupString;
    if (bytes.size() < lookup.size())
      MUZ_THROW(ERR_PDF_STRUCTURE, entries);
    std::memcpy(lookup.data(), bytes.data(), lookup.size());
  }
  const uint64_t paletteBytes = GetRowBytes(entries, request.nOut, request.outBpc);
  std::vector<uint8_t> palette(paletteBytes);
  ImageRequest nested{entries, 1, 0, entries, 0, 1, base, false, nullptr, 8,
                      static_cast<int32_t>(lookup.size()), lookup.data(), lookup.size(), request.outCS, false,
                      request.outBpc, static_cast<int32_t>(paletteBytes), palette.data(), palette.size(), request.ucr,
                      request.bg, request.table, nBase, nBase, request.nOut, request.nOut};
  const std::vector<double> noDecode;
  nested.decode = &noDecode;
  ConvertImageStep(nested, depth + 1);
  // The Decode array maps each stored code onto an index, limited to hival.
  const std::vector<double>& decode = *request.decode;
  const uint32_t codes = 1u << std::min<uint32_t>(request.bpc, 8);
  const uint32_t maxCode = codes - 1;
  const size_t entryBytes = size_t(request.nOut) * (request.outBpc / 8);
  const uint8_t* table = palette.data();
  uint32_t tableEntries = entries;
  std::vector<uint8_t> remapped;
  if (!decode.empty() && request.bpc <= 8 && !(decode[0] == 0 && decode[1] == maxCode)) {
    remapped.resize(codes * entryBytes);
    for (uint32_t s = 0; s < codes; ++s) {
      double index = std::floor(decode[0] + s * (decode[1] - decode[0]) / maxCode + 0.5);
      if (!(index >= 0))
        index = 0;
      if (index > entries - 1)
        index = entries - 1;
      std::memcpy(remapped.data() + s * entryBytes, palette.data() + size_t(index) * entryBytes, entryBytes);
    }
    table = remapped.data();
    tableEntries = codes;
  }
  SamplesIndexToInt(request.width, request.height, request.x, request.w, request.y, request.h, request.bpc,
                    request.srcStride, request.src, request.srcSize, table, tableEntries,
                    static_cast<uint8_t>(request.nOut), request.outBpc, request.outStride, request.out,
                    request.outSize);
}

void Colors::ConvertTintImage(ImageRequest& request, int depth) {
  const ADP::ColorSpacePtr& cs = request.srcCS;
  if (request.srcAlpha || request.outAlpha)
    MUZ_THROW(ERR_NOT_IMPLEMENTED);
  if (cs->type == ADP::ColorSpace::DeviceN)
    CheckDeviceNCount(cs);
  const uint32_t n = request.n;
  const uint32_t m = request.nOut;
  // The colorants decide what a row goes through; a tint transform of the
  // wrong shape fails the image once, before any row.
  enum class Road { All, Nothing, Process, Transform };
  Road road = Road::Transform;
  ADP::ColorSpacePtr alternate;
  ADP::FunctionPtr tint;
  std::vector<uint32_t> indices;
  uint32_t nAlt = 0;
  if (cs->type == ADP::ColorSpace::Separation) {
    alternate = cs->separationAlternate;
    tint = cs->separationTintTransform;
    road = cs->colorant == "All" ? Road::All : cs->colorant == "None" ? Road::Nothing : Road::Transform;
  } else {
    alternate = cs->deviceNAlternate;
    tint = cs->deviceNTintTransform;
    nAlt = GetCompNum(alternate);
    if (alternate->type == ADP::ColorSpace::DeviceCMYK && GetCMYKColorantIndices(cs->colorants, indices))
      road = Road::Process;
    else if (IsAllNone(cs->colorants))
      road = Road::Nothing;
  }
  // A missing tint transform or alternate fails in the accessors below with
  // their own errors; a transform of the wrong shape is the file's fault.
  if (road == Road::Transform) {
    if (GetFuncM(tint) != n)
      MUZ_THROW(ERR_PDF_STRUCTURE);
    nAlt = GetCompNum(alternate);
    if (GetFuncN(tint) != nAlt)
      MUZ_THROW(ERR_PDF_STRUCTURE);
  }
  // One row's values are counted in 32 bits by the colour-array conversion.
  if (uint64_t(request.w) * std::max({n, m, nAlt}) > UINT32_MAX)
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY, request.w);
  // Row by row: the row's tints (the image's Decode applied, as for any
  // image), through the tint transform into the alternate space, and the
  // alternate colour converted in doubles, so that a tint keeps its
  // alternate colour whatever the source depth.
  const uint64_t srcStride = StrideBytes(request.srcStride);
  const uint64_t outStride = StrideBytes(request.outStride);
  RowErrors errors;
  for (uint32_t r = 0; r < request.h; ++r) {
    errors.Run([&] {
      const size_t count = size_t(request.w) * n;
      std::vector<double> colours(size_t(request.w) * m);
      if (road == Road::Nothing) {
        // Names that paint nothing leave the source unread.
        GetNone(request.outCS, colours.data(), colours.size());
      } else {
        std::vector<double> tints(count);
        const uint64_t start = (uint64_t(request.y) + r) * srcStride;
        SamplesIntToDouble(request.width, 1, request.x, request.w, 0, 1, n, *request.decode, std::vector<double>(),
                           request.bpc, request.srcStride, request.src + start, request.srcSize - start,
                           tints.data(), tints.size());
        if (road == Road::All) {
          GetTint(request.outCS, tints.data(), static_cast<uint32_t>(count), colours.data());
        } else {
          std::vector<double> alternateColour(size_t(request.w) * nAlt, 0.0);
          boost::mutex::scoped_lock guard(errors.Lock());
          if (road == Road::Process) {
            for (uint32_t p = 0; p < request.w; ++p)
              for (size_t k = 0; k < indices.size(); ++k)
                alternateColour[size_t(p) * 4 + indices[k]] = tints[size_t(p) * n + k];
          } else {
            // A pixel where the tint transform fails takes zeros in the
            // alternate space, as in the colour conversion.
            std::vector<uint8_t> failed(request.w);
            functions.ExecuteEach(tint, tints.data(), tints.size(), alternateColour.data(), alternateColour.size(),
                                  failed.data(), failed.size());
          }
          ConvertArrayStep(alternate, alternateColour.data(), static_cast<uint32_t>(alternateColour.size()),
                           request.outCS, colours.data(), static_cast<uint32_t>(colours.size()), request.ucr,
                           request.bg, depth + 1);
        }
      }
      SamplesDoubleToInt(request.w, 1, m, std::vector<double>(), colours.data(), request.outBpc, request.outStride,
                         request.out + uint64_t(r) * outStride, request.outSize - uint64_t(r) * outStride);
    });
  }
  errors.ThrowIfAny();
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
