#include "engine/pdf/Document.h"

#include "engine/Raise.h"
#include "engine/pdf/Page.h"
#include "pdf/dal/Document.h"

namespace Brevanteclor {
namespace WRT {
namespace PDF {

Document::Document(std::shared_ptr<MUZ::DAL::Document> pdf, const Options& options, ProgressMonitor* monitor)
    : WRT::Document(options, monitor), m_pdf(std::move(pdf)) {
  if (!m_pdf)
    WRT_THROW(wrongParam);
  m_core = m_pdf->GetCore();
  if (!m_core)
    WRT_THROW(wrongParam);
  MUZ::DAL::Core::AutoLock lock(m_core);
  // The library's page list is collected with its own depth and cycle guards.
  const MUZ::DAL::Core::PagesADP& pages = m_core->GetPages();
  Pages.reserve(pages.size());
  for (size_t i = 0; i < pages.size(); ++i)
    Pages.push_back(std::make_shared<Page>(m_core, pages[i], this, static_cast<PageNo>(i + 1), options.GetScale()));
}

Document::~Document() {}

std::shared_ptr<Page> Document::GetPDFPage(PageNo n) const {
  return std::static_pointer_cast<Page>(GetPage(n));
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
