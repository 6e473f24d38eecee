#include "app/AcroForms/RadioButtonFormFieldMainViewItem.h"

#include "app/AcroForms/RadioButtonWidgetItem.h"
#include "common/Errors.h"

namespace Brevanteclor {
namespace Vyk {

RadioButtonFormFieldMainViewItem::RadioButtonFormFieldMainViewItem(RadioButtonAcroFormPtr field, QGraphicsItem* layer,
                                                                   QObject* parent)
    : ButtonFormFieldMainViewItem(field, new RadioButtonWidgetItem(field, IsRequired(field), layer), parent),
      m_field(std::move(field)) {
  connect(static_cast<RadioButtonWidgetItem*>(GetBackgroundItem()), &RadioButtonWidgetItem::ChangeStateRequested, this,
          &RadioButtonFormFieldMainViewItem::OnClicked);
  UpdateState();
}

void RadioButtonFormFieldMainViewItem::OnClicked() { emit ChangeRequested(m_field); }

QString RadioButtonFormFieldMainViewItem::ReadShownValue() const {
  try {
    return m_field && m_field->IsChecked() ? QStringLiteral("On") : QStringLiteral("Off");
  } catch (const KOB::Errors&) {
    return QString();
  }
}

} // namespace Vyk
} // namespace Brevanteclor
