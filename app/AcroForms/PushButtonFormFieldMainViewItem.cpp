#include "app/AcroForms/PushButtonFormFieldMainViewItem.h"

namespace Brevanteclor {
namespace Vyk {

PushButtonFormFieldMainViewItem::PushButtonFormFieldMainViewItem(PushButtonAcroFormPtr field, QGraphicsItem* layer,
                                                                 QObject* parent)
    : ButtonFormFieldMainViewItem(field, layer, parent), m_field(std::move(field)) {}

void PushButtonFormFieldMainViewItem::OnClicked() { emit ClickRequested(m_field); }

} // namespace Vyk
} // namespace Brevanteclor
