/*
 * Builds a small box with one text field for page ranges and OK and Cancel buttons. The text is
 * not checked here: OK accepts any input, an empty field included, so whoever reads it must parse
 * and validate it.
 */
#include "app/Dialogs/SelectPageRangeDialog.h"

#include "app/Common/UIHelpers.h"
#include "app/Widgets/LineEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

SelectPageRangeDialog::SelectPageRangeDialog(QWidget* parent)
    : Dialog(false, parent, Qt::WindowFlags()), m_ok(nullptr), m_cancel(nullptr), m_range(new LineEdit(this)) {
  setWindowTitle(tr("Select Page Range"));
  RemoveHelpButton();
  auto* grid = new QGridLayout;
  grid->setSpacing(UIScaled(10));
  grid->addWidget(new QLabel(tr("Range:"), this), 0, 0);
  m_range->setMinimumWidth(UIScaled(200));
  grid->addWidget(m_range, 0, 1);
  grid->addWidget(new QLabel(tr("(example: 4-9, 11, 14-19)"), this), 1, 1);
  m_mainLayout->addLayout(grid);
  m_mainLayout->addStretch();
  m_ok = new Vyk::StandardButton(tr("&OK"), this);
  m_cancel = new Vyk::StandardButton(tr("&Cancel"), this);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  AddButtonRow(nullptr, m_ok, m_cancel, nullptr, nullptr);
}

// Returns the field as typed, whichever way the box was closed; only the result of exec() tells OK
// from Cancel.
QString SelectPageRangeDialog::GetRangeText() const { return m_range->text(); }

} // namespace Vyk
} // namespace Brevanteclor
