#pragma once
// The engine document over a PDF document that the PDF library opened: its
// pages as engine pages, in the library's page order.
#include "engine/Document.h"
#include "pdf/dal/Core.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Document;
}
} // namespace MUZ
namespace WRT {
namespace PDF {

class Page;

class Document : public WRT::Document {
public:
  // "WRT::wrongParam" for a null document.
  Document(std::shared_ptr<MUZ::DAL::Document> pdf, const Options& options, ProgressMonitor* monitor);
  ~Document() override;

  const MUZ::DAL::Core::Ptr& GetCore() const { return m_core; }
  const std::shared_ptr<MUZ::DAL::Document>& GetPDF() const { return m_pdf; }
  // Page n as a PDF page; "WRT::outOfRange" for 0 and beyond the last page.
  std::shared_ptr<Page> GetPDFPage(PageNo n) const;

private:
  std::shared_ptr<MUZ::DAL::Document> m_pdf;
  MUZ::DAL::Core::Ptr m_core;
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
