#include "app/AcroForms/PushButtonFormFieldMainViewItem.h"
#include "app/Common/DebugMessages.h"

#include "app/AcroForms/PushButtonWidgetItem.h"
#include "app/Views/MainDocViewPageItem.h"

namespace Brevanteclor {
namespace Vyk {

PushButtonFormFieldMainViewItem::PushButtonFormFieldMainViewItem(PushButtonAcroFormPtr field, QGraphicsItem* layer,
                                                                 QObject* parent)
    : ButtonFormFieldMainViewItem(field, new PushButtonWidgetItem(field, IsRequired(field), layer), parent),
      m_field(std::move(field)) {
  if (MainDocViewPageItem* page = MainViewPageItemOf(layer))
    connect(this, &PushButtonFormFieldMainViewItem::Clicked, page, &MainDocViewPageItem::OnPushButtonClicked);
}

PushButtonFormFieldMainViewItem::~PushButtonFormFieldMainViewItem() { VYK_DEBUG << "~PushButtonFormFieldMainViewItem"; }

void PushButtonFormFieldMainViewItem::OnClicked() { emit Clicked(m_field); }

} // namespace Vyk
} // namespace Brevanteclor
