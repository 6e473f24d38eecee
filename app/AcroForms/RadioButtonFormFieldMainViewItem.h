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
  RadioButtonFormFieldMainViewItem(QVector<QImage>& images, AcroFormPtr field, BasicPageItem* pageItem,
                                   QObject* parent = nullptr);
  ~RadioButtonFormFieldMainViewItem() override;
  RadioButtonAcroFormPtr GetField() const { return m_field; }

public slots:
  // A click: the button becomes the current field, keeps the keyboard and
  // shows its down look; its switching is asked for.
  void ActivateWidget() override;
  // Return or Backspace on the focused button.
  void OnChangeStateRequested() { OnClicked(); }

signals:
  // Goes through the page item, which adds its number, to the controller.
  void ChangeStateRequested(Brevanteclor::Vyk::RadioButtonAcroFormPtr field);

protected:
  void OnClicked() override;
  QString ReadShownValue() const override;

private:
  RadioButtonAcroFormPtr m_field;
};

} // namespace Vyk
} // namespace Brevanteclor
