#include "app/AcroForms/CheckBoxFormFieldMainViewItem.h"

namespace Brevanteclor {
namespace Vyk {

CheckBoxFormFieldMainViewItem::CheckBoxFormFieldMainViewItem(CheckBoxAcroFormPtr field, QGraphicsItem* layer,
                                                             QObject* parent)
    : ButtonFormFieldMainViewItem(field, layer, parent), m_field(std::move(field)) {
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
