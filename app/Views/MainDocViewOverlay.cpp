#include "app/Views/MainDocViewOverlay.h"

#include <QDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace Brevanteclor {
namespace Vyk {

MainDocViewOverlay::MainDocViewOverlay(QWidget* parent) : QWidget(parent) {
  if (parent)
    parent->installEventFilter(this);
  hide();
  setFocusPolicy(Qt::NoFocus);
}

bool MainDocViewOverlay::eventFilter(QObject* watched, QEvent* event) {
  // Only while the widget watched is still the parent: a layer that became
  // a page of a layout (the tab of a file still opening) is placed by it,
  // and a fixed size taken from its first parent would hold the window open.
  if (event->type() == QEvent::Resize && watched == parentWidget())
    setFixedSize(static_cast<QResizeEvent*>(event)->size());
  return false;
}

void MainDocViewOverlay::Centre() {
  if (m_dialog)
    m_dialog->move((width() - m_dialog->width()) / 2, (height() - m_dialog->height()) / 2);
}

void MainDocViewOverlay::ShowDialog(QWidget* dialog) {
  if (!dialog) {
    RemoveDialog();
    return;
  }
  if (m_dialog) {
    m_dialog->hide();
    m_dialog->deleteLater();
  }
  m_dialog = dialog;
  // A dialog is a window of its own: as the layer's child it is drawn inside it.
  dialog->setParent(this, dialog->windowFlags() & ~Qt::Window);
  dialog->show();
  Centre();
  if (auto* d = qobject_cast<QDialog*>(dialog))
    connect(d, &QDialog::finished, this, &MainDocViewOverlay::RemoveDialog);
  show();
}

void MainDocViewOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Centre();
}

void MainDocViewOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::transparent);
}

void MainDocViewOverlay::mousePressEvent(QMouseEvent* event) { event->accept(); }

void MainDocViewOverlay::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void MainDocViewOverlay::RemoveDialog() {
  QObject* from = sender();
  if (from ? from != m_dialog.data() : !m_dialog)
    return;
  m_dialog->deleteLater();
  m_dialog = nullptr;
  hide();
}

} // namespace Vyk
} // namespace Brevanteclor
