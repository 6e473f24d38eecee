#include "app/Wrappers/DocumentFreeWorks.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Main/Renderer.h"
#include "app/Wrappers/ConversionDocument.h"

#include <QTimer>

namespace Brevanteclor {
namespace Vyk {

DocumentFreeWorks::DocumentFreeWorks(ConversionDocument* document) : QObject(document), m_document(document) {}

DocumentFreeWorks::~DocumentFreeWorks() {
  m_works.clear();
  Release();
}

void DocumentFreeWorks::Add(QObject* context, std::function<void()> work) {
  m_works.emplace_back(QPointer<QObject>(context), std::move(work));
  // A later work waits behind the first, whose retries run them all; one
  // added by a running work runs in the same turn.
  if (m_works.size() == 1 && !m_running)
    Run();
}

bool DocumentFreeWorks::IsWaiting(const QObject* context) const {
  for (const auto& work : m_works)
    if (work.first && (!context || work.first.data() == context))
      return true;
  return false;
}

void DocumentFreeWorks::DropGone() {
  for (auto at = m_works.begin(); at != m_works.end();)
    at = at->first ? at + 1 : m_works.erase(at);
}

void DocumentFreeWorks::Release() {
  if (!m_holdingRenderer)
    return;
  m_holdingRenderer = false;
  if (Renderer* renderer = m_document->GetRenderer())
    renderer->OnAccessReleased();
}

void DocumentFreeWorks::Run() {
  DropGone();
  if (m_works.empty()) {
    Release();
    return;
  }
  // Both locks in their order, neither waited for: a copy holding the
  // engine's is waited out here, by retrying, not inside a work.
  const bool engine = m_document->TryLockConversionDocument();
  if (!engine || !m_document->TryLockNativeDocument()) {
    if (engine)
      m_document->UnlockConversionDocument();
    Renderer* renderer = m_document->GetRenderer();
    if (renderer && !m_holdingRenderer) {
      renderer->AbortJobForAccess();
      m_holdingRenderer = true;
    }
    QTimer::singleShot(10, this, &DocumentFreeWorks::Run);
    return;
  }
  m_running = true;
  while (!m_works.empty()) {
    auto work = std::move(m_works.front());
    m_works.pop_front();
    // A failing work must not leave the lock held.
    try {
      if (work.first)
        work.second();
    } catch (const KOB::Errors& errors) {
      VYK_LOG << ErrorsToQString(errors);
    } catch (...) {
      VYK_LOG << "A work on the free document failed";
    }
  }
  m_running = false;
  m_document->UnlockNativeDocument();
  m_document->UnlockConversionDocument();
  const bool waited = m_holdingRenderer;
  Release();
  if (waited)
    emit Ran();
}

} // namespace Vyk
} // namespace Brevanteclor
