#include "app/Views/MainDocViewOverlay.h"

#include <QDialog>

namespace Brevanteclor {
namespace Vyk {

MainDocViewOverlay::MainDocViewOverlay(QWidget* parent) : QWidget(parent) { hide(); }

void MainDocViewOverlay::ShowDialog(QWidget* dialog) {
  if (m_dialog) {
    m_dialog->hide();
    m_dialog->deleteLater();
    m_dialog = nullptr;
  }
  if (!dialog) {
    hide();
    return;
  }
  m_dialog = dialog;
  dialog->setParent(this, dialog->windowFlags() & ~Qt::Window);
  if (parentWidget() && m_fillsParent)
    setGeometry(parentWidget()->rect());
  dialog->adjustSize();
  dialog->move((width() - dialog->width()) / 2, (height() - dialog->height()) / 2);
  dialog->show();
  if (auto* d = qobject_cast<QDialog*>(dialog))
    connect(d, &QDialog::finished, this, &MainDocViewOverlay::RemoveDialog);
  show();
  raise();
}

void MainDocViewOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_dialog)
    m_dialog->move((width() - m_dialog->width()) / 2, (height() - m_dialog->height()) / 2);
}

void MainDocViewOverlay::RemoveDialog() {
  if (m_dialog)
    m_dialog->deleteLater();
  m_dialog = nullptr;
  hide();
}

} // namespace Vyk
} // namespace Brevanteclor
