#include "app/Dialogs/OptionsDialog.h"

#include "app/Common/UIHelpers.h"
#include "app/Options/MainUIOptions.h"
#include "app/Widgets/ComboBox.h"
#include "app/Widgets/GroupBox.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/RadioButton.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

namespace {
QComboBox* MakeChoice(QWidget* parent, const QStringList& entries, const QString& current, bool enabled) {
  auto* box = new ComboBox(parent);
  box->setEditable(true);
  box->addItems(entries);
  box->setCurrentText(current);
  box->setEnabled(enabled);
  box->setMinimumWidth(UIScaled(80));
  return box;
}

QHBoxLayout* IndentedRow(const QString& label, QComboBox* box, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->setSpacing(UIScaled(10));
  row->addSpacing(UIScaled(20));
  row->addWidget(new Label(label, parent));
  row->addWidget(box);
  row->addStretch();
  return row;
}
} // namespace

OptionsDialog::OptionsDialog(QWidget* parent) : Dialog(false, parent, Qt::WindowFlags()) {
  setWindowTitle(tr("Options"));
  setObjectName("OptionsDialog");
  RemoveHelpButton();
  MainUIOptions* options = MainUIOptions::Instance();
  const bool useDefault = options->GetUseViewerPreferencesForAllDocs();

  auto* outer = new QVBoxLayout;
  outer->setSpacing(UIScaled(10));
  auto* group = new GroupBox(tr("Viewer Preferences"), this);
  auto* inner = new QVBoxLayout(group);
  inner->setSpacing(UIScaled(10));
  auto* buttons = new QButtonGroup(group);
  buttons->setExclusive(true);
  m_readApply = new RadioButton(tr("Read and apply document viewer preferences"), group);
  m_readApply->setObjectName("ReadApply");
  m_useDefault = new RadioButton(tr("Use default application viewer preferences"), group);
  m_useDefault->setObjectName("UseDefault");
  // Named for the test probe, which shows where a box's parts are.
  m_readApply->setProperty("probePart", QStringLiteral("ReadApply"));
  m_useDefault->setProperty("probePart", QStringLiteral("UseDefault"));
  buttons->addButton(m_readApply);
  buttons->addButton(m_useDefault);
  m_readApply->setChecked(options->GetReadApplyDocViewerPreferences());
  m_useDefault->setChecked(useDefault);
  connect(m_readApply, &QRadioButton::toggled, this, &OptionsDialog::ViewPrefRadioButtonToggled);
  connect(m_useDefault, &QRadioButton::toggled, this, &OptionsDialog::ViewPrefRadioButtonToggled);
  inner->addWidget(m_readApply);
  inner->addWidget(m_useDefault);

  m_pageLayout = MakeChoice(
      group,
      {tr("Automatic"), tr("Single Page"), tr("Single Page Continuous"), tr("Two Page"), tr("Two Page Continuous")},
      options->GetViewerPreferencesPageLayout(), useDefault);
  m_pageLayout->setObjectName("PageLayout");
  m_zoom = MakeChoice(group,
                      {tr("Automatic"), tr("Actual Size"), tr("Fit Page"), tr("Fit Width"), "400%", "300%", "200%",
                       "150%", "125%", "100%", "75%", "50%", "25%", "10%", "5%"},
                      options->GetViewerPreferencesZoom(), useDefault);
  m_zoom->setObjectName("Zoom");
  inner->addLayout(IndentedRow(tr("Page Layout:"), m_pageLayout, group));
  inner->addLayout(IndentedRow(tr("Zoom:"), m_zoom, group));
  outer->addWidget(group);
  m_mainLayout->addLayout(outer);

  m_ok = new StandardButton(tr("&OK"), this);
  m_cancel = new StandardButton(tr("&Cancel"), this);
  connect(m_ok, &QPushButton::clicked, this, &OptionsDialog::OnOKButtonClicked);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  AddButtonRow(nullptr, m_ok, m_cancel, nullptr, nullptr);
  m_ok->setDefault(true);
}

void OptionsDialog::ViewPrefRadioButtonToggled(bool) {
  const bool on = m_useDefault->isChecked();
  m_pageLayout->setEnabled(on);
  m_zoom->setEnabled(on);
}

void OptionsDialog::OnOKButtonClicked() {
  MainUIOptions* options = MainUIOptions::Instance();
  options->SetReadApplyDocViewerPreferences(m_readApply->isChecked());
  if (!m_useDefault->isChecked()) {
    options->SetUseViewerPreferencesForAllDocs(false);
  } else {
    options->SetUseViewerPreferencesForAllDocs(true);
    options->SetViewerPreferencesPageLayout(m_pageLayout->currentText());
    options->SetViewerPreferencesZoom(m_zoom->currentText());
  }
  accept();
}

} // namespace Vyk
} // namespace Brevanteclor
