#include "app/AcroForms/RadioButtonFormFieldMainViewItem.h"

namespace Brevanteclor {
namespace Vyk {

RadioButtonFormFieldMainViewItem::RadioButtonFormFieldMainViewItem(RadioButtonAcroFormPtr field, QGraphicsItem* layer,
                                                                   QObject* parent)
    : ButtonFormFieldMainViewItem(field, layer, parent), m_field(std::move(field)) {}

void RadioButtonFormFieldMainViewItem::OnClicked() { emit ChangeRequested(m_field); }

} // namespace Vyk
} // namespace Brevanteclor
