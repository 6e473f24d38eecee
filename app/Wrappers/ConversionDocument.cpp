#include "app/Wrappers/ConversionDocument.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/Main/Renderer.h"
#include "app/Wrappers/ConversionPage.h"
#include "engine/Document.h"
#include "engine/page/Page.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

namespace {
// The engine document's recursive lock for a scope.
class EngineLock {
public:
  explicit EngineLock(WRT::Document& document) : m_document(document) { m_document.Lock(); }
  ~EngineLock() { m_document.Unlock(); }
  EngineLock(const EngineLock&) = delete;
  EngineLock& operator=(const EngineLock&) = delete;

private:
  WRT::Document& m_document;
};
} // namespace

ConversionDocument::~ConversionDocument() { StopRenderer(); }

std::shared_ptr<ConversionPage> ConversionDocument::GetPage(quint32) { return nullptr; }

bool ConversionDocument::Search(quint32& pageNo, const QString& text, bool wholeWords, bool matchCase,
                                ProgressMonitorWRT* monitor, RectAUS& hit, KOB::Errors* errors) {
  if (errors)
    errors->clear();
  const char kFunction[] = "bool Brevanteclor::Vyk::ConversionDocument::Search(quint32&, const QString&, bool, bool, "
                           "Brevanteclor::Vyk::ProgressMonitorWRT*, Brevanteclor::Vyk::RectAUS&, "
                           "Brevanteclor::KOB::Errors*)";
  try {
    if (!m_engineDocument || text.isEmpty())
      return false;
    // The engine's lock first, then the library's.
    EngineLock engine(*m_engineDocument);
    NativeAccess access(this);
    WRT::PageNo page = std::max<quint32>(1, pageNo);
    const WRT::RectAlt found =
        m_engineDocument->Search(page, QStringToWString(text), matchCase, wholeWords, true, L" ,.:;<>{}[]()-", monitor);
    if (found == WRT::RectAlt())
      return false;
    pageNo = page;
    // The engine reads the page as written; the view shows it turned by its
    // /Rotate.
    const KOB::RectAlt<WRT::OriginalSpace> shown =
        m_engineDocument->GetPage(page)->GetInvertedOriginalMatrix().Transform(found);
    hit = RectAUS::Make(shown.x1, shown.y1, shown.x2 - shown.x1, shown.y2 - shown.y1);
    return true;
  } catch (const KOB::Errors& e) {
    VYK_LOG << ErrorsToQString(e);
    if (errors)
      *errors = e;
  } catch (const std::exception& e) {
    if (errors)
      *errors = ErrorsFromStdException(e, kFunction, __LINE__);
  } catch (...) {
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
    if (errors)
      *errors = e;
  }
}

void ConversionDocument::StartRenderer() {
  if (!m_renderer)
    m_renderer = new Renderer(this);
}

void ConversionDocument::StopRenderer() {
  if (!m_renderer)
    return;
  m_renderer->Stop();
  m_renderer->wait();
  delete m_renderer;
  m_renderer = nullptr;
}

} // namespace Vyk
} // namespace Brevanteclor
