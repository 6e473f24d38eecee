#include "engine/tokens/TokSectionList.h"

#include "engine/tokens/TokSection.h"

namespace Brevanteclor {
namespace WRT {

TokSectionList::TokSectionList() {}

TokSectionList::~TokSectionList() {}

const TokSectionList::Entry TokSectionList::s_none;

void TokSectionList::resize(size_t count) {
  if (count < m_entries.size())
    m_entries.resize(count);
  m_size = count;
  m_used = std::min(m_used, count);
}

void TokSectionList::Store(size_t index) { m_entries.resize(index + 1); }

void TokSectionList::clear() {
  m_entries.clear();
  m_size = 0;
  m_used = 0;
}

void TokSectionList::ResetAll() {
  for (iterator it = begin(); it != end(); ++it)
    it->reset();
  m_used = 0;
}

} // namespace WRT
} // namespace Brevanteclor
