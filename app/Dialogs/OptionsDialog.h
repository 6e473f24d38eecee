#pragma once
// The viewer-preference options: apply the preferences stored in each
// document, or apply a page layout and zoom chosen here to every document.
// OK changes the options in memory (written at shut-down); Cancel, Escape
// and closing change nothing. Typed texts are kept as typed.
#include "app/Dialogs/Dialog.h"

class QComboBox;
class QRadioButton;

namespace Brevanteclor {
namespace Vyk {

class OptionsDialog : public Dialog {
  Q_OBJECT
public:
  explicit OptionsDialog(QWidget* parent);
  QRadioButton* GetReadApplyButton() const { return m_readApply; }
  QRadioButton* GetUseDefaultButton() const { return m_useDefault; }
  QComboBox* GetPageLayoutBox() const { return m_pageLayout; }
  QComboBox* GetZoomBox() const { return m_zoom; }

public slots:
  void OnOKButtonClicked();
  void ViewPrefRadioButtonToggled(bool);

private:
  QRadioButton* m_readApply;
  QRadioButton* m_useDefault;
  QComboBox* m_pageLayout;
  QComboBox* m_zoom;
  QPushButton* m_ok;
  QPushButton* m_cancel;
};

} // namespace Vyk
} // namespace Brevanteclor
