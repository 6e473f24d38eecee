// The window as a person uses it, in the running program under a virtual X
// server: the boxes a failure shows, the keys, and what the program writes
// on its standard error.
#include "tests/app/gui/ToviGuiTest.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace WindowUseGuiTests {

using ToviGuiTests::kDeadlineMs;
using ToviGuiTests::RunProgram;

class WindowUseGui : public ToviGuiTests::ToviGuiTest {
protected:
  QString Corpus(const QString& path, const QString& name) {
    const QString copy = Files(name);
    EXPECT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/" + path, copy));
    return copy;
  }
  void Keys(const QString& keys) {
    ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
    ASSERT_EQ(RunProgram("xdotool", {"key", "--delay", "0", keys}, XEnv()), 0);
  }
  // Quits and gives what the program wrote on its standard error.
  QString FinishWithErrors(int* exitCode) {
    Focus("^Tovi PDF Reader$");
    RunProgram("xdotool", {"key", "ctrl+q"}, XEnv());
    EXPECT_TRUE(m_process->waitForFinished(kDeadlineMs));
    const QString errors = QString::fromLocal8Bit(m_process->readAllStandardError());
    *exitCode = FinishProcess();
    return errors;
  }
};

// A file that is no PDF document ends in a box that names it and says why in
// plain words; the codes, functions and lines of the errors stay out of it.
TEST_F(WindowUseGui, AFileThatIsNoPdfEndsInABoxNamingItInPlainWords) {
  const struct {
    const char* name;
    QByteArray bytes;
    const char* why;
  } cases[] = {{"empty.pdf", QByteArray(), "The file is empty."},
               {"notes.pdf", "Shopping: bread, milk, apples.\nCall the plumber.\n", "The file is not a PDF document."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile file(Files(c.name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    Start({file.fileName()});
    QJsonObject box;
    ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::ErrorMessageDialog"));
    const QString text = box["text"].toString();
    EXPECT_TRUE(text.contains(QString("\"%1\"").arg(c.name))) << text.toStdString();
    EXPECT_TRUE(text.contains(c.why)) << text.toStdString();
    for (const char* developer : {"Function:", "Line:", "#0:", "Code:", "ERR_"})
      EXPECT_FALSE(text.contains(developer)) << developer << " in " << text.toStdString();
    ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
    QJsonObject state;
    ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["tabs"].toArray().isEmpty(); }, &state))
        << "no tab is left for the file";
    int code = 0;
    FinishWithErrors(&code);
    EXPECT_EQ(code, 0);
  }
}

// A run that opens a document with its bookmarks panel, pages through it and
// quits writes nothing on its standard error: no debug lines.
TEST_F(WindowUseGui, ARunWritesNoDebugLinesOnStandardError) {
  const QString file = Corpus("006-pdflatex-outline/pdflatex-outline.pdf", "outline.pdf");
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) { return s["pages"].toInt() == 4 && s["bookmarks"].toArray().size() >= 8; }, &state));
  Keys("Next");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject&) { return true; }, &state));
  int code = 0;
  const QString errors = FinishWithErrors(&code);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(errors.trimmed().isEmpty()) << errors.toStdString();
}

} // namespace WindowUseGuiTests
