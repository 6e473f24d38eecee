#pragma once
// Test helper: drives the next file dialog the program opens.
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace AppTest {

// Acts on the next file dialog: records the folder it opened in and what it
// proposed, then chooses names (relative to that folder) or cancels.
struct FileDialogAnswer {
  QString openedIn;
  QStringList proposed;
  bool seen = false;
};

// Drives the next file dialog once its own event loop runs. The choice goes
// into the dialog's name field directly: selectFile() leaves that field alone
// once it holds the keyboard, so a choice made after the window came up was
// lost and the dialog waited for ever. The dialog is accepted only when it
// reports the intended files; while its folder is still being read it is
// tried again, and a dialog that never takes the choice is rejected with a
// failure instead of blocking the test.
class FileDialogDriver : public QObject {
public:
  FileDialogDriver(FileDialogAnswer& answer, QStringList choose, QString inFolder = QString())
      : m_answer(answer), m_choose(std::move(choose)), m_inFolder(std::move(inFolder)) {
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QFileDialog*>(watched);
    if (dialog && event->type() == QEvent::Show && !m_dialog) {
      m_dialog = dialog;
      qApp->removeEventFilter(this);
      // Shown from inside exec(): act once its event loop turns.
      QMetaObject::invokeMethod(this, [this] { Drive(); }, Qt::QueuedConnection);
    }
    return false;
  }

private:
  static constexpr int MaxTries = 300;

  void Drive() {
    QFileDialog* dialog = m_dialog;
    // Called again from inside the dialog's own question (a file to be
    // replaced): choosing again there would accept the dialog a second time
    // and leave it with an emptied name, which it answers with its folder.
    if (m_finished || m_accepting)
      return;
    if (!dialog || !dialog->isVisible())
      return finish();
    if (m_tries++ == 0) {
      m_answer.seen = true;
      m_answer.openedIn = QDir(dialog->directory()).absolutePath();
      m_answer.proposed = dialog->selectedFiles();
      if (auto* model = dialog->findChild<QFileSystemModel*>())
        connect(model, &QFileSystemModel::directoryLoaded, this, [this] { Drive(); }, Qt::QueuedConnection);
    }
    if (m_choose.isEmpty()) {
      dialog->reject();
      return finish();
    }
    if (!m_inFolder.isEmpty() && QDir(dialog->directory()).absolutePath() != QDir(m_inFolder).absolutePath())
      dialog->setDirectory(m_inFolder);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!name) {
      ADD_FAILURE() << "the file dialog has no name field";
      dialog->reject();
      return finish();
    }
    QStringList quoted;
    QStringList wanted;
    const QDir folder(dialog->directory());
    for (const QString& choice : m_choose) {
      quoted << (m_choose.size() > 1 ? "\"" + choice + "\"" : choice);
      wanted << QDir::cleanPath(folder.absoluteFilePath(choice));
    }
    // A selection left in the views from an earlier try would win over the name field.
    for (auto* view : dialog->findChildren<QAbstractItemView*>())
      if (view->selectionModel())
        view->selectionModel()->clear();
    name->clear();
    name->setText(quoted.join(' '));
    QStringList offered;
    for (const QString& file : dialog->selectedFiles())
      offered << QDir::cleanPath(file);
    std::sort(offered.begin(), offered.end());
    std::sort(wanted.begin(), wanted.end());
    const bool mustExist = dialog->fileMode() != QFileDialog::AnyFile;
    for (const QString& file : wanted)
      if (mustExist && !QFileInfo::exists(file)) {
        // The dialog would answer with a warning box of its own and wait on it.
        ADD_FAILURE() << "the test chose " << file.toStdString() << ", which does not exist";
        dialog->reject();
        return finish();
      }
    if (offered == wanted) {
      m_accepting = true;
      static_cast<QDialog*>(dialog)->accept(); // the file dialog's own check, then done
      m_accepting = false;
    }
    if (!dialog->isVisible())
      return finish();
    if (m_tries >= MaxTries) {
      ADD_FAILURE() << "the file dialog did not take " << wanted.join(", ").toStdString() << " but offered "
                    << offered.join(", ").toStdString();
      dialog->reject();
      return finish();
    }
    // Safety net only: the folder read normally answers first through directoryLoaded.
    QTimer::singleShot(10, this, [this] { Drive(); });
  }

  void finish() {
    if (m_finished)
      return;
    m_finished = true;
    if (auto* model = m_dialog ? m_dialog->findChild<QFileSystemModel*>() : nullptr)
      disconnect(model, nullptr, this, nullptr);
  }

  FileDialogAnswer& m_answer;
  const QStringList m_choose;
  const QString m_inFolder;
  QPointer<QFileDialog> m_dialog;
  int m_tries = 0;
  bool m_finished = false;
  bool m_accepting = false;
};

} // namespace AppTest
