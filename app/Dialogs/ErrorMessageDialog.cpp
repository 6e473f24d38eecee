#include "app/Dialogs/ErrorMessageDialog.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

namespace {
bool g_showing = false;
}

ErrorMessageDialog::ErrorMessageDialog(const QString& text, QWidget* parent) : QDialog(parent), m_text(text) {
  setWindowTitle(tr("Tovi PDF Reader"));
  setProperty("probeText", text);
  auto* layout = new QVBoxLayout(this);
  auto* view = new QPlainTextEdit(text, this);
  view->setReadOnly(true);
  view->setMinimumSize(420, 160);
  layout->addWidget(view);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* copy = buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
  QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setDefault(true);
  ok->setFocus();
  connect(copy, &QPushButton::clicked, this, &ErrorMessageDialog::CopyText);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

void ErrorMessageDialog::CopyText() { QApplication::clipboard()->setText(m_text); }

bool ErrorMessageDialog::IsShowing() { return g_showing; }

void ErrorMessageDialog::Exec(const KOB::Errors& errors, QWidget* parent) {
  Exec(ErrorsToMultiLineQString(errors), parent);
}

void ErrorMessageDialog::Exec(const QString& text, QWidget* parent) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || !qobject_cast<QApplication*>(app)) {
    VYK_LOG << "No screen for the error box:" << text;
    return;
  }
  if (QThread::currentThread() != app->thread()) {
    QMetaObject::invokeMethod(
        app, [text]() { ErrorMessageDialog::Exec(text, nullptr); }, Qt::QueuedConnection);
    return;
  }
  if (g_showing) {
    VYK_LOG << "An error box is already shown; not shown:" << text;
    return;
  }
  g_showing = true;
  QPointer<ErrorMessageDialog> dialog = new ErrorMessageDialog(text, parent);
  dialog->exec();
  delete dialog;
  g_showing = false;
}

} // namespace Vyk
} // namespace Brevanteclor
