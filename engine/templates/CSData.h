#pragma once
// The template data that the pages of one range share in template mode.
#include "engine/templates/PageGroupData.h"

namespace Brevanteclor {
namespace WRT {

class CSData : public PageGroupData {
public:
  CSData() {}
  CSData(const CSData& other) = default;
  explicit CSData(const PageGroupData& group) : PageGroupData(group) {}

  bool custRowLinesEnabled = false;
  bool custRowLinesFlag2 = false;
  bool rotationEnabled = true;
  int rotation = 0;
};

} // namespace WRT
} // namespace Brevanteclor
