#pragma once
// A saved template's page group: its data and the pages it was made from.
#include "engine/templates/PageGroupData.h"
#include "engine/templates/PageRange.h"

#include <memory>
#include <string>

namespace Brevanteclor {
namespace WRT {

class ExProperty;
class Property;

class PageGroup : public PageGroupData {
public:
  // The last page of a range open to the end of the document.
  static constexpr uint32_t openEnd = 4294967295u;

  PageGroup() {}
  PageGroup(const PageGroupData& data, const PageRange& range) : PageGroupData(data), m_range(range) {}
  PageGroup(const PageGroup& other) = default;
  PageRange& GetPageRange() { return m_range; }
  const PageRange& GetPageRange() const { return m_range; }
  void SetPageRange(const PageRange& range) { m_range = range; }

  // The child "PageRange" with the text first-last (an open range too:
  // N-4294967295), whatever `all` says.
  void SavePageRange(ExProperty& node) const;
  // The "PageRange" children of node, the later winning. The current form
  // wants both parts ("5" is 5 to 5) and refuses "Scripts"; the 8.0 form
  // lets either part out (first 1, last open). Pages are unsigned 32-bit
  // numbers from 1; a range missing or ending before it starts:
  // "WRT::wrongFormat".
  void LoadPageRange(const Property& node);
  void LoadPageRange_8_0(const Property& node);

private:
  void ReadPageRanges(const Property& node, bool format8);

  PageRange m_range;
};

// The order of a template's groups: ascending by first page, then by last page.
bool PageGroupLess(const std::shared_ptr<PageGroup>& a, const std::shared_ptr<PageGroup>& b);

} // namespace WRT
} // namespace Brevanteclor
