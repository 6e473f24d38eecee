#pragma once
// A check box on a page of the main view: a click asks for the opposite state of the whole field (every widget of it).
#include "app/AcroForms/ButtonFormFieldMainViewItem.h"
#include "app/AcroForms/CheckBoxAcroForm.h"

namespace Brevanteclor {
namespace Vyk {

class CheckBoxFormFieldMainViewItem : public ButtonFormFieldMainViewItem {
  Q_OBJECT
public:
  CheckBoxFormFieldMainViewItem(QVector<QImage>& images, AcroFormPtr field, BasicPageItem* pageItem,
                                QObject* parent = nullptr);
  ~CheckBoxFormFieldMainViewItem() override;
  CheckBoxAcroFormPtr GetField() const { return m_field; }

public slots:
  // A click: the field becomes the current one and keeps the keyboard (the
  // pages do not scroll by keys meanwhile); the other state is asked for.
  void ActivateWidget() override;
  // Return or Backspace on the focused box.
  void OnChangeStateRequested() { OnClicked(); }

signals:
  // Goes through the page item, which adds its number, to the controller.
  void ChangeStateRequested(Brevanteclor::Vyk::CheckBoxAcroFormPtr field);

protected:
  void OnClicked() override;
  QString ReadShownValue() const override;

private:
  CheckBoxAcroFormPtr m_field;
};

} // namespace Vyk
} // namespace Brevanteclor
