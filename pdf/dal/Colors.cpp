/*
 * Builds the fixed Little CMS profiles of a document's output and device colour spaces, keeps
 * bounded caches beside them, and maps output colour spaces to typed PDF spaces. The constructor
 * reads the device settings and opens the fixed profiles, which OutputProfile hands out by
 * reference. IccProfile and CalProfile open a profile on first use and find it again by content,
 * while FindDeviceBytes and KeepDeviceBytes hold finished output bytes. Each cache has its own
 * lock, held for lookup and storing but not while a profile is opened. CreateColorSpace and
 * IsEqualCS share the calibrated constants, so they must change together.
 */
#include "pdf/dal/Colors.h"

#include "pdf/Raise.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Stream_ICC_Profile.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/color/ColorProfiles.h"
#include "pdf/dal/color/ColorSpaceChecks.h"
#include "pdf/dal/color/Functions.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <mutex>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ColorsDetail {

// The D65 white point, scaled to Y = 1. IsEqualCS compares these doubles exactly, so changing a
// digit makes spaces written earlier compare unequal.
const std::array<double, 3> CalibratedWhite{{0.9505, 1.0, 1.089}};
const std::array<double, 3> CalibratedBlack{{0, 0, 0}};

// Indexed by colour space minus ColorSpaceSRGB: sRGB, Adobe RGB, Apple RGB. Each holds X, Y, Z of
// red, then of green, then of blue, the order of a CalRGB Matrix. Full red, green and blue add up
// to the white: for sRGB, X is 0.4124564 + 0.3575761 + 0.1804375 = 0.95047.
const std::array<double, 9> CalibratedMatrix[3] = {
    {{0.4124564, 0.2126729, 0.0193339, 0.3575761, 0.7151522, 0.119192, 0.1804375, 0.072175, 0.9503041}},
    {{0.5767309, 0.2973769, 0.0270343, 0.185554, 0.6273491, 0.0706872, 0.1881852, 0.0752741, 0.9911085}},
    {{0.4497288, 0.2446525, 0.0251848, 0.3162486, 0.6720283, 0.1411824, 0.1844926, 0.0833192, 0.9224628}}};

void* GrayProfile(double gamma) {
  // The media white written is the adapted one, D50, as the RGB profiles
  // below write theirs: a gray profile holding D65 there would have its
  // white land off neutral (cyan) under the absolute colorimetric intent,
  // which compares the two profiles' media whites. Gray is meant as the
  // display's own white at every intent.
  cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
  if (!curve)
    return nullptr;
  cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), curve);
  // The profile has its own copy of the curve, so the curve is freed here whether or not the
  // profile was made.
  cmsFreeToneCurve(curve);
  return profile;
}

// Returns null when Little CMS cannot build the curve or the profile. Every value other than sRGB
// and Adobe RGB gets the Apple RGB primaries, so only RGB values may come in; the constructor
// checks deviceRGB before it calls.
void* BuildRGBProfile(ColorSpace value) {
  if (value == ColorSpaceSRGB)
    return cmsCreate_sRGBProfile();
  cmsCIExyY white;
  cmsWhitePointFromTemp(&white, 6504);
  cmsCIExyYTRIPLE primaries;
  double gamma;
  if (value == ColorSpaceAdobeRGB) {
    primaries = {{0.64, 0.33, 0.297361}, {0.21, 0.71, 0.627355}, {0.15, 0.06, 0.075285}};
    gamma = 563.0 / 256.0;
  } else {
    primaries = {{0.625, 0.34, 0.244634}, {0.28, 0.595, 0.672034}, {0.155, 0.07, 0.083332}};
    gamma = 1.8;
  }
  cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
  if (!curve)
    return nullptr;
  // One curve serves all three channels and is therefore freed once, not three times.
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(curve);
  return profile;
}

// Every transform of a page ends in one of these: their output direction is
// built once rather than in each transform.
void* RGBProfile(ColorSpace value) {
  void* profile = BuildRGBProfile(value);
  ConvertThroughOutputTable(profile);
  return profile;
}

// The value nearest to 0 within min..max, which is how PDF picks an initial component when 0 is
// out of range: -100..100 gives 0, 10..50 gives 10 and -50..-10 gives -10.
double RangeRule(double min, double max) {
  if (min >= 0)
    return min;
  if (max <= 0)
    return max;
  return 0;
}

// The output space that the settings assign to the device family with as many components as value.
// With DeviceRGB set to sRGB, Adobe RGB gives sRGB back, and the caller sees from the difference
// that DeviceRGB does not stand for Adobe RGB.
ColorSpace ConfiguredDevice(ColorSpace value) {
  const uint8_t components = Colors::GetCompNum(value);
  return components == 1 ? GetDeviceGrayCS() : components == 3 ? GetDeviceRGBCS() : GetDeviceCMYKCS();
}

ADP::ColorSpace::Type DeviceFamily(ColorSpace value) {
  const uint8_t components = Colors::GetCompNum(value);
  return components == 1   ? ADP::ColorSpace::DeviceGray
         : components == 3 ? ADP::ColorSpace::DeviceRGB
                           : ADP::ColorSpace::DeviceCMYK;
}

} // namespace ColorsDetail

using namespace ColorsDetail;

// Output bytes already worked out, found by the exact input numbers. A key is nine doubles:
// family, output space, intent, component count and five component slots. Red from RGB into sRGB
// at intent 1 has the key 1, 3, 1, 3, 1, 0, 0, 0, 0.
struct Colors::DeviceBytes {
  static constexpr size_t kMaxEntries = 4096;
  // Family, output, intent, then up to five components; longer runs are
  // not kept (device colours have four at most).
  static constexpr int kMaxComponents = 5;
  typedef std::array<double, 3 + kMaxComponents + 1> Key;
  std::mutex lock;
  std::map<Key, std::vector<uint8_t>> entries;

  static bool MakeKey(int family, ColorSpace out, int32_t intent, const double* in, int count, Key& key) {
    if (count < 0 || count > kMaxComponents || (count > 0 && !in))
      return false;
    // Keys must order strictly: a NaN component is never kept.
    for (int i = 0; i < count; ++i)
      if (!std::isfinite(in[i]))
        return false;
    // The map compares all nine slots, so the unused ones must hold a fixed value.
    key.fill(0);
    key[0] = family;
    key[1] = static_cast<double>(out);
    key[2] = intent;
    // Tells a short run from a longer one that ends in zeros, as the unused slots are 0 too.
    key[3] = count;
    std::copy(in, in + count, key.begin() + 4);
    return true;
  }
};

// The document's ICC profiles by their bytes: pages put the same profile on
// every image (often in a stream of its own for each), and a transform is
// found again only for the same opened profile. The least recently used is
// closed past the bound; a caller's reference keeps it open meanwhile.
struct Colors::IccProfiles {
  static constexpr size_t kMaxEntries = 8;
  struct Entry {
    std::string bytes;
    uint8_t n = 0;
    uint64_t used = 0;
    std::shared_ptr<ProfileHolder> holder;
  };
  std::mutex lock;
  std::vector<Entry> entries;
  uint64_t clock = 0;
};

// Finds an opened profile by the bytes and N of its stream, or opens and stores it. N is part of
// the match, so equal bytes declared with another component count get an entry of their own.
std::shared_ptr<ProfileHolder> Colors::IccProfile(const ADP::Stream_ICC_ProfilePtr& stream) const {
  if (!stream)
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  const std::string* data = nullptr;
  try {
    data = &stream->GetData();
  } catch (const KOB::Errors&) {
    data = nullptr;
  }
  const uint8_t n = stream->N;
  // Data that cannot be read gives an empty holder instead of an error. It is not stored, so a
  // later call reads the stream again.
  if (!data)
    return std::make_shared<ProfileHolder>();
  IccProfiles& store = *m_iccProfiles;
  {
    std::lock_guard<std::mutex> guard(store.lock);
    for (IccProfiles::Entry& entry : store.entries)
      if (entry.n == n && entry.bytes == *data) {
        // Each hit or insertion takes a new clock value, so the smallest one marks the entry
        // unused for longest. With eight entries stamped 1 to 8, a hit on the first makes it 9,
        // and the next new profile takes 10 and replaces the entry stamped 2.
        entry.used = ++store.clock;
        return entry.holder;
      }
  }
  // Opened without the lock, so other threads can go on using the store meanwhile. Two threads
  // that miss together each open the profile and store their own holder.
  auto holder = std::make_shared<ProfileHolder>(OpenICCProfile(stream));
  std::lock_guard<std::mutex> guard(store.lock);
  IccProfiles::Entry entry{*data, n, ++store.clock, holder};
  if (store.entries.size() < IccProfiles::kMaxEntries) {
    store.entries.push_back(std::move(entry));
  } else {
    auto oldest = std::min_element(store.entries.begin(), store.entries.end(),
                                   [](const IccProfiles::Entry& a, const IccProfiles::Entry& b) { return a.used < b.used; });
    *oldest = std::move(entry);
  }
  return holder;
}

struct Colors::CalProfiles {
  // Pages paint the few calibrated spaces they use over and over; a space
  // is its family and numbers, whichever object holds them.
  static constexpr size_t kMaxEntries = 8;
  struct Entry {
    std::array<double, 16> key{};
    uint64_t used = 0;
    std::shared_ptr<ProfileHolder> holder;
  };
  std::mutex lock;
  std::vector<Entry> entries;
  uint64_t clock = 0;
};

// Works as IccProfile does, but matches on the numbers of the space, so two objects with equal
// values share one profile. Only CalGray, CalRGB and Lab are accepted.
std::shared_ptr<ProfileHolder> Colors::CalProfile(const ADP::ColorSpacePtr& cs) const {
  if (!cs)
    MUZ_THROW(ERR_WRONG_PARAM);
  const int32_t type = cs->type;
  if (type != ADP::ColorSpace::CalGray && type != ADP::ColorSpace::CalRGB && type != ADP::ColorSpace::Lab)
    MUZ_THROW(ERR_WRONG_PARAM, type);
  // What each family's profile is built from: the white always, the gammas
  // and matrix where the family reads them.
  std::array<double, 16> key{};
  // Slot 0 is the family, 1 to 3 the white point, 4 to 6 the gammas and 7 to 15 the matrix. Slots
  // a family does not fill stay 0, so that equal spaces give equal keys.
  key[0] = type;
  std::copy(cs->whitePoint.begin(), cs->whitePoint.end(), key.begin() + 1);
  if (type == ADP::ColorSpace::CalGray)
    key[4] = cs->gamma[0];
  if (type == ADP::ColorSpace::CalRGB) {
    std::copy(cs->gamma.begin(), cs->gamma.end(), key.begin() + 4);
    std::copy(cs->matrix.begin(), cs->matrix.end(), key.begin() + 7);
  }
  CalProfiles& store = *m_calProfiles;
  {
    std::lock_guard<std::mutex> guard(store.lock);
    for (CalProfiles::Entry& entry : store.entries)
      if (entry.key == key) {
        entry.used = ++store.clock;
        return entry.holder;
      }
  }
  auto holder = std::make_shared<ProfileHolder>(type == ADP::ColorSpace::CalGray  ? CreateProfile_CalGray(cs)
                                                : type == ADP::ColorSpace::CalRGB ? CreateProfile_CalRGB(cs)
                                                                                  : CreateProfile_CalLab(cs));
  std::lock_guard<std::mutex> guard(store.lock);
  CalProfiles::Entry entry{key, ++store.clock, holder};
  if (store.entries.size() < CalProfiles::kMaxEntries) {
    store.entries.push_back(std::move(entry));
  } else {
    auto oldest = std::min_element(store.entries.begin(), store.entries.end(),
                                   [](const CalProfiles::Entry& a, const CalProfiles::Entry& b) { return a.used < b.used; });
    *oldest = std::move(entry);
  }
  return holder;
}

// Reads the three device settings once; CreateColorSpace and the device profiles go by these
// copies from then on. Each setting is checked before its profile is built, because the builders
// do not reject a value of another model.
Colors::Colors(ADP::Document& document, Functions& functions)
    : document(document), functions(functions), deviceGray(GetDeviceGrayCS()), deviceRGB(GetDeviceRGBCS()),
      deviceCMYK(GetDeviceCMYKCS()), m_deviceBytes(new DeviceBytes), m_iccProfiles(new IccProfiles),
      m_calProfiles(new CalProfiles) {
  // A throw below closes the profiles built so far with their holders.
  if (deviceGray != ColorSpaceGray18 && deviceGray != ColorSpaceGray22)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(deviceGray));
  profDeviceGray.Reset(GrayProfile(deviceGray == ColorSpaceGray18 ? 1.8 : 2.2));
  profGray_1_8.Reset(GrayProfile(1.8));
  profGray_2_2.Reset(GrayProfile(2.2));
  if (!profDeviceGray || !profGray_1_8 || !profGray_2_2)
    MUZ_THROW(ERR_UNKNOWN);

  if (deviceRGB != ColorSpaceSRGB && deviceRGB != ColorSpaceAdobeRGB && deviceRGB != ColorSpaceAppleRGB)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(deviceRGB));
  profDeviceRGB.Reset(RGBProfile(deviceRGB));
  prof_sRGB.Reset(RGBProfile(ColorSpaceSRGB));
  profAdobeRGB.Reset(RGBProfile(ColorSpaceAdobeRGB));
  profAppleRGB.Reset(RGBProfile(ColorSpaceAppleRGB));
  if (!profDeviceRGB || !prof_sRGB || !profAdobeRGB || !profAppleRGB)
    MUZ_THROW(ERR_UNKNOWN);

  if (deviceCMYK != ColorSpaceCMYK)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(deviceCMYK));
  profDeviceCMYK.Reset(CreateProfile_CMYKISOcoated_v2_bas());
  profCMYK.Reset(CreateProfile_CMYKISOcoated_v2_bas());
  if (!profDeviceCMYK || !profCMYK)
    MUZ_THROW(ERR_UNKNOWN);
}

Colors::~Colors() {}

bool Colors::FindDeviceBytes(int family, ColorSpace out, int32_t intent, const double* in, int count,
                             std::vector<uint8_t>& bytes) const {
  DeviceBytes::Key key;
  if (!DeviceBytes::MakeKey(family, out, intent, in, count, key))
    return false;
  std::lock_guard<std::mutex> guard(m_deviceBytes->lock);
  const auto found = m_deviceBytes->entries.find(key);
  if (found == m_deviceBytes->entries.end())
    return false;
  // Copied while the lock is held, since KeepDeviceBytes on another thread may empty the map. On a
  // miss, bytes is left as it was.
  bytes = found->second;
  return true;
}

void Colors::KeepDeviceBytes(int family, ColorSpace out, int32_t intent, const double* in, int count,
                             const std::vector<uint8_t>& bytes) const {
  DeviceBytes::Key key;
  if (!DeviceBytes::MakeKey(family, out, intent, in, count, key))
    return;
  std::lock_guard<std::mutex> guard(m_deviceBytes->lock);
  // A full table is dropped whole instead of by age, which needs no use stamps: with 4096 entries
  // held, the next call leaves just its own.
  if (m_deviceBytes->entries.size() >= DeviceBytes::kMaxEntries)
    m_deviceBytes->entries.clear();
  m_deviceBytes->entries[key] = bytes;
}

// The reference is to a member, so it holds as long as this object does. The device profiles are
// not reachable here, even where they share a definition with an output profile.
const ProfileHolder& Colors::OutputProfile(ColorSpace colorSpace) const {
  switch (colorSpace) {
  case ColorSpaceGray18: return profGray_1_8;
  case ColorSpaceGray22: return profGray_2_2;
  case ColorSpaceSRGB: return prof_sRGB;
  case ColorSpaceAdobeRGB: return profAdobeRGB;
  case ColorSpaceAppleRGB: return profAppleRGB;
  case ColorSpaceCMYK: return profCMYK;
  default: MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(colorSpace));
  }
}

void* Colors::GetOutputProfile(ColorSpace colorSpace) const { return OutputProfile(colorSpace).Get(); }

uint8_t Colors::GetCompNum(ColorSpace colorSpace) {
  switch (GetColorModel(colorSpace)) {
  case CM_Gray: return 1;
  case CM_RGB: return 3;
  default: return 4;
  }
}

uint8_t Colors::GetCompNum(const ADP::ColorSpacePtr& colorSpace) {
  if (!colorSpace)
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  const int32_t type = colorSpace->type;
  switch (type) {
  case ADP::ColorSpace::DeviceGray:
  case ADP::ColorSpace::CalGray:
  // One component, because a sample is a single index whatever the base space has.
  case ADP::ColorSpace::Indexed:
  case ADP::ColorSpace::Separation: return 1;
  case ADP::ColorSpace::DeviceRGB:
  case ADP::ColorSpace::CalRGB:
  case ADP::ColorSpace::Lab: return 3;
  case ADP::ColorSpace::DeviceCMYK: return 4;
  case ADP::ColorSpace::Pattern: MUZ_THROW(ERR_WRONG_PARAM);
  case ADP::ColorSpace::DeviceN: return static_cast<uint8_t>(colorSpace->colorants.size());
  case ADP::ColorSpace::ICCBased:
    if (!colorSpace->iccProfile)
      MUZ_THROW(ERR_MM_GENERAL_FAILURE);
    return colorSpace->iccProfile->N;
  default: MUZ_THROW(ERR_INCONSISTENCY, type);
  }
}

void Colors::GetDefaultColor(const ADP::ColorSpacePtr& colorSpace, std::vector<double>& color) {
  // Cleared before any check, so a call that throws leaves no earlier colour behind.
  color.clear();
  if (!colorSpace)
    MUZ_THROW(ERR_WRONG_PARAM);
  const int32_t type = colorSpace->type;
  switch (type) {
  case ADP::ColorSpace::DeviceGray:
  case ADP::ColorSpace::CalGray:
  case ADP::ColorSpace::Indexed: color.assign(1, 0.0); return;
  case ADP::ColorSpace::DeviceRGB:
  case ADP::ColorSpace::CalRGB: color.assign(3, 0.0); return;
  // Black, made with the black ink alone.
  case ADP::ColorSpace::DeviceCMYK: color = {0, 0, 0, 1}; return;
  case ADP::ColorSpace::Lab: {
    const std::array<double, 4> range = colorSpace->range;
    // L* starts at 0, while a* and b* take the value nearest to 0 that their part of the range
    // allows.
    color = {0, RangeRule(range[0], range[1]), RangeRule(range[2], range[3])};
    return;
  }
  case ADP::ColorSpace::ICCBased: {
    if (!colorSpace->iccProfile)
      MUZ_THROW(ERR_MM_GENERAL_FAILURE);
    // A profile without ranges (or with a damaged one) has 0..1 per component.
    const std::vector<double> range = colorSpace->iccProfile->GetRange();
    const uint8_t n = colorSpace->iccProfile->N;
    std::vector<double> result;
    // Component i has its limits at 2i and 2i + 1. With N = 3 and only four range values, the
    // first two components follow RangeRule and the third is 0.
    for (size_t i = 0; i < n; ++i)
      result.push_back(2 * i + 1 < range.size() ? RangeRule(range[2 * i], range[2 * i + 1]) : 0.0);
    color.swap(result);
    return;
  }
  case ADP::ColorSpace::Pattern: MUZ_THROW(ERR_NOT_IMPLEMENTED);
  // Tint 1 is full colorant, so separations start at their darkest, not at 0.
  case ADP::ColorSpace::Separation: color.assign(1, 1.0); return;
  case ADP::ColorSpace::DeviceN: color.assign(colorSpace->colorants.size(), 1.0); return;
  default: MUZ_THROW(ERR_INCONSISTENCY, type);
  }
}

ADP::ColorSpacePtr Colors::CreateColorSpace(ColorSpace colorSpace) const {
  if (colorSpace < ColorSpaceGray18 || colorSpace > ColorSpaceCMYK)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(colorSpace));
  const uint8_t components = GetCompNum(colorSpace);
  const ColorSpace device = components == 1 ? deviceGray : components == 3 ? deviceRGB : deviceCMYK;
  ADP::ColorSpacePtr result;
  // The device family may stand only for the space it is configured as: with DeviceRGB set to
  // sRGB, asking for Adobe RGB still gives a CalRGB space.
  if (GetUseDeviceCS() && device == colorSpace) {
    result.Reset(new ADP::ColorSpace(DeviceFamily(colorSpace)));
    return result;
  }
  if (components == 4) {
    // Read before anything is added, so a failure here leaves the document unchanged. Each call
    // that gets this far adds a new profile stream, so a caller needing the space often should
    // keep the result.
    const std::string bytes = ReadCMYKProfileFile();
    result.Reset(new ADP::ColorSpace(ADP::ColorSpace::ICCBased));
    ADP::Stream_ICC_ProfilePtr profile;
    profile.Reset(new ADP::Stream_ICC_Profile());
    profile->SetData(bytes);
    profile->N = 4;
    // Lets a reader that cannot use the profile fall back to DeviceCMYK. IsEqualCS requires it as
    // well.
    profile->Alternate.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceCMYK));
    document.AddNewObject(profile);
    result->iccProfile = profile;
    return result;
  }
  result.Reset(new ADP::ColorSpace(components == 1 ? ADP::ColorSpace::CalGray : ADP::ColorSpace::CalRGB));
  ADP::ColorSpace& space = *result;
  space.whitePoint = CalibratedWhite;
  space.blackPoint = CalibratedBlack;
  if (components == 1) {
    space.gamma[0] = colorSpace == ColorSpaceGray18 ? 1.8 : 2.2;
    return result;
  }
  space.gamma = {{2.2, 2.2, 2.2}};
  space.matrix = CalibratedMatrix[colorSpace - ColorSpaceSRGB];
  return result;
}

// Static, so it asks the settings for the device spaces instead of using the copies of an
// instance. Numbers are compared exactly: a gamma of 2.19999 is not 2.2.
bool Colors::IsEqualCS(ColorSpace colorSpace, const ADP::ColorSpacePtr& space) {
  if (!space)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (colorSpace < ColorSpaceGray18 || colorSpace > ColorSpaceCMYK)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(colorSpace));
  const int32_t type = space->type;
  // Failing this test does not settle the answer. A calibrated or ICC space with the right
  // contents still matches below, also while device spaces are in use.
  if (GetUseDeviceCS() && ConfiguredDevice(colorSpace) == colorSpace && type == DeviceFamily(colorSpace))
    return true;
  const uint8_t components = GetCompNum(colorSpace);
  if (components == 1) {
    if (type != ADP::ColorSpace::CalGray)
      return false;
    return space->gamma[0] == (colorSpace == ColorSpaceGray18 ? 1.8 : 2.2) && space->whitePoint == CalibratedWhite &&
           space->blackPoint == CalibratedBlack;
  }
  if (components == 3) {
    if (type != ADP::ColorSpace::CalRGB)
      return false;
    const std::array<double, 3> gamma{{2.2, 2.2, 2.2}};
    return space->gamma == gamma && space->whitePoint == CalibratedWhite && space->blackPoint == CalibratedBlack &&
           space->matrix == CalibratedMatrix[colorSpace - ColorSpaceSRGB];
  }
  if (type != ADP::ColorSpace::ICCBased)
    return false;
  const ADP::Stream_ICC_ProfilePtr profile = space->iccProfile;
  if (!profile)
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  // The cheap fields come first, so the profile file is read only for a space that could still
  // match. Range must be empty because CreateColorSpace leaves it unset.
  if (profile->N != 4 || !profile->Alternate || profile->Alternate->type != ADP::ColorSpace::DeviceCMYK ||
      !profile->Range.empty())
    return false;
  const std::string bytes = ReadCMYKProfileFile();
  return profile->GetData() == bytes;
}

double GetNone(ColorSpace colorSpace) { return GetColorModel(colorSpace) == CM_CMYK ? 0.0 : 1.0; }

void GetNone(ColorSpace colorSpace, double* values, size_t count) {
  // Worked out before the loop, so an invalid colour space throws before values is touched, also
  // when count is 0.
  const double none = GetNone(colorSpace);
  for (size_t i = 0; i < count; ++i)
    values[i] = none;
}

// Gives the position of each name in CMYK order: Black, Cyan becomes 3, 0. Case matters and
// repeated names are kept. An empty list returns true with no indices, so only the return value
// tells failure.
bool GetCMYKColorantIndices(const std::vector<std::string>& names, std::vector<uint32_t>& indices) {
  static const char* const process[4] = {"Cyan", "Magenta", "Yellow", "Black"};
  indices.clear();
  for (const std::string& name : names) {
    uint32_t index = 0;
    while (index < 4 && name != process[index])
      ++index;
    if (index == 4) {
      indices.clear();
      return false;
    }
    indices.push_back(index);
  }
  return true;
}

bool IsAllNone(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (name != "None")
      return false;
  return true;
}

double GetTint(ColorSpace out, double tint) {
  switch (GetColorModel(out)) {
  case CM_CMYK: return tint;
  default: return 1.0 - tint;
  }
}

// The results lie one after another without gaps: tints 0.25 and 1 into RGB give 0.75 three times,
// then 0 three times, and into CMYK 0.25 four times, then 1 four times. Tints are not clamped, so
// values outside 0..1 carry through.
void GetTint(ColorSpace out, const double* tints, uint32_t count, double* result) {
  const ColorModel model = GetColorModel(out);
  const uint32_t components = model == CM_Gray ? 1 : model == CM_RGB ? 3 : 4;
  for (uint32_t i = 0; i < count; ++i) {
    const double value = model == CM_CMYK ? tints[i] : 1.0 - tints[i];
    for (uint32_t k = 0; k < components; ++k)
      result[size_t(i) * components + k] = value;
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
