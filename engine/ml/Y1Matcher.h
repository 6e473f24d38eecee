#pragma once
// The vertical-position matcher of table tops: a YMatcher of kind "Y1" that
// takes the four sensor kinds of the band.
#include "engine/ml/YMatcher.h"

namespace Brevanteclor {
namespace WRT {
namespace ML {

class Y1Matcher : public YMatcher {
public:
  Y1Matcher() : YMatcher(L"Y1") {}
  // Sensor types above 0xF: "WRT::wrongParam".
  Y1Matcher(const Datas& datas, SensorType types, ProgressMonitor* monitor)
      : YMatcher(L"Y1", datas, types, monitor) {
    CheckBandSensorTypes(types);
  }
  Y1Matcher(const Y1Matcher&) = default;
  Y1Matcher& operator=(const Y1Matcher&) = default;

  void Load(const Property& property, ProgressMonitor* monitor) override { LoadBand(property, monitor); }
  void SetSensorTypes(SensorType types) override { SetBandSensorTypes(types); }
  void CreateSensors(ProgressMonitor* monitor) override { HarvestSensors(monitor); }
};

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
