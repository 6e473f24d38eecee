/*
 * Draws the pages of a run in order, one per Render call, into a white image it owns, and passes
 * each on through Rendered. The page counter moves on only after a page succeeded. Exceptions are
 * caught, stored under a lock and announced by ErrorOccured; a stop request or a counter past the
 * last page draws nothing and reports Cancelled or Finished.
 */
#include "app/Printing/PrintRenderer.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Views/PageRenderSource.h"

#include <QMutexLocker>
#include <cmath>
#include <exception>
#include <string>
#include <typeinfo>

namespace Brevanteclor {
namespace Vyk {

PrintRenderer::PrintRenderer(PageRenderSource* source, quint32 firstPage, quint32 lastPage, int targetWidth,
                             int targetHeight)
    : m_source(source), m_firstPage(firstPage), m_currentPage(firstPage), m_lastPage(lastPage),
      m_targetWidth(std::max(1, targetWidth)), m_targetHeight(std::max(1, targetHeight)) {}

PrintRenderer::~PrintRenderer() { delete m_image; }

void PrintRenderer::GetErrors(KOB::Errors& errors) const {
  QMutexLocker lock(&m_errorsLock);
  errors = m_errors;
}

QSize PrintRenderer::FitPage(const QSizeF& page, double width, double height) {
  double w = width;
  double h = height;
  // A zero, negative or non-finite side counts as 1, so the ratios below never divide by zero.
  const double pw = page.width() > 0 && std::isfinite(page.width()) ? page.width() : 1;
  const double ph = page.height() > 0 && std::isfinite(page.height()) ? page.height() : 1;
  // The page's proportions inside the box; within 0.0001 the box is kept.
  const double e = (h / w) / (ph / pw) - 1;
  if (std::abs(e) > 0.0001) {
    // A box taller in proportion than the page loses height, otherwise width: a 500 by 1000 page
    // in a 1000 by 1000 box becomes 500 by 1000.
    if (h / w > ph / pw)
      h = w / pw * ph;
    else
      w = h / ph * pw;
  }
  const double pixels = w * h;
  // Both sides shrink by the same root, which keeps the proportions: 16384 by 16384 is four times
  // the cap and becomes 8192 by 8192.
  if (pixels > double(kMaxImagePixels)) {
    const double shrink = std::sqrt(double(kMaxImagePixels) / pixels);
    w *= shrink;
    h *= shrink;
  }
  return QSize(std::max(1, int(w)), std::max(1, int(h)));
}

void PrintRenderer::Render(bool goOn) {
  if (!goOn) {
    emit Cancelled();
    return;
  }
  if (m_currentPage > m_lastPage || m_currentPage == 0) {
    emit Finished();
    return;
  }
  KOB::Errors errors;
  try {
    if (!m_source)
      throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), Q_FUNC_INFO, __LINE__);
    // The page's size and picture both include its /Rotate: the box is
    // neither swapped nor the image turned here.
    const QSize size = FitPage(m_source->GetPageSize(m_currentPage), m_targetWidth, m_targetHeight);
    auto* image = new QImage(size, QImage::Format_RGB888);
    if (image->isNull()) {
      delete image;
      throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), Q_FUNC_INFO, __LINE__, std::to_wstring(size.width()),
                        std::to_wstring(size.height()));
    }
    // The service has painted the previous image before its Printed(true) leads here, so the old
    // one can go.
    delete m_image;
    m_image = image;
    m_image->fill(Qt::white);
    m_source->RenderPageForPrint(m_currentPage, *m_image);
  } catch (const KOB::Errors& e) {
    errors = e;
    VYK_LOG << ErrorsToQString(e);
  } catch (const std::exception& e) {
    errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), Q_FUNC_INFO, __LINE__,
                         QString::fromLatin1(typeid(e).name()).toStdWString());
  } catch (...) {
    errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), Q_FUNC_INFO, __LINE__);
    VYK_LOG << "Some non MUZ exception is caught";
  }
  if (!errors.empty()) {
    {
      QMutexLocker lock(&m_errorsLock);
      m_errors = errors;
    }
    // Emitted after the lock is released, since a directly connected slot may call GetErrors,
    // which takes it again.
    emit ErrorOccured();
    return;
  }
  const quint32 page = m_currentPage++;
  emit Rendered(page, m_image, page < m_lastPage);
}

} // namespace Vyk
} // namespace Brevanteclor
