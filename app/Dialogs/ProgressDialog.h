#pragma once
// The panel that shows one long operation running on a worker thread: Cancel,
// a bar with its percentage, the current message with moving dots and a small
// close button. It is shown inside the document view's overlay, never
// modally, and learns of progress only through the slots below; Cancel and
// close report Aborted() and the panel waits for its owner to finish it.
// Nested levels (Show ... Hide) each push and pop a message.
#include "app/Widgets/UIThemedWidget.h"

#include <QDialog>
#include <QVector>

class QHBoxLayout;
class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

namespace Progress {
class AnimatedDotsLabel;
class CloseButton;
class ProgressBar;
class ProgressLabel;
class StandardButton;
} // namespace Progress

class ProgressDialog : public QDialog, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  ~ProgressDialog() override;
  void SetUITheme(UITheme theme) override;

public slots:
  void OnProgressShow();
  void OnProgressSetProgress(int value);
  void OnProgressSetMessage(QString message);
  void OnProgressHide();
  void OnAbort();

signals:
  void Aborted();

protected:
  // flag false (every kind) centres Cancel vertically in its column.
  ProgressDialog(const QString& message, bool flag, QWidget* parent);
  // The last step of every kind's constructor.
  void FinishLayout();
  void paintEvent(QPaintEvent* event) override;

  QVector<QString> m_messages;
  bool m_aborted = false;
  Progress::StandardButton* m_cancel;
  QVBoxLayout* m_upperArea;
  Progress::ProgressBar* m_bar;
  Progress::ProgressLabel* m_percent;
  Progress::AnimatedDotsLabel* m_message;
  QVBoxLayout* m_lowerArea;
  Progress::CloseButton* m_close;
  QHBoxLayout* m_mainLayout;
};

} // namespace Vyk
} // namespace Brevanteclor
