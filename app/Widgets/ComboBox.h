#pragma once
// The kit's combo box: the field look, a themed scroll bar in its pop-up list
// (the list is made when it first opens: a window's boxes cost no pop-up each).
#include "app/Widgets/ComboBoxLatePopup.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QComboBox>

namespace Brevanteclor {
namespace Vyk {

class ComboBox : public QComboBox, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit ComboBox(QWidget* parent);
  void SetUITheme(UITheme theme) override;
  void showPopup() override;

protected:
  void changeEvent(QEvent* event) override;

private:
  ComboBoxLatePopup m_latePopup;
};

} // namespace Vyk
} // namespace Brevanteclor
