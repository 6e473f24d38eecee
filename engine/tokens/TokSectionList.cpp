#include "engine/tokens/TokSectionList.h"

#include "engine/tokens/TokSection.h"

namespace Brevanteclor {
namespace WRT {

TokSectionList::TokSectionList() {}

TokSectionList::~TokSectionList() {}

void TokSectionList::resize(size_t count) {
  m_entries.resize(count);
  m_used = std::min(m_used, count);
}

void TokSectionList::clear() {
  m_entries.clear();
  m_used = 0;
}

void TokSectionList::ResetAll() {
  for (iterator it = begin(); it != end(); ++it)
    it->reset();
  m_used = 0;
}

} // namespace WRT
} // namespace Brevanteclor
