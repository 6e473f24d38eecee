#pragma once
// The template data of a run of pages: header and footer properties and the
// tables, top to bottom.
#include "engine/templates/PageRange.h"
#include "engine/templates/PageRangePropsBase.h"
#include "engine/templates/Section.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace G9 {
struct PageGroup;
}

class PageGroupData {
public:
  PageGroupData() { PageGroupData::Reset(); }
  // New sections with the same bands and stored names; a structure without a
  // name is copied with its table, a named one is shared.
  PageGroupData(const PageGroupData& other);
  PageGroupData& operator=(const PageGroupData& other);
  // From a 9.0 group: its properties, one section a 9.0 section, its flag.
  explicit PageGroupData(const G9::PageGroup& group);
  PageGroupData& operator=(const G9::PageGroup& group);
  virtual ~PageGroupData() {}

  PageRangePropsBase& GetPageRangeProps() { return m_props; }
  const PageRangePropsBase& GetPageRangeProps() const { return m_props; }
  void SetPageRangeProps(const PageRangePropsBase& props) { m_props = props; }
  std::vector<std::shared_ptr<Section>>& GetTables() { return m_tables; }
  const std::vector<std::shared_ptr<Section>>& GetTables() const { return m_tables; }
  // The sections are shared, not copied; an empty entry is refused
  // ("WRT::wrongParam" with its index), the list then stays.
  void SetTables(const std::vector<std::shared_ptr<Section>>& tables);
  bool IsElastic() const { return m_elastic; }
  void SetIsElastic(bool elastic) { m_elastic = elastic; }

  // Sections compare by value, in order.
  bool operator==(const PageGroupData& other) const;
  bool operator!=(const PageGroupData& other) const { return !(*this == other); }

  // Defaults: no tables, default properties, not elastic (and whatever a
  // derived kind keeps besides).
  virtual void Reset();
  // "PageRangeProps" (when not the defaults), one "Table" a section, then
  // "IsElastic" (when set); all: the defaults too.
  virtual void Save(ExProperty& node, bool all) const;
  // Every load starts from the defaults (the virtual Reset) and fills the
  // object in place: a failed load leaves what was read before the failure
  // ("WRT::wrongFormat" after a child's own error).
  // Older texts: one table from the whole node (when not all skipped) and
  // the header and footer lines.
  virtual void Load_7_0_CL(const Property& node);
  virtual void Load_7_0_Server(const Property& node);
  // 8.0: "PageRangeProps" and "Section" children; the first table at the
  // top of the page, each ending a point above the next.
  virtual void Load_8_0(const Property& node);
  // Tables sorted top to bottom; an open bottom ends a point above the next
  // table (which must leave the table some height); overlaps are refused.
  virtual void Load(const Property& node);

protected:
  // The readers behind the loads: they fill this object from the base
  // defaults and throw on failure; where names the public load.
  void ReadCurrent(const Property& node, const char* where);
  void Read_8_0(const Property& node, const char* where);
  void Read_7_0(const Property& node, bool client);

private:
  PageRangePropsBase m_props;
  std::vector<std::shared_ptr<Section>> m_tables;
  bool m_elastic = false;
};

} // namespace WRT
} // namespace Brevanteclor
