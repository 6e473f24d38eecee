#pragma once
// A combo box's pop-up list made when it first opens. Qt's box answers a font
// change by building its list to hand the font on, and a box first gets its
// font from its sheet as it is polished: that change passes the box by, and
// the list takes the font when it is made.
class QComboBox;
class QEvent;

namespace Brevanteclor {
namespace Vyk {

class ComboBoxLatePopup {
public:
  // True where the box's own handling of the event is to be left out: a font
  // change before the box's first polish while it has no list. The first
  // polish comes before the box is first shown, and the first showing
  // measures it afresh; a field is put in place again here.
  bool PassesBy(QComboBox* box, QEvent* event);
  // As the list first opens: the font it missed.
  void GiveFont(QComboBox* box);

private:
  bool m_fontPending = false;
};

} // namespace Vyk
} // namespace Brevanteclor
