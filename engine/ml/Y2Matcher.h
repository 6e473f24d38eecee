#pragma once
// The vertical-position matcher of table bottoms: a YMatcher of kind "Y2" that
// takes the four sensor kinds of the band.
#include "engine/ml/YMatcher.h"

namespace Brevanteclor {
namespace WRT {
namespace ML {

class Y2Matcher : public YMatcher {
public:
  Y2Matcher() : YMatcher(L"Y2", kBandSensorTypes) {}
  // Sensor types above 0xF: "WRT::wrongParam".
  Y2Matcher(const Datas& datas, SensorType types, ProgressMonitor* monitor)
      : YMatcher(L"Y2", datas, types, monitor, kBandSensorTypes) {}
  Y2Matcher(const Y2Matcher&) = default;
  Y2Matcher& operator=(const Y2Matcher&) = default;

  void CreateSensors(ProgressMonitor* monitor) override { HarvestSensors(monitor); }
};

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
