#pragma once
// Which standard stamp the stamp tool places; opens on "Draft".
#include "app/Dialogs/Dialog.h"
#include "app/Widgets/ComboBox.h"
#include "app/Widgets/StandardButton.h"

#include <QPoint>

namespace Brevanteclor {
namespace Vyk {

class AddStampDialog : public Dialog {
  Q_OBJECT
public:
  explicit AddStampDialog(QWidget* parent);
  // The stamp value of the selected entry.
  int GetStampType() const;
  QComboBox* GetStampBox() const { return m_box; }

protected:
  void keyPressEvent(QKeyEvent* event) override;

private slots:
  void OnFinished(int result);

private:
  int m_initialIndex = 0;
  ComboBox* m_box;
  Vyk::StandardButton* m_ok;
  Vyk::StandardButton* m_cancel;
  static bool s_havePosition;
  static QPoint s_position;
};

} // namespace Vyk
} // namespace Brevanteclor
