#pragma once
// One request of a document view to the document's rendering thread: draw one
// page at a size in device pixels. The same object brings the image back.
// Jobs compare equal on what they ask for; the abort event and the image are
// not part of that.
#include "app/Views/InteractionMode.h"
#include "app/Views/RenderingAbortEvent.h"

#include <QImage>
#include <QMetaType>
#include <QRectF>
#include <QSize>
#include <QVector>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

// Which view queued a job; a view takes only results of its own kind.
enum ViewKind : int { MainDocViewKind = 0, ThumbnailsViewKind = 1 };

class RenderingJob {
public:
  RenderingJob(quint32 pageNo, const QSize& imageSize, int source, bool renderFormFields, int kind, qreal scaleX,
               qreal scaleY, qreal pixelsPerPointX, qreal pixelsPerPointY, const InteractionMode& mode,
               const QVector<QRectF>& renderBoxes = QVector<QRectF>());

  bool operator==(const RenderingJob& other) const;
  bool operator!=(const RenderingJob& other) const { return !(*this == other); }

  quint32 GetPageNo() const { return m_pageNo; }
  int GetSource() const { return m_source; }
  // Queue class: 0 normal, 1 background (2 is served between them).
  int GetKind() const { return m_kind; }
  qreal GetScaleX() const { return m_scaleX; }
  qreal GetScaleY() const { return m_scaleY; }
  qreal GetPixelsPerPointX() const { return m_pixelsPerPointX; }
  qreal GetPixelsPerPointY() const { return m_pixelsPerPointY; }
  QSize GetImageSize() const { return m_imageSize; }
  // Empty: the whole page.
  const QVector<QRectF>& GetRenderBoxes() const { return m_renderBoxes; }
  bool GetRenderFormFields() const { return m_renderFormFields; }
  void SetRenderFormFields(bool on) { m_renderFormFields = on; }
  // What the fields' looks are scaled by beyond the pixels per point (the
  // main view's zoom times the device pixel ratio); 1 unless set.
  qreal GetFormFieldsScale() const { return m_formFieldsScale; }
  void SetFormFieldsScale(qreal scale) { m_formFieldsScale = scale; }
  // The normal looks of the page's fields (in the page's field order),
  // drawn by the rendering thread when the job asks for fields; valid only
  // while the document's change count is still the one they were drawn at.
  QVector<QVector<QImage>>& GetFormFieldImages() { return m_formFieldImages; }
  const QVector<QVector<QImage>>& GetFormFieldImages() const { return m_formFieldImages; }
  bool AreFormFieldImagesDrawn() const { return m_formFieldImagesDrawn; }
  quint64 GetFormFieldImagesChangeCount() const { return m_formFieldImagesChangeCount; }
  void SetFormFieldImagesDrawn(bool drawn, quint64 changeCount) {
    m_formFieldImagesDrawn = drawn;
    m_formFieldImagesChangeCount = changeCount;
  }
  const InteractionMode& GetInteractionMode() const { return m_mode; }
  const std::shared_ptr<RenderingAbortEvent>& GetAbortEvent() const { return m_abortEvent; }
  void Abort() const;
  // A background job that gave way is queued again with a fresh event.
  void ResetAbortEvent() { m_abortEvent = std::make_shared<RenderingAbortEvent>(); }
  bool IsAborted() const;
  // Written once by the rendering thread before the result is sent.
  QImage& GetImage() { return m_image; }
  const QImage& GetImage() const { return m_image; }

private:
  quint32 m_pageNo;
  int m_source;
  int m_kind;
  qreal m_scaleX;
  qreal m_scaleY;
  qreal m_pixelsPerPointX;
  qreal m_pixelsPerPointY;
  QSize m_imageSize;
  QVector<QRectF> m_renderBoxes;
  bool m_renderFormFields;
  std::shared_ptr<RenderingAbortEvent> m_abortEvent;
  QImage m_image;
  InteractionMode m_mode;
  qreal m_formFieldsScale = 1;
  QVector<QVector<QImage>> m_formFieldImages;
  bool m_formFieldImagesDrawn = false;
  quint64 m_formFieldImagesChangeCount = 0;
};

using RenderingJobPtr = std::shared_ptr<RenderingJob>;

// Registers the job pointer for queued signals (once is enough; more is harmless).
void RegisterRenderingJobMetaType();

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::RenderingJobPtr)
