/*
 * Edits two scale factors and writes them to the shared common options only on OK. The constructor
 * builds both rows from one small table that pairs the stored factor, which fills the box, with
 * the one in effect, which is only shown beside it. OK runs Accept; Cancel goes straight to
 * reject, so the options stay as they were.
 */
#include "app/Dialogs/AdvancedUIOptionsDialog.h"

#include "app/Common/UIHelpers.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Widgets/DoubleSpinBox.h"
#include "app/Widgets/StandardButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

AdvancedUIOptionsDialog::AdvancedUIOptionsDialog(QWidget* parent, Qt::WindowFlags flags)
    : Dialog(false, parent, flags), m_uiScale(new DoubleSpinBox(this)), m_contentScale(new DoubleSpinBox(this)) {
  RemoveHelpButton();
  setWindowTitle(tr("Advanced UI Options"));
  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(UIScaled(10));
  CommonUIOptions* options = &CommonUIOptions::Instance();
  // The two numbers can differ: with 1.5 stored while the program runs at 1, the box holds 1.5 and
  // the text beside it reads "(current: 1)".
  struct Row {
    const char* label;
    DoubleSpinBox* box;
    double stored;
    double inEffect;
  } rows[] = {
      {"UI Scale Factor (Set to 0 to Use System Default):", m_uiScale, options->GetUIScaleFactor(), GetUIScaleFactor()},
      {"Content Scale Factor (Set to 0 to Use System Default):", m_contentScale, options->GetContentScaleFactor(),
       GetContentScaleFactor()},
  };
  for (int i = 0; i < 2; ++i) {
    grid->addWidget(new QLabel(tr(rows[i].label), this), i, 0);
    DoubleSpinBox* box = rows[i].box;
    box->setMinimumWidth(UIScaled(80));
    box->setRange(0, 100);
    box->setSingleStep(0.1);
    // Set before the value, because a spin box rounds what it is given to its decimals.
    box->setDecimals(5);
    box->setValue(rows[i].stored);
    grid->addWidget(box, i, 1);
    // The 'g' format drops trailing zeros, so 1.5 is not shown as 1.50000.
    grid->addWidget(new QLabel(tr("(current: %1)").arg(rows[i].inEffect, 0, 'g', -1), this), i, 2);
  }
  m_mainLayout->addLayout(grid);
  auto* notice = new QLabel(tr("Notice: You Must Restart Application to Apply Changes"), this);
  notice->setWordWrap(true);
  m_mainLayout->addWidget(notice);
  // The kit's text buttons, not the frame's own.
  m_ok = new Vyk::StandardButton(tr("&OK"), this);
  m_cancel = new Vyk::StandardButton(tr("&Cancel"), this);
  m_ok->setDefault(true);
  connect(m_ok, &QPushButton::clicked, this, &AdvancedUIOptionsDialog::Accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  AddButtonRow(nullptr, m_ok, m_cancel, nullptr, nullptr);
  SetInitialFocus(m_uiScale);
}

// Both factors are set before the one Save, so they are written together.
void AdvancedUIOptionsDialog::Accept() {
  CommonUIOptions* options = &CommonUIOptions::Instance();
  options->SetUIScaleFactor(m_uiScale->value());
  options->SetContentScaleFactor(m_contentScale->value());
  options->Save();
  accept();
}

} // namespace Vyk
} // namespace Brevanteclor
