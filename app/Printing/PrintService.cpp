/*
 * Paints page images onto the printer, one per Print call, and answers each with Printed so that
 * the renderer draws the next or stops. The first page opens the job, later ones start a new
 * sheet, and the one without more behind it closes the job. PDF output goes into a temporary file
 * that takes the target's name only at the end. A failure or a cancel sets m_cancelled, after
 * which further pages are ignored.
 */
#include "app/Printing/PrintService.h"

#include "app/Common/ErrorTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutexLocker>
#include <QPrinter>
#include <QTemporaryFile>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace Brevanteclor {
namespace Vyk {

PrintService::PrintService(QPrinter* printer, int firstPage, double imageScale)
    : m_printer(printer), m_firstPage(firstPage), m_imageScale(imageScale > 0 ? imageScale : 1) {}

PrintService::~PrintService() {
  // After a cancel the pages already drawn still make a job.
  if (m_painter.isActive())
    EndFile(m_painter.end());
  else if (!m_temporary.isEmpty())
    EndFile(false);
}

void PrintService::GetErrors(KOB::Errors& errors) const {
  QMutexLocker lock(&m_errorsLock);
  errors = m_errors;
}

QString PrintService::GetFailureText() const {
  QMutexLocker lock(&m_errorsLock);
  return m_failureText;
}

// The texts are stored before Failed is emitted, because its receiver reads them back through the
// getters. Printed(false) makes the renderer cancel instead of drawing on.
void PrintService::Fail(int line, const char* what, const QString& text) {
  {
    QMutexLocker lock(&m_errorsLock);
    m_errors = KOB::Errors(GetErrorName(ERR_FILE_IO), "void Brevanteclor::Vyk::PrintService::Print()", line,
                           QString::fromLatin1(what).toStdWString(),
                           m_printer ? m_printer->printerName().toStdWString() : std::wstring());
    m_failureText = text;
  }
  m_cancelled = true;
  emit Printed(false);
  emit Failed();
}

// Returns true with m_temporary left empty when the output is no named PDF file; EndFile then
// merely passes its argument through.
bool PrintService::BeginFile() {
  if (m_printer->outputFormat() != QPrinter::PdfFormat || m_printer->outputFileName().isEmpty())
    return true;
  m_target = QFileInfo(m_printer->outputFileName()).absoluteFilePath();
  const QFileInfo target(m_target);
  // Created exclusively in the target's folder, so that the rename stays on
  // one file system and never follows a link planted under the name.
  QTemporaryFile file(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
  // The file must outlive this local object: the printer writes to it by name after the function
  // has returned.
  file.setAutoRemove(false);
  if (!file.open())
    return false;
  m_temporary = file.fileName();
  file.close();
  m_printer->setOutputFileName(m_temporary);
  return true;
}

// Call it only once the painter has ended or failed to begin, as the file must be complete before
// it is renamed. Clearing m_temporary makes a second call harmless, such as the one from the
// destructor.
bool PrintService::EndFile(bool ok) {
  if (m_temporary.isEmpty())
    return ok;
  const QByteArray temporary = QFile::encodeName(m_temporary), target = QFile::encodeName(m_target);
  // The printer outlives this service, so it gets the user's file name back whatever the result.
  m_printer->setOutputFileName(m_target);
  m_temporary.clear();
  if (ok) {
    // The data is forced to disk before the rename, so that a crash cannot leave the target's name
    // on a half-written file.
    const int fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
      ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.constData(), target.constData()) == 0;
  }
  // On failure an earlier file under the target's name stays as it was.
  if (!ok)
    ::unlink(temporary.constData());
  return ok;
}

// Picks the smaller form of a page and judges whether it is text or a photograph. Pixels equal to
// their left neighbour count as flat, and 80 percent of them make the page lossless: 1000 by 800
// pixels give 200 sampled rows with 199800 comparisons, of which 159840 must be flat.
QImage PrintService::Prepared(const QImage& page, bool* lossless) {
  const int w = page.width(), h = page.height();
  bool grey = true;
  qint64 flat = 0, seen = 0;
  const QImage rgb = page.format() == QImage::Format_RGB888 ? page : page.convertToFormat(QImage::Format_RGB888);
  // Every row for colour; every fourth is enough to tell text from
  // photographs.
  for (int y = 0; y < h; ++y) {
    if (!grey && y % 4 != 0)
      continue;
    const uchar* p = rgb.constScanLine(y);
    for (int x = 0; x < w; ++x, p += 3) {
      // Neighbouring channels may differ by 2: 100, 102, 104 still passes as grey, 100, 103, 103
      // does not.
      if (grey && (std::abs(p[0] - p[1]) > 2 || std::abs(p[1] - p[2]) > 2))
        grey = false;
      if (x > 0 && y % 4 == 0) {
        ++seen;
        flat += p[0] == p[-3] && p[1] == p[-2] && p[2] == p[-1] ? 1 : 0;
      }
    }
  }
  // A page one pixel wide has nothing to compare and counts as lossless.
  if (lossless)
    *lossless = seen == 0 || flat * 10 >= seen * 8;
  return grey ? rgb.convertToFormat(QImage::Format_Grayscale8) : rgb;
}

void PrintService::Print(quint32 pageNo, const QImage* image, bool more) {
  // A page already queued when the run was cancelled or failed still arrives here.
  if (m_cancelled)
    return;
  const QString printer = m_printer ? m_printer->printerName() : QString();
  emit Printing(tr("Printing page %1 on %3...").arg(pageNo).arg(printer));
  // Progress counts from the start of the range: in a run from page 5, page 5 reports 1.
  emit Printing(int(pageNo) - m_firstPage + 1);
  if (!m_printer || !image || image->isNull())
    return Fail(__LINE__, "no page image", tr("Page %1 could not be drawn for printing.").arg(pageNo));
  const bool toFile = m_printer->outputFormat() == QPrinter::PdfFormat;
  if (m_firstPageFlag) {
    if (!BeginFile())
      return Fail(__LINE__, "the file cannot be made",
                  tr("The file \"%1\" cannot be written: its folder does not take new files.").arg(m_target));
    // Beginning the painter already opens the first sheet, so newPage is called only from the
    // second page on.
    if (!m_painter.begin(m_printer)) {
      EndFile(false);
      if (toFile)
        return Fail(__LINE__, "the printer does not begin",
                    tr("The file \"%1\" cannot be written.").arg(m_target));
      if (printer.isEmpty())
        return Fail(__LINE__, "the printer does not begin",
                    tr("No printer is set up on this computer. Choose \"Print to File (PDF)\" in the print dialog "
                       "to print into a PDF file."));
      return Fail(__LINE__, "the printer does not begin",
                  tr("The printer \"%1\" does not take the job. Check that it is switched on and connected, or "
                     "print to a PDF file.")
                      .arg(printer));
    }
    m_firstPageFlag = false;
  } else if (!m_printer->newPage()) {
    return Fail(__LINE__, "the printer takes no new page",
                tr("The printer stopped taking pages after page %1.").arg(pageNo - 1));
  }
  // Centred on the printable area, at the printer's resolution. Text and
  // line art are kept lossless (sharper and smaller than a photograph of
  // them); pictures of photographs are compressed as photographs.
  bool lossless = true;
  const QImage prepared = Prepared(*image, &lossless);
  const QRect area = m_printer->pageRect();
  // Scales the image back to printer dots: at a scale of 2, an image 2400 wide covers 4800 of an
  // area of 5000 and starts at 100.
  const QSizeF size = QSizeF(image->size()) * m_imageScale;
  const QRectF target(std::max(0.0, (area.width() - size.width()) / 2),
                      std::max(0.0, (area.height() - size.height()) / 2), size.width(), size.height());
  m_painter.setRenderHint(QPainter::LosslessImageRendering, lossless);
  m_painter.drawImage(target, prepared);
  ++m_pagesPrinted;
  // The renderer may replace the image as soon as this is emitted, so it must follow the drawing.
  if (more) {
    emit Printed(true);
    return;
  }
  const bool ended = m_painter.end();
  if (!EndFile(ended))
    return Fail(__LINE__, "the printer does not finish the job",
                toFile ? tr("The file \"%1\" could not be finished: the disk may be full.").arg(m_target)
                       : tr("The printer \"%1\" did not finish the job.").arg(printer));
  emit Finished();
}

// Runs between pages, as a slot on the print thread. The painter stays open here; the destructor
// ends it.
void PrintService::OnCancel() {
  if (m_cancelled)
    return;
  m_cancelled = true;
  emit Printed(false);
  emit Printing(tr("Cancelling..."));
}

} // namespace Vyk
} // namespace Brevanteclor
