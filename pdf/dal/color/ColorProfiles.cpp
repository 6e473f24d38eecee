#include "pdf/dal/color/ColorProfiles.h"

#include "pdf/dal/Colors.h"
#include "pdf/dal/color/LabConversion.h"
#include "pdf/dal/color/SparseColorTable.h"

#include "common/FileSystem.h"
#include "pdf/Raise.h"
#include "pdf/cos/Library.h"
#include "pdf/io/File.h"

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <algorithm>
#include <cstring>
#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

const wchar_t* const CMYKProfileFileName = L"ISOcoated_v2_bas.ICC";

namespace ColorProfilesDetail {

struct ToneCurveGuard {
  cmsToneCurve* curve = nullptr;
  ~ToneCurveGuard() {
    if (curve)
      cmsFreeToneCurve(curve);
  }
};

cmsCIExyY ToxyY(const std::array<double, 3>& xyz) {
  cmsCIEXYZ in;
  in.X = xyz[0];
  in.Y = xyz[1];
  in.Z = xyz[2];
  cmsCIExyY out;
  cmsXYZ2xyY(&out, &in);
  return out;
}

cmsCIExyY ToxyY(double x, double y, double z) { return ToxyY(std::array<double, 3>{{x, y, z}}); }

// How results of a colour space come back to the callers' units.
enum class Scale { Limit, Percent, None };

Scale ScaleOf(void* profile) {
  switch (cmsGetColorSpace(profile)) {
  case cmsSigCmykData: return Scale::Percent;
  case cmsSigLabData: return Scale::None;
  default: return Scale::Limit;
  }
}

double Limit(double value) {
  if (value < 0)
    return 0;
  if (value > 1)
    return 1;
  return value; // NaN stays
}

void ScaleValues(Scale scale, double* values, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (scale == Scale::Percent)
      values[i] = Limit(values[i] / 100.0);
    else if (scale == Scale::Limit)
      values[i] = Limit(values[i]);
  }
}

using SharedTransform = std::shared_ptr<void>;

// Ink onto a screen: a CMYK profile's darkest colour (all inks, or a rich
// black) is a dark gray on paper, and drawn as that gray every black of a
// printed page comes out washed out, or tinted by the paper's black, where
// both peers draw black. Black point compensation scales one side's black
// onto the other's; it works both ways between CMYK and RGB or gray, so
// that colours taken out to a CMYK group and back come home as they left.
// RGB, gray and Lab among themselves already share their black.
uint32_t BlackPointFlag(void* from, void* to) {
  if (!from || !to)
    return 0;
  const cmsColorSpaceSignature a = cmsGetColorSpace(from), b = cmsGetColorSpace(to);
  const auto screen = [](cmsColorSpaceSignature s) { return s == cmsSigRgbData || s == cmsSigGrayData; };
  return (a == cmsSigCmykData && screen(b)) || (b == cmsSigCmykData && screen(a)) ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0;
}

// Reversed parametric curves by type and parameters: reversing one samples
// the reversed function at 4,096 points, and the output profiles' tables and
// the Lab formula reverse the same few curves. Kept for the process (a
// handful of entries at most).
class ReversedCurves {
public:
  cmsToneCurve* Reverse(const cmsToneCurve* curve) {
    const cmsInt32Number type = cmsGetToneCurveParametricType(curve);
    const cmsFloat64Number* params = type > 0 ? cmsGetToneCurveParams(curve) : nullptr;
    if (!params)
      return cmsReverseToneCurve(curve);
    std::array<double, kParams> key;
    std::copy(params, params + kParams, key.begin());
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      for (const Entry& entry : m_entries)
        if (entry.type == type && entry.params == key)
          return cmsDupToneCurve(entry.reversed);
    }
    cmsToneCurve* reversed = cmsReverseToneCurve(curve);
    if (!reversed)
      return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_entries.size() >= kMaxEntries)
      return reversed;
    cmsToneCurve* kept = cmsDupToneCurve(reversed);
    if (kept)
      m_entries.push_back(Entry{type, key, kept});
    return reversed;
  }

private:
  // Little CMS keeps ten parameters a segment.
  static constexpr size_t kParams = 10;
  static constexpr size_t kMaxEntries = 16;
  struct Entry {
    cmsInt32Number type;
    std::array<double, kParams> params;
    cmsToneCurve* reversed;
  };
  std::mutex m_mutex;
  std::vector<Entry> m_entries;
};

// A profile of the same header and tags as profile, made in memory, with
// the table of its output direction stored (StoreOutputPipeline); null when
// any of that fails.
void* OutputTwinOf(void* profile) {
  cmsHPROFILE twin = cmsCreateProfilePlaceholder(cmsGetProfileContextID(profile));
  if (!twin)
    return nullptr;
  cmsSetEncodedICCversion(twin, cmsGetEncodedICCversion(profile));
  cmsSetDeviceClass(twin, cmsGetDeviceClass(profile));
  cmsSetColorSpace(twin, cmsGetColorSpace(profile));
  cmsSetPCS(twin, cmsGetPCS(profile));
  cmsSetHeaderRenderingIntent(twin, cmsGetHeaderRenderingIntent(profile));
  cmsSetHeaderFlags(twin, cmsGetHeaderFlags(profile));
  cmsUInt64Number attributes = 0;
  cmsGetHeaderAttributes(profile, &attributes);
  cmsSetHeaderAttributes(twin, attributes);
  bool copied = true;
  const cmsInt32Number count = cmsGetTagCount(profile);
  for (cmsInt32Number i = 0; copied && i < count; ++i) {
    const cmsTagSignature tag = cmsGetTagSignature(profile, static_cast<cmsUInt32Number>(i));
    if (cmsTagLinkedTo(profile, tag))
      continue;
    const void* data = cmsReadTag(profile, tag);
    copied = data && cmsWriteTag(twin, tag, data);
  }
  // Links after the tags they point at, so that the three channels of one
  // curve stay one curve (reversed once).
  for (cmsInt32Number i = 0; copied && i < count; ++i) {
    const cmsTagSignature tag = cmsGetTagSignature(profile, static_cast<cmsUInt32Number>(i));
    const cmsTagSignature linked = cmsTagLinkedTo(profile, tag);
    if (linked)
      copied = cmsLinkTag(twin, tag, linked) != 0;
  }
  if (!copied || !StoreOutputPipeline(twin)) {
    cmsCloseProfile(twin);
    return nullptr;
  }
  return twin;
}

// Output profiles whose transforms go into a twin carrying the table of
// their output direction, made at the first transform into the profile: a
// page that builds the profile and makes no transform into it (device
// colours by formula) never pays for the table, and the profile itself,
// which other threads read, is never written.
class OutputTwins {
public:
  void Register(void* profile) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(Entry{profile, nullptr, false});
  }

  // The profile transforms into profile are made into.
  void* Into(void* profile) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Entry& entry : m_entries)
      if (entry.profile == profile) {
        if (!entry.tried) {
          entry.tried = true;
          entry.twin = OutputTwinOf(profile);
        }
        return entry.twin ? entry.twin : profile;
      }
    return profile;
  }

  void Forget(void* profile) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t i = 0; i < m_entries.size(); ++i)
      if (m_entries[i].profile == profile) {
        if (m_entries[i].twin)
          cmsCloseProfile(m_entries[i].twin);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }

private:
  struct Entry {
    void* profile;
    void* twin;
    bool tried;
  };
  std::mutex m_mutex;
  std::vector<Entry> m_entries;
};

// Never destroyed, as the transforms below.
OutputTwins& Twins() {
  static OutputTwins* twins = new OutputTwins;
  return *twins;
}

// The last transforms made, by profiles, formats and intent. Building a
// transform (tone curves, tables) costs far more than converting one colour
// through it, and a page converts the same few pairs again and again. A
// fixed number of entries, the least recently used replaced; an entry is
// dropped before either of its profiles is closed (ForgetTransformsOf). A
// transform no longer needs its profiles once made, and a caller keeps its
// own reference while it converts, so a replaced entry never goes away under
// a conversion on another thread.
class TransformCache {
public:
  SharedTransform Get(void* from, uint32_t inFormat, void* to, uint32_t outFormat, uint32_t flags) {
    const uint32_t intent = CurrentLCMSIntent();
    flags |= BlackPointFlag(from, to);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      for (Entry& entry : m_entries)
        if (entry.transform && entry.from == from && entry.to == to && entry.inFormat == inFormat &&
            entry.outFormat == outFormat && entry.intent == intent && entry.flags == flags) {
          entry.used = ++m_clock;
          return entry.transform;
        }
    }
    // Made outside the lock: building may take a while.
    cmsHTRANSFORM made = cmsCreateTransform(from, inFormat, Twins().Into(to), outFormat, intent, flags);
    if (!made)
      MUZ_THROW(ERR_WRONG_PARAM);
    SharedTransform transform(made, [](void* t) { cmsDeleteTransform(t); });
    std::lock_guard<std::mutex> lock(m_mutex);
    Entry* oldest = &m_entries[0];
    for (Entry& entry : m_entries)
      if (entry.used < oldest->used)
        oldest = &entry;
    *oldest = Entry{from, to, inFormat, outFormat, intent, flags, ++m_clock, transform};
    return transform;
  }

  void Forget(void* profile) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Entry& entry : m_entries)
      if (entry.from == profile || entry.to == profile)
        entry = Entry();
  }

private:
  struct Entry {
    void* from = nullptr;
    void* to = nullptr;
    uint32_t inFormat = 0;
    uint32_t outFormat = 0;
    uint32_t intent = 0;
    uint32_t flags = 0;
    uint64_t used = 0;
    SharedTransform transform;
  };
  std::mutex m_mutex;
  std::array<Entry, 16> m_entries;
  uint64_t m_clock = 0;
};

// Never destroyed: profiles held by objects that outlive it at exit still
// tell it when they close.
TransformCache& Transforms() {
  static TransformCache* cache = new TransformCache;
  return *cache;
}

// Without the one-colour memo, so that threads may share the transform.
SharedTransform MakeTransform(void* from, uint32_t inFormat, void* to, uint32_t outFormat) {
  return Transforms().Get(from, inFormat, to, outFormat, cmsFLAGS_NOCACHE);
}

// The last single colours each thread converted, with the transform that
// converted them: a page sets the same few colours again and again, and one
// colour through a CMYK profile's tables costs some 3,600 instructions. An
// entry holds its transform, so its address names no other transform while
// the entry lives; the input is compared bit for bit.
struct ConvertedColor {
  SharedTransform transform;
  uint32_t outFormat = 0;
  Scale scale = Scale::None;
  size_t channels = 0;
  double in[4] = {0, 0, 0, 0};
  std::vector<double> out;
};

struct ConvertedColors {
  static constexpr size_t kKept = 16;
  ConvertedColor entries[kKept];
  size_t next = 0;
};

ConvertedColors& RecentColors() {
  static thread_local ConvertedColors recent;
  return recent;
}

// One colour through a transform into out, resized to count first.
void OneColor(void* from, const double* in, void* to, std::vector<double>& out, size_t count, uint32_t outFormat,
              Scale scale) {
  if (!from || !in || !to)
    MUZ_THROW(ERR_WRONG_PARAM);
  out.resize(count, 0.0);
  const uint32_t inFormat = GetLCMSFormat(from, false);
  const SharedTransform transform = MakeTransform(from, inFormat, to, outFormat);
  const size_t channels = T_CHANNELS(inFormat) + T_EXTRA(inFormat);
  ConvertedColors& recent = RecentColors();
  const bool keepable = channels > 0 && channels <= 4;
  if (keepable)
    for (const ConvertedColor& kept : recent.entries)
      if (kept.transform == transform && kept.outFormat == outFormat && kept.scale == scale &&
          kept.channels == channels && kept.out.size() == count &&
          std::memcmp(kept.in, in, channels * sizeof(double)) == 0) {
        std::copy(kept.out.begin(), kept.out.end(), out.begin());
        return;
      }
  cmsDoTransform(transform.get(), in, out.data(), 1);
  ScaleValues(scale, out.data(), out.size());
  if (keepable) {
    ConvertedColor& slot = recent.entries[recent.next];
    recent.next = (recent.next + 1) % ConvertedColors::kKept;
    slot.transform = transform;
    slot.outFormat = outFormat;
    slot.scale = scale;
    slot.channels = channels;
    std::memcpy(slot.in, in, channels * sizeof(double));
    slot.out = out;
  }
}

} // namespace ColorProfilesDetail

using namespace ColorProfilesDetail;

void* CreateProfile_CalGray(ADP::ColorSpacePtr colorSpace) {
  const ADP::ColorSpacePtr& space = colorSpace;
  ToneCurveGuard curve;
  curve.curve = cmsBuildGamma(nullptr, space->gamma[0]);
  // A gray space's colours lie on the neutral axis whatever its white: the
  // profile takes the connection space's own white (D50), as the RGB
  // profiles record theirs once adapted. With the space's white as the
  // medium's (a D65 /WhitePoint) the absolute colorimetric intent kept that
  // white's tint against the output's and drew every gray bluish, where
  // CalRGB and Lab grays under the same intent stay neutral.
  const cmsCIExyY white = *cmsD50_xyY();
  cmsHPROFILE profile = curve.curve ? cmsCreateGrayProfile(&white, curve.curve) : nullptr;
  if (!profile)
    MUZ_THROW(ERR_WRONG_PARAM);
  return profile;
}

void* CreateProfile_CalRGB(ADP::ColorSpacePtr colorSpace) {
  const ADP::ColorSpacePtr& space = colorSpace;
  ToneCurveGuard curves[3];
  for (int i = 0; i < 3; ++i)
    curves[i].curve = cmsBuildGamma(nullptr, space->gamma[i]);
  const cmsCIExyY white = ToxyY(space->whitePoint);
  const std::array<double, 9>& m = space->matrix;
  cmsCIExyYTRIPLE primaries;
  primaries.Red = ToxyY(m[0], m[1], m[2]);
  primaries.Green = ToxyY(m[3], m[4], m[5]);
  primaries.Blue = ToxyY(m[6], m[7], m[8]);
  cmsHPROFILE profile = nullptr;
  if (curves[0].curve && curves[1].curve && curves[2].curve) {
    cmsToneCurve* table[3] = {curves[0].curve, curves[1].curve, curves[2].curve};
    profile = cmsCreateRGBProfile(&white, &primaries, table);
  }
  if (!profile)
    MUZ_THROW(ERR_WRONG_PARAM);
  return profile;
}

void* CreateProfile_CalLab(ADP::ColorSpacePtr colorSpace) {
  const ADP::ColorSpacePtr& space = colorSpace;
  const cmsCIExyY white = ToxyY(space->whitePoint);
  cmsHPROFILE profile = cmsCreateLab4Profile(&white);
  if (!profile)
    MUZ_THROW(ERR_WRONG_PARAM);
  return profile;
}

std::string ReadCMYKProfileFile() {
  const std::wstring relative = KOB::AppendPathSeparator(L"ICCs") + CMYKProfileFileName;
  const std::wstring full = COS::GetResourceFullPath(relative, false);
  std::string bytes;
  {
    const auto file = std::make_shared<IO::File>(full, false, true);
    const int64_t size = file->GetSize();
    if (size <= 0)
      MUZ_THROW(ERR_WRONG_PARAM, relative);
    // A profile is a few hundred kilobytes; anything far larger is not one.
    if (size > (int64_t(64) << 20))
      MUZ_THROW(ERR_RESOURCE_DAMAGED, relative);
    file->GetChars(0, static_cast<size_t>(size), bytes);
  }
  return bytes;
}

void* CreateProfile_CMYKISOcoated_v2_bas() {
  std::string bytes = ReadCMYKProfileFile();
  cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
  std::string().swap(bytes);
  if (!profile)
    MUZ_THROW(ERR_RESOURCE_DAMAGED);
  if (cmsGetColorSpace(profile) != cmsSigCmykData) {
    cmsCloseProfile(profile);
    MUZ_THROW(ERR_RESOURCE_DAMAGED);
  }
  return profile;
}

void* ReverseToneCurve(const void* curve) {
  if (!curve)
    return nullptr;
  // Never destroyed: its curves are copied out, never handed out.
  static ReversedCurves* kept = new ReversedCurves;
  return kept->Reverse(static_cast<const cmsToneCurve*>(curve));
}

void ConvertThroughOutputTable(void* profile) {
  if (profile && cmsGetColorSpace(profile) == cmsSigRgbData && cmsIsMatrixShaper(profile))
    Twins().Register(profile);
}

bool StoreOutputPipeline(void* profile) {
  if (!profile || cmsGetColorSpace(profile) != cmsSigRgbData || cmsGetPCS(profile) != cmsSigXYZData ||
      !cmsIsMatrixShaper(profile) || cmsIsTag(profile, cmsSigBToA0Tag) || cmsIsTag(profile, cmsSigBToA1Tag) ||
      cmsIsTag(profile, cmsSigBToA2Tag) || cmsIsTag(profile, cmsSigDToB0Tag))
    return false;
  const cmsTagSignature colorants[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
  const cmsTagSignature trcs[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
  cmsMAT3 toXYZ;
  for (int c = 0; c < 3; ++c) {
    const auto* column = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, colorants[c]));
    if (!column)
      return false;
    toXYZ.v[0].n[c] = column->X;
    toXYZ.v[1].n[c] = column->Y;
    toXYZ.v[2].n[c] = column->Z;
  }
  cmsMAT3 toRGB;
  if (!_cmsMAT3inverse(&toXYZ, &toRGB))
    return false;
  // Inside a pipeline XYZ is encoded over 0..1 for 0..1+32767/32768 (the
  // 1.15 fixed-point range of the connection space).
  const double encodedXYZ = 1.0 + 32767.0 / 32768.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      toRGB.v[i].n[j] *= encodedXYZ;
  ToneCurveGuard reversed[3];
  cmsToneCurve* curves[3] = {nullptr, nullptr, nullptr};
  const cmsToneCurve* read[3] = {nullptr, nullptr, nullptr};
  for (int c = 0; c < 3; ++c) {
    read[c] = static_cast<const cmsToneCurve*>(cmsReadTag(profile, trcs[c]));
    if (!read[c])
      return false;
    // Profiles of one curve for the three channels (sRGB among them) link
    // the tags to one curve: reversed once, the stage copies it for each.
    if (c > 0 && read[c] == read[c - 1]) {
      curves[c] = curves[c - 1];
      continue;
    }
    reversed[c].curve = static_cast<cmsToneCurve*>(ReverseToneCurve(read[c]));
    if (!reversed[c].curve)
      return false;
    curves[c] = reversed[c].curve;
  }
  cmsContext context = cmsGetProfileContextID(profile);
  std::unique_ptr<cmsPipeline, void (*)(cmsPipeline*)> pipeline(cmsPipelineAlloc(context, 3, 3), cmsPipelineFree);
  if (!pipeline)
    return false;
  cmsStage* matrix = cmsStageAllocMatrix(context, 3, 3, &toRGB.v[0].n[0], nullptr);
  if (!matrix)
    return false;
  if (!cmsPipelineInsertStage(pipeline.get(), cmsAT_END, matrix)) {
    cmsStageFree(matrix);
    return false;
  }
  cmsStage* shapes = cmsStageAllocToneCurves(context, 3, curves);
  if (!shapes)
    return false;
  if (!cmsPipelineInsertStage(pipeline.get(), cmsAT_END, shapes)) {
    cmsStageFree(shapes);
    return false;
  }
  // The profile keeps a copy; every intent without a table of its own falls
  // back to this one, as the matrix-shaper direction serves them all alike.
  return cmsWriteTag(profile, cmsSigBToA0Tag, pipeline.get()) != 0;
}

uint32_t GetLCMSFormat(void* profile, bool extraChannel) {
  if (!profile)
    MUZ_THROW(ERR_WRONG_PARAM);
  const cmsColorSpaceSignature signature = cmsGetColorSpace(profile);
  uint32_t format = 0;
  switch (signature) {
  case cmsSigGrayData: format = TYPE_GRAY_DBL; break;
  case cmsSigRgbData: format = TYPE_RGB_DBL; break;
  case cmsSigCmykData: format = TYPE_CMYK_DBL; break;
  case cmsSigLabData: format = TYPE_Lab_DBL; break;
  default: MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(signature));
  }
  if (extraChannel)
    format |= EXTRA_SH(1);
  return format;
}

uint32_t GetLCMSChannels(void* profile) {
  if (!profile)
    return 0;
  switch (cmsGetColorSpace(profile)) {
  case cmsSigGrayData: return 1;
  case cmsSigRgbData:
  case cmsSigLabData: return 3;
  case cmsSigCmykData: return 4;
  default: return 0;
  }
}

void GetColors(uint32_t pixelCount, void* from, const double* in, void* to, double* out) {
  if (!from || !in || !to || !out)
    MUZ_THROW(ERR_WRONG_PARAM);
  const uint32_t outFormat = GetLCMSFormat(to, false);
  const uint32_t inFormat = GetLCMSFormat(from, false);
  const SharedTransform transform = MakeTransform(from, inFormat, to, outFormat);
  if (pixelCount > 0)
    cmsDoTransform(transform.get(), in, out, pixelCount);
}

void GetColorArray(uint32_t valueCount, void* from, const double* in, void* to, double* out) {
  if (!from || !in || !to || !out)
    MUZ_THROW(ERR_WRONG_PARAM);
  const uint32_t inChannels = GetLCMSChannels(from);
  if (inChannels == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  const uint32_t outChannels = GetLCMSChannels(to);
  if (outChannels == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  const uint32_t outFormat = GetLCMSFormat(to, false);
  const uint32_t inFormat = GetLCMSFormat(from, false);
  const SharedTransform transform = MakeTransform(from, inFormat, to, outFormat);
  const uint32_t pixels = valueCount / inChannels;
  if (pixels > 0)
    cmsDoTransform(transform.get(), in, out, pixels);
  ScaleValues(ScaleOf(to), out, size_t(pixels) * outChannels);
}

void GetGrayColor(void* from, const double* in, void* to, std::vector<double>& out) {
  OneColor(from, in, to, out, 1, TYPE_GRAY_DBL, Scale::Limit);
}

void GetRGBColor(void* from, const double* in, void* to, std::vector<double>& out) {
  OneColor(from, in, to, out, 3, TYPE_RGB_DBL, Scale::Limit);
}

void GetCMYKColor(void* from, const double* in, void* to, std::vector<double>& out) {
  OneColor(from, in, to, out, 4, TYPE_CMYK_DBL, Scale::Percent);
}

void GetLABColor(void* from, const double* in, void* to, std::vector<double>& out) {
  OneColor(from, in, to, out, 3, TYPE_Lab_DBL, Scale::None);
}

void GetIccColor(void* from, const double* in, void* to, std::vector<double>& out, int count) {
  if (!from || !in || !to || count == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  const uint32_t outFormat = GetLCMSFormat(to, false);
  // The library writes the channels of to's colour space: fewer places
  // would be overrun, more would hold nothing.
  if (static_cast<uint32_t>(count) != GetLCMSChannels(to))
    MUZ_THROW(ERR_WRONG_PARAM, count);
  OneColor(from, in, to, out, static_cast<size_t>(count), outFormat, ScaleOf(to));
}

namespace ColorProfilesIntent {
// Per thread: each renderer converts on its own thread, under the lock of
// its document.
thread_local int32_t current = 1;
} // namespace ColorProfilesIntent

Colors::IntentScope::IntentScope(int32_t intent) : m_previous(ColorProfilesIntent::current) {
  ColorProfilesIntent::current = intent >= 0 && intent <= 3 ? intent : 1;
}

Colors::IntentScope::~IntentScope() { ColorProfilesIntent::current = m_previous; }

int32_t Colors::IntentScope::Current() { return ColorProfilesIntent::current; }

std::shared_ptr<void> KeptTransform(void* from, uint32_t inFormat, void* to, uint32_t outFormat, uint32_t flags) {
  if (!from || !to)
    MUZ_THROW(ERR_WRONG_PARAM);
  return Transforms().Get(from, inFormat, to, outFormat, flags);
}

void ForgetTransformsOf(void* profile) {
  if (!profile)
    return;
  Transforms().Forget(profile);
  Twins().Forget(profile);
  LabConversion::Forget(profile);
  SparseColorTable::Forget(profile);
}

uint32_t CurrentLCMSIntent() {
  switch (ColorProfilesIntent::current) {
  case 0: return INTENT_ABSOLUTE_COLORIMETRIC;
  case 2: return INTENT_SATURATION;
  case 3: return INTENT_PERCEPTUAL;
  default: return INTENT_RELATIVE_COLORIMETRIC;
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
