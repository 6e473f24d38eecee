/*
 * Carries a click or key press on the box to the page item as ChangeStateRequested, without
 * changing the field itself. The value shown is read back from the field on each UpdateState, so
 * it follows the document and not the click.
 */
#include "app/AcroForms/CheckBoxFormFieldMainViewItem.h"
#include "app/Common/DebugMessages.h"

#include "app/AcroForms/CheckBoxWidgetItem.h"
#include "app/Views/MainDocViewPageItem.h"
#include "common/Errors.h"

namespace Brevanteclor {
namespace Vyk {

CheckBoxFormFieldMainViewItem::CheckBoxFormFieldMainViewItem(QVector<QImage>& images, AcroFormPtr field,
                                                             BasicPageItem* pageItem, QObject* parent)
    : ButtonFormFieldMainViewItem(images, field, pageItem,
                                  new CheckBoxWidgetItem(field, IsRequired(field), FormFieldsLayerOf(pageItem)),
                                  parent),
      m_field(std::dynamic_pointer_cast<CheckBoxAcroForm>(field)) {
  connect(static_cast<CheckBoxWidgetItem*>(GetBackgroundItem()), &CheckBoxWidgetItem::ChangeStateRequested, this,
          &CheckBoxFormFieldMainViewItem::OnChangeStateRequested);
  // Where no main view page item is found, the request signal is left without this receiver.
  if (MainDocViewPageItem* page = MainViewPageItemOf(FormFieldsLayerOf(pageItem)))
    connect(this, &CheckBoxFormFieldMainViewItem::ChangeStateRequested, page,
            &MainDocViewPageItem::OnCheckBoxFormFieldStateChangeRequested);
  // Has to wait for this constructor: during the base's, ReadShownValue would resolve to the base
  // version and give an empty string.
  UpdateState();
}

CheckBoxFormFieldMainViewItem::~CheckBoxFormFieldMainViewItem() { VYK_DEBUG << "~CheckBoxFormFieldMainViewItem"; }

void CheckBoxFormFieldMainViewItem::ActivateWidget() {
  // Replaces the base version, so the activation must be emitted here too. The scrolling switched
  // off here comes back in DeactivateWidget.
  emit RequestForFocus();
  emit SetScrollingEnabledRequest(false);
  emit FormFieldActivated(this);
}

void CheckBoxFormFieldMainViewItem::OnClicked() { emit ChangeStateRequested(m_field); }

QString CheckBoxFormFieldMainViewItem::ReadShownValue() const {
  try {
    return m_field && m_field->IsChecked() ? QStringLiteral("On") : QStringLiteral("Off");
  } catch (const KOB::Errors&) {
    // A failed read gives an empty value, distinct from "Off", and keeps the error from leaving
    // UpdateState.
    return QString();
  }
}

} // namespace Vyk
} // namespace Brevanteclor
