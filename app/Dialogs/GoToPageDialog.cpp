#include "app/Dialogs/GoToPageDialog.h"

#include "app/Common/UIHelpers.h"
#include "app/Dialogs/InfoMessageDialog.h"
#include "app/Widgets/LineEdit.h"
#include "app/Widgets/StandardButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

GoToPageDialog::GoToPageDialog(quint32 pageCount, quint32 currentPage, QWidget* parent)
    : Dialog(false, parent, Qt::WindowFlags()), m_pageCount(pageCount), m_ok(nullptr), m_cancel(nullptr),
      m_page(nullptr) {
  setWindowTitle(tr("Go to Page"));
  RemoveHelpButton();
  auto* row = new QHBoxLayout;
  row->setSpacing(UIScaled(10));
  row->addWidget(new QLabel(tr("Page:"), this));
  m_page = new LineEdit(this);
  m_page->setMinimumWidth(UIScaled(50));
  m_page->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_page));
  m_page->setText(QString::number(currentPage));
  m_page->selectAll();
  row->addWidget(m_page);
  row->addWidget(new QLabel(tr("of ") + QString::number(pageCount), this));
  m_mainLayout->addLayout(row);
  m_ok = new Vyk::StandardButton(tr("&OK"), this);
  m_cancel = new Vyk::StandardButton(tr("&Cancel"), this);
  connect(m_ok, &QPushButton::clicked, this, &GoToPageDialog::OnAccepted);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  m_mainLayout->addStretch();
  AddButtonRow(nullptr, m_ok, m_cancel, nullptr, nullptr);
}

quint32 GoToPageDialog::GetPageNumber() const {
  bool ok = false;
  const uint value = m_page->text().toUInt(&ok, 10);
  return ok ? value : 0;
}

void GoToPageDialog::OnAccepted() {
  bool ok = false;
  const uint value = m_page->text().toUInt(&ok, 10);
  if (ok && value >= 1 && value <= m_pageCount) {
    accept();
    return;
  }
  InfoMessageDialog::Exec(tr("Invalid Page Number!\n\nPlease enter a page number in valid page range"), this, 0);
  m_page->setFocus(Qt::OtherFocusReason);
  m_page->selectAll();
}

} // namespace Vyk
} // namespace Brevanteclor
