/*
 * Ties together the page selection, the conversion thread, the renderer and the engine's document
 * for one file. The selection is kept by ConversionSelection in points of the shown page;
 * ConvertSelection has ApplyConversionSelection carry it over to the engine and then asks for
 * text, RTF or table rows. The engine document can be null, and code that uses it tests for that
 * first. Where both locks are taken, as in Search, the engine's comes before the library's; the
 * reverse order on another thread could deadlock.
 */
#include "app/Wrappers/ConversionDocument.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Conversion/AsyncDocumentConverter.h"
#include "app/Conversion/ClipboardConversionOperation.h"
#include "app/Conversion/ConversionSelection.h"
#include "app/Conversion/PageConversionSelection.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/Main/Renderer.h"
#include "app/Wrappers/ConversionPage.h"
#include "app/Wrappers/DocumentFreeWorks.h"
#include "app/Wrappers/EngineDocumentLock.h"
#include "engine/Document.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/pdf/Document.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace {
// The engine document's recursive lock for a scope.
class EngineLock {
public:
  // The lock is given back on every way out of the scope, an exception included.
  explicit EngineLock(WRT::Document& document) : m_document(document) { m_document.Lock(); }
  ~EngineLock() { m_document.Unlock(); }
  // Not copyable: a copy would unlock a second time.
  EngineLock(const EngineLock&) = delete;
  EngineLock& operator=(const EngineLock&) = delete;

private:
  WRT::Document& m_document;
};
} // namespace

ConversionDocument::ConversionDocument(const QString& path, QObject* parent)
    : QObject(parent), m_filePath(path), m_freeWorks(new DocumentFreeWorks(this)),
      m_conversionSelection(new ConversionSelection(this)), m_converter(new AsyncDocumentConverter(this, this)) {
  connect(m_conversionSelection, &ConversionSelection::SelectionOnPageChangedSignal, this,
          &ConversionDocument::SelectionOnPageChangedSlot);
  // The thread waits for its first job: nothing is drawn before a view asks.
  m_renderer = new Renderer(this);
}

QString ConversionDocument::GetFileName() const { return QFileInfo(m_filePath).fileName(); }

void ConversionDocument::EmitConversionSelection(int) { emit ConversionSelectionChanged(this); }

void ConversionDocument::SelectionOnPageChangedSlot(int pageNo) { emit SelectionOnPageChangedSignal(pageNo); }

// Does nothing without an engine document, as does the unlock, so callers need not ask first. The
// engine document must stay the same between the two calls, or the unlock would reach one that was
// not locked.
void ConversionDocument::LockConversionDocument() {
  if (m_engineDocument)
    m_engineDocument->Lock();
}

void ConversionDocument::UnlockConversionDocument() {
  if (m_engineDocument)
    m_engineDocument->Unlock();
}

// True without an engine document, as there is nothing to wait for; the later unlock then does
// nothing either.
bool ConversionDocument::TryLockConversionDocument() { return !m_engineDocument || m_engineDocument->TryLock(); }

ConversionDocument::~ConversionDocument() {
  // Waiting works give the renderer back before it goes.
  delete m_freeWorks;
  // Cleared so that the rest of the teardown cannot reach the deleted object through it.
  m_freeWorks = nullptr;
  CancelConversion();
  StopRenderer();
}

void ConversionDocument::InitConversionSelection() { m_conversionSelection->InitConversionSelection(); }

bool ConversionDocument::HasConversionSelection() const { return GetPageCount() > 0 && !GetSelectedPages().isEmpty(); }

bool ConversionDocument::CanDeselectLast() const { return m_conversionSelection->CanDeselectLast(); }

// This and the other plain selection calls hand over to m_conversionSelection, which holds the
// state. Changes are announced through its signal, connected in the constructor, so these methods
// emit nothing themselves.
bool ConversionDocument::AddSelectionOnPage(quint32 pageNo, const RectAUS& rect) {
  return m_conversionSelection->AddSelectionOnPage(pageNo, rect);
}
void ConversionDocument::AddSelections(const QList<QPair<quint32, RectAUS>>& items) {
  m_conversionSelection->AddSelections(items);
}
void ConversionDocument::DeselectAllFromPage(quint32 pageNo) { m_conversionSelection->DeselectAllFromPage(pageNo); }
void ConversionDocument::DeselectLastFromPage(quint32 pageNo) { m_conversionSelection->DeselectLastFromPage(pageNo); }
const QList<RectAUS>& ConversionDocument::GetSelectionRectsFromPage(quint32 pageNo) const {
  return m_conversionSelection->GetSelectionRectsFromPage(pageNo);
}
bool ConversionDocument::IsWholePageSelected(quint32 pageNo) const {
  return m_conversionSelection->IsWholePageSelected(pageNo);
}
bool ConversionDocument::SelectWholePage(quint32 pageNo) { return m_conversionSelection->SelectWholePage(pageNo); }
void ConversionDocument::SelectPage(quint32 pageNo) { m_conversionSelection->SelectPage(pageNo); }
void ConversionDocument::SelectPageRange(quint32 first, quint32 last) {
  m_conversionSelection->SelectPageRange(first, last);
}
void ConversionDocument::SelectAllPages() { m_conversionSelection->SelectAllPages(); }
QVector<quint32> ConversionDocument::DeselectLast() { return m_conversionSelection->DeselectLast(); }
void ConversionDocument::DeselectAll() { m_conversionSelection->DeselectAll(); }
SelectionForcing ConversionDocument::GetSelectionForcing() const {
  return m_conversionSelection->GetSelectionForcing();
}
void ConversionDocument::SetSelectionForcing(SelectionForcing forcing) {
  m_conversionSelection->SetSelectionForcing(forcing);
}
// Selects page by page and stops at the first page that neither accepts the selection nor has it
// already. If page 3 of 5 is refused, pages 1 and 2 stay selected and 4 and 5 are not tried.
void ConversionDocument::SelectEveryPage() {
  const quint32 count = GetPageCount();
  for (quint32 n = 1; n <= count; ++n)
    if (!m_conversionSelection->SelectWholePage(n) && !m_conversionSelection->IsWholePageSelected(n))
      break;
}
// Asks every page from 1 up, so the result is ascending and without duplicates;
// ApplyConversionSelection relies on that order. A page counts when it is selected whole or has at
// least one rectangle.
QVector<quint32> ConversionDocument::GetSelectedPages() const {
  QVector<quint32> pages;
  const quint32 count = GetPageCount();
  for (quint32 n = 1; n <= count; ++n)
    if (m_conversionSelection->IsWholePageSelected(n) || !m_conversionSelection->GetSelectionRectsFromPage(n).isEmpty())
      pages.append(n);
  return pages;
}

// Does nothing when no conversion runs, so the destructor can call it without asking.
void ConversionDocument::CancelConversion() {
  if (m_converter->isRunning())
    m_converter->Cancel();
}

void ConversionDocument::ApplyConversionSelection() {
  WRT::Document* engine = m_engineDocument.get();
  if (!engine)
    return;
  NativeAccess access(this);
  // Only selected pages are written below, so what an earlier conversion left on other pages has
  // to go first.
  engine->ClearSelections();
  // The two page counts can differ and the smaller one bounds the loop. With 10 pages here and 8
  // in the engine, page 9 ends it, and as the pages ascend none after it could fit.
  const quint32 count = std::min<quint32>(GetPageCount(), engine->GetPagesNum());
  for (const quint32 n : GetSelectedPages()) {
    if (n > count)
      break;
    const std::shared_ptr<WRT::Page> page = engine->GetPage(n);
    if (m_conversionSelection->IsWholePageSelected(n)) {
      page->Select();
      continue;
    }
    // The selection is kept in points of the page as shown; the engine
    // selects in the page's unrotated space.
    const std::shared_ptr<ConversionPage> shownPage = GetPage(n);
    if (!shownPage)
      continue;
    // Inverted because the selection goes the other way here, from the page as shown back to the
    // unrotated space.
    const auto toEngine = shownPage->GetUnrotatedSpaceMatrix().GetInverted();
    WRT::Selections selections;
    // Corner and size become two corners before the transform: x 10, y 20, width 30, height 40
    // goes in as 10, 20, 40, 60.
    for (const RectAUS& r : m_conversionSelection->GetSelectionRectsFromPage(n))
      selections.push_back(toEngine.Transform(RectAltAUS(r.x, r.y, r.x + r.width, r.y + r.height)));
    page->SetSelections(selections);
  }
}

// Fills the request's buffers, with one engine run for each form asked for. Failures leave as
// exceptions, also when there is no engine document, so the caller has to catch them.
void ConversionDocument::ConvertSelection(ClipboardConversionOperation* request, ProgressMonitorWRT* monitor) {
  request->m_files.clear();
  WRT::Document* engine = m_engineDocument.get();
  if (!engine)
    throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__);
  // Held until the end, so that the selections and options set here stay in force through all the
  // runs.
  EngineDocumentLock engineLock(engine);
  // With CS mode enabled the engine keeps the selections it already has. Otherwise they are
  // replaced, and the library's lock taken for that is released again before the runs below.
  if (!engine->IsCSModeEnabled())
    ApplyConversionSelection();
  // The engine takes the library's lock itself, also on its own drawing
  // threads: holding it here would shut them out.
  if (request->text) {
    std::wstring text;
    engine->ConvertToTXT(text, monitor, nullptr);
    request->textData = QString::fromStdWString(text).toUtf8();
  }
  if (request->richText) {
    KOB::U8String rtf;
    engine->ConvertToRTF(rtf, monitor);
    // The length is passed along, so a zero byte does not cut the copy short.
    request->rtfData = QByteArray(reinterpret_cast<const char*>(rtf.data()), int(rtf.size()));
  }
  if (request->table) {
    // The tab delimiter is meant for this run alone. The engine keeps its options between runs, so
    // the saved ones are put back both after success and before an exception is passed on.
    const WRT::Options saved = engine->GetOptions();
    WRT::Options changed = saved;
    changed.SetDSVDelimiter(L"\t");
    engine->SetOptions(changed);
    KOB::U8String rows;
    try {
      engine->ConvertToDSV(rows, monitor);
    } catch (...) {
      engine->SetOptions(saved);
      throw;
    }
    engine->SetOptions(saved);
    request->tableData = QByteArray(reinterpret_cast<const char*>(rows.data()), int(rows.size()));
  }
}

// Null for every number. Callers here are ready for it: ApplyConversionSelection skips the page's
// rectangles, ReadLayoutPageSize keeps its default size and Search reports no hit.
std::shared_ptr<ConversionPage> ConversionDocument::GetPage(quint32) { return nullptr; }

QSizeF ConversionDocument::ReadLayoutPageSize(quint32 pageNo) {
  QSizeF size(612, 792);
  try {
    // The page's dictionaries are read through the library's caches, which
    // the rendering thread fills while it draws: under the library lock.
    NativeAccess access(this);
    if (const std::shared_ptr<ConversionPage> page = GetPage(pageNo))
      size = ToQSizeF(page->GetSize());
  } catch (const KOB::Errors& errors) {
    // A page that cannot be read still gets a place; drawing it reports.
    VYK_LOG << ErrorsToQString(errors);
  }
  // Finiteness is tested on its own because NaN and infinity both pass the comparison with 1. One
  // bad side replaces the whole size: 0.5 by 700 becomes 612 by 792.
  if (!std::isfinite(size.width()) || !std::isfinite(size.height()) || size.width() < 1 || size.height() < 1)
    size = QSizeF(612, 792);
  return size;
}

bool ConversionDocument::Search(quint32& pageNo, const QString& text, bool wholeWords, bool matchCase,
                                ProgressMonitorWRT* monitor, RectAUS& hit, KOB::Errors* errors) {
  // Cleared first and later assigned, not appended to, so errors hold the failure of this call
  // alone; ResetSearch does the same.
  if (errors)
    errors->clear();
  const char kFunction[] = "bool Brevanteclor::Vyk::ConversionDocument::Search(quint32&, const QString&, bool, bool, "
                           "Brevanteclor::Vyk::ProgressMonitorWRT*, Brevanteclor::Vyk::RectAUS&, "
                           "Brevanteclor::KOB::Errors*)";
  hit = RectAUS::Make(0, 0, 0, 0);
  try {
    // An empty text goes on to the engine, which refuses it: the caller
    // shows that refusal.
    if (!m_engineDocument)
      return false;
    WRT::RectAlt found;
    // The engine works on a copy of the page number. The caller's value changes only once a
    // rectangle is found on a page that can be had.
    WRT::PageNo page = pageNo;
    {
      // The engine's lock first, then the library's: the engine reads the
      // library document's pages, which the rendering thread draws under
      // the library's lock.
      EngineLock engine(*m_engineDocument);
      NativeAccess access(this);
      // matchCase goes before wholeWords here, the reverse of this method's own parameters; as
      // both are bool, a mix-up would still compile.
      found =
          m_engineDocument->Search(page, text.toStdWString(), matchCase, wholeWords, true, L" ,.:;<>{}[]()-", monitor);
    }
    // A rectangle without width or height counts as not found and leaves hit at zero.
    if (found.x1 < found.x2 && found.y1 < found.y2) {
      const std::shared_ptr<ConversionPage> foundPage = GetPage(page);
      if (!foundPage)
        return false;
      // From the engine's page space to the page as shown, the opposite direction to
      // ApplyConversionSelection; two corners then become corner and size again.
      const RectAltAUS shown = foundPage->GetSpaceMatrix().Transform(found);
      hit = RectAUS::Make(shown.x1, shown.y1, shown.x2 - shown.x1, shown.y2 - shown.y1);
      pageNo = page;
    }
    return hit.width > 0 && hit.height > 0;
  } catch (const KOB::Errors& e) {
    VYK_LOG << ErrorsToQString(e);
    if (errors)
      *errors = e;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    if (errors)
      *errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), kFunction, __LINE__);
  }
  return false;
}

void ConversionDocument::ResetSearch(KOB::Errors* errors) {
  if (errors)
    errors->clear();
  try {
    if (!m_engineDocument)
      return;
    EngineLock engine(*m_engineDocument);
    m_engineDocument->ResetSearch();
  } catch (const KOB::Errors& e) {
    VYK_LOG << ErrorsToQString(e);
    if (errors)
      *errors = e;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    if (errors)
      *errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__);
  }
}

void ConversionDocument::SetConversionOptions(const WRT::Options& options, bool delimiterOnly) {
  if (!m_engineDocument)
    return;
  EngineLock engine(*m_engineDocument);
  if (!delimiterOnly) {
    m_engineDocument->SetOptions(options);
    return;
  }
  // Only the delimiter is taken from the given options. Reading and writing back happen under one
  // lock, so a change made by another thread that takes it cannot be lost in between.
  WRT::Options changed = m_engineDocument->GetOptions();
  changed.SetDSVDelimiter(options.GetDSVDelimiter());
  m_engineDocument->SetOptions(changed);
}

void ConversionDocument::UpdateEnginePages(const QVector<quint32>& pages) {
  if (!m_engineDocument)
    return;
  EngineLock engine(*m_engineDocument);
  // Only a PDF engine document has this notice; for any other kind the cast gives null and the
  // call does nothing.
  auto* pdf = dynamic_cast<WRT::PDF::Document*>(m_engineDocument.get());
  if (!pdf)
    return;
  pdf->OnPagesContentChanged(std::vector<WRT::PageNo>(pages.begin(), pages.end()), nullptr);
}

void ConversionDocument::StopRenderer() {
  if (!m_renderer)
    return;
  m_renderer->Stop();
  // Waited for between Stop and delete, since a thread object must not be destroyed while its
  // thread still runs. The pointer is cleared afterwards, which makes a second call, such as the
  // destructor's, do nothing.
  m_renderer->wait();
  delete m_renderer;
  m_renderer = nullptr;
}

} // namespace Vyk
} // namespace Brevanteclor
