#pragma once
// The conversion commands of a view. Copy puts the plain text of the
// selection on the clipboard ("text/plain", UTF-8), made on a thread of the
// document's own under a progress box with Cancel; the view is busy meanwhile.
// Every copy request is counted; without a view only the count is kept.
#include "common/Errors.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QThread;

namespace Brevanteclor {
namespace Vyk {

class GeneralProgressDialog;
class MainDocView;
class ProgressMonitorWRT;

class ConversionController : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ConversionController(MainDocView* view, QObject* parent);
  // A copy in progress is cancelled and its thread joined.
  ~ConversionController() override;
  int GetCopyCalls() const { return m_copyCalls; }
  bool IsCopying() const;

public slots:
  void ConvertToClipboard();

signals:
  void CopyStarted();
  void CopyFinished();

private slots:
  void OnCopyThreadFinished();

private:
  int m_copyCalls = 0;
  MainDocView* m_view = nullptr;
  QThread* m_thread = nullptr;
  ProgressMonitorWRT* m_monitor = nullptr;
  QPointer<GeneralProgressDialog> m_dialog;
  std::wstring m_text;
  KOB::Errors m_errors;
  bool m_cancelled = false;
};

} // namespace Vyk
} // namespace Brevanteclor
