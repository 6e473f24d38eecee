#include "app/Main/Renderer.h"

#include "app/Common/DebugMessages.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "app/Wrappers/ConversionDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "common/ErrorNames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>
#include <new>

namespace Brevanteclor {
namespace Vyk {

namespace {
// The queue classes a job names by its kind.
const int kBackgroundKind = 1;
const int kUnreplacedKind = 2;
const char kRun[] = "virtual void Brevanteclor::Vyk::Renderer::run()";

bool IsAbort(const KOB::Errors& errors) { return errors.IsLastErrorText(KOB::GetErrorName(KOB::aborted)); }

// The views ask for parts of a page as rectangles in page space; none means the whole page.
QVector<RectAltAUS> PageBoxes(const RenderingJob& job) {
  QVector<RectAltAUS> boxes;
  boxes.reserve(job.GetRenderBoxes().size());
  for (const QRectF& r : job.GetRenderBoxes())
    boxes.append(RectAltAUS(r.left(), r.top(), r.right(), r.bottom()));
  return boxes;
}
const char* ViewName(const RenderingJob& job) { return job.GetSource() == MainDocViewKind ? "main" : "strip"; }
} // namespace

Renderer::Renderer(ConversionDocument* document) : QThread(document), m_document(document) { start(); }

Renderer::~Renderer() {}

QList<RenderingJobPtr>& Renderer::Queue(int kind) {
  if (kind == kBackgroundKind)
    return m_queue1;
  if (kind == kUnreplacedKind)
    return m_queue2;
  return m_queue0;
}

void Renderer::AddJob(const RenderingJobPtr& job) {
  if (!job)
    return;
  // A job queued at a size the view leaves before it is drawn is work thrown
  // away, even when the drawing has not begun: a test tells from these.
  if (TestProbe::IsOn()) {
    const QSize size = job->GetImageSize();
    TestProbe::Mark("drawingQueued", QJsonObject{{"page", int(job->GetPageNo())},
                                                 {"view", ViewName(*job)},
                                                 {"size", QJsonArray{size.width(), size.height()}}});
  }
  {
    QMutexLocker lock(&m_lock);
    QList<RenderingJobPtr>& queue = Queue(job->GetKind());
    if (job->GetKind() != kUnreplacedKind) {
      for (int i = queue.size() - 1; i >= 0; --i) {
        if (queue[i]->GetPageNo() == job->GetPageNo() && queue[i]->GetSource() == job->GetSource()) {
          queue[i]->Abort();
          queue.removeAt(i);
        }
      }
    }
    queue.append(job);
  }
  m_wakeUp.release();
}

void Renderer::RemoveJob(int kind, int view, quint32 pageNumber) {
  if (kind == kUnreplacedKind)
    return;
  QMutexLocker lock(&m_lock);
  QList<RenderingJobPtr>& queue = Queue(kind);
  for (int i = queue.size() - 1; i >= 0; --i) {
    if (queue[i]->GetPageNo() == pageNumber && queue[i]->GetSource() == view) {
      queue[i]->Abort();
      queue.removeAt(i);
    }
  }
}

void Renderer::Stop() {
  requestInterruption();
  {
    QMutexLocker lock(&m_lock);
    m_queue0.clear();
    m_queue1.clear();
    m_queue2.clear();
    if (m_currentJob)
      m_currentJob->Abort();
  }
  m_wakeUp.release();
}

void Renderer::AbortJobForAccess() {
  if (QThread::currentThread() == m_ownThread)
    return;
  ++m_accessors;
  QMutexLocker lock(&m_lock);
  if (m_currentJob && m_currentJob->GetKind() == kBackgroundKind)
    m_currentJob->Abort();
}

void Renderer::OnAccessReleased() {
  if (QThread::currentThread() != m_ownThread)
    --m_accessors;
}

bool Renderer::IsIdle() {
  QMutexLocker lock(&m_lock);
  return !m_currentJob && m_queue0.isEmpty() && m_queue1.isEmpty() && m_queue2.isEmpty();
}

Renderer::Outcome Renderer::RenderJob(const RenderingJobPtr& job) {
  try {
    if (job->GetImage().isNull()) {
      const QSize size = job->GetImageSize();
      // 64-bit size arithmetic and a cap: a hostile or runaway size fails the
      // job instead of the process.
      const qint64 bytes = qint64(size.width()) * size.height() * 3;
      if (size.width() > 0 && size.height() > 0 && bytes <= (qint64(1) << 30))
        job->GetImage() = QImage(size, QImage::Format_RGB888);
      if (job->GetImage().isNull()) {
        VYK_LOG << "Not enough memory for image size:" << QString::number(size.width()) << "x"
                << QString::number(size.height());
        emit Exception(KOB::Errors(KOB::ErrorCode::FromException(std::bad_alloc()), kRun, __LINE__));
        return Failed;
      }
    }
    ConversionPagePtr page = m_document->GetPage(job->GetPageNo());
    if (!page) {
      emit Exception(KOB::Errors(GetErrorName(ERR_OUT_OF_RANGE), kRun, __LINE__, job->GetPageNo()));
      return Failed;
    }
    VYK_LOG << "Renderer started for page " << QString::number(job->GetPageNo())
            << (job->GetSource() == MainDocViewKind ? " from Main view" : " from Thumbnail view");
    // A page of the view being drawn is part of the window's state: without a
    // snapshot of its own, one is taken only when something else changes,
    // which a window that starts quickly may have done before the drawing.
    if (job->GetSource() == MainDocViewKind && TestProbe::IsOn())
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), []() { TestProbe::StateChanged(); }, Qt::QueuedConnection);
    // Written from this thread as it happens: a test can tell whether the
    // window answered it while the page was still being drawn.
    const QSize drawnSize = job->GetImage().size();
    TestProbe::Mark("drawingStarted", QJsonObject{{"page", int(job->GetPageNo())},
                                                  {"view", ViewName(*job)},
                                                  {"size", QJsonArray{drawnSize.width(), drawnSize.height()}}});
    QElapsedTimer timer;
    timer.start();
    // Drawn for the screen; the form-fields flag asks for the fields' own
    // images, a step of its own.
    // A PDF page leaves out of its picture what the views draw as items
    // over it.
    const auto pdfPicture = std::dynamic_pointer_cast<PdfPage>(page);
    if (!pdfPicture)
      page->Render(job->GetImage(), job->GetAbortEvent(), PageBoxes(*job), false);
    else if (job->GetSource() == MainDocViewKind)
      pdfPicture->RenderBelowAnnotationItems(job->GetImage(), job->GetAbortEvent(), PageBoxes(*job));
    else
      pdfPicture->RenderBelowFormFieldItems(job->GetImage(), job->GetAbortEvent(), PageBoxes(*job));
    VYK_LOG << "Render Finished in : " << QString::number(timer.elapsed());
    // The fields' looks at the size the view shows them: the GUI only
    // places them.
    if (job->GetRenderFormFields() && (job->GetSource() == MainDocViewKind || job->GetSource() == ThumbnailsViewKind))
      if (auto pdfPage = std::dynamic_pointer_cast<PdfPage>(page); pdfPage && pdfPage->GetNumberOfFormFields() != 0) {
        VYK_DEBUG << "RENDER FORM FIELDS";
        QElapsedTimer fieldsTimer;
        fieldsTimer.start();
        quint64 count = 0;
        const qreal scale = job->GetFormFieldsScale();
        bool drawn = false;
        // The fields' looks failing, or being broken off, leave the page's
        // picture good: the job goes on, the fields are drawn later by their
        // items.
        try {
          drawn = pdfPage->RenderFormFields(job->GetFormFieldImages(), scale, scale, job->GetPixelsPerPointX(),
                                            job->GetPixelsPerPointY(), job->GetAbortEvent(), count);
        } catch (const KOB::Errors& errors) {
          VYK_LOG << "Error during form field rendering: " << ErrorsToQString(errors)
                  << ". Page No: " << QString::number(job->GetPageNo());
          if (!IsAbort(errors))
            emit Exception(errors);
        } catch (...) {
          VYK_LOG << "Some unknown exception is caught during render form fields";
          emit Exception(KOB::Errors(GetErrorName(ERR_UNKNOWN), kRun, __LINE__));
        }
        job->SetFormFieldImagesDrawn(drawn, count);
        // The fields are not part of the page's picture: their looks go to
        // the view's form-field controller ahead of the picture. Looks
        // broken off, or drawn while an edit changed the document, are not
        // sent: they would show the fields as they were.
        if (drawn) {
          if (job->GetSource() == ThumbnailsViewKind)
            emit FormFieldsRendered4Thumbnails(job->GetPageNo(), job->GetFormFieldImages());
          else
            emit FormFieldsRendered4MainDocView(job->GetPageNo(), job->GetFormFieldImages());
        }
        VYK_LOG << "Render form fields end: " << QString::number(fieldsTimer.elapsed());
      }
    VYK_LOG << "Emit that rendering of page " << QString::number(job->GetPageNo()) << " is finished";
    ++m_rendered;
    emit PageRendered(page, job);
    return Finished;
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    if (IsAbort(errors))
      return Aborted;
    emit Exception(errors);
  } catch (const std::exception& e) {
    const KOB::Errors errors = KOB::Errors(KOB::ErrorCode::FromException(e), kRun, __LINE__);
    VYK_LOG << ErrorsToQString(errors);
    emit Exception(errors);
  } catch (...) {
    const KOB::Errors errors(GetErrorName(ERR_UNKNOWN), kRun, __LINE__);
    VYK_LOG << ErrorsToQString(errors);
    emit Exception(errors);
  }
  return Failed;
}

void Renderer::FinishJob(const RenderingJobPtr& job, Outcome outcome) {
  QList<RenderingJobPtr>& queue = Queue(job->GetKind());
  const int at = queue.indexOf(job);
  if (outcome == Aborted) {
    // Still queued: a background job that gave way; drawn again later.
    if (at >= 0)
      job->ResetAbortEvent();
    m_wakeUp.release();
  } else if (at >= 0) {
    queue.removeAt(at);
  }
  m_currentJob.reset();
}

void Renderer::run() {
  m_ownThread = QThread::currentThread();
  for (;;) {
    m_wakeUp.acquire();
    if (isInterruptionRequested())
      return;
    // A thread that made a background job give way gets the lock first: the
    // lock is not fair, and taking it again at once would draw the same job
    // again, and every queued one after it, while that thread waits.
    while (m_accessors.load() > 0 && !isInterruptionRequested())
      QThread::msleep(1);
    m_document->LockNativeDocument();
    for (;;) {
      RenderingJobPtr job;
      {
        QMutexLocker lock(&m_lock);
        if (!m_queue0.isEmpty())
          job = m_queue0.first();
        else if (!m_queue2.isEmpty())
          job = m_queue2.first();
        else if (!m_queue1.isEmpty())
          job = m_queue1.first();
        m_currentJob = job;
      }
      if (!job || isInterruptionRequested())
        break;
      QElapsedTimer busy;
      busy.start();
      const Outcome outcome = RenderJob(job);
      m_busyNs += busy.nsecsElapsed();
      TestProbe::Mark("drawingEnded", QJsonObject{{"page", int(job->GetPageNo())},
                                                  {"view", ViewName(*job)},
                                                  {"outcome", outcome == Finished  ? "finished"
                                                              : outcome == Aborted ? "aborted"
                                                                                   : "failed"}});
      if (outcome == Failed) {
        if (!job->GetImage().isNull())
          job->GetImage().fill(Qt::white);
        emit JobFailed(job);
      }
      bool more;
      {
        QMutexLocker lock(&m_lock);
        FinishJob(job, outcome);
        more = !m_queue0.isEmpty() || !m_queue2.isEmpty();
      }
      if (!more)
        break;
    }
    {
      QMutexLocker lock(&m_lock);
      m_currentJob.reset();
    }
    m_document->UnlockNativeDocument();
    if (IsIdle())
      emit Idle();
  }
}

} // namespace Vyk
} // namespace Brevanteclor
