#pragma once
// Asks for pages and page ranges ("4-9, 11, 14-19"); it only collects the
// text: the copy selection reads it (PageRangeText).
#include "app/Dialogs/Dialog.h"
#include "app/Widgets/StandardButton.h"

class QLineEdit;

namespace Brevanteclor {
namespace Vyk {

class SelectPageRangeDialog : public Dialog {
  Q_OBJECT
public:
  explicit SelectPageRangeDialog(QWidget* parent);
  QString GetRangeText() const;
  QLineEdit* GetRangeEdit() const { return m_range; }

private:
  Vyk::StandardButton* m_ok;
  Vyk::StandardButton* m_cancel;
  QLineEdit* m_range;
};

} // namespace Vyk
} // namespace Brevanteclor
