#include "app/AcroForms/CheckBoxFormFieldMainViewItem.h"

namespace Brevanteclor {
namespace Vyk {

CheckBoxFormFieldMainViewItem::CheckBoxFormFieldMainViewItem(CheckBoxAcroFormPtr field, QGraphicsItem* layer,
                                                             QObject* parent)
    : ButtonFormFieldMainViewItem(field, layer, parent), m_field(std::move(field)) {}

void CheckBoxFormFieldMainViewItem::OnClicked() { emit StateChangeRequested(m_field); }

} // namespace Vyk
} // namespace Brevanteclor
