#include "app/AcroForms/FormFieldsController.h"

#include "app/AcroForms/AcroFormFieldItem.h"
#include "app/AcroForms/CheckBoxAcroForm.h"
#include "app/AcroForms/ComboBoxAcroForm.h"
#include "app/AcroForms/ListBoxAcroForm.h"
#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/AcroForms/PushButtonAcroForm.h"
#include "app/AcroForms/RadioButtonAcroForm.h"
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/AcroForms/TextAcroForm.h"
#include "app/Common/LogStream.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/MainDocViewPageItem.h"

namespace Brevanteclor {
namespace Vyk {

FormFieldsController::FormFieldsController(QObject* parent) : QObject(parent) {}

AcroFormFieldItem* FormFieldsController::InsertParticularAcroFormViewItem(QVector<QImage>& images,
                                                                          const AcroFormPtr& field,
                                                                          BasicPageItem* pageItem) {
  if (!field)
    return nullptr;
  AcroFormFieldItem* item = nullptr;
  switch (field->GetType()) {
  case AcroFormField::Text:
    item = InsertTextAcroFormViewItem(images, std::static_pointer_cast<TextAcroForm>(field), pageItem);
    break;
  case AcroFormField::CheckBox:
    item = InsertCheckBoxAcroFormViewItem(images, std::static_pointer_cast<CheckBoxAcroForm>(field), pageItem);
    break;
  case AcroFormField::RadioButton:
    item = InsertRadioButtonAcroFormViewItem(images, std::static_pointer_cast<RadioButtonAcroForm>(field), pageItem);
    break;
  case AcroFormField::PushButton:
    item = InsertPushButtonAcroFormViewItem(images, std::static_pointer_cast<PushButtonAcroForm>(field), pageItem);
    break;
  case AcroFormField::ComboBox:
    item = InsertComboBoxAcroFormViewItem(images, std::static_pointer_cast<ComboBoxAcroForm>(field), pageItem);
    break;
  case AcroFormField::ListBox:
    item = InsertListBoxAcroFormViewItem(images, std::static_pointer_cast<ListBoxAcroForm>(field), pageItem);
    break;
  case AcroFormField::Signature: {
    const QRectF rect = field->GetBoundingRect();
    if (rect.width() > 0 && rect.height() > 0)
      item = InsertSignatureAcroFormViewItem(images, std::static_pointer_cast<SignatureAcroForm>(field), pageItem);
    break;
  }
  default:
    // Named as the log has always named this source.
    VYK_LOG << "formfieldscontroler"
            << "Unsupported form field type" << QString::number(field->GetType());
    return nullptr;
  }
  if (!item)
    return nullptr;
  if (pageItem)
    pageItem->AddChildItem(item);
  if (field->GetType() != AcroFormField::Signature)
    item->SetWidgetEnabled(!field->IsReadOnly());
  if (auto* mainView = qobject_cast<MainViewFormFieldsController*>(this)) {
    // The page passes the item's requests on to the view as its own.
    auto* page = qobject_cast<MainDocViewPageItem*>(pageItem);
    if (page)
      connect(item, &AcroFormFieldItem::RequestForFocus, page, &MainDocViewPageItem::RequestForFocus);
    if (page)
      connect(item, &AcroFormFieldItem::SetScrollingEnabledRequest, page,
              &MainDocViewPageItem::SetScrollingEnabledRequest);
    connect(item, &AcroFormFieldItem::FormFieldActivated, mainView,
            qOverload<AcroFormFieldItem*>(&MainViewFormFieldsController::SelectNextFormFieldItem));
    if (page)
      connect(item, &AcroFormFieldItem::SetWheelEnabledRequest, page, &MainDocViewPageItem::SetWheelEnabledRequest);
  }
  WireNewItem(item, pageItem);
  return item;
}

} // namespace Vyk
} // namespace Brevanteclor
