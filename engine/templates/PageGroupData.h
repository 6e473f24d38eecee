#pragma once
// The template data of a run of pages: header and footer properties and the
// tables, top to bottom. CSData is the form a document's pages share in
// template mode, PageGroup the form a saved template keeps with its pages.
#include "engine/page/Spaces.h"
#include "engine/templates/PageRangePropsBase.h"
#include "engine/templates/Section.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {

struct PageRange {
  uint32_t first = 0;
  uint32_t last = 0;
  bool operator==(const PageRange& o) const { return first == o.first && last == o.last; }
  bool operator!=(const PageRange& o) const { return !(*this == o); }
};

class PageGroupData {
public:
  PageGroupData() {}
  // New sections with the same bands and stored names; a structure without a
  // name is copied with its table, a named one is shared.
  PageGroupData(const PageGroupData& other);
  PageGroupData& operator=(const PageGroupData&) = delete;
  virtual ~PageGroupData() {}

  PageRangePropsBase& GetPageRangeProps() { return m_props; }
  const PageRangePropsBase& GetPageRangeProps() const { return m_props; }
  std::vector<std::shared_ptr<Section>>& GetTables() { return m_tables; }
  const std::vector<std::shared_ptr<Section>>& GetTables() const { return m_tables; }
  bool IsElastic() const { return m_elastic; }
  void SetElastic(bool elastic) { m_elastic = elastic; }

private:
  PageRangePropsBase m_props;
  std::vector<std::shared_ptr<Section>> m_tables;
  bool m_elastic = false;
};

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
