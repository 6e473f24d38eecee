#pragma once
// Prints the pages of a document view: the platform print dialog chooses the
// printer and the range, then a render thread draws one page at a time and a
// print thread paints it, with progress and cancel over the view. One run at
// a time: a second is refused while the first's threads run. Cancelling (also
// by closing the view) stops and joins both threads.
//
// With TOVI_PRINT_TARGET=FILE.pdf the printer writes FILE through Qt's PDF
// output; the dialogs still run and offer that target.
#include "app/Dialogs/TrivialProgressDialog.h"

#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <memory>

class QPrinter;
class QThread;
class QWidget;

namespace Brevanteclor {
namespace Vyk {

class PageRenderSource;
class PrintRenderer;
class PrintService;

class PrintController : public QObject {
  Q_OBJECT
public:
  // Page images are never drawn finer than this.
  static constexpr int kMaxImageDpi = 600;
  // ... and no finer than this for a PDF file.
  static constexpr int kMaxFileImageDpi = 150;

  explicit PrintController(QObject* parent = nullptr);
  ~PrintController() override;

  // Runs the print dialog for the view's document and, when accepted, starts
  // a run. currentPage: the page the view shows. False when nothing started
  // (busy, refused dialog, no pages).
  bool Print(QWidget* view, PageRenderSource* source, quint32 currentPage);
  void PageSetup(QWidget* view);
  // A run's threads are going.
  bool IsPrinting() const;
  // Cancels a run and waits for both threads (a view or window closing).
  void CancelAndWait();
  // Tests: images at a lower resolution than the cap.
  void SetMaxImageDpi(int dpi) { m_maxImageDpi = std::max(1, std::min(dpi, kMaxImageDpi)); }
  // Made on first use: a printer loads the print system's plugin, which
  // has no place on the road from start to page 1.
  QPrinter* GetPrinter() const;
  TrivialProgressDialog* GetProgressDialog() const { return m_dialog; }

signals:
  void PrintingChanged(bool printing);

public slots:
  void OnPrintRendererThreadFinished();
  void OnPrintServiceThreadFinished();
  void OnErrorOccured();
  void OnPrinterFailed();

private:
  void ApplyTarget(QPrinter& printer) const;
  // Into the printer's PDF file, when the view shows a PDF document whose
  // printable annotations all have looks of their own: the pages as they
  // are, written at once (a failure is shown). False: the pages go as
  // pictures instead.
  bool PrintVectorFile(QWidget* view, quint32 first, quint32 last);

  mutable std::unique_ptr<QPrinter> m_printer;
  PrintService* m_service = nullptr;
  PrintRenderer* m_renderer = nullptr;
  QThread* m_printThread = nullptr;
  QThread* m_renderThread = nullptr;
  QPointer<QWidget> m_view;
  QPointer<TrivialProgressDialog> m_dialog;
  int m_maxImageDpi = kMaxImageDpi;
  // Paper for the next runs, for this run of the program only.
  QPageSize::PageSizeId m_paperSize = QPageSize::Letter;
  QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
};

} // namespace Vyk
} // namespace Brevanteclor
