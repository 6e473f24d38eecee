/*
 * Reduces a colour of any colour space to gray, RGB or CMYK components and packs those into bytes
 * of the output model. Convert runs the two halves in order: ToProcess calls itself for the base
 * or alternate space of nested colours, then ProcessToOutput chooses its formula. The size of the
 * process vector is all that tells the second half which model it holds, so a branch of ToProcess
 * must leave 1, 3 or 4 values there. Nothing is remembered between calls.
 */
#include "pdf/dal/rendering/ColorStandIn.h"

#include "common/Errors.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_ICC_Profile.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/rendering/FunctionStandIn.h"
#include "pdf/dal/rendering/PixelFormat.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace ColorStandInDetail {

// NaN fails the first comparison and so becomes 0.
double Clamp01(double v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

// Undoes the Lab curve: a cube above 6/29, a straight line below. L = 0 gives t = 16/116 = 4/29,
// which the line maps to 0.
double LabInverse(double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); }

double SRGBGamma(double v) {
  v = Clamp01(v);
  return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// IndexedTable returns a reference, so its empty result must outlive the call.
const std::string kEmpty;

} // namespace ColorStandInDetail

// A space that cannot be counted gives 0, so callers that size a buffer or a step from it raise it
// to at least 1.
int ColorStandIn::ComponentCount(const ADP::ColorSpacePtr& space) {
  try {
    return Colors::GetCompNum(space);
  } catch (const KOB::Errors&) {
    return 0;
  }
}

const std::string& ColorStandIn::IndexedTable(const ADP::ColorSpace& space) {
  // The stream wins over the string, even when its data is empty.
  if (space.lookupStream)
    return space.lookupStream->GetData();
  if (!space.lookupString.empty())
    return space.lookupString;
  return ColorStandInDetail::kEmpty;
}

void ColorStandIn::DefaultColor(const ADP::ColorSpacePtr& space, std::vector<double>& components) {
  components.clear();
  if (!space)
    return;
  switch (space->type) {
  case ADP::ColorSpace::DeviceCMYK:
    components = {0, 0, 0, 1};
    return;
  case ADP::ColorSpace::Separation:
    components = {1};
    return;
  case ADP::ColorSpace::DeviceN:
    components.assign(std::max<size_t>(1, space->colorants.size()), 1.0);
    return;
  case ADP::ColorSpace::Lab:
    // Zero may lie outside the a or b range: a range of 10 to 100 starts at 10.
    components = {0, std::clamp(0.0, space->range[0], space->range[1]), std::clamp(0.0, space->range[2], space->range[3])};
    return;
  default:
    components.assign(std::max(1, ComponentCount(space)), 0.0);
  }
}

bool ColorStandIn::ToProcess(const ADP::ColorSpacePtr& pointer, const std::vector<double>& c,
                             std::vector<double>& process, int depth) const {
  using namespace ColorStandInDetail;
  // Components missing from a short colour read as 0.
  auto at = [&](size_t i) { return i < c.size() ? c[i] : 0.0; };
  // A null space, or nesting deeper than eight steps, ends as black that still paints. This also
  // stops a space that refers back to itself.
  if (!pointer || depth > 8) {
    process = {0};
    return true;
  }
  const ADP::ColorSpace& space = *pointer;
  switch (space.type) {
  case ADP::ColorSpace::DeviceGray:
  case ADP::ColorSpace::CalGray:
    process = {Clamp01(at(0))};
    return true;
  case ADP::ColorSpace::DeviceRGB:
  case ADP::ColorSpace::CalRGB:
    process = {Clamp01(at(0)), Clamp01(at(1)), Clamp01(at(2))};
    return true;
  case ADP::ColorSpace::DeviceCMYK:
    process = {Clamp01(at(0)), Clamp01(at(1)), Clamp01(at(2)), Clamp01(at(3))};
    return true;
  case ADP::ColorSpace::ICCBased: {
    // The profile itself is not applied; only its component count matters. A Lab alternate is the
    // exception, because its values do not run from 0 to 1 and clamping would ruin them.
    const int n = ComponentCount(pointer);
    if (n == 1)
      process = {Clamp01(at(0))};
    else if (n == 4)
      process = {Clamp01(at(0)), Clamp01(at(1)), Clamp01(at(2)), Clamp01(at(3))};
    else if (n == 3 && space.iccProfile && space.iccProfile->Alternate &&
             space.iccProfile->Alternate->type == ADP::ColorSpace::Lab)
      return ToProcess(space.iccProfile->Alternate, c, process, depth + 1);
    else
      process = {Clamp01(at(0)), Clamp01(at(1)), Clamp01(at(2))};
    return true;
  }
  case ADP::ColorSpace::Lab: {
    const double l = at(0), a = at(1), b = at(2);
    // L = 100 with a = b = 0 makes all three values 1, so XYZ equals the white point.
    const double fy = (l + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    const double X = space.whitePoint[0] * LabInverse(fx);
    const double Y = space.whitePoint[1] * LabInverse(fy);
    const double Z = space.whitePoint[2] * LabInverse(fz);
    // D50 XYZ to linear sRGB (Bradford-adapted matrix).
    const double r = 3.1338561 * X - 1.6168667 * Y - 0.4906146 * Z;
    const double g = -0.9787684 * X + 1.9161415 * Y + 0.0334540 * Z;
    const double bl = 0.0719453 * X - 0.2289914 * Y + 1.4052427 * Z;
    process = {SRGBGamma(r), SRGBGamma(g), SRGBGamma(bl)};
    return true;
  }
  case ADP::ColorSpace::Indexed: {
    const std::string& table = IndexedTable(space);
    const int n = std::max(1, ComponentCount(space.indexedBase));
    // Rounds to the nearest entry and keeps it within 0 to hiVal. Entry 3 over an RGB base starts
    // at byte 9.
    const double index = std::clamp(std::floor(at(0) + 0.5), 0.0, static_cast<double>(space.hiVal));
    const size_t offset = static_cast<size_t>(index) * static_cast<size_t>(n);
    std::vector<double> base(static_cast<size_t>(n), 0.0);
    const bool lab = space.indexedBase && space.indexedBase->type == ADP::ColorSpace::Lab;
    for (int i = 0; i < n; ++i) {
      // Entries past the end of a short table read as 0. The cast keeps bytes above 127 from
      // turning negative where char is signed.
      const double v = offset + i < table.size() ? static_cast<uint8_t>(table[offset + i]) / 255.0 : 0.0;
      // Lab bytes are stretched to real ranges: L to 0..100, a and b to their own pair. With a
      // range of -128 to 127, byte 128 gives 0.
      if (lab)
        base[i] = i == 0 ? v * 100 : space.indexedBase->range[2 * (i - 1)] +
                                         v * (space.indexedBase->range[2 * (i - 1) + 1] -
                                              space.indexedBase->range[2 * (i - 1)]);
      else
        base[i] = v;
    }
    return ToProcess(space.indexedBase, base, process, depth + 1);
  }
  case ADP::ColorSpace::Separation:
  case ADP::ColorSpace::DeviceN: {
    const bool separation = space.type == ADP::ColorSpace::Separation;
    // The false travels up through nested calls, so Convert leaves the output bytes untouched.
    if (separation && space.colorant == "None")
      return false;
    std::vector<double> alternate;
    const auto& transform = separation ? space.separationTintTransform : space.deviceNTintTransform;
    const auto& alternateSpace = separation ? space.separationAlternate : space.deviceNAlternate;
    // Too few outputs count as failure, since the missing ones would silently read as 0.
    if (alternateSpace && FunctionStandIn::Evaluate(transform, c, alternate) &&
        static_cast<int>(alternate.size()) >= ComponentCount(alternateSpace))
      return ToProcess(alternateSpace, alternate, process, depth + 1);
    // Without a usable transform the tints are shown as gray ink.
    double ink = 0;
    // The strongest tint decides: 0.2 and 0.7 give gray 0.3.
    for (double t : c)
      ink = std::max(ink, Clamp01(t));
    process = {1 - ink};
    return true;
  }
  default:
    process = {0};
    return true;
  }
}

void ColorStandIn::ProcessToOutput(const double* p, int count, uint8_t* out) const {
  double r, g, b;
  if (count == m_outputColors) {
    for (int i = 0; i < count; ++i)
      out[i] = ToByte(p[i]);
    return;
  }
  if (count == 1) {
    if (m_outputColors == 3) {
      out[0] = out[1] = out[2] = ToByte(p[0]);
    } else {
      // Gray uses black ink alone: 0.25 becomes K 0.75.
      out[0] = out[1] = out[2] = 0;
      out[3] = ToByte(1 - p[0]);
    }
    return;
  }
  if (count == 4) {
    const double k = p[3];
    if (m_outputColors == 1) {
      // Weighted inks and black add up, capped at full ink: cyan 0.5 with black 0.2 gives 1 - 0.35
      // = 0.65.
      out[0] = ToByte(1 - std::min(1.0, 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2] + k));
      return;
    }
    r = (1 - p[0]) * (1 - k);
    g = (1 - p[1]) * (1 - k);
    b = (1 - p[2]) * (1 - k);
  } else {
    r = p[0];
    g = p[1];
    b = p[2];
  }
  if (m_outputColors == 1) {
    out[0] = ToByte(0.3 * r + 0.59 * g + 0.11 * b);
  } else if (m_outputColors == 3) {
    out[0] = ToByte(r);
    out[1] = ToByte(g);
    out[2] = ToByte(b);
  } else {
    // Black takes the share common to all three inks. RGB 0.8, 0.4, 0.2 gives K 0.2, then C 0, M
    // 0.5, Y 0.75.
    const double k = 1 - std::max(r, std::max(g, b));
    // Pure black would divide by zero below.
    if (k >= 1) {
      out[0] = out[1] = out[2] = 0;
      out[3] = 255;
      return;
    }
    out[0] = ToByte((1 - r - k) / (1 - k));
    out[1] = ToByte((1 - g - k) / (1 - k));
    out[2] = ToByte((1 - b - k) / (1 - k));
    out[3] = ToByte(k);
  }
}

bool ColorStandIn::Convert(const ADP::ColorSpacePtr& space, const std::vector<double>& components,
                           uint8_t* out) const {
  std::vector<double> process;
  if (!ToProcess(space, components, process))
    return false;
  ProcessToOutput(process.data(), static_cast<int>(process.size()), out);
  return true;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
