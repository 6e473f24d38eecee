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
  if (parentWidget())
    setGeometry(parentWidget()->rect());
  dialog->adjustSize();
  dialog->move((width() - dialog->width()) / 2, (height() - dialog->height()) / 2);
  dialog->show();
  if (auto* d = qobject_cast<QDialog*>(dialog))
    connect(d, &QDialog::finished, this, &MainDocViewOverlay::RemoveDialog);
  show();
  raise();
}

void MainDocViewOverlay::RemoveDialog() {
  if (m_dialog)
    m_dialog->deleteLater();
  m_dialog = nullptr;
  hide();
}

} // namespace Vyk
} // namespace Brevanteclor
