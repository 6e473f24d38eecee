#pragma once
// The template data that the pages of one range share in template mode.
#include "common/RightAngles.h"
#include "engine/templates/PageGroupData.h"

namespace Brevanteclor {
namespace WRT {

class CSData : public PageGroupData {
public:
  CSData() {
    rangeRotation = KOB::RightAnglesDegs();
    CSData::Reset();
  }

  // The group data's defaults, custom row lines off and not worked out,
  // rotation per page.
  void Reset() override {
    PageGroupData::Reset();
    custHorLinesEnabled = false;
    custHorLinesComputed = false;
    rotationEnabled = true;
    rangeRotation = KOB::RightAnglesDegs();
  }

  // Custom row lines are in force for the range; they have been worked out.
  bool custHorLinesEnabled = false;
  bool custHorLinesComputed = false;
  // False: every page of the range shows rangeRotation (degrees, a right angle).
  bool rotationEnabled = true;
  KOB::RightAnglesDegs rangeRotation;
};

} // namespace WRT
} // namespace Brevanteclor
