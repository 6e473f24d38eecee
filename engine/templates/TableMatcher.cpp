#include "engine/templates/TableMatcher.h"

#include "engine/Raise.h"
#include "engine/templates/TableStructure.h"

namespace Brevanteclor {
namespace WRT {

ML::TableMatcher::TableMatcher(const std::wstring& name, SensorType sensorTypes) : m_sensorTypes(sensorTypes) {
  SetName(name);
  if (sensorTypes == 0)
    WRT_THROW(wrongParam);
  if (sensorTypes & ~0xFu)
    WRT_THROW(wrongParam, sensorTypes);
}

void ML::TableMatcher::SetName(const std::wstring& name) {
  if (!IsValidName(name))
    WRT_THROW(wrongParam, name);
  m_name = name;
}

void ML::TableMatcher::Train(const std::vector<InData>& data) {
  m_training.insert(m_training.end(), data.begin(), data.end());
  if (!data.empty() && m_state == empty)
    m_state = trained;
}

} // namespace WRT
} // namespace Brevanteclor
