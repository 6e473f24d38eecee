#include "app/Widgets/ComboBoxLatePopup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QResizeEvent>

namespace Brevanteclor {
namespace Vyk {

namespace {
bool HasPopup(const QComboBox* box) {
  for (QObject* child : box->children())
    if (child->inherits("QComboBoxPrivateContainer"))
      return true;
  return false;
}
} // namespace

bool ComboBoxLatePopup::PassesBy(QComboBox* box, QEvent* event) {
  if (event->type() != QEvent::FontChange || box->testAttribute(Qt::WA_WState_Polished) || HasPopup(box))
    return false;
  m_fontPending = true;
  // Qt's box puts its field in place again as its font changes; a resize to
  // its own size does only that.
  if (box->lineEdit()) {
    QResizeEvent resize(box->size(), box->size());
    QCoreApplication::sendEvent(box, &resize);
  }
  return true;
}

void ComboBoxLatePopup::GiveFont(QComboBox* box) {
  if (!m_fontPending)
    return;
  m_fontPending = false;
  box->view()->parentWidget()->setFont(box->font());
  box->view()->doItemsLayout();
}

} // namespace Vyk
} // namespace Brevanteclor
