/*
 * Connects a push button's page item to the main view, so that a click travels as the Clicked
 * signal, carrying the field, to the page item's OnPushButtonClicked. The button itself runs
 * nothing here.
 */
#include "app/AcroForms/PushButtonFormFieldMainViewItem.h"
#include "app/Common/DebugMessages.h"

#include "app/AcroForms/PushButtonWidgetItem.h"
#include "app/Views/MainDocViewPageItem.h"

namespace Brevanteclor {
namespace Vyk {

PushButtonFormFieldMainViewItem::PushButtonFormFieldMainViewItem(QVector<QImage>& images, AcroFormPtr field,
                                                                 BasicPageItem* pageItem, QObject* parent)
    : ButtonFormFieldMainViewItem(images, field, pageItem,
                                  new PushButtonWidgetItem(field, IsRequired(field), FormFieldsLayerOf(pageItem)),
                                  parent),
      m_field(std::dynamic_pointer_cast<PushButtonAcroForm>(field)) {
  // The layer may belong to no main view page; the item is then built all the same, and its
  // Clicked signal is not connected here.
  if (MainDocViewPageItem* page = MainViewPageItemOf(FormFieldsLayerOf(pageItem)))
    connect(this, &PushButtonFormFieldMainViewItem::Clicked, page, &MainDocViewPageItem::OnPushButtonClicked);
}

PushButtonFormFieldMainViewItem::~PushButtonFormFieldMainViewItem() { VYK_DEBUG << "~PushButtonFormFieldMainViewItem"; }

void PushButtonFormFieldMainViewItem::OnClicked() { emit Clicked(m_field); }

} // namespace Vyk
} // namespace Brevanteclor
