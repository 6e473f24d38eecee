#include "engine/templates/PageGroupData.h"

#include "engine/templates/TableStructure.h"

namespace Brevanteclor {
namespace WRT {

PageGroupData::PageGroupData(const PageGroupData& other) : m_props(other.m_props), m_elastic(other.m_elastic) {
  for (const auto& table : other.m_tables) {
    auto copy = std::make_shared<Section>(table->GetRect().Y1, table->GetRect().Y2);
    copy->SetTSName(table->GetTSName());
    const std::shared_ptr<TableStructure>& ts = table->GetTS();
    if (ts && ts->GetName().empty())
      copy->SetTS(std::make_shared<TableStructure>(*ts));
    else
      copy->SetTS(ts);
    m_tables.push_back(copy);
  }
}

} // namespace WRT
} // namespace Brevanteclor
