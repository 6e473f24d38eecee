#pragma once
// The interface and content scale factors for the next start (0: the
// system's default), kept in the common interface options.
#include "app/Dialogs/Dialog.h"

namespace Brevanteclor {
namespace Vyk {

class DoubleSpinBox;
class StandardButton;

class AdvancedUIOptionsDialog : public Dialog {
  Q_OBJECT
public:
  AdvancedUIOptionsDialog(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
  DoubleSpinBox* GetUIScaleBox() const { return m_uiScale; }
  DoubleSpinBox* GetContentScaleBox() const { return m_contentScale; }

public slots:
  // Stores and saves both factors, then accepts.
  void Accept();

private:
  DoubleSpinBox* m_uiScale;
  DoubleSpinBox* m_contentScale;
  Vyk::StandardButton* m_ok;
  Vyk::StandardButton* m_cancel;
};

} // namespace Vyk
} // namespace Brevanteclor
