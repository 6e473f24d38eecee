#include "engine/page/AutoHorLinesKeeper.h"

#include "engine/Raise.h"
#include "engine/page/Page.h"

namespace Brevanteclor {
namespace WRT {

AutoHorLinesKeeper::AutoHorLinesKeeper(std::shared_ptr<Page> page) : m_page(std::move(page)), m_computed(false) {
  if (!m_page)
    WRT_THROW(wrongParam);
  m_lines = m_page->GetAutoRowLines();
  m_computed = m_page->AreAutoRowLinesComputed();
}

AutoHorLinesKeeper::~AutoHorLinesKeeper() {
  m_page->GetAutoRowLines().swap(m_lines);
  m_page->SetAutoRowLinesComputed(m_computed);
}

} // namespace WRT
} // namespace Brevanteclor
