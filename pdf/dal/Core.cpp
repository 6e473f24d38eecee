#include "pdf/dal/Core.h"
#include "common/ProgressReporter.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_PageTreeNode.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/PageTreeWalk.h"
#include "pdf/dal/color/Functions.h"
#include "pdf/dal/helpers/Fonts.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace CoreDetail {

// /P with every permission granted, the bits that carry no permission set.
constexpr uint32_t AllPermissions = 0xFFFFFFFFu;
// Bits 1, 2, 7, 8 and 13 to 32 carry no permission.
constexpr uint32_t NoPermissionBits = 0xFFFFF0C3u;

} // namespace CoreDetail

// ---- scope guards ----

Core::AutoLock::AutoLock(const Ptr& core) : m_core(core) {
  if (m_core)
    m_core->Lock();
}

Core::AutoLock::~AutoLock() {
  if (m_core)
    m_core->Unlock();
}

Core::AutoContentRelease::AutoContentRelease(const Ptr& core) : m_core(core) {
  if (!m_core)
    MUZ_THROW(ERR_WRONG_PARAM);
}

Core::AutoContentRelease::AutoContentRelease(const AutoContentRelease& other) : m_core(other.m_core) {}

Core::AutoContentRelease& Core::AutoContentRelease::operator=(const AutoContentRelease& other) {
  m_core = other.m_core;
  return *this;
}

Core::AutoContentRelease::~AutoContentRelease() {
  try {
    if (m_core)
      m_core->ReleaseContents();
  } catch (...) {
    // Trimming is an optimisation; a destructor must not throw.
  }
}

// ---- construction ----

Core::Core(const Settings& settings) : m_settings(settings), m_document(settings.maxUndoSteps) { Bind(); }

Core::Core(IO::Stream::Ptr stream, COS::SecurityHandler::Ptr handler, const Settings& settings,
           KOB::ProgressMonitor* monitor)
    : m_settings(settings), m_document(stream, handler, settings.maxUndoSteps, monitor), m_openHandler(handler) {
  Bind();
  try {
    if (m_catalog && m_catalog->Pages) {
      // Page 1 is found now (a tree that holds none is damaged: the file is
      // scanned instead); the rest of the tree is read when first needed.
      m_pageWalk.reset(new PageTreeWalk(m_catalog->Pages, MaxPageTreeDepth));
      m_allPagesRead.store(false, std::memory_order_release);
      CollectPages(1);
    }
    // A tree that is missing or lists no page (a damaged file): the pages
    // are what the file holds as page dictionaries.
    if (m_pages.empty())
      ScanForPages();
  } catch (...) {
    m_pageWalk.reset();
    m_document.SetSnapshotSynchronizer(nullptr);
    m_document.SetLock(nullptr);
    throw;
  }
}

void Core::CollectPages(size_t want) const {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  if (!m_pageWalk)
    return;
  if (m_pageWalk->Extend(m_pages, want)) {
    m_pageWalk.reset();
    m_allPagesRead.store(true, std::memory_order_release);
  }
}

ADP::Memory::SwapablePtr<ADP::Dictionary_Page> Core::GetPageADP(size_t pageNo) const {
  if (pageNo == 0)
    return ADP::Memory::SwapablePtr<ADP::Dictionary_Page>();
  if (!m_allPagesRead.load(std::memory_order_acquire)) {
    // The list may grow on another thread: read it under the lock.
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    CollectPages(pageNo);
    return pageNo <= m_pages.size() ? m_pages[pageNo - 1] : ADP::Memory::SwapablePtr<ADP::Dictionary_Page>();
  }
  return pageNo <= m_pages.size() ? m_pages[pageNo - 1] : ADP::Memory::SwapablePtr<ADP::Dictionary_Page>();
}

void Core::ScanForPages() {
  std::vector<COS::ObjID> ids;
  m_document.GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
  std::sort(ids.begin(), ids.end(), [](const COS::ObjID& a, const COS::ObjID& b) { return a.number < b.number; });
  for (const COS::ObjID& id : ids) {
    COS::ObjectPtr object;
    if (!m_document.GetCOSObjectSkeleton(id, object).empty() || !object ||
        object->type != COS::Object::Type::Dictionary)
      continue;
    const COS::ConstObjectPtr type = object->dictionary.Get("Type");
    if (!type || type->type != COS::Object::Type::Name || type->text != "Page")
      continue;
    ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page(m_document.GetObjectPtr(id));
    m_pages.push_back(page);
  }
  if (!m_pages.empty()) {
    m_pagesFromScan = true;
    ADP::Warn("page tree lists no page: " + std::to_string(m_pages.size()) + " pages found by scanning the file");
  }
}

void Core::EnsurePageTree() {
  ReadAllPages();
  if (!m_pagesFromScan || m_pages.empty() || !m_catalog)
    return;
  if (m_catalog->Pages) {
    // Rebuilt before (and not undone): the pages are listed there.
    const ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode> root = m_catalog->Pages;
    for (const ADP::Dictionary_PageTreeNode::KidList::value_type& item : root->Kids)
      if (!item.second.IsEmpty())
        return;
  }
  ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode> root(new ADP::Dictionary_PageTreeNode());
  m_document.AddNewObject(root);
  for (ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page : m_pages) {
    page.MarkModified();
    page->Parent = root;
    root->Kids.push_back(
        ADP::Dictionary_PageTreeNode::KidList::value_type{ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>(), page});
  }
  root->Count = static_cast<uint32_t>(m_pages.size());
  m_catalog.MarkModified();
  m_catalog->Pages = root;
}

void Core::Bind() {
  m_catalog = m_document.GetRoot();
  m_info = m_document.GetInfo();
  m_document.SetSnapshotSynchronizer(this);
  m_document.SetLock(&m_lock);
}

Helpers::Fonts& Core::GetFonts() {
  if (!m_fonts)
    m_fonts.reset(new Helpers::Fonts());
  return *m_fonts;
}

Core::~Core() {
  m_fieldLooks.reset();
  m_ownDrawingGlyphs.reset();
  m_colors.reset();
  m_functions.reset();
  for (const std::shared_ptr<Content>& content : m_contents)
    if (content)
      content->SetSnapshotSynchronizer(nullptr);
  m_document.SetSnapshotSynchronizer(nullptr);
  m_document.SetLock(nullptr);
}

Functions& Core::GetFunctions() {
  if (!m_functions)
    m_functions.reset(new Functions());
  return *m_functions;
}

Colors& Core::GetColors() {
  if (!m_colors)
    m_colors.reset(new Colors(m_document, GetFunctions()));
  return *m_colors;
}

bool Core::IsModified() const {
  if (m_document.IsModified())
    return true;
  for (const std::shared_ptr<Content>& content : m_contents)
    if (content->IsModified() && !content->IsDeleted())
      return true;
  return false;
}

// ---- content cache ----

std::shared_ptr<Content> Core::GetContent(const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                                          KOB::ProgressMonitor* abort) {
  if (!page)
    MUZ_THROW(ERR_WRONG_PARAM);
  for (const std::shared_ptr<Content>& content : m_contents)
    if (content->GetPage() == page)
      return content;
  auto content = std::make_shared<Content>(m_document, page, m_settings.maxUndoSteps, abort);
  m_contents.push_back(content);
  content->SetSnapshotSynchronizer(this);
  if (m_document.GetUndoSteps() > 0)
    content->TakeSnapshot();
  return content;
}

std::shared_ptr<Content> Core::GetContent(const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>& form) {
  if (!form)
    MUZ_THROW(ERR_WRONG_PARAM);
  for (const std::shared_ptr<Content>& content : m_contents)
    if (!content->GetPage() && content->GetForm() == form)
      return content;
  auto content = std::make_shared<Content>(m_document, form, m_settings.maxUndoSteps);
  m_contents.push_back(content);
  content->SetSnapshotSynchronizer(this);
  if (m_document.GetUndoSteps() > 0)
    content->TakeSnapshot();
  return content;
}

std::shared_ptr<Content> Core::AdoptContent(const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                                            ADP::Content::Operators&& parsed) {
  if (!page)
    MUZ_THROW(ERR_WRONG_PARAM);
  for (const std::shared_ptr<Content>& content : m_contents)
    if (content->GetPage() == page)
      return content;
  auto content = std::make_shared<Content>(m_document, page, m_settings.maxUndoSteps, std::move(parsed));
  m_contents.push_back(content);
  content->SetSnapshotSynchronizer(this);
  if (m_document.GetUndoSteps() > 0)
    content->TakeSnapshot();
  return content;
}

bool Core::ContentExists(const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page) const {
  if (!page)
    MUZ_THROW(ERR_WRONG_PARAM);
  for (const std::shared_ptr<Content>& content : m_contents)
    if (content->GetPage() == page)
      return true;
  return false;
}

bool Core::ContentExists(const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>& form) const {
  if (!form)
    MUZ_THROW(ERR_WRONG_PARAM);
  for (const std::shared_ptr<Content>& content : m_contents)
    if (!content->GetPage() && content->GetForm() == form)
      return true;
  return false;
}

void Core::ReleaseContents(std::vector<std::shared_ptr<Content>>* dropped) {
  size_t i = 0;
  while (m_contents.size() > MaxCachedContents && i < m_contents.size()) {
    if (m_contents[i].use_count() == 1 && !m_contents[i]->HasBackups() &&
        !(m_contents[i]->IsModified() && !m_contents[i]->IsDeleted())) {
      // A modified content that nobody holds is kept too: dropping it would
      // lose the edit before it reaches the file.
      m_contents[i]->SetSnapshotSynchronizer(nullptr);
      if (dropped)
        dropped->push_back(std::move(m_contents[i]));
      m_contents.erase(m_contents.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

std::shared_ptr<Content> Core::TakeContent(const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page) {
  if (!page)
    MUZ_THROW(ERR_WRONG_PARAM);
  for (size_t i = 0; i < m_contents.size(); ++i) {
    std::shared_ptr<Content>& content = m_contents[i];
    if (content->GetPage() != page)
      continue;
    if (content.use_count() != 1 || content->HasBackups() || (content->IsModified() && !content->IsDeleted()))
      return nullptr;
    content->SetSnapshotSynchronizer(nullptr);
    std::shared_ptr<Content> taken = std::move(content);
    m_contents.erase(m_contents.begin() + static_cast<std::ptrdiff_t>(i));
    return taken;
  }
  return nullptr;
}

// ---- undo and redo ----

size_t Core::TakeSnapshot() {
  if (m_settings.maxUndoSteps == 0)
    return 0;
  // A step holds the whole page list: a tree read on after an undo would
  // meet nodes of another state.
  ReadAllPages();
  const size_t r = m_document.TakeSnapshot();
  if (r == 0)
    MUZ_THROW(ERR_INCONSISTENCY);
  // The typed document dropped its redo steps and, at the limit, its oldest
  // undo step: the page lists follow.
  m_redoPages.clear();
  m_undoPages.push_back(m_pages);
  while (m_undoPages.size() > r)
    m_undoPages.pop_front();
  for (const std::shared_ptr<Content>& content : m_contents) {
    const size_t a = content->TakeSnapshot();
    if (a == 0 || a > r)
      MUZ_THROW(ERR_INCONSISTENCY, r, a);
  }
  return r;
}

size_t Core::Undo(bool keepRedo) {
  if (m_undoPages.empty())
    MUZ_THROW(ERR_INCONSISTENCY);
  const size_t r = m_document.Undo(keepRedo);
  // The objects are back; the page list follows only once they are.
  // Without keepRedo the typed document keeps its redo steps as they were;
  // so do the page lists, so that the counts stay level.
  if (keepRedo)
    m_redoPages.push_back(m_pages);
  m_pages = std::move(m_undoPages.back());
  m_undoPages.pop_back();
  for (const std::shared_ptr<Content>& content : m_contents) {
    const size_t b = content->Undo(keepRedo);
    if (b > r)
      MUZ_THROW(ERR_INCONSISTENCY, r, b);
  }
  return r;
}

size_t Core::Redo() {
  if (m_redoPages.empty())
    MUZ_THROW(ERR_INCONSISTENCY);
  const size_t r = m_document.Redo();
  m_undoPages.push_back(m_pages);
  m_pages = std::move(m_redoPages.back());
  m_redoPages.pop_back();
  // A content parsed after the document's first steps holds fewer of them;
  // it never holds more.
  for (const std::shared_ptr<Content>& content : m_contents) {
    const size_t b = content->Redo();
    if (b > r)
      MUZ_THROW(ERR_INCONSISTENCY, r, b);
  }
  return r;
}

size_t Core::GetUndoSteps() const {
  const size_t document = m_document.GetUndoSteps();
  if (m_undoPages.size() != document)
    MUZ_THROW(ERR_INCONSISTENCY, m_undoPages.size(), document);
  return document;
}

size_t Core::GetRedoSteps() const {
  const size_t document = m_document.GetRedoSteps();
  if (m_redoPages.size() != document)
    MUZ_THROW(ERR_INCONSISTENCY, m_redoPages.size(), document);
  return document;
}

void Core::DiscardRedo() {
  m_redoPages.clear();
  m_document.ClearRedo();
  for (const std::shared_ptr<Content>& content : m_contents)
    content->ClearRedo();
}

// ---- saving ----

void Core::SaveContents(KOB::ProgressMonitor* monitor) {
  KOB::ProgressReporter reporter(monitor, 0, static_cast<int64_t>(m_contents.size()));
  reporter.SetEnabled(false);
  for (const std::shared_ptr<Content>& content : m_contents) {
    content->Save();
    ++reporter;
  }
}

void Core::DropHistory() noexcept {
  // The typed document ends its history only when the save wrote something
  // (a save that found nothing to write keeps the steps): follow it.
  if (m_document.GetUndoSteps() == 0)
    m_undoPages.clear();
  if (m_document.GetRedoSteps() == 0)
    m_redoPages.clear();
  if (m_undoPages.empty() && m_redoPages.empty())
    for (const std::shared_ptr<Content>& content : m_contents) {
      content->DropHistory();
      // Placeholders of deleted operators go once nothing can undo into
      // them and no token holds a position in the list.
      if (content.use_count() == 1)
        content->CompactPlaceholders();
    }
}

void Core::Save(KOB::ProgressMonitor* monitor) {
  SaveContents(monitor);
  m_document.Save(monitor);
  DropHistory();
  ReleaseContents();
}

void Core::SaveTo(IO::Stream::Ptr stream, KOB::ProgressMonitor* monitor) {
  if (!stream || stream->IsReadOnly() || stream->GetSize() != 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  SaveContents(monitor);
  m_document.SaveTo(stream, monitor);
  DropHistory();
  ReleaseContents();
}

// ---- interactive form ----

void Core::AddFormFieldADP(const ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>& field) {
  if (!field)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!m_catalog)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (!m_catalog->AcroForm) {
    m_catalog.MarkModified();
    m_catalog->AcroForm.New();
    m_document.AddNewObject(m_catalog->AcroForm);
  } else if (m_catalog->AcroForm.IsIndirect()) {
    m_catalog->AcroForm.MarkModified();
  } else {
    // A form held directly in the catalog is saved with the catalog.
    m_catalog.MarkModified();
  }
  m_catalog->AcroForm->Fields.push_back(field);
}

// ---- encryption and permissions ----

bool Core::IsRestricted() const { return GetPermissions() != CoreDetail::AllPermissions; }

uint32_t Core::GetPermissions() const {
  const auto standard = std::dynamic_pointer_cast<COS::StandardSecurityHandler>(m_openHandler);
  if (!standard)
    return CoreDetail::AllPermissions;
  return standard->GetPermissions() | CoreDetail::NoPermissionBits;
}

void Core::RequirePermission(uint32_t anyOfBits) const {
  if ((GetPermissions() & anyOfBits) == 0)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION, anyOfBits, L"permission");
}

void Core::RequireOwnerAccess() const {
  const auto standard = std::dynamic_pointer_cast<COS::StandardSecurityHandler>(m_openHandler);
  if (IsRestricted() || (standard && !standard->HasOwnerAccess()))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION, L"owner password");
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
