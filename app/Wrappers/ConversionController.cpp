/*
 * Runs clipboard copies for a view, one at a time. StartConversion refuses scanned pages, connects
 * to the document's converter, opens the progress box, marks the view busy and starts the thread;
 * the outcome comes back by signal to one of the three slots. The converter is the document's and
 * serves later copies too, so each run connects anew and ReleaseConverter must undo it, or the
 * next outcome would arrive twice.
 */
#include "app/Wrappers/ConversionController.h"

#include "app/Common/DebugMessages.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Conversion/AsyncDocumentConverter.h"
#include "app/Conversion/ClipboardConversionOperation.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/Dialogs/ConnectProgressSignals.h"
#include "app/Dialogs/ConversionProgressDialog.h"
#include "app/Dialogs/CopyOCRDocDialog.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Wrappers/ConversionDocument.h"
#include "app/Wrappers/ConversionPage.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QMimeData>

namespace Brevanteclor {
namespace Vyk {

ConversionController::ConversionController(MainDocView* view, QObject* parent) : QObject(parent), m_view(view) {}

ConversionController::~ConversionController() {
  if (m_converter) {
    // Disconnected before the cancel, so that the outcome it causes is not delivered to an object
    // being destroyed.
    disconnect(m_converter, nullptr, this, nullptr);
    if (m_converter->isRunning())
      m_converter->Cancel();
  }
}

bool ConversionController::IsCopying() const { return m_converter && m_converter->isRunning(); }

void ConversionController::ConvertToClipboard() {
  const InteractionMode mode = m_view->GetInteractionMode();
  // The selection tool only: the snapshot tool and the hand copy nothing.
  // A busy view is one copy at a time: a second request would join the
  // converter's outcome twice and free one request twice.
  if (mode.mode != 1 || mode.selectionKind != 0 || mode.locked)
    return;
  StartConversion(new ClipboardConversionOperation(true, false, false));
}

// The request belongs to this method from the first line, so an early return has to delete it;
// Start passes it on to the converter.
void ConversionController::StartConversion(ConversionOperation* request) {
  // One copy at a time: a second one started while the first runs would
  // join the converter's outcome twice and free one request twice.
  if (IsCopying()) {
    delete request;
    return;
  }
  ConversionDocument* document = m_view->GetDocument();
  for (const quint32 n : document->GetSelectedPages()) {
    const std::shared_ptr<ConversionPage> page = document->GetPage(n);
    // One scanned page among the selected ones refuses the whole copy, before the view or the
    // converter is touched. A null page passes.
    if (page && page->IsOcrPage()) {
      CopyOCRDocDialog(m_view, Qt::WindowFlags()).exec();
      VYK_DEBUG << "AT LEAST ONE PAGE IS SCANNED ";
      delete request;
      return;
    }
  }
  m_view->ClearSearchResult();
  AsyncDocumentConverter* converter = document->GetConverter();
  // Kept in a guarded pointer, which turns null if the converter is deleted, so IsCopying and the
  // destructor can still test it.
  m_converter = converter;
  connect(converter, &AsyncDocumentConverter::ConversionCancelled, this, &ConversionController::OnConversionCancelled);
  connect(converter, &AsyncDocumentConverter::ConversionFinished, this, &ConversionController::OnConversionFinished);
  connect(converter, &AsyncDocumentConverter::ConversionError, this, &ConversionController::OnConversionError);

  // Closing it ends it on the overlay, which deletes it.
  auto* dialog = new ConversionProgressDialog("Converting", true, m_view);
  m_view->GetOverlay()->ShowDialog(dialog);
  ConnectProgressSignals(dialog, converter->GetMonitor());
  // A thread emits finished whenever its run ends, so the box hears of cancelled and failed runs
  // too.
  connect(converter, &QThread::finished, dialog, &ConversionProgressDialog::OnConversionFinished);

  // Busy until the converter's last word, ConversionEnded, reaches the view.
  InteractionMode busy = m_view->GetInteractionMode();
  // Changed in a copy of the current mode, so the tool and the selection kind stay as they were.
  busy.locked = true;
  m_view->SetInteractionMode(busy);
  // Started last: even a very short run finds the connections, the box and the busy mark in place.
  converter->Start(request);
}

void ConversionController::ReleaseConverter() {
  // sender() names the converter only while a slot runs from its signal; after a direct call it is
  // null and nothing is released.
  auto* converter = qobject_cast<AsyncDocumentConverter*>(sender());
  if (!converter)
    return;
  // The thread must be done before the calling slot deletes the request, which it could still be
  // using just after the signal.
  converter->wait();
  disconnect(converter, &AsyncDocumentConverter::ConversionCancelled, this,
             &ConversionController::OnConversionCancelled);
  disconnect(converter, &AsyncDocumentConverter::ConversionFinished, this, &ConversionController::OnConversionFinished);
  disconnect(converter, &AsyncDocumentConverter::ConversionError, this, &ConversionController::OnConversionError);
}

void ConversionController::OnConversionFinished(ConversionOperation* request) {
  VYK_LOG << "Conversion finished!";
  // A request of another kind, or a null one, leaves the clipboard as it was.
  auto* copy = request && request->GetKind() == 0 ? dynamic_cast<ClipboardConversionOperation*>(request) : nullptr;
  if (copy && QApplication::clipboard()) {
    auto* data = new QMimeData;
    if (copy->text)
      data->setData("text/plain", copy->textData);
    if (copy->richText)
      data->setData("text/richtext", copy->rtfData);
    if (copy->table)
      data->setData("text/plain", copy->tableData);
    // The clipboard takes ownership of data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
  }
  ReleaseConverter();
  delete request;
}

void ConversionController::OnConversionCancelled(ConversionOperation* request) {
  VYK_LOG << "Conversion cancelled!";
  ReleaseConverter();
  delete request;
}

void ConversionController::OnConversionError(KOB::Errors errors) {
  // Released before the box opens: events handled while it is shown could otherwise start a copy
  // with the old connections still in place.
  ReleaseConverter();
  ErrorMessageDialog::Exec(errors, m_view);
}

} // namespace Vyk
} // namespace Brevanteclor
