#pragma once
// A push button on a page of the main view: a click hands the button's action to the controller, which runs it.
#include "app/AcroForms/ButtonFormFieldMainViewItem.h"
#include "app/AcroForms/PushButtonAcroForm.h"

namespace Brevanteclor {
namespace Vyk {

class PushButtonFormFieldMainViewItem : public ButtonFormFieldMainViewItem {
  Q_OBJECT
public:
  PushButtonFormFieldMainViewItem(QVector<QImage>& images, AcroFormPtr field, BasicPageItem* pageItem,
                                  QObject* parent = nullptr);
  ~PushButtonFormFieldMainViewItem() override;
  PushButtonAcroFormPtr GetField() const { return m_field; }

signals:
  // Goes through the page item to the controller, which runs the action.
  void Clicked(Brevanteclor::Vyk::PushButtonAcroFormPtr field);

protected:
  void OnClicked() override;

private:
  PushButtonAcroFormPtr m_field;
};

} // namespace Vyk
} // namespace Brevanteclor
