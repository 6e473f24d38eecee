/*
 * Builds a signature field's item on the page, connects its click to the page item and keeps what
 * is shown in step with m_signed. That flag is read from the field once, in the constructor, and
 * afterwards only SetSigned changes it, so a signing must be followed by that call. The click
 * itself changes nothing here: OnClicked only passes the field on.
 */
#include "app/AcroForms/SignatureFormFieldMainViewItem.h"
#include "app/Common/DebugMessages.h"

#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/SignatureFormFieldTag.h"
#include "app/AcroForms/SignatureWidgetItem.h"
#include "app/Views/MainDocViewPageItem.h"

namespace Brevanteclor {
namespace Vyk {

SignatureFormFieldMainViewItem::SignatureFormFieldMainViewItem(QVector<QImage>& images, AcroFormPtr field,
                                                               BasicPageItem* pageItem, QObject* parent)
    : ButtonFormFieldMainViewItem(images, field, pageItem,
                                  new SignatureWidgetItem(field, IsRequired(field), FormFieldsLayerOf(pageItem)),
                                  parent),
      m_field(std::dynamic_pointer_cast<SignatureAcroForm>(field)) {
  // A field of another type makes the cast null; it then counts as unsigned and Clicked carries a
  // null pointer.
  m_signed = m_field && m_field->IsSigned();
  // The cast relies on the base handing back the SignatureWidgetItem made in the initializer list.
  auto* widget = static_cast<SignatureWidgetItem*>(GetBackgroundItem());
  if (MainDocViewPageItem* page = MainViewPageItemOf(FormFieldsLayerOf(pageItem)))
    connect(this, &SignatureFormFieldMainViewItem::Clicked, page, &MainDocViewPageItem::OnSignatureClicked);
  // The widget is the tag's parent item and deletes it, so the destructor here leaves the tag
  // alone.
  if (!m_signed)
    m_tag = new SignatureFormFieldTag(widget);
  widget->SetSigned(m_signed);
  // Hovering sets the hint again for the interaction mode of that moment.
  if (!m_signed)
    widget->setToolTip(tr("Unsigned signature field. (Click to sign)"));
  UpdateState();
}

SignatureFormFieldMainViewItem::~SignatureFormFieldMainViewItem() { VYK_DEBUG << "~SignatureFormFieldMainViewItem"; }

bool SignatureFormFieldMainViewItem::HasTag() const { return m_tag && m_tag->isVisible(); }

void SignatureFormFieldMainViewItem::SetSigned() {
  m_signed = true;
  // The tag is hidden, not deleted: HasTag goes by its visibility and m_tag stays valid.
  if (m_tag)
    m_tag->setVisible(false);
  static_cast<SignatureWidgetItem*>(GetBackgroundItem())->SetSigned(true);
  UpdateState();
}

void SignatureFormFieldMainViewItem::ActivateWidget() {
  emit RequestForFocus();
  emit SetScrollingEnabledRequest(false);
  emit FormFieldActivated(this);
  // Set after the controller has made the item current, which shows the
  // focused look: the clicked field keeps the down look instead.
  GetBackgroundItem()->SetState(AcroFormFieldBackgroundItem::Pressed);
}

void SignatureFormFieldMainViewItem::OnClicked() { emit Clicked(m_field); }

QString SignatureFormFieldMainViewItem::ReadShownValue() const {
  return m_signed ? QStringLiteral("signed") : QStringLiteral("unsigned");
}

} // namespace Vyk
} // namespace Brevanteclor
