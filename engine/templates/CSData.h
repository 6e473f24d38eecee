#pragma once
// The template data that the pages of one range share in template mode.
#include "engine/templates/PageGroupData.h"

namespace Brevanteclor {
namespace WRT {

class CSData : public PageGroupData {
public:
  CSData() {}
  CSData(const CSData& other) = default;
  CSData& operator=(const CSData& other) = default;
  explicit CSData(const PageGroupData& group) : PageGroupData(group) {}

  // The group data's defaults, custom row lines off and not worked out,
  // rotation per page.
  void Reset() override {
    PageGroupData::Reset();
    custHorLinesEnabled = false;
    custHorLinesCalculated = false;
    rotationEnabled = true;
    rangeRotation = 0;
  }

  // Custom row lines are in force for the range; they have been worked out.
  bool custHorLinesEnabled = false;
  bool custHorLinesCalculated = false;
  // False: every page of the range shows rotation (degrees, a right angle).
  bool rotationEnabled = true;
  uint16_t rangeRotation = 0;
};

} // namespace WRT
} // namespace Brevanteclor
