#pragma once
// The vertical-position matcher of table bottoms: a YMatcher of kind "Y2" that
// takes the four sensor kinds of the band.
#include "engine/ml/YMatcher.h"

namespace Brevanteclor {
namespace WRT {
namespace ML {

class Y2Matcher : public YMatcher {
public:
  Y2Matcher() : YMatcher(L"Y2") {}
  // Sensor types above 0xF: "WRT::wrongParam".
  Y2Matcher(const Datas& datas, SensorType types, ProgressMonitor* monitor)
      : YMatcher(L"Y2", datas, types, monitor) {
    CheckBandSensorTypes(types);
  }
  Y2Matcher(const Y2Matcher&) = default;
  Y2Matcher& operator=(const Y2Matcher&) = default;

  void Load(const Property& property, ProgressMonitor* monitor) override { LoadBand(property, monitor); }
  void SetSensorTypes(SensorType types) override { SetBandSensorTypes(types); }
  void CreateSensors(ProgressMonitor* monitor) override { HarvestSensors(monitor); }
};

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
