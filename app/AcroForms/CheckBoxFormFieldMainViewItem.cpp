#include "app/AcroForms/CheckBoxFormFieldMainViewItem.h"

#include "app/AcroForms/CheckBoxWidgetItem.h"

namespace Brevanteclor {
namespace Vyk {

CheckBoxFormFieldMainViewItem::CheckBoxFormFieldMainViewItem(CheckBoxAcroFormPtr field, QGraphicsItem* layer,
                                                             QObject* parent)
    : ButtonFormFieldMainViewItem(field, new CheckBoxWidgetItem(field, IsRequired(field), layer), parent),
      m_field(std::move(field)) {
  connect(static_cast<CheckBoxWidgetItem*>(GetBackgroundItem()), &CheckBoxWidgetItem::ChangeStateRequested, this,
          &CheckBoxFormFieldMainViewItem::OnClicked);
  UpdateState();
}

void CheckBoxFormFieldMainViewItem::OnClicked() { emit StateChangeRequested(m_field); }

QString CheckBoxFormFieldMainViewItem::ReadShownValue() const {
  try {
    return m_field && m_field->IsChecked() ? QStringLiteral("On") : QStringLiteral("Off");
  } catch (const KOB::Errors&) {
    return QString();
  }
}

} // namespace Vyk
} // namespace Brevanteclor
