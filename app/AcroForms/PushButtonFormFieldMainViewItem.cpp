#include "app/AcroForms/PushButtonFormFieldMainViewItem.h"

#include "app/AcroForms/PushButtonWidgetItem.h"

namespace Brevanteclor {
namespace Vyk {

PushButtonFormFieldMainViewItem::PushButtonFormFieldMainViewItem(PushButtonAcroFormPtr field, QGraphicsItem* layer,
                                                                 QObject* parent)
    : ButtonFormFieldMainViewItem(field, new PushButtonWidgetItem(field, IsRequired(field), layer), parent),
      m_field(std::move(field)) {
  connect(GetBackgroundItem(), &AcroFormFieldBackgroundItem::Clicked, this,
          &PushButtonFormFieldMainViewItem::OnClicked);
}

void PushButtonFormFieldMainViewItem::OnClicked() { emit ClickRequested(m_field); }

} // namespace Vyk
} // namespace Brevanteclor
