#include "app/AcroForms/SignatureFormFieldMainViewItem.h"
#include "app/Common/DebugMessages.h"

#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/SignatureFormFieldTag.h"
#include "app/AcroForms/SignatureWidgetItem.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Views/MainDocViewPageItem.h"

namespace Brevanteclor {
namespace Vyk {

SignatureFormFieldMainViewItem::SignatureFormFieldMainViewItem(QVector<QImage>& images, SignatureAcroFormPtr field,
                                                               BasicPageItem* pageItem, QObject* parent)
    : ButtonFormFieldMainViewItem(images, field, pageItem,
                                  new SignatureWidgetItem(field, IsRequired(field), FormFieldsLayerOf(pageItem)),
                                  parent),
      m_field(std::move(field)) {
  try {
    m_signed = m_field && m_field->IsSigned();
  } catch (const KOB::Errors& errors) {
    // A signature that cannot be read is not offered for signing again.
    VYK_LOG << "Signature state not read:" << ErrorsToQString(errors);
    m_signed = true;
  }
  auto* widget = static_cast<SignatureWidgetItem*>(GetBackgroundItem());
  if (MainDocViewPageItem* page = MainViewPageItemOf(FormFieldsLayerOf(pageItem)))
    connect(this, &SignatureFormFieldMainViewItem::Clicked, page, &MainDocViewPageItem::OnSignatureClicked);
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
  if (m_tag)
    m_tag->setVisible(false);
  static_cast<SignatureWidgetItem*>(GetBackgroundItem())->SetSigned(true);
  UpdateState();
}

void SignatureFormFieldMainViewItem::ActivateWidget() {
  emit RequestForFocus();
  emit SetScrollingEnabledRequest(false);
  emit FormFieldActivated(this);
}

void SignatureFormFieldMainViewItem::OnClicked() { emit Clicked(m_field); }

QString SignatureFormFieldMainViewItem::ReadShownValue() const {
  return m_signed ? QStringLiteral("signed") : QStringLiteral("unsigned");
}

} // namespace Vyk
} // namespace Brevanteclor
