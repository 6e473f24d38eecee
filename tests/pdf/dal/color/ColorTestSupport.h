#pragma once
// Helpers of the colour, function and image tests: a new document's core
// with its colour service and function evaluator, typed functions and colour
// spaces made in memory, and Little CMS run directly as the reference.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Function.h"
#include "pdf/adp/Stream_ICC_Profile.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/color/ColorProfiles.h"
#include "pdf/dal/color/Functions.h"

#include <lcms2.h>
#include <zlib.h>

#include <cstdlib>

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ColorTestSupport {

using namespace DocumentTestSupport;

// A new document's core; its colour service and evaluator come with it.
inline std::unique_ptr<DAL::Core> NewCore() { return std::unique_ptr<DAL::Core>(new DAL::Core(DAL::Core::Settings())); }

inline std::string CMYKProfileBytes() {
  return ReadFile(std::string(TOVI_BIN_DIR) + "/../res/ICCs/ISOcoated_v2_bas.ICC");
}

inline ADP::ColorSpacePtr Space(ADP::ColorSpace::Type type) {
  ADP::ColorSpacePtr space;
  space.Reset(new ADP::ColorSpace(type));
  return space;
}

// An ICCBased space over profile bytes with n components.
inline ADP::ColorSpacePtr ICCSpace(const std::string& bytes, uint8_t n, ADP::ColorSpacePtr alternate = {},
                                   std::vector<double> range = {}) {
  ADP::ColorSpacePtr space = Space(ADP::ColorSpace::ICCBased);
  ADP::Stream_ICC_ProfilePtr profile;
  profile.Reset(new ADP::Stream_ICC_Profile());
  profile->SetData(bytes);
  profile->N = n;
  profile->Alternate = alternate;
  profile->Range = range;
  space->iccProfile = profile;
  return space;
}

// The bytes of a profile that Little CMS builds (closed afterwards).
inline std::string ProfileBytes(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::string bytes(size, '\0');
  cmsSaveProfileToMem(profile, &bytes[0], &size);
  cmsCloseProfile(profile);
  return bytes;
}

inline ADP::FunctionPtr Exponential(std::vector<double> c0, std::vector<double> c1, double n,
                                    std::vector<double> domain = {0, 1}, std::vector<double> range = {}) {
  ADP::FunctionPtr f;
  f.Reset(new ADP::Function(2));
  f->C0 = c0;
  f->C1 = c1;
  f->N = n;
  f->Domain = domain;
  f->Range = range;
  return f;
}

inline ADP::FunctionPtr PostScript(const std::string& program, std::vector<double> domain,
                                   std::vector<double> range) {
  ADP::FunctionPtr f;
  f.Reset(new ADP::Function(4));
  f->Domain = domain;
  f->Range = range;
  f->SetData(program);
  return f;
}

inline ADP::FunctionPtr Sampled(std::vector<uint32_t> size, uint8_t bits, const std::string& table,
                                std::vector<double> domain, std::vector<double> range,
                                std::vector<double> encode = {}, std::vector<double> decode = {}) {
  ADP::FunctionPtr f;
  f.Reset(new ADP::Function(0));
  f->Size = size;
  f->BitsPerSample = bits;
  f->Domain = domain;
  f->Range = range;
  f->Encode = encode;
  f->Decode = decode.empty() ? range : decode;
  f->SetData(table);
  return f;
}

inline ADP::FunctionPtr Stitching(std::vector<ADP::FunctionPtr> functions, std::vector<double> bounds,
                                  std::vector<double> encode, std::vector<double> domain = {0, 1}) {
  ADP::FunctionPtr f;
  f.Reset(new ADP::Function(3));
  for (const ADP::FunctionPtr& sub : functions)
    f->Functions.push_back(sub);
  f->Bounds = bounds;
  f->Encode = encode;
  f->Domain = domain;
  return f;
}

// The service scales the black points between CMYK and RGB or gray (as both
// peers do) and nowhere else.
inline cmsUInt32Number BlackPointCompensation(cmsHPROFILE from, cmsHPROFILE to) {
  const cmsColorSpaceSignature a = cmsGetColorSpace(from), b = cmsGetColorSpace(to);
  const auto screen = [](cmsColorSpaceSignature s) { return s == cmsSigRgbData || s == cmsSigGrayData; };
  return (a == cmsSigCmykData && screen(b)) || (b == cmsSigCmykData && screen(a)) ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0;
}

// One colour through Little CMS directly, double formats, relative
// colorimetric, the black points as the service treats them.
inline std::vector<double> Lcms(cmsHPROFILE from, cmsUInt32Number inFormat, const std::vector<double>& in,
                                cmsHPROFILE to, cmsUInt32Number outFormat, size_t outCount) {
  std::vector<double> out(outCount);
  cmsHTRANSFORM t =
      cmsCreateTransform(from, inFormat, to, outFormat, INTENT_RELATIVE_COLORIMETRIC, BlackPointCompensation(from, to));
  if (t) {
    cmsDoTransform(t, in.data(), out.data(), 1);
    cmsDeleteTransform(t);
  }
  return out;
}

inline cmsHPROFILE SRGB() { return cmsCreate_sRGBProfile(); }
inline cmsHPROFILE CMYKProfile() {
  const std::string bytes = CMYKProfileBytes();
  return cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
}
// A gray profile as the colour service builds one: its media white the
// adapted D50, as in the RGB profiles.
inline cmsHPROFILE Gray(double gamma) {
  cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
  cmsHPROFILE p = cmsCreateGrayProfile(cmsD50_xyY(), curve);
  cmsFreeToneCurve(curve);
  return p;
}
// The profile that the document's DeviceGray stands for.
inline cmsHPROFILE DeviceGrayProfile() { return Gray(DAL::GetDeviceGrayCS() == DAL::ColorSpaceGray18 ? 1.8 : 2.2); }

// A non-interlaced 8-bit gray or RGB, or 1-bit gray, PNG as pdfimages writes
// it (1-bit samples become 0 and 255); false for anything else.
struct Png {
  uint32_t width = 0, height = 0, channels = 0;
  std::vector<uint8_t> pixels;
};

inline bool ReadPng(const std::string& bytes, Png& png) {
  const auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint8_t(bytes[at + 3]);
  };
  if (bytes.size() < 8 || bytes.compare(1, 3, "PNG") != 0)
    return false;
  std::string idat;
  uint8_t depth = 0, type = 0, interlace = 0;
  for (size_t at = 8; at + 8 <= bytes.size();) {
    const uint32_t length = be32(at);
    const std::string kind = bytes.substr(at + 4, 4);
    if (at + 12 + length > bytes.size())
      return false;
    if (kind == "IHDR") {
      png.width = be32(at + 8);
      png.height = be32(at + 12);
      depth = uint8_t(bytes[at + 16]);
      type = uint8_t(bytes[at + 17]);
      interlace = uint8_t(bytes[at + 20]);
    } else if (kind == "IDAT") {
      idat += bytes.substr(at + 8, length);
    }
    at += 12 + length;
  }
  if (interlace != 0 || !((depth == 8 && (type == 0 || type == 2)) || (depth == 1 && type == 0)))
    return false;
  png.channels = type == 0 ? 1 : 3;
  const size_t stride = depth == 1 ? (png.width + 7) / 8 : size_t(png.width) * png.channels;
  std::vector<uint8_t> raw((stride + 1) * png.height);
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) != Z_OK ||
      rawSize != raw.size())
    return false;
  png.pixels.assign(stride * png.height, 0);
  for (uint32_t y = 0; y < png.height; ++y) {
    const uint8_t filter = raw[y * (stride + 1)];
    const uint8_t* in = &raw[y * (stride + 1) + 1];
    uint8_t* out = &png.pixels[y * stride];
    const uint8_t* up = y ? &png.pixels[(y - 1) * stride] : nullptr;
    const size_t bpp = depth == 1 ? 1 : png.channels;
    for (size_t i = 0; i < stride; ++i) {
      const int a = i >= bpp ? out[i - bpp] : 0;
      const int b = up ? up[i] : 0;
      const int c = up && i >= bpp ? up[i - bpp] : 0;
      int value = in[i];
      switch (filter) {
      case 1: value += a; break;
      case 2: value += b; break;
      case 3: value += (a + b) / 2; break;
      case 4: {
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        break;
      }
      default: break;
      }
      out[i] = static_cast<uint8_t>(value);
    }
  }
  if (depth == 1) {
    std::vector<uint8_t> expanded(size_t(png.width) * png.height);
    for (uint32_t y = 0; y < png.height; ++y)
      for (uint32_t x = 0; x < png.width; ++x)
        expanded[size_t(y) * png.width + x] = (png.pixels[y * stride + x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
    png.pixels.swap(expanded);
  }
  return true;
}

} // namespace ColorTestSupport
} // namespace MUZ
} // namespace Brevanteclor
