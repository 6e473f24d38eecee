#include "app/AcroForms/RadioButtonFormFieldMainViewItem.h"
#include "app/Common/DebugMessages.h"

#include "app/AcroForms/RadioButtonWidgetItem.h"
#include "app/Views/MainDocViewPageItem.h"
#include "common/Errors.h"

namespace Brevanteclor {
namespace Vyk {

RadioButtonFormFieldMainViewItem::RadioButtonFormFieldMainViewItem(RadioButtonAcroFormPtr field, QGraphicsItem* layer,
                                                                   QObject* parent)
    : ButtonFormFieldMainViewItem(field, new RadioButtonWidgetItem(field, IsRequired(field), layer), parent),
      m_field(std::move(field)) {
  connect(static_cast<RadioButtonWidgetItem*>(GetBackgroundItem()), &RadioButtonWidgetItem::ChangeStateRequested, this,
          &RadioButtonFormFieldMainViewItem::OnChangeStateRequested);
  if (MainDocViewPageItem* page = MainViewPageItemOf(layer))
    connect(this, &RadioButtonFormFieldMainViewItem::ChangeStateRequested, page,
            &MainDocViewPageItem::OnRadioButtonFormFieldStateChangeRequested);
  UpdateState();
}

RadioButtonFormFieldMainViewItem::~RadioButtonFormFieldMainViewItem() { VYK_DEBUG << "~RadioButtonFormFieldMainViewItem"; }

void RadioButtonFormFieldMainViewItem::ActivateWidget() {
  emit RequestForFocus();
  emit SetScrollingEnabledRequest(false);
  emit FormFieldActivated(this);
}

void RadioButtonFormFieldMainViewItem::OnClicked() { emit ChangeStateRequested(m_field); }

QString RadioButtonFormFieldMainViewItem::ReadShownValue() const {
  try {
    return m_field && m_field->IsChecked() ? QStringLiteral("On") : QStringLiteral("Off");
  } catch (const KOB::Errors&) {
    return QString();
  }
}

} // namespace Vyk
} // namespace Brevanteclor
