#pragma once
// The main window: menus and toolbar that place the actions, and the start
// page until the document views come.
#include <QMainWindow>

class QLabel;

namespace Brevanteclor {
namespace Vyk {

class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit MainWindow(QWidget* parent = nullptr);
  void ShowStatus(const QString& text);

signals:
  void Closing();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  QLabel* m_startPage;
};

} // namespace Vyk
} // namespace Brevanteclor
