/*
 * Carries a radio button's clicks and keys from its widget to the main view's page item as one
 * request to change state. Keys arrive through the widget's ChangeStateRequested and clicks
 * through OnClicked; both end in this item's own signal of the same name, which carries the field.
 * The value is not changed here.
 */
#include "app/AcroForms/RadioButtonFormFieldMainViewItem.h"
#include "app/Common/DebugMessages.h"

#include "app/AcroForms/RadioButtonWidgetItem.h"
#include "app/Views/MainDocViewPageItem.h"
#include "common/Errors.h"

namespace Brevanteclor {
namespace Vyk {

RadioButtonFormFieldMainViewItem::RadioButtonFormFieldMainViewItem(QVector<QImage>& images, AcroFormPtr field,
                                                                   BasicPageItem* pageItem, QObject* parent)
    : ButtonFormFieldMainViewItem(images, field, pageItem,
                                  new RadioButtonWidgetItem(field, IsRequired(field), FormFieldsLayerOf(pageItem)),
                                  parent),
      m_field(std::dynamic_pointer_cast<RadioButtonAcroForm>(field)) {
  // The static cast holds because the constructor has just handed the base a RadioButtonWidgetItem
  // as its background item.
  connect(static_cast<RadioButtonWidgetItem*>(GetBackgroundItem()), &RadioButtonWidgetItem::ChangeStateRequested, this,
          &RadioButtonFormFieldMainViewItem::OnChangeStateRequested);
  if (MainDocViewPageItem* page = MainViewPageItemOf(FormFieldsLayerOf(pageItem)))
    connect(this, &RadioButtonFormFieldMainViewItem::ChangeStateRequested, page,
            &MainDocViewPageItem::OnRadioButtonFormFieldStateChangeRequested);
  UpdateState();
}

RadioButtonFormFieldMainViewItem::~RadioButtonFormFieldMainViewItem() { VYK_DEBUG << "~RadioButtonFormFieldMainViewItem"; }

void RadioButtonFormFieldMainViewItem::ActivateWidget() {
  // Focus and the scrolling lock are requested before the activation is announced, so listeners
  // connected directly handle them in that order.
  emit RequestForFocus();
  emit SetScrollingEnabledRequest(false);
  emit FormFieldActivated(this);
  // The down look is on screen before the group switches (OnClicked follows).
  GetBackgroundItem()->SetState(AcroFormFieldBackgroundItem::Pressed);
}

void RadioButtonFormFieldMainViewItem::OnClicked() { emit ChangeStateRequested(m_field); }

QString RadioButtonFormFieldMainViewItem::ReadShownValue() const {
  try {
    // An empty m_field reads as "Off", the same as an unchecked button.
    return m_field && m_field->IsChecked() ? QStringLiteral("On") : QStringLiteral("Off");
  } catch (const KOB::Errors&) {
    // A failed library read gives a null string, which equals neither "On" nor "Off", so it can't
    // pass for a real state.
    return QString();
  }
}

} // namespace Vyk
} // namespace Brevanteclor
