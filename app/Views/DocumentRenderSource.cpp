#include "app/Views/DocumentRenderSource.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Main/Renderer.h"
#include "app/Wrappers/ConversionDocument.h"

#include <cmath>
#include <string>

namespace Brevanteclor {
namespace Vyk {

DocumentRenderSource::DocumentRenderSource(ConversionDocument* document, QObject* parent)
    : DocumentRenderSource(document, nullptr, parent) {}

DocumentRenderSource::DocumentRenderSource(ConversionDocument* document, const DocumentRenderSource* sizesFrom,
                                           QObject* parent)
    : PageRenderSource(parent), m_document(document) {
  RegisterRenderingJobMetaType();
  qRegisterMetaType<ConversionPagePtr>("Brevanteclor::Vyk::ConversionPagePtr");
  qRegisterMetaType<KOB::Errors>("Brevanteclor::KOB::Errors");
  if (sizesFrom && sizesFrom->GetDocument() == document) {
    m_pageSizes = sizesFrom->m_pageSizes;
  } else {
    const quint32 count = m_document ? m_document->GetPageCount() : 0;
    m_pageSizes.reserve(int(std::min<quint32>(count, 1u << 24)));
    for (quint32 n = 1; n <= count && n <= (1u << 24); ++n)
      m_pageSizes.append(ReadPageSize(n));
  }
  if (Renderer* renderer = m_document ? m_document->GetRenderer() : nullptr) {
    connect(renderer, &Renderer::PageRendered, this, &DocumentRenderSource::OnPageRendered, Qt::QueuedConnection);
    connect(renderer, &Renderer::JobFailed, this, &DocumentRenderSource::OnJobFailed, Qt::QueuedConnection);
    connect(renderer, &Renderer::Exception, this, &DocumentRenderSource::OnException, Qt::QueuedConnection);
  }
}

QSizeF DocumentRenderSource::ReadPageSize(quint32 pageNo) const {
  return m_document ? m_document->ReadLayoutPageSize(pageNo) : QSizeF(612, 792);
}

void DocumentRenderSource::UpdatePageSizes(quint32 first, quint32 last) {
  for (quint32 n = std::max<quint32>(1, first); n <= last && int(n) <= m_pageSizes.size(); ++n)
    m_pageSizes[int(n) - 1] = ReadPageSize(n);
}

QSizeF DocumentRenderSource::GetPageSize(quint32 pageNo) const { return m_pageSizes.value(int(pageNo) - 1); }

void DocumentRenderSource::SetCurrentPageNo(quint32 pageNo) {
  if (pageNo >= 1 && int(pageNo) <= m_pageSizes.size())
    m_currentPage = pageNo;
}

void DocumentRenderSource::AddJob(const RenderingJobPtr& job) {
  Renderer* renderer = m_document ? m_document->GetRenderer() : nullptr;
  if (!job || !renderer)
    return;
  renderer->AddJob(job);
}

void DocumentRenderSource::RemoveJob(int kind, int source, quint32 pageNo) {
  if (Renderer* renderer = m_document ? m_document->GetRenderer() : nullptr)
    renderer->RemoveJob(kind, source, pageNo);
}

void DocumentRenderSource::AbortJob(const RenderingJobPtr& job) {
  Renderer* renderer = m_document ? m_document->GetRenderer() : nullptr;
  // Through the renderer's removal, under its lock: a job aborted there
  // cannot be given a fresh abort event by a background job giving way, and
  // the queues hold one job per page, view and kind, the one the view queued
  // last. Unreplaced jobs are not removed: none of the views queues them.
  if (renderer && job && job->GetKind() != 2)
    renderer->RemoveJob(job->GetKind(), job->GetSource(), job->GetPageNo());
  else
    PageRenderSource::AbortJob(job);
}

void DocumentRenderSource::RenderPageNow(quint32 pageNo, QImage& image) { Render(pageNo, image, false); }

void DocumentRenderSource::RenderPageForPrint(quint32 pageNo, QImage& image) { Render(pageNo, image, true); }

void DocumentRenderSource::Render(quint32 pageNo, QImage& image, bool printing) {
  ConversionPagePtr page = m_document ? m_document->GetPage(pageNo) : nullptr;
  if (!page)
    throw KOB::Errors(GetErrorName(ERR_OUT_OF_RANGE), Q_FUNC_INFO, __LINE__, std::to_wstring(pageNo),
                      std::to_wstring(m_pageSizes.size()));
  // The page takes the library lock, which first makes a background job give way.
  page->Render(image, nullptr, QVector<RectAltAUS>(), printing);
}

void DocumentRenderSource::OnPageRendered(ConversionPagePtr page, RenderingJobPtr job) {
  if (!job || job->GetPageNo() == 0)
    return;
  emit PageRendered(page, job);
}

void DocumentRenderSource::OnJobFailed(RenderingJobPtr job) {
  if (!job || job->GetPageNo() == 0)
    return;
  // White, and counted as drawn: a page that cannot be drawn never holds up
  // a jump or a scroll.
  if (job->GetImage().isNull()) {
    QImage white(1, 1, QImage::Format_RGB888);
    white.fill(Qt::white);
    job->GetImage() = white;
  }
  emit PageRendered(ConversionPagePtr(), job);
}

void DocumentRenderSource::OnException(KOB::Errors errors) { emit Exception(errors); }

} // namespace Vyk
} // namespace Brevanteclor
