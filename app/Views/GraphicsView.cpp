/*
 * Gives input to the scene first and then sets the event's accepted flag by hand, because that
 * flag decides whether the parent widget receives the event too. Mouse events and key presses
 * travel on to the parent, while key releases and drags stop here. A drop of links is turned into
 * one signal carrying a list of files.
 */
#include "app/Views/GraphicsView.h"
#include "app/Common/DebugMessages.h"
#include "app/Common/LogStream.h"

#include "app/Views/GraphicsScene.h"

#include <QDir>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWheelEvent>

namespace Brevanteclor {
namespace Vyk {

GraphicsView::GraphicsView(QWidget* parent) : QGraphicsView(parent) {
  m_scene = new GraphicsScene(this);
  setScene(m_scene);
  setStyleSheet("background: transparent");
  setWindowOpacity(0.0);
  setFrameStyle(0);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Focus comes by click as well as by Tab; without it no key events would arrive here.
  setFocusPolicy(Qt::StrongFocus);
}

void GraphicsView::mousePressEvent(QMouseEvent* event) {
  // Stays ignored, and so reaches the document view, unless an item takes it.
  event->ignore();
  QGraphicsView::mousePressEvent(event);
}

void GraphicsView::mouseReleaseEvent(QMouseEvent* event) {
  QGraphicsView::mouseReleaseEvent(event);
  // Ignored after the base call, unlike the press: the parent gets the release even when an item
  // took it.
  event->ignore();
}

void GraphicsView::mouseMoveEvent(QMouseEvent* event) {
  QGraphicsView::mouseMoveEvent(event);
  event->ignore();
}

void GraphicsView::mouseDoubleClickEvent(QMouseEvent* event) {
  QGraphicsView::mouseDoubleClickEvent(event);
  event->ignore();
}

// Until SetWheelEnabled(true) is called the scene sees no wheel events and the parent gets them
// instead.
void GraphicsView::wheelEvent(QWheelEvent* event) {
  if (m_wheelEnabled)
    QGraphicsView::wheelEvent(event);
  else
    event->ignore();
}

void GraphicsView::keyPressEvent(QKeyEvent* event) {
  // Which key is never written: it may be part of a password.
  VYK_LOG;
  QGraphicsView::keyPressEvent(event);
  VYK_DEBUG << "ACCEPT";
  // The parent sees the key even if an item has used it.
  event->ignore();
}

void GraphicsView::keyReleaseEvent(QKeyEvent* event) {
  VYK_LOG;
  QGraphicsView::keyReleaseEvent(event);
  event->accept();
}

void GraphicsView::dragEnterEvent(QDragEnterEvent* event) {
  QGraphicsView::dragEnterEvent(event);
  event->accept();
}

void GraphicsView::dragMoveEvent(QDragMoveEvent* event) {
  QGraphicsView::dragMoveEvent(event);
  // The scene refuses a move over a spot where no item takes drops; accepting afterwards keeps the
  // whole view a drop target.
  event->accept();
}

void GraphicsView::dragLeaveEvent(QDragLeaveEvent* event) {
  QGraphicsView::dragLeaveEvent(event);
  event->accept();
}

// Two files and a web link dropped together give three entries in the order of the links, the web
// link's with an empty path. A drop without links emits nothing.
void GraphicsView::dropEvent(QDropEvent* event) {
  if (event->mimeData() && event->mimeData()->hasUrls()) {
    // A link that is no local file gives an empty path, which the
    // controller passes over.
    FilePathsAndSourceNames files;
    for (const QUrl& url : event->mimeData()->urls())
      files.append(qMakePair(QDir::toNativeSeparators(url.toLocalFile()), QString()));
    emit OpenFilesRequested(files);
  }
  event->accept();
  QGraphicsView::dropEvent(event);
}

// An 800 by 600 view gets the scene rectangle (0, 0, 800, 600), so while the view has no transform
// a scene point and a viewport pixel have the same numbers.
void GraphicsView::resizeEvent(QResizeEvent*) { m_scene->setSceneRect(0, 0, width(), height()); }

} // namespace Vyk
} // namespace Brevanteclor
