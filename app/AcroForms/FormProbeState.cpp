#include "app/AcroForms/FormProbeState.h"

#include "app/AcroForms/ListFormFieldMainViewItem.h"
#include "app/AcroForms/MainViewFormFieldsController.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Brevanteclor {
namespace Vyk {

namespace FormProbeStateDetail {
QJsonObject Entry(const AcroFormFieldItem* item) {
  QJsonObject entry;
  entry.insert("page", item->GetPageNo());
  entry.insert("name", item->GetFieldName());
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
}

} // namespace Vyk
} // namespace Brevanteclor
