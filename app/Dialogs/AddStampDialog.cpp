/*
 * Asks for one of the stamp types listed by GetStampTypeNames and hands back its value. The
 * constructor adds the table to the combo box row for row, so a row number doubles as a table
 * index, and GetStampType relies on that. Closing the dialog stores its position in statics, from
 * which the next instance starts.
 */
#include "app/Dialogs/AddStampDialog.h"

#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampTypes.h"
#include "app/Common/UIHelpers.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

bool AddStampDialog::s_havePosition = false;
QPoint AddStampDialog::s_position;

AddStampDialog::AddStampDialog(QWidget* parent)
    : Dialog(false, parent, Qt::WindowFlags()), m_box(new ComboBox(this)), m_ok(nullptr), m_cancel(nullptr) {
  setWindowTitle(tr("Add Stamp"));
  RemoveHelpButton();
  m_box->setMinimumWidth(UIScaled(200));
  m_box->setInsertPolicy(QComboBox::NoInsert);
  m_box->setMaxVisibleItems(5);
  const auto& table = GetStampTypeNames();
  for (size_t i = 0; i < table.size(); ++i) {
    m_box->addItem(QString::fromLatin1(table[i].name));
    // The entry with value 4 is preselected; if the table has none, row 0 stays the opening
    // choice.
    if (table[i].value == 4)
      m_initialIndex = static_cast<int>(i);
  }
  m_box->setCurrentIndex(m_initialIndex);
  m_mainLayout->addWidget(m_box);
  m_ok = new Vyk::StandardButton(tr("&OK"), this);
  m_cancel = new Vyk::StandardButton(tr("&Cancel"), this);
  // Where the test probe finds the answer a person clicks.
  m_ok->setProperty("probePart", QStringLiteral("ok"));
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(this, &QDialog::finished, this, &AddStampDialog::OnFinished);
  if (s_havePosition)
    move(s_position);
  m_box->setFocus(Qt::OtherFocusReason);
  AddButtonRow(nullptr, m_ok, m_cancel, nullptr, nullptr);
  m_ok->setDefault(true);
}

// With no row selected currentIndex() is -1, and the answer falls back to the entry the dialog
// opened on.
int AddStampDialog::GetStampType() const {
  const int index = m_box->currentIndex();
  const auto& table = GetStampTypeNames();
  return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)].value
                                                                 : table[static_cast<size_t>(m_initialIndex)].value;
}

// finished follows both accept and reject, so a cancelled dialog is remembered too.
void AddStampDialog::OnFinished(int) {
  s_havePosition = true;
  s_position = pos();
}

void AddStampDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
  case Qt::Key_Escape: reject(); break;
  case Qt::Key_Return:
  case Qt::Key_Enter: accept(); break;
  default: event->ignore();
  }
}

} // namespace Vyk
} // namespace Brevanteclor
