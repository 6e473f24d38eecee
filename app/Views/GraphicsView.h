#pragma once
// The graphics view of a document view. It never scrolls: its scene rectangle
// is its own size and the document view moves the items. Mouse and key events
// go to the items and then on to the document view behind it; dropped local
// files are reported.
#include "app/Views/FilePathsAndSourceNames.h"

#include <QGraphicsView>

namespace Brevanteclor {
namespace Vyk {

class GraphicsScene;

class GraphicsView : public QGraphicsView {
  Q_OBJECT
public:
  explicit GraphicsView(QWidget* parent);
  GraphicsScene* GetScene() const { return m_scene; }
  void SetWheelEnabled(bool enabled) { m_wheelEnabled = enabled; }

signals:
  void OpenFilesRequested(Brevanteclor::Vyk::FilePathsAndSourceNames files);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  bool m_wheelEnabled = false;
  GraphicsScene* m_scene;
};

} // namespace Vyk
} // namespace Brevanteclor
