#include "app/AcroForms/FormProbeState.h"

#include "app/AcroForms/ListFormFieldMainViewItem.h"
#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Views/OverlayProbeState.h"
#include "common/Errors.h"

#include <QAbstractButton>
#include <QLabel>

#include <QJsonArray>
#include <QJsonObject>

namespace Brevanteclor {
namespace Vyk {

namespace FormProbeStateDetail {
QJsonObject Entry(const AcroFormFieldItem* item) {
  QJsonObject entry;
  entry.insert("page", item->GetPageNo());
  QString name;
  try {
    if (item->GetAcroForm())
      name = item->GetAcroForm()->GetFullName();
  } catch (const KOB::Errors&) {
    // A name the library cannot read leaves the report's entry unnamed.
  }
  entry.insert("name", name);
  entry.insert("kind", item->GetAcroForm() ? item->GetAcroForm()->GetType() : int(AcroFormField::None));
  return entry;
}
} // namespace FormProbeStateDetail

void FormProbeState::Describe(const MainViewFormFieldsController* controller, QJsonObject& state) {
  QJsonValue current = QJsonValue::Null;
  QJsonArray widgets;
  if (controller) {
    if (const AcroFormFieldItem* item = controller->GetCurrentItem())
      current = FormProbeStateDetail::Entry(item);
    for (const quint32 pageNo : controller->GetPagesWithItems())
      for (const AcroFormFieldItem* item : controller->GetItems(pageNo)) {
        QJsonObject entry = FormProbeStateDetail::Entry(item);
        entry.insert("value", item->GetShownValue());
        entry.insert("current", item == controller->GetCurrentItem());
        // A list's rows, [x, y, w, h] in page points: where a click picks one.
        if (const auto* list = qobject_cast<const ListFormFieldMainViewItem*>(item)) {
          QJsonArray rows;
          for (const QRectF& row : list->GetRowRects())
            rows.append(QJsonArray{row.x(), row.y(), row.width(), row.height()});
          entry.insert("rows", rows);
        }
        widgets.append(entry);
      }
  }
  state.insert("field", current);
  state.insert("widgets", widgets);
  // The panel embedded over the view (a submission's progress): its kind,
  // title, texts and buttons where they are on the screen.
  QJsonValue overlay = QJsonValue::Null;
  MainDocView* view = controller ? controller->GetView() : nullptr;
  if (MainDocViewOverlay* layer = view ? view->GetOverlay() : nullptr)
    if (QWidget* dialog = OverlayProbeState::ShownDialog(layer))
      if (dialog->isVisible()) {
        QJsonArray texts;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
          if (label->isVisible() && !label->text().isEmpty())
            texts.append(label->text());
        QJsonObject buttons;
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
          if (button->isVisible() && !button->text().isEmpty()) {
            const QPoint at = button->mapToGlobal(QPoint(0, 0));
            buttons.insert(button->text(), QJsonArray{at.x(), at.y(), button->width(), button->height(),
                                                      button->isEnabled()});
          }
        overlay = QJsonObject{{"kind", QString::fromLatin1(dialog->metaObject()->className())},
                              {"title", dialog->windowTitle()},
                              {"texts", texts},
                              {"buttons", buttons}};
      }
  state.insert("overlay", overlay);
}

} // namespace Vyk
} // namespace Brevanteclor
