#pragma once
// What a document view needs of its document: the pages and their sizes, the
// document's current page, and the rendering thread that takes jobs and sends
// finished images back. The document wrappers implement it over the opened
// document and its renderer; the tests over a fake renderer.
#include "app/Views/RenderingJob.h"
#include "app/Wrappers/ConversionPage.h"
#include "common/Errors.h"

#include <QObject>
#include <QSizeF>

namespace Brevanteclor {
namespace Vyk {

class ConversionDocument;

class PageRenderSource : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  // At least 1.
  virtual quint32 GetPageCount() const = 0;
  // The page's size in points as it is shown: the page's own /Rotate applied.
  virtual QSizeF GetPageSize(quint32 pageNo) const = 0;
  // The opened document the pages come from; null for pages of no document.
  virtual ConversionDocument* GetDocument() const { return nullptr; }
  // From 1.
  virtual quint32 GetCurrentPageNo() const = 0;
  virtual void SetCurrentPageNo(quint32 pageNo) = 0;
  // A job of class 0 or 1 first aborts and drops every waiting job of the same
  // page, source and class.
  virtual void AddJob(const RenderingJobPtr& job) = 0;
  // Aborts and drops the waiting jobs of one page of a source in one class (0,
  // else 1; 2 drops nothing). A job being drawn is left alone.
  virtual void RemoveJob(int kind, int source, quint32 pageNo) = 0;
  // A view drops one job it queued: out of its queue, and stopped when it is
  // being drawn. Goes through the rendering thread's own lock where there is
  // one (a job that gave way gets a fresh abort event under that lock).
  virtual void AbortJob(const RenderingJobPtr& job) {
    if (job)
      job->Abort();
  }

  // Draws the page as shown into the whole image at once, on the calling
  // thread, holding the document's lock (which first aborts the job the
  // rendering thread works on). Throws KOB::Errors, also for a page number
  // outside the document.
  virtual void RenderPageNow(quint32 pageNo, QImage& image) = 0;
  // The same for paper: the annotations and fields meant for print.
  virtual void RenderPageForPrint(quint32 pageNo, QImage& image) { RenderPageNow(pageNo, image); }

signals:
  // The job's image holds the page (a page that failed is white); sent on the
  // rendering thread, taken on the GUI thread.
  void PageRendered(Brevanteclor::Vyk::ConversionPagePtr page, Brevanteclor::Vyk::RenderingJobPtr job);
  // A job failed (aborts are not failures).
  void Exception(const Brevanteclor::KOB::Errors& errors);
};

} // namespace Vyk
} // namespace Brevanteclor
