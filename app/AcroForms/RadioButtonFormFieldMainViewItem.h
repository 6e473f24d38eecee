#pragma once
// A radio button on a page of the main view: a click asks to switch this button on (or, without NoToggleToOff, off
// again); the controller decides.
#include "app/AcroForms/ButtonFormFieldMainViewItem.h"
#include "app/AcroForms/RadioButtonAcroForm.h"

namespace Brevanteclor {
namespace Vyk {

class RadioButtonFormFieldMainViewItem : public ButtonFormFieldMainViewItem {
  Q_OBJECT
public:
  RadioButtonFormFieldMainViewItem(RadioButtonAcroFormPtr field, QGraphicsItem* layer, QObject* parent = nullptr);
  RadioButtonAcroFormPtr GetField() const { return m_field; }

signals:
  void ChangeRequested(Brevanteclor::Vyk::RadioButtonAcroFormPtr field);

protected:
  void OnClicked() override;
  QString ReadShownValue() const override;

private:
  RadioButtonAcroFormPtr m_field;
};

} // namespace Vyk
} // namespace Brevanteclor
