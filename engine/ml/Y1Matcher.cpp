/*
 * Narrows the general vertical matcher to kind "Y1" by refusing sensor types with bits above 0xF,
 * whether they come from a constructor, a setter or a stored node.
 */
#include "engine/ml/Y1Matcher.h"

#include "engine/Raise.h"

namespace Brevanteclor {
namespace WRT {
namespace ML {

Y1Matcher::Y1Matcher(const Datas& datas, SensorType types, ProgressMonitor* monitor)
    : YMatcher(L"Y1", datas, types, monitor) {
  if (static_cast<unsigned>(types) & ~0xFu)
    WRT_THROW(wrongParam, static_cast<unsigned long long>(static_cast<unsigned>(types)));
}

void Y1Matcher::Load(const Property& property, ProgressMonitor* monitor) {
  Clear();
  YMatcher::Load(property, monitor);
  // The state is tested first, so sensor types are read only from an untrained matcher.
  if (GetState() == Untrained && (static_cast<unsigned>(GetSensorTypes()) & ~0xFu))
    WRT_THROW(wrongFormat, static_cast<unsigned long long>(static_cast<unsigned>(GetSensorTypes())));
}

void Y1Matcher::SetSensorTypes(SensorType types) {
  // Checked before forwarding, so a refused value never reaches the base.
  if (static_cast<unsigned>(types) & ~0xFu)
    WRT_THROW(wrongParam, static_cast<unsigned long long>(static_cast<unsigned>(types)));
  YMatcher::SetSensorTypes(types);
}

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
