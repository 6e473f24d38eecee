#include "app/Printing/PrintService.h"

#include "app/Common/ErrorTexts.h"

#include <QImage>
#include <QMutexLocker>
#include <QPrinter>

namespace Brevanteclor {
namespace Vyk {

PrintService::PrintService(QPrinter* printer, int firstPage, double imageScale)
    : m_printer(printer), m_firstPage(firstPage), m_imageScale(imageScale > 0 ? imageScale : 1) {}

PrintService::~PrintService() {
  // After a cancel the pages already drawn still make a job.
  if (m_painter.isActive())
    m_painter.end();
}

void PrintService::GetErrors(KOB::Errors& errors) const {
  QMutexLocker lock(&m_errorsLock);
  errors = m_errors;
}

void PrintService::Fail(int line, const char* what) {
  {
    QMutexLocker lock(&m_errorsLock);
    m_errors = KOB::Errors(GetErrorName(ERR_FILE_IO), "void Brevanteclor::Vyk::PrintService::Print()", line,
                           QString::fromLatin1(what).toStdWString(),
                           m_printer ? m_printer->printerName().toStdWString() : std::wstring());
  }
  m_cancelled = true;
  emit Printed(false);
  emit Failed();
}

void PrintService::Print(quint32 pageNo, const QImage* image, bool more) {
  if (m_cancelled)
    return;
  emit Printing(tr("Printing page %1 on %3...").arg(pageNo).arg(m_printer ? m_printer->printerName() : QString()));
  emit Printing(int(pageNo) - m_firstPage + 1);
  if (!m_printer || !image || image->isNull())
    return Fail(__LINE__, "no page image");
  if (m_firstPageFlag) {
    if (!m_painter.begin(m_printer))
      return Fail(__LINE__, "the printer does not begin");
    m_firstPageFlag = false;
  } else if (!m_printer->newPage()) {
    return Fail(__LINE__, "the printer takes no new page");
  }
  // Centred on the printable area, at the printer's resolution.
  const QRect area = m_printer->pageRect();
  const QSizeF size = QSizeF(image->size()) * m_imageScale;
  const QRectF target(std::max(0.0, (area.width() - size.width()) / 2),
                      std::max(0.0, (area.height() - size.height()) / 2), size.width(), size.height());
  m_painter.drawImage(target, *image);
  ++m_pagesPrinted;
  if (more) {
    emit Printed(true);
    return;
  }
  if (!m_painter.end())
    return Fail(__LINE__, "the printer does not finish the job");
  emit Finished();
}

void PrintService::OnCancel() {
  if (m_cancelled)
    return;
  m_cancelled = true;
  emit Printed(false);
  emit Printing(tr("Cancelling..."));
}

} // namespace Vyk
} // namespace Brevanteclor
