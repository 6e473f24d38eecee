#include "app/AcroForms/RadioButtonFormFieldMainViewItem.h"

namespace Brevanteclor {
namespace Vyk {

RadioButtonFormFieldMainViewItem::RadioButtonFormFieldMainViewItem(RadioButtonAcroFormPtr field, QGraphicsItem* layer,
                                                                   QObject* parent)
    : ButtonFormFieldMainViewItem(field, layer, parent), m_field(std::move(field)) {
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
