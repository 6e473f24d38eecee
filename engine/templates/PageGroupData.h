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

} // namespace WRT
} // namespace Brevanteclor
