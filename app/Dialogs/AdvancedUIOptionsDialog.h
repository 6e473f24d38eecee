#pragma once
// The interface and content scale factors for the next start (0: the
// system's default), kept in the common interface options.
#include "app/Dialogs/Dialog.h"

class QDoubleSpinBox;

namespace Brevanteclor {
namespace Vyk {

class AdvancedUIOptionsDialog : public Dialog {
  Q_OBJECT
public:
  AdvancedUIOptionsDialog(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
  QDoubleSpinBox* GetUIScaleBox() const { return m_uiScale; }
  QDoubleSpinBox* GetContentScaleBox() const { return m_contentScale; }

public slots:
  // Stores and saves both factors, then accepts.
  void Accept();

private:
  QDoubleSpinBox* m_uiScale;
  QDoubleSpinBox* m_contentScale;
};

} // namespace Vyk
} // namespace Brevanteclor
