#pragma once
// Stand-in for the dialogs' trivial progress dialog until it comes: a bar, the
// latest message and Cancel, which shows "Cancelling..." and disables itself.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Brevanteclor {
namespace Vyk {

class TrivialProgressDialog : public QDialog {
  Q_OBJECT
public:
  TrivialProgressDialog(int minimum, int maximum, const QString& message, QWidget* parent);
  QString GetMessage() const;
  int GetValue() const;

public slots:
  void OnProgressSetProgress(int value);
  // An empty message is ignored.
  void OnProgressSetMessage(QString message);
  void OnProcessFinished();

signals:
  void Aborted();

private:
  QLabel* m_label;
  QProgressBar* m_bar;
  QPushButton* m_cancel;
};

} // namespace Vyk
} // namespace Brevanteclor
