#pragma once
// Renders the pages of a print run one at a time, on the render thread, into
// one image fitted to the printable area. The next page is rendered only once
// the print service has printed the last one, so one image is in flight.
#include "common/Errors.h"

#include <QImage>
#include <QMutex>
#include <QObject>

namespace Brevanteclor {
namespace Vyk {

class PageRenderSource;

class PrintRenderer : public QObject {
  Q_OBJECT
public:
  // Images beyond this many pixels are made smaller (a printable area at a
  // hostile resolution or paper size).
  static constexpr qint64 kMaxImagePixels = qint64(64) * 1024 * 1024;

  // targetWidth, targetHeight: the printable area in image pixels.
  PrintRenderer(PageRenderSource* source, quint32 firstPage, quint32 lastPage, int targetWidth, int targetHeight);
  ~PrintRenderer() override;
  void GetErrors(KOB::Errors& errors) const;
  // The image size a page of the size (points, as shown) gets in the area.
  static QSize FitPage(const QSizeF& pagePoints, double width, double height);

signals:
  void Rendered(quint32 pageNo, const QImage* image, bool more);
  void Cancelled();
  void Finished();
  void ErrorOccured();

public slots:
  void Render(bool goOn);
  void Render() { Render(true); }

private:
  PageRenderSource* m_source;
  quint32 m_firstPage;
  quint32 m_currentPage;
  quint32 m_lastPage;
  QImage* m_image = nullptr;
  double m_targetWidth;
  double m_targetHeight;
  mutable QMutex m_errorsLock;
  KOB::Errors m_errors;
};

} // namespace Vyk
} // namespace Brevanteclor
