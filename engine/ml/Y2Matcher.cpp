/*
 * Limits a YMatcher to the four lowest sensor type bits, testing them on construction, on load and
 * in the setter, and leaves the rest to the base class.
 */
#include "engine/ml/Y2Matcher.h"

#include "engine/Raise.h"

namespace Brevanteclor {
namespace WRT {
namespace ML {

Y2Matcher::Y2Matcher(const Datas& datas, SensorType types, ProgressMonitor* monitor)
    : YMatcher(L"Y2", datas, types, monitor) {
  if (static_cast<unsigned>(types) & ~0xFu)
    WRT_THROW(wrongParam, static_cast<unsigned long long>(static_cast<unsigned>(types)));
}

void Y2Matcher::Load(const Property& property, ProgressMonitor* monitor) {
  Clear();
  YMatcher::Load(property, monitor);
  // The state is tested first because GetSensorTypes throws on a finalized matcher, which keeps no
  // sensor types.
  if (GetState() == Untrained && (static_cast<unsigned>(GetSensorTypes()) & ~0xFu))
    WRT_THROW(wrongFormat, static_cast<unsigned long long>(static_cast<unsigned>(GetSensorTypes())));
}

void Y2Matcher::SetSensorTypes(SensorType types) {
  if (static_cast<unsigned>(types) & ~0xFu)
    WRT_THROW(wrongParam, static_cast<unsigned long long>(static_cast<unsigned>(types)));
  YMatcher::SetSensorTypes(types);
}

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
