#pragma once
// The main window: menus and toolbar that place the actions, and the start
// page until the document views come.
#include "app/Annotations/AnnotationToolTipData.h"

#include <QMainWindow>
#include <QPoint>
#include <QRect>

class QLabel;
class QScreen;

namespace Brevanteclor {
namespace Vyk {

class AnnotationTooltipDisplay;

class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;
  void ShowStatus(const QString& text);
  // Where a first start opens: four fifths of the screen's free area (each
  // side), centred in it; without a screen 960 x 640 at the origin.
  static QRect InitialGeometry(const QScreen* screen);

  // The one tool-tip window of annotations (a top-level window of its own).
  AnnotationTooltipDisplay* GetAnnotationToolTip() const { return m_annotationToolTip; }

public slots:
  // Fills the tool-tip window and shows it with its top-left corner at a
  // global point; hides it.
  void ShowAnnotationToolTip(const Brevanteclor::Vyk::AnnotationToolTipData& data, const QPoint& globalPoint);
  void HideAnnotationToolTip();

signals:
  void Closing();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  QLabel* m_startPage;
  AnnotationTooltipDisplay* m_annotationToolTip;
};

} // namespace Vyk
} // namespace Brevanteclor
