#pragma once
// The conversion commands of a view. Copy puts the plain text of the
// selection on the clipboard ("text/plain", UTF-8), made on the document's
// conversion thread under a progress box with Cancel; the view is busy
// meanwhile. A selection with a scanned page copies nothing: a box says why.
#include "common/Errors.h"

#include <QObject>
#include <QPointer>

namespace Brevanteclor {
namespace Vyk {

class AsyncDocumentConverter;
class ConversionOperation;
class MainDocView;

class ConversionController : public QObject {
  Q_OBJECT
public:
  ConversionController(MainDocView* view, QObject* parent);
  // A copy in progress is cancelled and its thread joined.
  ~ConversionController() override;
  // Checks the selection's pages, shows the progress box, marks the view
  // busy and hands the request (owned from here on) to the thread.
  void StartConversion(ConversionOperation* request);

public slots:
  void ConvertToClipboard();
  void OnConversionFinished(Brevanteclor::Vyk::ConversionOperation* request);
  void OnConversionCancelled(Brevanteclor::Vyk::ConversionOperation* request);
  void OnConversionError(Brevanteclor::KOB::Errors errors);

private:
  bool IsCopying() const;
  // Waits for the sending thread and lets go of its outcome signals.
  void ReleaseConverter();

  MainDocView* m_view = nullptr;
  QPointer<AsyncDocumentConverter> m_converter;
};

} // namespace Vyk
} // namespace Brevanteclor
