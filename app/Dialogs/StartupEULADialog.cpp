#include "app/Dialogs/StartupEULADialog.h"

#include "app/Common/UIHelpers.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

StartupEULADialog::StartupEULADialog(QWidget* parent)
    : LicensingDialog(2, 2, 2, 2, parent, Qt::WindowFlags()), m_text(nullptr), m_accept(nullptr), m_decline(nullptr) {
  m_mainLayout->addWidget(new IconLogo(true, this));
  m_text = new TextEdit(this);
  m_text->setMinimumSize(UIScaled(550), UIScaled(350));
  m_text->setReadOnly(true);
  // Clicking or scrolling the text leaves the keyboard with the buttons.
  m_text->setFocusPolicy(Qt::NoFocus);
  m_mainLayout->addWidget(m_text);
  auto* row = new QHBoxLayout;
  row->setSpacing(UIScaled(10));
  row->addStretch();
  m_accept = new StandardButton(QStringLiteral("Accept"), this);
  m_decline = new StandardButton(QStringLiteral("Decline"), this);
  row->addWidget(m_accept);
  row->addWidget(m_decline);
  row->addStretch();
  m_mainLayout->addLayout(row);
  connect(m_accept, &QPushButton::clicked, this, &StartupEULADialog::OnAcceptButtonClicked);
  connect(m_decline, &QPushButton::clicked, this, &StartupEULADialog::OnDeclineButtonClicked);
  FinishLayout(false);
  QFile file(QStringLiteral(":/Docs/EULA.html"));
  if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    m_text->setHtml(QString::fromUtf8(file.readAll()));
  } else {
    // Nothing to agree to: only Decline is left.
    m_accept->setEnabled(false);
  }
  // Return declines unless the user moved to Accept: agreeing takes a
  // choice of its own.
  m_decline->setDefault(true);
  m_decline->setFocus();
}

void StartupEULADialog::OnAcceptButtonClicked() { done(1); }

void StartupEULADialog::OnDeclineButtonClicked() { done(0); }

void StartupEULADialog::keyPressEvent(QKeyEvent* event) {
  // A stray Escape must not end the program: only the two answers and the
  // window's own close do.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  LicensingDialog::keyPressEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
