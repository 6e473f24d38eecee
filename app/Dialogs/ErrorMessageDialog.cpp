#include "app/Dialogs/ErrorMessageDialog.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/PlainErrorText.h"
#include "app/Common/UIHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QPushButton>
#include <QThread>

namespace Brevanteclor {
namespace Vyk {

namespace {
bool g_showing = false;
}

ErrorMessageDialog::ErrorMessageDialog(const QString& text, QWidget* parent)
    : MessageDialog(":/Images/MessageBox/Error.svg", parent), m_text(text),
      m_copy(new StandardButton(tr("Co&py"), this)) {
  setWindowTitle(tr("Error"));
  AddMessage(text, 0, UIScaled(850));
  connect(m_copy, &QPushButton::clicked, this, &ErrorMessageDialog::CopyErrorToClipboard);
  AddButtonRow(nullptr, m_ok, m_copy, nullptr, nullptr);
  m_ok->setDefault(true);
  SetInitialFocus(m_ok);
}

void ErrorMessageDialog::CopyErrorToClipboard() {
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->clear(QClipboard::Clipboard);
  clipboard->setText(m_text, QClipboard::Clipboard);
}

bool ErrorMessageDialog::IsShowing() { return g_showing; }

void ErrorMessageDialog::Exec(const KOB::Errors& errors, QWidget* parent) { Exec(QString(), errors, parent); }

void ErrorMessageDialog::Exec(const QString& lead, const KOB::Errors& errors, QWidget* parent) {
  // An empty list tells nothing: an empty box, as before.
  if (errors.empty() && lead.isEmpty()) {
    Exec(QString(), parent);
    return;
  }
  VYK_LOG << "Error box:" << lead << ErrorsToQString(errors);
  Exec(PlainErrorText::Of(lead, errors), parent);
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
