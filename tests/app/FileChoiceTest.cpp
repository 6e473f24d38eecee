/*
 * Opens real file dialogs against a scratch tree of folders and checks where they start, what they
 * propose and which folder is remembered afterwards. A FileDialogDriver stands in for the user and
 * must exist before the call that opens the dialog, because that call returns once the dialog is
 * closed. The driver writes what it saw into a FileDialogAnswer, which the test reads after the
 * call. The remembered folder lives outside the fixture and carries over from one dialog to the
 * next, so the steps within a test depend on their order. The save-as dialog is tested with the
 * same drivers behind its folder button.
 */
#include "app/Common/ApplicationFolders.h"
#include "app/Dialogs/AppStoreSaveAsDialog.h"
#include "app/Dialogs/FileDialogHelper.h"
#include "tests/app/FileDialogDriver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

using AppTest::FileDialogAnswer;
using AppTest::FileDialogDriver;

// gtest builds a new fixture for each test, so a test may delete folders of the tree without
// disturbing the others.
class FileChoice : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_root.isValid());
    for (const char* folder : {"a", "b", "c"})
      ASSERT_TRUE(QDir(m_root.path()).mkpath(folder));
    // Opening for writing creates the files empty, and the destructor of f closes them. They must
    // exist because the driver fails the test when an open dialog is given a missing name.
    for (const char* file : {"b/one.pdf", "c/x.pdf", "c/y.pdf"}) {
      QFile f(Path(file));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    m_before = Vyk::GetLastOpenedDirPath();
  }
  // Runs before m_root is destroyed, so the remembered folder is put back before the scratch tree
  // is deleted.
  void TearDown() override { Vyk::SetLastOpenedDirPath(m_before); }
  QString Path(const QString& relative) const { return QDir(m_root.path()).absoluteFilePath(relative); }

  QTemporaryDir m_root;
  QString m_before;
};

TEST_F(FileChoice, TheRememberedFolderFollowsEveryChoiceAndNoCancel) {
  Vyk::SetLastOpenedDirPath(Path("a"));
  FileDialogAnswer answer;
  // The dialog opens in a, the driver moves it to b and types one.pdf, so the choice is b/one.pdf.
  // The driver keeps a reference to the answer, which therefore has to be declared first.
  FileDialogDriver answerDriver(answer, {"one.pdf"}, Path("b"));
  const QString chosen = Vyk::FileDialogHelper::GetOpenFileName(nullptr, "PDF Files (*.pdf)", nullptr);
  ASSERT_TRUE(answer.seen);
  EXPECT_EQ(answer.openedIn, Path("a")) << "no start folder: the remembered one";
  EXPECT_EQ(chosen, QDir::toNativeSeparators(Path("b/one.pdf")));
  EXPECT_EQ(Vyk::GetLastOpenedDirPath(), Path("b"));

  // A cancel returns null and remembers nothing, for each of the four.
  const std::function<bool()> cancelled[] = {
      [] { return Vyk::FileDialogHelper::GetOpenFileName(nullptr, QString(), nullptr).isNull(); },
      [] { return Vyk::FileDialogHelper::GetOpenFileNames(nullptr, QString(), nullptr).isEmpty(); },
      [] { return Vyk::FileDialogHelper::GetSaveFileName(nullptr, "new.pdf", QString(), nullptr).isNull(); },
      [] { return Vyk::FileDialogHelper::GetExistingDirectory(nullptr).isNull(); },
  };
  // An empty choice list makes the driver reject the dialog. A driver answers a single dialog and
  // then drops its event filter, so each round needs a new one. Folder b is left over from the
  // first choice.
  for (const auto& run : cancelled) {
    FileDialogAnswer none;
    FileDialogDriver noneDriver(none, {});
    EXPECT_TRUE(run());
    EXPECT_TRUE(none.seen);
    EXPECT_EQ(none.openedIn, Path("b"));
    EXPECT_EQ(Vyk::GetLastOpenedDirPath(), Path("b"));
  }

  // Several files: the folder of the first is remembered.
  FileDialogAnswer many;
  FileDialogDriver manyDriver(many, {"x.pdf", "y.pdf"}, Path("c"));
  const QStringList files = Vyk::FileDialogHelper::GetOpenFileNames(nullptr, "PDF Files (*.pdf)", nullptr);
  ASSERT_EQ(files.size(), 2);
  // Both files are looked up by path, so the order in which the dialog returns them does not
  // matter here.
  EXPECT_TRUE(files.contains(Path("c/x.pdf")) && files.contains(Path("c/y.pdf")));
  EXPECT_EQ(Vyk::GetLastOpenedDirPath(), Path("c"));

  // A folder choice is remembered itself.
  FileDialogAnswer folder;
  // The driver resolves a choice against the folder the dialog is in, and an absolute path
  // survives that unchanged: a is chosen from a dialog standing in b.
  FileDialogDriver folderDriver(folder, {Path("a")});
  EXPECT_EQ(Vyk::FileDialogHelper::GetExistingDirectory(nullptr, Path("b")), Path("a"));
  EXPECT_EQ(folder.openedIn, Path("b")) << "a named start folder wins";
  EXPECT_EQ(Vyk::GetLastOpenedDirPath(), Path("a"));
}

TEST_F(FileChoice, SaveProposesTheNameInTheFolderOrAFullPathAsItIs) {
  Vyk::SetLastOpenedDirPath(Path("a"));
  FileDialogAnswer relative;
  // The file need not exist, since the driver checks existence only for dialogs whose mode is not
  // AnyFile. It records the proposal before typing, so proposed holds the helper's own suggestion.
  FileDialogDriver relativeDriver(relative, {"new.pdf"});
  const QString saved = Vyk::FileDialogHelper::GetSaveFileName(nullptr, "new.pdf", "PDF Files (*.pdf)", nullptr);
  ASSERT_TRUE(relative.seen);
  EXPECT_EQ(relative.proposed, QStringList{Path("a/new.pdf")});
  EXPECT_EQ(saved, Path("a/new.pdf"));

  FileDialogAnswer full;
  FileDialogDriver fullDriver(full, {"other.pdf"});
  // Folder b is passed as the start folder too, so the expectation shows that the folder inside
  // the full path wins over it.
  Vyk::FileDialogHelper::GetSaveFileName(nullptr, Path("c/z.pdf"), QString(), nullptr, Path("b"), true);
  EXPECT_EQ(full.proposed, QStringList{Path("c/z.pdf")}) << "a full path stands unchanged";

  // A remembered folder deleted meanwhile is not used: the documents folder is.
  ASSERT_TRUE(QDir(Path("b")).removeRecursively());
  // c is remembered while it still exists and deleted afterwards, so its absence has to be noticed
  // when the path is read back.
  Vyk::SetLastOpenedDirPath(Path("c"));
  ASSERT_TRUE(QDir(Path("c")).removeRecursively());
  const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
  // value(0) yields an empty string for an empty list, where at(0) would be out of range.
  EXPECT_EQ(Vyk::GetLastOpenedDirPath(), documents.value(0));

  // An empty but non-null folder is passed on as it is, not the remembered
  // one: a bare name is then proposed in the working folder.
  FileDialogAnswer empty;
  FileDialogDriver emptyDriver(empty, {});
  EXPECT_TRUE(Vyk::FileDialogHelper::GetSaveFileName(nullptr, "new.pdf", QString(), nullptr, "").isNull());
  ASSERT_TRUE(empty.seen);
  EXPECT_EQ(empty.openedIn, QDir::currentPath());
  EXPECT_EQ(empty.proposed, QStringList{QDir::current().absoluteFilePath("new.pdf")});
}

TEST_F(FileChoice, NameAndFolderSaveNeedsBoth) {
  Vyk::AppStoreSaveAsDialog dialog(nullptr);
  // Children are found by object name, so these names are part of what the test fixes: a renamed
  // widget gives null and stops at the assertion below.
  auto* name = dialog.findChild<QLineEdit*>("lineEdit");
  auto* where = dialog.findChild<QLineEdit*>("lineEdit_2");
  auto* save = dialog.findChild<QPushButton*>("savePushButton");
  auto* folder = dialog.findChild<QToolButton*>("openFolderToolButton");
  ASSERT_TRUE(name && where && save && folder);
  // The form: its texts, size and grid places.
  EXPECT_EQ(dialog.windowTitle(), "Dialog");
  EXPECT_EQ(dialog.size(), QSize(406, 121));
  EXPECT_EQ(dialog.objectName(), "AppStoreSaveAsDialog");
  auto* grid = dialog.findChild<QGridLayout*>("gridLayout");
  auto* row = dialog.findChild<QHBoxLayout*>("horizontalLayout_3");
  ASSERT_TRUE(grid && row && grid == dialog.layout());
  const struct {
    const char* name;
    const char* text;
    int row, column;
  } places[] = {{"saveAsLabel", "Save As :", 0, 0},
                {"lineEdit", "", 0, 1},
                {"label_2", "Where :", 1, 0},
                {"lineEdit_2", "", 1, 1},
                {"openFolderToolButton", "...", 1, 2}};
  for (const auto& place : places) {
    auto* widget = dialog.findChild<QWidget*>(place.name);
    ASSERT_TRUE(widget) << place.name;
    const int at = grid->indexOf(widget);
    // getItemPosition leaves its outputs alone for an invalid index, so a widget outside the grid
    // keeps -1 and fails the comparison.
    int r = -1, c = -1, rs = 0, cs = 0;
    grid->getItemPosition(at, &r, &c, &rs, &cs);
    EXPECT_EQ(QPoint(c, r), QPoint(place.column, place.row)) << place.name;
    // Reading text as a property works for labels, line edits and the tool button alike, without a
    // cast per type.
    EXPECT_EQ(widget->property("text").toString(), place.text) << place.name;
  }
  int r = -1, c = -1, rs = 0, cs = 0;
  grid->getItemPosition(grid->indexOf(row), &r, &c, &rs, &cs);
  // The rectangle reads as column, row, column span, row span: starting at column 0 of row 2, two
  // columns wide and one row high.
  EXPECT_EQ(QRect(c, r, cs, rs), QRect(0, 2, 2, 1)) << "the button row under the first two columns";
  ASSERT_EQ(row->count(), 3);
  EXPECT_TRUE(row->itemAt(0)->spacerItem());
  EXPECT_EQ(row->itemAt(1)->widget(), dialog.findChild<QPushButton*>("cancelPushButton"));
  EXPECT_EQ(row->itemAt(2)->widget(), save);
  EXPECT_EQ(dialog.findChild<QPushButton*>("cancelPushButton")->text(), "Cancel");
  EXPECT_EQ(save->text(), "Save");
  EXPECT_FALSE(save->isEnabled());
  EXPECT_TRUE(where->isReadOnly());
  // show() returns at once, unlike exec(), so the test can go on typing and clicking.
  dialog.show();
  QTest::keyClicks(name, "report.pdf");
  EXPECT_FALSE(save->isEnabled()) << "a name alone is not enough";

  // A cancelled folder choice leaves the folder as it was.
  FileDialogAnswer none;
  FileDialogDriver noneDriver(none, {});
  folder->click();
  EXPECT_TRUE(none.seen);
  EXPECT_EQ(dialog.GetWhere(), "");

  FileDialogAnswer chosen;
  FileDialogDriver chosenDriver(chosen, {Path("a")});
  folder->click();
  EXPECT_EQ(dialog.GetWhere(), QDir::toNativeSeparators(Path("a")));
  EXPECT_TRUE(save->isEnabled());
  // The folder is still set here, so this is the opposite half of the rule: a folder alone is not
  // enough either.
  name->clear();
  EXPECT_FALSE(save->isEnabled());
  dialog.setSave("proposed.pdf");
  EXPECT_EQ(dialog.GetSaveName(), "proposed.pdf");
  EXPECT_TRUE(save->isEnabled());
  save->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
