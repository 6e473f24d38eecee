// Colour value conversion of the colour service: single colours and runs of
// colours from any typed colour space into an output space, and back.
#include "pdf/dal/Colors.h"

#include "pdf/Raise.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_ICC_Profile.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/color/ColorProfiles.h"
#include "pdf/dal/color/ColorSpaceChecks.h"
#include "pdf/dal/color/Functions.h"
#include "pdf/dal/color/LabConversion.h"

#include <lcms2.h>

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ColorsConvertColorDetail {

// The upper limit is applied last, so a reversed pair gives hi: 5 between 10 and 0 becomes 10,
// then 0. A value that is not a number fails both comparisons and passes through unchanged.
inline double ClampTo(double x, double lo, double hi) {
  if (x < lo)
    x = lo;
  if (x > hi)
    x = hi;
  return x;
}

// The bytes of an Indexed space's lookup table (the stream pinned by the caller).
const std::string& LookupBytes(const ADP::ColorSpacePtr& cs) {
  // A stream takes precedence over the string when a space has both. The result is a reference
  // into the space or its stream, not a copy, so both must outlive its use.
  if (cs->lookupStream)
    return cs->lookupStream->GetData();
  return cs->lookupString;
}

// An index of an Indexed space limited to 0..hival: a colour given past
// the highest index is drawn in the last entry (as mutool draws it), not
// left out, and one below 0 (or not a number) in the first.
double LimitedIndex(double x, uint8_t hiVal) {
  // The negated test also catches a value that is not a number, since it compares false with
  // everything. Written as x < 0 it would let such a value through to the table offset.
  if (!(x >= 0))
    return 0;
  return x > hiVal ? hiVal : x;
}

} // namespace ColorsConvertColorDetail

using namespace ColorsConvertColorDetail;

bool Colors::ConvertColor(const ADP::ColorSpacePtr& cs, const std::vector<double>& in, ColorSpace out,
                          std::vector<double>& result, ADP::FunctionPtr ucr, ADP::FunctionPtr bg) {
  return ConvertColorStep(cs, in, out, result, ucr, bg, 0);
}

// Reduces a colour to one a profile can read, then converts it once. Device, Cal, Lab and usable
// ICC spaces convert directly; Indexed, Separation, DeviceN and ICC spaces without a profile work
// out a colour in their base or alternate space and call this again, one level deeper.
bool Colors::ConvertColorStep(const ADP::ColorSpacePtr& cs, const std::vector<double>& in, ColorSpace out,
                              std::vector<double>& result, const ADP::FunctionPtr& ucr, const ADP::FunctionPtr& bg,
                              int depth) {
  // Cleared before the input is looked at, so in and result must be different vectors: passing the
  // same one empties the input and raises ERR_WRONG_PARAM.
  result.clear();
  if (!cs || in.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // Alternates and bases can refer back to each other, and this limit ends such a cycle. Depths 0
  // to 16 pass and 17 raises.
  if (depth > MaxColorSpaceNesting)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  const uint8_t n = GetCompNum(cs);
  const uint8_t m = GetCompNum(out);
  if (in.size() != n)
    MUZ_THROW(ERR_WRONG_PARAM, in.size());
  // The last step of each profile-based case. The component count of the output picks the call,
  // and v must already be in the units the source profile reads, which for CMYK means 0..100.
  const auto outputStep = [&](void* source, const std::vector<double>& v) {
    void* target = OutputProfile(out).Get();
    if (m == 1)
      GetGrayColor(source, v.data(), target, result);
    else if (m == 3)
      GetRGBColor(source, v.data(), target, result);
    else
      GetCMYKColor(source, v.data(), target, result);
  };
  const int32_t type = cs->type;
  switch (type) {
  case ADP::ColorSpace::DeviceGray:
    if (out == deviceGray)
      result = in;
    else
      outputStep(profDeviceGray.Get(), in);
    return true;
  case ADP::ColorSpace::DeviceRGB:
    if (out == deviceRGB)
      result = in;
    else
      outputStep(profDeviceRGB.Get(), in);
    return true;
  case ADP::ColorSpace::DeviceCMYK: {
    if (out == deviceCMYK) {
      result = in;
      return true;
    }
    // Little CMS reads CMYK doubles as percent of ink while colours here run 0..1, so 0.25 goes in
    // as 25. The copy above into a CMYK output stays unscaled.
    std::vector<double> v(in);
    for (double& value : v)
      value *= 100;
    outputStep(profDeviceCMYK.Get(), v);
    return true;
  }
  case ADP::ColorSpace::CalGray:
  case ADP::ColorSpace::CalRGB: {
    // The local shared pointer keeps the profile open while its raw handle is in use; taking Get()
    // from a temporary and storing it would leave the handle without an owner.
    const std::shared_ptr<ProfileHolder> profile = CalProfile(cs);
    outputStep(profile->Get(), in);
    return true;
  }
  case ADP::ColorSpace::Lab: {
    const std::array<double, 4> range = cs->range;
    // Only the second and third components are limited, each by its own pair of the range: with
    // -100..100, a second value of 120 becomes 100. The first goes on as given.
    const std::vector<double> v{in[0], ClampTo(in[1], range[0], range[1]), ClampTo(in[2], range[2], range[3])};
    const std::shared_ptr<ProfileHolder> profile = CalProfile(cs);
    outputStep(profile->Get(), v);
    return true;
  }
  case ADP::ColorSpace::ICCBased: {
    const ADP::Stream_ICC_ProfilePtr stream = cs->iccProfile;
    const std::shared_ptr<ProfileHolder> profileKept = IccProfile(stream);
    const ProfileHolder& profile = *profileKept;
    if (!profile) {
      const ADP::ColorSpacePtr fallback = ICCFallback(stream);
      // The fallback may itself be an ICC space without a usable profile, so it counts as a
      // nesting level. It gets the unscaled input, because the CMYK case does its own scaling.
      return ConvertColorStep(fallback, in, out, result, ucr, bg, depth + 1);
    }
    std::vector<double> v(in);
    // Must come before the scaling, as the ranges are in the units of the input. Within 0..1, an
    // ink of 0.5 stays 0.5 and becomes 50; scaled first, 50 would be cut down to 1.
    ClampToICCRange(stream, v.data(), v.size(), n);
    if (n == 4)
      for (double& value : v)
        value *= 100;
    outputStep(profile.Get(), v);
    return true;
  }
  case ADP::ColorSpace::Indexed: {
    // Held to the end of the case, because table below is a reference into the stream's data and
    // not a copy.
    ADP::Memory::AutoLockPtr pin(cs->lookupStream);
    const ADP::ColorSpacePtr base = cs->indexedBase;
    const uint32_t b = GetCompNum(base);
    const std::string& table = LookupBytes(cs);
    const double x = LimitedIndex(in[0], cs->hiVal);
    // The whole entry must lie in the table, not just its first byte. With a base of 3 components,
    // index 2 reads bytes 6 to 8 and needs a table of 9.
    if ((x + 1) * b > static_cast<double>(table.size()))
      MUZ_THROW(ERR_PDF_STRUCTURE, in[0]);
    const uint64_t offset = static_cast<uint64_t>(x * b);
    std::vector<double> v(b);
    // The cast keeps bytes above 127 positive where char is signed: 200 would otherwise read as
    // -56. Byte 51 gives 0.2 and 255 gives 1.
    for (uint32_t k = 0; k < b; ++k)
      v[k] = static_cast<uint8_t>(table[offset + k]) / 255.0;
    return ConvertColorStep(base, v, out, result, ucr, bg, depth + 1);
  }
  case ADP::ColorSpace::Separation: {
    const std::string colorant = cs->colorant;
    // The names All and None are settled before the alternate and the tint transform are looked
    // at, so such a space converts even when those are absent or do not fit.
    if (colorant == "All") {
      result.assign(m, GetTint(out, in[0]));
      return true;
    }
    if (colorant == "None") {
      result.assign(m, GetNone(out));
      return true;
    }
    const ADP::ColorSpacePtr alternate = cs->separationAlternate;
    const ADP::FunctionPtr tint = cs->separationTintTransform;
    // Checked before the transform runs, so a mismatch is reported as a fault of the document's
    // structure. One input must go in, and as many values come out as the alternate has
    // components.
    CheckTintTransform(tint, 1, alternate);
    std::vector<double> w;
    functions.Execute(tint, in, w);
    return ConvertColorStep(alternate, w, out, result, ucr, bg, depth + 1);
  }
  case ADP::ColorSpace::DeviceN: {
    CheckDeviceNCount(cs);
    const std::vector<std::string> names = cs->colorants;
    const ADP::ColorSpacePtr alternate = cs->deviceNAlternate;
    std::vector<uint32_t> indices;
    // Colorants that map onto the CMYK inks skip the tint transform. With indices {3, 0}, the
    // input {0.2, 0.7} becomes {0.7, 0, 0, 0.2}; inks without a colorant stay 0.
    if (alternate && alternate->type == ADP::ColorSpace::DeviceCMYK && GetCMYKColorantIndices(names, indices)) {
      std::vector<double> v(4, 0.0);
      for (size_t i = 0; i < indices.size(); ++i)
        v[indices[i]] = in[i];
      return ConvertColorStep(alternate, v, out, result, ucr, bg, depth + 1);
    }
    if (IsAllNone(names)) {
      result.assign(m, GetNone(out));
      return true;
    }
    const ADP::FunctionPtr tint = cs->deviceNTintTransform;
    CheckTintTransform(tint, names.size(), alternate);
    std::vector<double> w;
    functions.Execute(tint, in, w);
    return ConvertColorStep(alternate, w, out, result, ucr, bg, depth + 1);
  }
  default: MUZ_THROW(ERR_WRONG_PARAM, type);
  }
}

// Returns true whenever it returns; failures are raised as errors.
bool Colors::ConvertColor(const ADP::ColorSpacePtr& cs, const double* in, uint32_t inCount, ColorSpace out,
                          double* result, uint32_t resultCount, ADP::FunctionPtr ucr, ADP::FunctionPtr bg) {
  ConvertArrayStep(cs, in, inCount, out, result, resultCount, ucr, bg, 0);
  return true;
}

// The same reduction as ConvertColorStep for colours stored one after another. Each nested call
// gets the whole run at once, so profiles, tables and tint transforms are looked up once a run
// rather than once a colour.
void Colors::ConvertArrayStep(const ADP::ColorSpacePtr& cs, const double* in, uint32_t inCount, ColorSpace out,
                              double* result, uint32_t resultCount, const ADP::FunctionPtr& ucr,
                              const ADP::FunctionPtr& bg, int depth) {
  if (!cs || !in || !result)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (depth > MaxColorSpaceNesting)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  const uint32_t n = GetCompNum(cs);
  // Must precede the remainder and the division below, which would otherwise divide by zero.
  if (n == 0)
    MUZ_THROW(ERR_WRONG_PARAM, n);
  if (inCount % n != 0)
    MUZ_THROW(ERR_WRONG_PARAM, inCount);
  const uint32_t colours = inCount / n;
  if (colours == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  const uint32_t m = GetCompNum(out);
  // Multiplied in 64 bits so that the product cannot wrap. Six RGB values are 2 colours and need 8
  // places in a CMYK output. GetColorArray is given no result size, so this check is what bounds
  // its writes.
  if (uint64_t(resultCount) < uint64_t(m) * colours)
    MUZ_THROW(ERR_WRONG_PARAM, resultCount);
  void* target = OutputProfile(out).Get();
  const int32_t type = cs->type;
  switch (type) {
  case ADP::ColorSpace::DeviceGray:
  case ADP::ColorSpace::DeviceRGB:
    if (out == (type == ADP::ColorSpace::DeviceGray ? deviceGray : deviceRGB))
      std::copy(in, in + inCount, result);
    else
      GetColorArray(inCount,
                    type == ADP::ColorSpace::DeviceGray ? profDeviceGray.Get()
                                                        : profDeviceRGB.Get(),
                    in, target, result);
    return;
  case ADP::ColorSpace::DeviceCMYK: {
    std::vector<double> v(in, in + inCount);
    if (out == deviceCMYK) {
      std::copy(v.begin(), v.end(), result);
      return;
    }
    for (double& value : v)
      value *= 100;
    GetColorArray(inCount, profDeviceCMYK.Get(), v.data(), target, result);
    return;
  }
  case ADP::ColorSpace::CalGray:
  case ADP::ColorSpace::CalRGB: {
    const std::shared_ptr<ProfileHolder> profile = CalProfile(cs);
    GetColorArray(inCount, profile->Get(), in, target, result);
    return;
  }
  case ADP::ColorSpace::Lab: {
    const std::array<double, 4> range = cs->range;
    // Copied and limited in one pass into a buffer the thread keeps: a
    // shading's runs come here row after row, and a fresh copy of each
    // cost as much as the limits. Longer arrays than a run take their own.
    constexpr uint32_t kKeptValues = 3u << 14;
    // The kept buffer holds up to 49152 values (16384 colours) and does not shrink, so after a
    // longer run its tail holds old values: count by inCount, not by its size. A nested Lab
    // conversion on the same thread would overwrite it, so nothing may recurse while v is in use.
    thread_local std::vector<double> kept;
    std::vector<double> own;
    std::vector<double>& buffer = inCount <= kKeptValues ? kept : own;
    if (buffer.size() < inCount)
      buffer.resize(inCount);
    double* const v = buffer.data();
    for (uint32_t c = 0; c < colours; ++c) {
      v[3 * c] = in[3 * c];
      v[3 * c + 1] = ClampTo(in[3 * c + 1], range[0], range[1]);
      v[3 * c + 2] = ClampTo(in[3 * c + 2], range[2], range[3]);
    }
    // Runs of Lab (a shading's colours) into an RGB output take the formula.
    if (m == 3)
      if (const std::shared_ptr<const LabConversion> formula = LabConversion::Into(target)) {
        formula->ToRGB(v, colours, result);
        return;
      }
    const std::shared_ptr<ProfileHolder> profile = CalProfile(cs);
    GetColorArray(inCount, profile->Get(), v, target, result);
    return;
  }
  case ADP::ColorSpace::ICCBased: {
    const ADP::Stream_ICC_ProfilePtr stream = cs->iccProfile;
    std::vector<double> v(in, in + inCount);
    ClampToICCRange(stream, v.data(), v.size(), n);
    const std::shared_ptr<ProfileHolder> profileKept = IccProfile(stream);
    const ProfileHolder& profile = *profileKept;
    if (!profile) {
      // The values passed on are limited to the ranges but not yet scaled; the scaling below is
      // only for the profile of this space.
      ConvertArrayStep(ICCFallback(stream), v.data(), inCount, out, result, resultCount, ucr, bg, depth + 1);
      return;
    }
    if (n == 4)
      for (double& value : v)
        value *= 100;
    GetColorArray(inCount, profile.Get(), v.data(), target, result);
    return;
  }
  case ADP::ColorSpace::Indexed: {
    ADP::Memory::AutoLockPtr pin(cs->lookupStream);
    const ADP::ColorSpacePtr base = cs->indexedBase;
    const uint32_t b = GetCompNum(base);
    const std::string& table = LookupBytes(cs);
    const uint8_t hiVal = cs->hiVal;
    // Each input value is one index, so 10 indices over a base of 3 components become 30 values.
    // An index whose entry is not in the table fails the whole run before any result is written.
    std::vector<double> v(size_t(inCount) * b);
    for (uint32_t j = 0; j < inCount; ++j) {
      const double x = LimitedIndex(in[j], hiVal);
      if ((x + 1) * b > static_cast<double>(table.size()))
        MUZ_THROW(ERR_PDF_STRUCTURE, in[j]);
      const uint64_t offset = static_cast<uint64_t>(x * b);
      for (uint32_t k = 0; k < b; ++k)
        v[size_t(j) * b + k] = static_cast<uint8_t>(table[offset + k]) / 255.0;
    }
    ConvertArrayStep(base, v.data(), static_cast<uint32_t>(v.size()), out, result, resultCount, ucr, bg, depth + 1);
    return;
  }
  case ADP::ColorSpace::Separation:
  case ADP::ColorSpace::DeviceN: {
    const bool separation = type == ADP::ColorSpace::Separation;
    if (!separation)
      CheckDeviceNCount(cs);
    // A Separation is treated as a list of one name, so the None test below serves both families.
    // All is special only for a Separation.
    const std::vector<std::string> names = separation ? std::vector<std::string>{cs->colorant} : cs->colorants;
    const ADP::ColorSpacePtr alternate = separation ? cs->separationAlternate : cs->deviceNAlternate;
    if (separation && names[0] == "All") {
      GetTint(out, in, inCount, result);
      return;
    }
    std::vector<uint32_t> indices;
    if (!separation && alternate && alternate->type == ADP::ColorSpace::DeviceCMYK &&
        GetCMYKColorantIndices(names, indices)) {
      std::vector<double> v(size_t(colours) * 4, 0.0);
      for (uint32_t c = 0; c < colours; ++c)
        for (size_t i = 0; i < indices.size(); ++i)
          v[size_t(c) * 4 + indices[i]] = in[size_t(c) * n + i];
      ConvertArrayStep(alternate, v.data(), static_cast<uint32_t>(v.size()), out, result, resultCount, ucr, bg,
                       depth + 1);
      return;
    }
    if (IsAllNone(names)) {
      GetNone(out, result, size_t(m) * colours);
      return;
    }
    const ADP::FunctionPtr tint = separation ? cs->separationTintTransform : cs->deviceNTintTransform;
    CheckTintTransform(tint, n, alternate);
    const uint32_t nAlt = GetCompNum(alternate);
    // Starts as zeros, with one slot of nAlt values for each colour, so a colour that fails keeps
    // its place and the later ones do not shift.
    std::vector<double> v(size_t(nAlt) * colours);
    // A colour where the tint transform fails takes zeros in the alternate
    // space, as the peers draw such pixels, and the others keep theirs.
    std::vector<uint8_t> failed(inCount);
    functions.ExecuteEach(tint, in, inCount, v.data(), v.size(), failed.data(), failed.size());
    ConvertArrayStep(alternate, v.data(), static_cast<uint32_t>(v.size()), out, result, resultCount, ucr, bg,
                     depth + 1);
    return;
  }
  default: MUZ_THROW(ERR_WRONG_PARAM, type);
  }
}

bool Colors::ConvertColor(ColorSpace from, const std::vector<double>& in, const ADP::ColorSpacePtr& to,
                          std::vector<double>& result, ADP::FunctionPtr ucr, ADP::FunctionPtr bg) {
  return ConvertReverseStep(from, in, to, result, 0);
}

// Converts from an output space into a typed one. Only an ICC space without a usable profile
// recurses, into its fallback. As in ConvertColorStep, in and result must be different vectors.
bool Colors::ConvertReverseStep(ColorSpace from, const std::vector<double>& in, const ADP::ColorSpacePtr& to,
                                std::vector<double>& result, int depth) {
  result.clear();
  if (in.empty() || !to)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (depth > MaxColorSpaceNesting)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  const int32_t type = to->type;
  // Refused up front, which leaves the default case below to ICC spaces.
  if (type == ADP::ColorSpace::Indexed || type == ADP::ColorSpace::Pattern || type == ADP::ColorSpace::Separation ||
      type == ADP::ColorSpace::DeviceN)
    MUZ_THROW(ERR_WRONG_PARAM, type);
  const uint8_t n = GetCompNum(from);
  GetCompNum(to);
  if (in.size() != n)
    MUZ_THROW(ERR_WRONG_PARAM, in.size());
  void* source = OutputProfile(from).Get();
  // The scaled copy is for the profile calls only. Where source and destination are the same
  // device space, the result is taken from in, which keeps 0..1.
  std::vector<double> v(in);
  if (from == ColorSpaceCMYK)
    for (double& value : v)
      value *= 100;
  switch (type) {
  case ADP::ColorSpace::DeviceGray:
    if (deviceGray == from)
      result = in;
    else
      GetGrayColor(source, v.data(), profDeviceGray.Get(), result);
    return true;
  case ADP::ColorSpace::DeviceRGB:
    if (deviceRGB == from)
      result = in;
    else
      GetRGBColor(source, v.data(), profDeviceRGB.Get(), result);
    return true;
  case ADP::ColorSpace::DeviceCMYK:
    if (deviceCMYK == from)
      result = in;
    else
      GetCMYKColor(source, v.data(), profDeviceCMYK.Get(), result);
    return true;
  case ADP::ColorSpace::CalGray: {
    const std::shared_ptr<ProfileHolder> profile = CalProfile(to);
    GetGrayColor(source, v.data(), profile->Get(), result);
    return true;
  }
  case ADP::ColorSpace::CalRGB: {
    const std::shared_ptr<ProfileHolder> profile = CalProfile(to);
    GetRGBColor(source, v.data(), profile->Get(), result);
    return true;
  }
  case ADP::ColorSpace::Lab: {
    const std::shared_ptr<ProfileHolder> profile = CalProfile(to);
    GetLABColor(source, v.data(), profile->Get(), result);
    return true;
  }
  // Reads iccProfile, so a family added to the type needs its own case or a refusal above, or it
  // would land here.
  default: {
    const ADP::Stream_ICC_ProfilePtr stream = to->iccProfile;
    const std::shared_ptr<ProfileHolder> profileKept = IccProfile(stream);
    const ProfileHolder& profile = *profileKept;
    // Passes in rather than v, since the nested call scales CMYK again: 0.5 would become 50 and
    // then 5000.
    if (!profile)
      return ConvertReverseStep(from, in, ICCFallback(stream), result, depth + 1);
    GetIccColor(source, v.data(), profile.Get(), result, stream->N);
    return true;
  }
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
