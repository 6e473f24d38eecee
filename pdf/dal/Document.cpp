#include "pdf/dal/Document.h"
#include "pdf/dal/Date.h"
#include "pdf/Raise.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/adp/Dictionary_Outline.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_PageTreeNode.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/Stream.h"


namespace Brevanteclor {
namespace MUZ {
namespace DAL {


Document::Document(IO::Stream::Ptr stream, COS::SecurityHandler::Ptr handler, const Core::Settings& settings,
                   KOB::ProgressMonitor* monitor)
    : m_core(std::make_shared<Core>(stream, handler, settings, monitor)) {}

Document::Document(const Core::Settings& settings) : m_core(std::make_shared<Core>(settings)) {
  ADP::Document& document = m_core->GetDocument();
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = m_core->GetCatalog();
  if (!catalog)
    MUZ_THROW(ERR_INCONSISTENCY);
  catalog.MarkModified();
  ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode> root(new ADP::Dictionary_PageTreeNode());
  catalog->Pages = root;
  document.AddNewObject(root);

  ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page(new ADP::Dictionary_Page());
  page->Parent = root;
  page->Resources.New();
  page->MediaBox =
      ADP::Memory::SwapablePtr<ADP::Rectangle>(new ADP::Rectangle(0.0, 0.0, m_defaultPageWidth, m_defaultPageHeight));
  page->Contents_Stream.New();
  document.AddNewObject(page->Contents_Stream);
  document.AddNewObject(page);
  root->Kids.push_back(
      ADP::Dictionary_PageTreeNode::KidList::value_type{ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>(), page});
  root->Count = 1;
  m_core->GetPages().push_back(page);
}

Document::~Document() {}

bool Document::IsModified() const { return m_core->IsModified(); }

size_t Document::GetPagesCount() const { return m_core->GetPages().size(); }

Page::Ptr Document::GetPage(uint32_t pageNo) const {
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page = m_core->GetPageADP(pageNo);
  if (page.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM, pageNo, m_core->GetPages().size());
  return std::make_shared<Page>(m_core, page);
}

std::vector<Page::Ptr> Document::GetPages() const {
  std::vector<Page::Ptr> pages;
  GetPages(pages);
  return pages;
}

void Document::GetPages(std::vector<Page::Ptr>& pages) const {
  pages.clear();
  const Core::PagesADP& list = m_core->GetPages();
  pages.reserve(list.size());
  for (const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page : list)
    pages.push_back(std::make_shared<Page>(m_core, page));
}

void Document::Lock() { m_core->Lock(); }
bool Document::TryLock() { return m_core->TryLock(); }
void Document::Unlock() { m_core->Unlock(); }

size_t Document::TakeSnapshot() { return m_core->TakeSnapshot(); }
size_t Document::Undo(bool keepRedo) { return m_core->Undo(keepRedo); }
size_t Document::GetUndoSteps() const { return m_core->GetUndoSteps(); }
size_t Document::Redo() { return m_core->Redo(); }
size_t Document::GetRedoSteps() const { return m_core->GetRedoSteps(); }

void Document::StampModificationDate() {
  ADP::Memory::SwapablePtr<ADP::Dictionary_DocumentInformation> info = m_core->GetInfo();
  if (!info)
    MUZ_THROW(ERR_INCONSISTENCY);
  info.MarkModified();
  info->ModDate = static_cast<ADP::Memory::SwapablePtr<ADP::Date>>(Date::Now());
}

void Document::Save(KOB::ProgressMonitor* monitor) {
  if (m_core->IsModified())
    StampModificationDate();
  m_core->Save(monitor);
}

void Document::SaveTo(IO::Stream::Ptr stream, KOB::ProgressMonitor* monitor) {
  if (m_core->IsModified())
    StampModificationDate();
  m_core->SaveTo(stream, monitor);
}

void Document::GetID(std::string& first, std::string& second) const {
  if (m_core->GetDocument().GetFormat().Version == PDF_1_0)
    MUZ_THROW(ERR_PDF_INCOMPATIBLE_VERSION);
  m_core->GetDocument().GetID(first, second);
}

bool Document::SetSecurityHandler(COS::SecurityHandler::Ptr handler) {
  m_core->RequireOwnerAccess();
  return m_core->GetDocument().SetSecurityHandler(handler);
}

bool Document::RemoveSecurityHandler() {
  m_core->RequireOwnerAccess();
  return m_core->GetDocument().SetSecurityHandler(COS::SecurityHandler::Ptr());
}

size_t Document::GetOutlinesNum() const {
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog>& catalog = m_core->GetCatalog();
  if (!catalog || !catalog->Outlines)
    return 0;
  return Outline(catalog->Outlines, m_core).GetKidsNum();
}

Action::Ptr Document::GetOpenAction() const {
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog>& catalog = m_core->GetCatalog();
  if (!catalog || !catalog->OpenAction_Action)
    return Action::Ptr();
  return Action::Create(catalog->OpenAction_Action, m_core);
}

bool Document::IsEncrypted() const { return m_core->GetDocument().HasSecurityHandler(); }

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
