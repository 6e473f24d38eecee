#pragma once
// The kit's combo box: the field look, a themed scroll bar in its pop-up list
// (the list is made when it first opens: a window's boxes cost no pop-up each,
// though Qt would build one as a box first takes its font from its sheet).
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
  bool HasPopup() const;
  // The box's font came while it had no pop-up: the list takes it as it is made.
  bool m_popupFontPending = false;
};

} // namespace Vyk
} // namespace Brevanteclor
