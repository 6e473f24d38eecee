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
  f->kind = ADP::Function::Stream;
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
  f->kind = ADP::Function::Stream;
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

// One colour through Little CMS directly, double formats, relative colorimetric.
inline std::vector<double> Lcms(cmsHPROFILE from, cmsUInt32Number inFormat, const std::vector<double>& in,
                                cmsHPROFILE to, cmsUInt32Number outFormat, size_t outCount) {
  std::vector<double> out(outCount);
  cmsHTRANSFORM t = cmsCreateTransform(from, inFormat, to, outFormat, INTENT_RELATIVE_COLORIMETRIC, 0);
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
inline cmsHPROFILE Gray(double gamma) {
  cmsCIExyY white;
  cmsWhitePointFromTemp(&white, 6504);
  cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
  cmsHPROFILE p = cmsCreateGrayProfile(&white, curve);
  cmsFreeToneCurve(curve);
  return p;
}
// The profile that the document's DeviceGray stands for.
inline cmsHPROFILE DeviceGrayProfile() { return Gray(DAL::GetDeviceGrayCS() == DAL::ColorSpaceGray18 ? 1.8 : 2.2); }

} // namespace ColorTestSupport
} // namespace MUZ
} // namespace Brevanteclor
