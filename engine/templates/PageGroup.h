#pragma once
// A saved template's page group: its data and the pages it was made from.
#include "engine/templates/PageGroupData.h"
#include "engine/templates/PageRange.h"

namespace Brevanteclor {
namespace WRT {

class PageGroup : public PageGroupData {
public:
  PageGroup() {}
  PageGroup(const PageGroupData& data, const PageRange& range) : PageGroupData(data), m_range(range) {}
  PageGroup(const PageGroup& other) = default;
  PageRange& GetPageRange() { return m_range; }
  const PageRange& GetPageRange() const { return m_range; }

private:
  PageRange m_range;
};

} // namespace WRT
} // namespace Brevanteclor
