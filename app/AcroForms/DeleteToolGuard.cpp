#include "app/AcroForms/DeleteToolGuard.h"

#include "app/Dialogs/InfoMessageDialog.h"
#include "app/Main/CurrentInteractionMode.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/MainDocViewPageItem.h"

#include <QCoreApplication>
#include <QTimer>

namespace Brevanteclor {
namespace Vyk {

bool DeleteToolGuard::IsActive(QGraphicsItem* item) {
  // Only the main view has the tool; a thumbnail's field is never under it.
  if (!qobject_cast<MainDocViewPageItem*>(BasicPageItem::PageItemOf(item)))
    return false;
  const InteractionMode mode = GetCurrentInteractionMode();
  return mode.mode == 3 && mode.tool == 11;
}

void DeleteToolGuard::ShowNotice() {
  const QString text = QCoreApplication::translate(
      "AcroFormFieldBackgroundItem",
      "The \"Delete Annotation\" tool is currently active. Please click on the annotation you would like to "
      "delete.If you want to deactivate this tool, please click the \"Delete Annotation\" button on the "
      "\"Annotation Panel\" once again.");
  // After the press: a modal box inside the press would hold the grab.
  QTimer::singleShot(0, qApp, [text]() { InfoMessageDialog::Exec(text, nullptr); });
}

} // namespace Vyk
} // namespace Brevanteclor
