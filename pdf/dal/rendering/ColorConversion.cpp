#include "pdf/dal/rendering/ColorConversion.h"

#include "common/Errors.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/color/Functions.h"
#include "pdf/dal/rendering/PixelFormat.h"

#include <algorithm>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace ColorConversionDetail {

// DeviceGray 0 or 1 into an RGB output: black or white, the bytes the
// transforms of every intent give them (the gray profile's white is the
// RGB profiles' white, so not even the absolute intent moves it).
bool PlainGrayExtreme(const ADP::ColorSpacePtr& space, const std::vector<double>& components, DAL::ColorSpace output,
                      std::vector<uint8_t>& bytes) {
  if (space->type != ADP::ColorSpace::DeviceGray || components.size() != 1 ||
      (components[0] != 0.0 && components[0] != 1.0))
    return false;
  if (output != DAL::ColorSpaceSRGB && output != DAL::ColorSpaceAdobeRGB && output != DAL::ColorSpaceAppleRGB)
    return false;
  bytes.assign(3, components[0] == 0.0 ? 0 : 255);
  return true;
}

} // namespace ColorConversionDetail

// A colour as the service gave it (components 0..1) and as output bytes;
// both empty for a colour that paints nothing.
struct ColorConversion::Converted {
  std::vector<uint8_t> bytes;
  std::vector<double> components;
};

struct ColorConversion::Memo {
  struct Entry : Converted {
    ADP::ColorSpacePtr keep; // keeps the record alive while its address is a key
  };
  std::map<std::pair<const void*, std::vector<double>>, Entry> entries;
  ADP::ColorSpacePtr device[3];
  static constexpr size_t kMaxEntries = 4096;
  // The last device colours converted, by a hash of their components: a
  // page that sets a colour before each of thousands of small paints
  // (and the same few colours again and again) finds it without the
  // service's lock and map. An entry counts only under the generation in
  // which it was made; a change of the spaces that replace the device
  // spaces, or of the service, ends a generation.
  struct Quick {
    double components[4];
    const void* standIn;
    int32_t intent;
    uint32_t generation;
    int count;
    uint8_t bytes[4];
  };
  static constexpr size_t kQuick = 64;
  Quick quick[kQuick] = {};
  uint32_t generation = 1;
};

ColorConversion::ColorConversion(DAL::ColorSpace output)
    : m_output(output), m_outputColors(DAL::Colors::GetCompNum(output)), m_memo(std::make_shared<Memo>()) {
  m_memo->device[0].Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceGray));
  m_memo->device[1].Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
  m_memo->device[2].Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceCMYK));
}

void ColorConversion::Attach(DAL::Colors* colors) {
  if (colors != m_colors) {
    m_memo->entries.clear();
    ++m_memo->generation;
  }
  m_colors = colors;
}

void ColorConversion::ForgetColors() {
  m_memo->entries.clear();
  ++m_memo->generation;
}

int ColorConversion::ComponentCount(const ADP::ColorSpacePtr& space) {
  try {
    return DAL::Colors::GetCompNum(space);
  } catch (const KOB::Errors&) {
    return 0;
  }
}

void ColorConversion::DefaultColor(const ADP::ColorSpacePtr& space, std::vector<double>& components) {
  components.clear();
  if (!space)
    return;
  try {
    DAL::Colors::GetDefaultColor(space, components);
  } catch (const KOB::Errors&) {
    components.assign(static_cast<size_t>(std::max(1, ComponentCount(space))), 0.0);
  }
}

bool ColorConversion::Evaluate(const ADP::FunctionPtr& function, const std::vector<double>& in,
                               std::vector<double>& out) {
  out.clear();
  if (!function)
    return false;
  try {
    // The evaluator keeps no state, so one made here serves.
    DAL::Functions functions;
    functions.Execute(function, in, out);
    return true;
  } catch (const KOB::Errors&) {
    out.clear();
    return false;
  }
}

bool ColorConversion::EvaluateMany(const ADP::FunctionPtr& function, const std::vector<double>& in,
                                   std::vector<double>& out, size_t& perPoint) {
  out.clear();
  perPoint = 0;
  if (!function || in.empty())
    return false;
  try {
    DAL::Functions functions;
    // With no room the call only counts the outputs (a null buffer would be
    // refused, and every table would take the slow road point by point).
    double none = 0;
    const size_t size = functions.Execute(function, in.data(), in.size(), &none, 0);
    if (size == 0 || size % in.size() != 0)
      return false;
    out.resize(size);
    // A value where the function fails takes zeros, as the peers draw it,
    // without an error for each such value.
    std::vector<uint8_t> failed(in.size());
    functions.ExecuteEach(function, in.data(), in.size(), out.data(), out.size(), failed.data(), failed.size());
    perPoint = size / in.size();
    return true;
  } catch (const KOB::Errors&) {
    out.clear();
    return false;
  }
}

const ColorConversion::Converted& ColorConversion::Remembered(const ADP::ColorSpacePtr& space,
                                                              const std::vector<double>& components) const {
  // The rendering intent in force is part of what the colour becomes.
  std::vector<double> keyValues(components);
  keyValues.push_back(-1.0 - DAL::Colors::IntentScope::Current());
  auto key = std::make_pair(static_cast<const void*>(space.GetRef()), std::move(keyValues));
  auto found = m_memo->entries.find(key);
  if (found != m_memo->entries.end())
    return found->second;
  Memo::Entry entry;
  entry.keep = space;
  if (m_colors && ColorConversionDetail::PlainGrayExtreme(space, components, m_output, entry.bytes)) {
    // Black and white need no transform: building one costs more than most
    // text pages spend on all their other colours.
    entry.components.assign(entry.bytes.size(), components[0]);
  } else if (m_colors) {
    try {
      std::vector<double> values(components);
      const size_t n = static_cast<size_t>(DAL::Colors::GetCompNum(space));
      values.resize(n, 0.0);
      std::vector<double> result;
      if (m_colors->ConvertColor(space, values, m_output, result, m_ucr ? *m_ucr : ADP::FunctionPtr(),
                                 m_bg ? *m_bg : ADP::FunctionPtr()) &&
          result.size() >= static_cast<size_t>(m_outputColors)) {
        entry.bytes.resize(static_cast<size_t>(m_outputColors));
        for (int i = 0; i < m_outputColors; ++i)
          entry.bytes[i] = ToByte(result[i]);
        entry.components.assign(result.begin(), result.begin() + m_outputColors);
      }
    } catch (const KOB::Errors&) {
      entry.bytes.clear();
      entry.components.clear();
    }
  }
  if (m_memo->entries.size() >= Memo::kMaxEntries)
    m_memo->entries.clear();
  return m_memo->entries.emplace(std::move(key), std::move(entry)).first->second;
}

void ColorConversion::SetDeviceStandIns(const ADP::ColorSpacePtr& gray, const ADP::ColorSpacePtr& rgb,
                                        const ADP::ColorSpacePtr& cmyk) {
  m_standIns[0] = gray;
  m_standIns[1] = rgb;
  m_standIns[2] = cmyk;
  ++m_memo->generation;
}

const ADP::ColorSpacePtr& ColorConversion::StandIn(const ADP::ColorSpacePtr& space) const {
  const int family = space->type == ADP::ColorSpace::DeviceGray   ? 0
                     : space->type == ADP::ColorSpace::DeviceRGB  ? 1
                     : space->type == ADP::ColorSpace::DeviceCMYK ? 2
                                                                  : -1;
  return family >= 0 && m_standIns[family] ? m_standIns[family] : space;
}

bool ColorConversion::Convert(const ADP::ColorSpacePtr& given, const std::vector<double>& components,
                              uint8_t* out) const {
  if (!given)
    return false;
  const ADP::ColorSpacePtr& space = StandIn(given);
  // The colorant None paints nothing at all, not the service's "no ink".
  if (space->type == ADP::ColorSpace::Separation && space->colorant == "None")
    return false;
  // A device colour (no stand-in took its place) converts alike in every
  // renderer of the document: the service keeps it for the next one.
  const int family = space->type == ADP::ColorSpace::DeviceGray   ? 0
                     : space->type == ADP::ColorSpace::DeviceRGB  ? 1
                     : space->type == ADP::ColorSpace::DeviceCMYK ? 2
                                                                  : -1;
  const bool shared = m_colors && family >= 0;
  const int32_t intent = DAL::Colors::IntentScope::Current();
  const int count = static_cast<int>(components.size());
  if (shared) {
    std::vector<uint8_t> kept;
    if (m_colors->FindDeviceBytes(family, m_output, intent, components.data(), count, kept) &&
        (kept.empty() || kept.size() == static_cast<size_t>(m_outputColors))) {
      std::copy(kept.begin(), kept.end(), out);
      return !kept.empty();
    }
  }
  const std::vector<uint8_t>& bytes = Remembered(space, components).bytes;
  if (shared)
    m_colors->KeepDeviceBytes(family, m_output, intent, components.data(), count, bytes);
  if (bytes.empty())
    return false;
  std::copy(bytes.begin(), bytes.end(), out);
  return true;
}

bool ColorConversion::ConvertComponents(const ADP::ColorSpacePtr& given, const std::vector<double>& components,
                                        double* out) const {
  if (!given)
    return false;
  const ADP::ColorSpacePtr& space = StandIn(given);
  if (space->type == ADP::ColorSpace::Separation && space->colorant == "None")
    return false;
  const std::vector<double>& converted = Remembered(space, components).components;
  if (converted.empty())
    return false;
  std::copy(converted.begin(), converted.end(), out);
  return true;
}

bool ColorConversion::ConvertRun(const ADP::ColorSpacePtr& given, const double* components, uint32_t count,
                                 uint8_t* out) const {
  // Every value is written by the conversion: a buffer the thread keeps
  // for runs of a shading's size, not one zeroed for each run.
  const size_t size = static_cast<size_t>(count) * m_outputColors;
  constexpr size_t kKeptValues = size_t(4) << 14;
  thread_local std::vector<double> kept;
  std::vector<double> own;
  std::vector<double>& result = size <= kKeptValues ? kept : own;
  if (result.size() < size)
    result.resize(size);
  if (!ConvertRun(given, components, count, result.data()))
    return false;
  for (size_t i = 0; i < size; ++i)
    out[i] = ToByte(result[i]);
  return true;
}

bool ColorConversion::ConvertRun(const ADP::ColorSpacePtr& given, const double* components, uint32_t count,
                                 double* out) const {
  if (!given || !m_colors || count == 0)
    return false;
  const ADP::ColorSpacePtr& space = StandIn(given);
  if (space->type == ADP::ColorSpace::Separation && space->colorant == "None")
    return false;
  try {
    const uint32_t n = DAL::Colors::GetCompNum(space);
    const size_t size = static_cast<size_t>(count) * m_outputColors;
    return m_colors->ConvertColor(space, components, count * n, m_output, out, static_cast<uint32_t>(size),
                                  ADP::FunctionPtr(), ADP::FunctionPtr());
  } catch (const KOB::Errors&) {
    return false;
  }
}

void ColorConversion::ProcessToOutput(const double* process, int count, uint8_t* out) const {
  const int family = count == 1 ? 0 : (count == 3 ? 1 : 2);
  Memo& memo = *m_memo;
  Memo::Quick* quick = nullptr;
  if (count >= 1 && count <= 4 && m_outputColors <= 4) {
    uint64_t hash = static_cast<uint64_t>(count);
    for (int k = 0; k < count; ++k) {
      uint64_t bits;
      std::memcpy(&bits, process + k, sizeof bits);
      hash = (hash ^ bits) * 0x9E3779B97F4A7C15ull;
    }
    quick = &memo.quick[(hash >> 58) % Memo::kQuick];
    const int32_t intent = DAL::Colors::IntentScope::Current();
    const void* standIn = m_standIns[family].GetRef();
    if (quick->generation == memo.generation && quick->count == count && quick->intent == intent &&
        quick->standIn == standIn &&
        std::memcmp(quick->components, process, sizeof(double) * static_cast<size_t>(count)) == 0) {
      std::memcpy(out, quick->bytes, static_cast<size_t>(m_outputColors));
      return;
    }
    quick->generation = 0;
    quick->count = count;
    quick->intent = intent;
    quick->standIn = standIn;
    std::memcpy(quick->components, process, sizeof(double) * static_cast<size_t>(count));
  }
  std::vector<double> values(process, process + count);
  if (!Convert(memo.device[family], values, out))
    std::fill(out, out + m_outputColors, 0);
  if (quick) {
    std::memcpy(quick->bytes, out, static_cast<size_t>(m_outputColors));
    quick->generation = memo.generation;
  }
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
