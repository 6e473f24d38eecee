#pragma once
// The pages of an opened document as its views see them: sizes read once when
// the view is built, the current page, and the document's rendering thread,
// whose finished and failed jobs come back as PageRendered (a failed page is
// white and counts as drawn, so a jump waiting for it goes on).
#include "app/Views/PageRenderSource.h"
#include "app/Wrappers/ConversionPage.h"

#include <QPointer>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class ConversionDocument;

class DocumentRenderSource : public PageRenderSource {
  Q_OBJECT
public:
  // The document stays the caller's and must outlive this source.
  explicit DocumentRenderSource(ConversionDocument* document, QObject* parent = nullptr);
  // A second source over the same document takes the page sizes another one
  // read already (null: read them).
  DocumentRenderSource(ConversionDocument* document, const DocumentRenderSource* sizesFrom, QObject* parent);

  quint32 GetPageCount() const override { return quint32(m_pageSizes.size()); }
  QSizeF GetPageSize(quint32 pageNo) const override;
  quint32 GetCurrentPageNo() const override { return m_currentPage; }
  void SetCurrentPageNo(quint32 pageNo) override;
  void AddJob(const RenderingJobPtr& job) override;
  void RemoveJob(int kind, int source, quint32 pageNo) override;
  void AbortJob(const RenderingJobPtr& job) override;
  void RenderPageNow(quint32 pageNo, QImage& image) override;
  void RenderPageForPrint(quint32 pageNo, QImage& image) override;

  ConversionDocument* GetDocument() const override { return m_document.data(); }
  // Reads the size of the pages again (after an edit changed them).
  void UpdatePageSizes(quint32 first, quint32 last);

private slots:
  void OnPageRendered(Brevanteclor::Vyk::ConversionPagePtr page, Brevanteclor::Vyk::RenderingJobPtr job);
  void OnJobFailed(Brevanteclor::Vyk::RenderingJobPtr job);
  void OnException(Brevanteclor::KOB::Errors errors);

private:
  QSizeF ReadPageSize(quint32 pageNo) const;
  void Render(quint32 pageNo, QImage& image, bool printing);

  // A view that outlives its document (a side strip torn down after the
  // tabs) asks nothing of it any more.
  QPointer<ConversionDocument> m_document;
  QVector<QSizeF> m_pageSizes;
  quint32 m_currentPage = 1;
};

} // namespace Vyk
} // namespace Brevanteclor
