#include "engine/pdf/Document.h"

#include "engine/Raise.h"
#include "engine/input/OCR.h"
#include "engine/pdf/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/dal/Document.h"
#include "pdf/io/File.h"

namespace Brevanteclor {
namespace WRT {
namespace PDF {

Document::Document(const WRT::Options& options, std::shared_ptr<MUZ::DAL::Document> pdf, bool detectContent,
                   ProgressMonitor* monitor)
    : WRT::Document(options, monitor), document(std::move(pdf)) {
  if (!document)
    WRT_THROW(wrongParam);
  // The application shares the document: its lock is held for the whole
  // construction, also when it fails.
  MUZ::DAL::Core::AutoLock lock(document->GetCore());
  BuildPageList(monitor);
  if (detectContent && OCR::IsAvailable())
    DetectDocumentContent(monitor);
}

Document::Document(const std::wstring& path, ProgressMonitor* monitor) : WRT::Document() {
  document = OpenFile(path, nullptr, monitor);
  BuildPageList(monitor);
}

Document::Document(const WRT::Options& options, const std::wstring& path, bool detectContent, ProgressMonitor* monitor,
                   const std::string& password)
    : WRT::Document(options, monitor) {
  if (path.empty())
    WRT_THROW(wrongParam);
  // The standard handler from the password, an empty one too: a file whose
  // user password is empty opens with it.
  document = OpenFile(path, std::make_shared<MUZ::COS::StandardSecurityHandler>(password), monitor);
  BuildPageList(monitor);
  if (detectContent && OCR::IsAvailable())
    DetectDocumentContent(monitor);
}

Document::~Document() {
  // Each page holds a core of its own, so the pages may outlive both.
  core.reset();
  document.reset();
}

std::shared_ptr<MUZ::DAL::Document> Document::OpenFile(const std::wstring& path, MUZ::COS::SecurityHandler::Ptr handler,
                                                       ProgressMonitor* monitor) {
  if (path.empty())
    WRT_THROW(wrongParam);
  // Read-only: the engine never writes a file it opened itself.
  auto file = std::make_shared<MUZ::IO::File>(path, false, true);
  // No undo steps, single tokens, the default quad merge ratio.
  MUZ::DAL::Core::Settings settings;
  settings.maxUndoSteps = 0;
  settings.textBlocks = false;
  settings.quadMergeRatio = 0.2;
  return std::make_shared<MUZ::DAL::Document>(file, handler, settings, monitor);
}

void Document::BuildPageList(ProgressMonitor* monitor) {
  core = document->GetCore();
  // The library collected the page list with its own depth and cycle guards
  // and the inherited boxes and rotation; /Count sizes nothing here. Pages
  // it recovered by scanning a damaged file without a page tree are kept.
  const MUZ::DAL::Core::PagesADP& pages = core->GetPages();
  const auto& catalog = core->GetCatalog();
  if ((!catalog || !catalog->Pages) && pages.empty())
    WRT_THROW(wrongParam);
  ProgressReporter reporter(monitor, 0, static_cast<int64_t>(pages.size()), ProgressMonitor::Opening);
  Pages.reserve(pages.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    Pages.push_back(std::make_shared<Page>(core, pages[i], this, static_cast<PageNo>(i + 1)));
    reporter.SetProgress(static_cast<int64_t>(i + 1));
  }
}

std::shared_ptr<Page> Document::GetPDFPage(PageNo n) const {
  return std::dynamic_pointer_cast<Page>(GetPage(n));
}

bool Document::GetOpenSettingsFlag() const { return core && core->GetSettings().textBlocks; }

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
