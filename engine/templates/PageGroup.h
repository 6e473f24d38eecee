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
  PageGroup& operator=(const PageGroup& other) = default;
  // A 9.0 group with its pages as they are.
  explicit PageGroup(const G9::PageGroup& group) { *this = group; }
  PageGroup& operator=(const G9::PageGroup& group);

  PageRange& GetPageRange() { return m_range; }
  const PageRange& GetPageRange() const { return m_range; }
  void SetPageRange(const PageRange& range) { m_range = range; }

  bool operator==(const PageGroup& o) const { return PageGroupData::operator==(o) && m_range == o.m_range; }
  bool operator!=(const PageGroup& o) const { return !(*this == o); }

  // The group data's, then pages 0 to 0.
  void Reset() override;
  // The group data, then "PageRange" (always).
  void Save(ExProperty& node, bool all) const override;
  // From the defaults, the group data and then its pages, in place: a
  // failure leaves what was read before it.
  // The older texts carry no pages: every page, 1 to open end.
  void Load_7_0_CL(const Property& node) override;
  void Load_7_0_Server(const Property& node) override;
  void Load_8_0(const Property& node) override;
  void Load(const Property& node) override;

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
  // Into range as it goes (the first page before the last is read).
  void ReadPageRanges(const Property& node, bool format8, PageRange& range);

  PageRange m_range;
};

// The order of a template's groups: ascending by first page, then by last
// page. Found by argument lookup, so sorting a list of groups uses it.
bool operator<(const std::shared_ptr<PageGroup>& a, const std::shared_ptr<PageGroup>& b);

} // namespace WRT
} // namespace Brevanteclor
