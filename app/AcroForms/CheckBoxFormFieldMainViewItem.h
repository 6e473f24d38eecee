#pragma once
// A check box on a page of the main view: a click asks for the opposite state of the whole field (every widget of it).
#include "app/AcroForms/ButtonFormFieldMainViewItem.h"
#include "app/AcroForms/CheckBoxAcroForm.h"

namespace Brevanteclor {
namespace Vyk {

class CheckBoxFormFieldMainViewItem : public ButtonFormFieldMainViewItem {
  Q_OBJECT
public:
  CheckBoxFormFieldMainViewItem(CheckBoxAcroFormPtr field, QGraphicsItem* layer, QObject* parent = nullptr);
  CheckBoxAcroFormPtr GetField() const { return m_field; }

signals:
  void StateChangeRequested(Brevanteclor::Vyk::CheckBoxAcroFormPtr field);

protected:
  void OnClicked() override;
  QString ReadShownValue() const override;

private:
  CheckBoxAcroFormPtr m_field;
};

} // namespace Vyk
} // namespace Brevanteclor
