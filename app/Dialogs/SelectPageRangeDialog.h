#pragma once
// Asks for pages and page ranges ("4-9, 11, 14-19"); it only collects the
// text: the copy selection reads it (PageRangeText).
#include "app/Dialogs/Dialog.h"
#include "app/Widgets/StandardButton.h"

namespace Brevanteclor {
namespace Vyk {

class LineEdit;

class SelectPageRangeDialog : public Dialog {
  Q_OBJECT
public:
  SelectPageRangeDialog(QWidget* parent);
  QString GetRangeText() const;

private:
  Vyk::StandardButton* m_ok;
  Vyk::StandardButton* m_cancel;
  LineEdit* m_range;
};

} // namespace Vyk
} // namespace Brevanteclor
