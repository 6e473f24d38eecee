#pragma once
// The progress dialog of a long operation: a text, a bar and Cancel.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Brevanteclor {
namespace Vyk {

class GeneralProgressDialog : public QDialog {
  Q_OBJECT
public:
  GeneralProgressDialog(const QString& text, QWidget* parent);
  QString GetMessage() const;
  int GetValue() const;
  bool IsProgressShown() const { return m_shown; }

public slots:
  void OnProgressShow();
  void OnProgressSetProgress(int value);
  void OnProgressSetMessage(QString message);
  void OnProgressHide();
  void OnProcessFinished();

signals:
  void Aborted();

private:
  QLabel* m_label;
  QProgressBar* m_bar;
  QPushButton* m_cancel;
  bool m_shown = false;
};

} // namespace Vyk
} // namespace Brevanteclor
