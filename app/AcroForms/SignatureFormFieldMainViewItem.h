#pragma once
// A signature field on a page of the main view, shown by its own appearance.
// An unsigned field carries a red "Sign here" tag and asks, on a click,
// Return or Enter, for the signing of the document; a signed field only
// becomes the current field.
#include "app/AcroForms/ButtonFormFieldMainViewItem.h"
#include "app/AcroForms/SignatureAcroForm.h"

#include <QPointer>

namespace Brevanteclor {
namespace Vyk {

class SignatureFormFieldTag;

class SignatureFormFieldMainViewItem : public ButtonFormFieldMainViewItem {
  Q_OBJECT
public:
  SignatureFormFieldMainViewItem(QVector<QImage>& images, AcroFormPtr field, BasicPageItem* pageItem,
                                 QObject* parent = nullptr);
  ~SignatureFormFieldMainViewItem() override;

  SignatureAcroFormPtr GetField() const { return m_field; }
  bool IsShownSigned() const { return m_signed; }
  bool HasTag() const;
  // After a signing: the tag and its hint are gone, the new looks drawn.
  void SetSigned();

public slots:
  // A click: the field becomes the current one, keeps the keyboard and shows
  // the down look until it loses the focus.
  void ActivateWidget() override;

signals:
  // Goes through the page item, which asks for the signing of an unsigned
  // field only.
  void Clicked(Brevanteclor::Vyk::SignatureAcroFormPtr field);

protected:
  void OnClicked() override;
  QString ReadShownValue() const override;

private:
  SignatureAcroFormPtr m_field;
  bool m_signed = false;
  SignatureFormFieldTag* m_tag = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
