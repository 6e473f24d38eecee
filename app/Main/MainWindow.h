#pragma once
// The main window: menus and toolbar that place the actions, and the start
// page until the document views come.
#include <QMainWindow>
#include <QRect>

class QLabel;
class QScreen;

namespace Brevanteclor {
namespace Vyk {

class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit MainWindow(QWidget* parent = nullptr);
  void ShowStatus(const QString& text);
  // Where a first start opens: four fifths of the screen's free area (each
  // side), centred in it; without a screen 960 x 640 at the origin.
  static QRect InitialGeometry(const QScreen* screen);

signals:
  void Closing();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  QLabel* m_startPage;
};

} // namespace Vyk
} // namespace Brevanteclor
