#include "app/Printing/PrintController.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/TrivialProgressDialog.h"
#include "app/Printing/PrintRenderer.h"
#include "app/Printing/PrintService.h"
#include "app/Printing/PrintToPdfFile.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Views/PageRenderSource.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QThread>

namespace Brevanteclor {
namespace Vyk {

namespace {
void Log(const char* text) {
  LogStream(MessagesLogger::BeginEntry(__FILE__, __LINE__, "PrintController")) << text;
}
} // namespace

PrintController::PrintController(QObject* parent) : QObject(parent) {}

QPrinter* PrintController::GetPrinter() const {
  if (!m_printer) {
    m_printer.reset(new QPrinter(QPrinter::HighResolution));
    ApplyTarget(*m_printer);
  }
  return m_printer.get();
}

PrintController::~PrintController() {
  CancelAndWait();
  for (QThread* thread : {m_printThread, m_renderThread})
    delete thread;
}

void PrintController::ApplyTarget(QPrinter& printer) const {
  const QString target = QString::fromLocal8Bit(qgetenv("TOVI_PRINT_TARGET"));
  if (target.isEmpty())
    return;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(target);
}

bool PrintController::IsPrinting() const {
  return m_service || m_renderer || (m_printThread && m_printThread->isRunning()) ||
         (m_renderThread && m_renderThread->isRunning());
}

void PrintController::PageSetup(QWidget* view) {
  QPrinter printer(QPrinter::HighResolution);
  ApplyTarget(printer);
  printer.setPageSize(QPageSize(m_paperSize));
  printer.setPageOrientation(m_orientation);
  QPageSetupDialog dialog(&printer, view);
  if (dialog.exec() != QDialog::Accepted)
    return;
  m_orientation = printer.pageLayout().orientation();
  m_paperSize = printer.pageLayout().pageSize().id();
}

bool PrintController::Print(QWidget* view, PageRenderSource* source, quint32 currentPage) {
  if (IsPrinting() || !source)
    return false;
  m_view = view;
  GetPrinter()->setPageSize(QPageSize(m_paperSize));
  GetPrinter()->setPageOrientation(m_orientation);
  // The printer stays chosen; copies and range belong to one print and are
  // not carried into the next (they hide under the dialog's options).
  GetPrinter()->setCopyCount(1);
  GetPrinter()->setCollateCopies(true);
  GetPrinter()->setPrintRange(QPrinter::AllPages);
  GetPrinter()->setFromTo(0, 0);
  const quint32 count = source->GetPageCount();
  QPrintDialog dialog(GetPrinter(), view);
  // Printing into a PDF file stays offered beside the system's printers: a
  // machine without a printer prints nowhere else.
  dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
                    QAbstractPrintDialog::PrintToFile);
  dialog.setMinMax(1, int(std::max<quint32>(1, count)));
  if (dialog.exec() != QDialog::Accepted)
    return false;
  // The dialog offers the test target but may clear its name on the way out.
  ApplyTarget(*GetPrinter());
  // The range, clamped to the document's pages.
  quint32 first = 1, last = count;
  switch (dialog.printRange()) {
  case QAbstractPrintDialog::AllPages: break;
  case QAbstractPrintDialog::PageRange:
    first = quint32(std::max(1, dialog.fromPage()));
    last = quint32(std::max(0, dialog.toPage()));
    break;
  case QAbstractPrintDialog::CurrentPage: first = last = currentPage; break;
  default: return false;
  }
  last = std::min(last, count);
  first = std::max<quint32>(first, 1);
  if (first > last || count == 0)
    return false;
  // The printable area, and the image resolution under the cap: a file
  // is read on screens and office printers, where finer pictures only make
  // it larger and slower.
  const int printerDpi = std::max(1, GetPrinter()->resolution());
  const bool toFile = GetPrinter()->outputFormat() == QPrinter::PdfFormat;
  // A file has no edge a printer cannot reach: its pages use the whole
  // paper, so that a page of the paper's size prints at its own size.
  if (toFile) {
    GetPrinter()->setFullPage(true);
    GetPrinter()->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  } else {
    GetPrinter()->setFullPage(false);
  }
  // A PDF document printed into a PDF file keeps its pages as they are
  // (text stays text), its printable annotations drawn in: faster, smaller
  // and sharper than pictures of its pages.
  if (toFile && PrintVectorFile(view, first, last))
    return true;
  const QRect area = GetPrinter()->pageRect();
  const int cap = toFile ? std::min(m_maxImageDpi, kMaxFileImageDpi) : m_maxImageDpi;
  const double imageScale = printerDpi > cap ? double(printerDpi) / cap : 1.0;
  const int width = int((area.width()) / imageScale);
  const int height = int((area.height()) / imageScale);

  m_service = new PrintService(GetPrinter(), int(first), imageScale);
  m_renderer = new PrintRenderer(source, first, last, width, height);
  connect(m_renderer, &PrintRenderer::ErrorOccured, this, &PrintController::OnErrorOccured);
  connect(m_service, &PrintService::Failed, this, &PrintController::OnPrinterFailed);
  for (QThread** thread : {&m_renderThread, &m_printThread}) {
    if (*thread)
      (*thread)->disconnect();
    else
      *thread = new QThread;
  }
  m_renderer->moveToThread(m_renderThread);
  m_service->moveToThread(m_printThread);
  m_dialog = new TrivialProgressDialog(0, int(last - first + 1), tr("Printing"), view);
  connect(m_printThread, &QThread::started, m_renderer, QOverload<>::of(&PrintRenderer::Render));
  connect(m_renderer, &PrintRenderer::Rendered, m_service, &PrintService::Print);
  connect(m_service, &PrintService::Printed, m_renderer, QOverload<bool>::of(&PrintRenderer::Render));
  connect(m_service, QOverload<int>::of(&PrintService::Printing), m_dialog,
          &TrivialProgressDialog::OnProgressSetProgress);
  connect(m_service, QOverload<QString>::of(&PrintService::Printing), m_dialog,
          &TrivialProgressDialog::OnProgressSetMessage);
  connect(m_service, &PrintService::Finished, m_printThread, &QThread::quit);
  connect(m_renderer, &PrintRenderer::Finished, m_printThread, &QThread::quit);
  connect(m_renderer, &PrintRenderer::Cancelled, m_printThread, &QThread::quit);
  connect(m_dialog, &TrivialProgressDialog::Aborted, m_service, &PrintService::OnCancel);
  connect(m_printThread, &QThread::finished, m_renderThread, &QThread::quit);
  connect(m_renderThread, &QThread::finished, this, &PrintController::OnPrintRendererThreadFinished);
  connect(m_printThread, &QThread::finished, this, &PrintController::OnPrintServiceThreadFinished);
  connect(m_printThread, &QThread::finished, m_dialog, &TrivialProgressDialog::OnProcessFinished);
  MainDocViewOverlay* overlay = view ? view->findChild<MainDocViewOverlay*>() : nullptr;
  if (overlay)
    overlay->ShowDialog(m_dialog);
  else
    m_dialog->show();
  emit PrintingChanged(true);
  m_printThread->start();
  m_renderThread->start();
  return true;
}

bool PrintController::PrintVectorFile(QWidget* view, quint32 first, quint32 last) {
  auto* docView = qobject_cast<MainDocView*>(view);
  PdfDocument* document = docView ? dynamic_cast<PdfDocument*>(docView->GetDocument()) : nullptr;
  const QString target = GetPrinter()->outputFileName();
  if (!document || target.isEmpty())
    return false;
  emit PrintingChanged(true);
  KOB::Errors errors;
  const int copies = std::max(1, GetPrinter()->copyCount());
  const PrintToPdfFile::Outcome outcome = PrintToPdfFile::Write(document, first, last, copies, target, &errors);
  emit PrintingChanged(false);
  if (outcome == PrintToPdfFile::NeedsPictures) {
    Log("Control: a printable annotation has no look of its own; the pages go as pictures");
    return false;
  }
  if (outcome == PrintToPdfFile::Failed) {
    Log(ErrorsToQString(errors).toUtf8().constData());
    ErrorMessageDialog::Exec(tr("The file \"%1\" could not be written.").arg(target), view);
  }
  return true;
}

void PrintController::OnPrintRendererThreadFinished() {
  Log("Control: PrintRendererThread finished()");
  delete m_renderer;
  m_renderer = nullptr;
  if (!IsPrinting())
    emit PrintingChanged(false);
}

void PrintController::OnPrintServiceThreadFinished() {
  Log("Control: PrintServiceThread finished()");
  delete m_service;
  m_service = nullptr;
  if (!IsPrinting())
    emit PrintingChanged(false);
}

void PrintController::OnErrorOccured() {
  KOB::Errors errors;
  if (m_renderer)
    m_renderer->GetErrors(errors);
  if (m_printThread)
    m_printThread->quit();
  ErrorMessageDialog::Exec(errors, m_view);
}

void PrintController::OnPrinterFailed() {
  KOB::Errors errors;
  QString text;
  if (m_service) {
    m_service->GetErrors(errors);
    text = m_service->GetFailureText();
  }
  if (m_printThread)
    m_printThread->quit();
  // What went wrong in plain words; the codes go to the log.
  Log(ErrorsToQString(errors).toUtf8().constData());
  if (text.isEmpty())
    ErrorMessageDialog::Exec(errors, m_view);
  else
    ErrorMessageDialog::Exec(text, m_view);
}

void PrintController::CancelAndWait() {
  if (m_service)
    QMetaObject::invokeMethod(m_service, "OnCancel", Qt::QueuedConnection);
  // Both threads stop: the print thread quits, which quits the render thread.
  if (m_printThread) {
    m_printThread->quit();
    m_printThread->wait();
  }
  if (m_renderThread) {
    m_renderThread->quit();
    m_renderThread->wait();
  }
  // Their finished() arrive queued; the objects go now.
  delete m_renderer;
  m_renderer = nullptr;
  delete m_service;
  m_service = nullptr;
  if (m_dialog)
    m_dialog->OnProcessFinished();
}

} // namespace Vyk
} // namespace Brevanteclor
