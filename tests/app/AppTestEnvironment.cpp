#include "tests/app/AppTestEnvironment.h"

#include "app/Common/MessagesLogger.h"
#include "app/Common/UIHelpers.h"
#include "app/Main/Application.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace AppTest {

namespace {
QTemporaryDir* g_home = nullptr;

// Qt reports a broken connection or an unregistered queued type only as a
// warning: here it fails the test that caused it.
void FailOnBrokenConnections(QtMsgType type, const QMessageLogContext&, const QString& message) {
  for (const char* bad : {"QObject::connect", "QObject::disconnect", "No such signal", "No such slot",
                          "Cannot queue arguments", "QMetaObject::"})
    if (message.contains(bad))
      ADD_FAILURE() << message.toStdString();
  if (type != QtDebugMsg)
    fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    qInstallMessageHandler(&FailOnBrokenConnections);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_home = new QTemporaryDir(QDir::tempPath() + "/vyk-tests-XXXXXX");
    qputenv("HOME", QFile::encodeName(g_home->path()));
    // The program's temporary folder has fixed names below the system one
    // (an attachment opened lands as "~name"): a folder of this process's
    // own keeps test processes run at once from meeting there.
    QDir().mkpath(g_home->path() + "/tmp");
    qputenv("TMPDIR", QFile::encodeName(g_home->path() + "/tmp"));
    static int argc = 1;
    static char name[] = "vyk_tests";
    static char* argv[] = {name, nullptr};
    m_app.reset(new Brevanteclor::Vyk::Application(argc, argv));
    // The interface scale the program sets at its start on the test
    // program's screen (96 dpi): without it every scaled size is 0, and a
    // window of no width is never shown on the screen.
    Brevanteclor::Vyk::SetUIScaleFactor(1);
    QDir().mkpath(g_home->path() + "/.Brevanteclor Software/HUX/2.0");
    // The log takes the process's standard output, as in the program; the
    // test program's own report goes on where that output went before.
    const int report = ::dup(STDOUT_FILENO);
    Brevanteclor::Vyk::MessagesLogger::Instance()->Start();
    if (report >= 0) {
      if (FILE* out = ::fdopen(report, "w"))
        stdout = out;
      else
        ::close(report);
    }
  }
  void TearDown() override {
    Brevanteclor::Vyk::MessagesLogger::DeleteInstance();
    m_app.reset();
    delete g_home;
    g_home = nullptr;
  }

private:
  std::unique_ptr<Brevanteclor::Vyk::Application> m_app;
};

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);
} // namespace

QString Home() { return g_home->path(); }

void OnNextModal(std::function<void(QWidget*)> check) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, check]() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
      return;
    timer->stop();
    timer->deleteLater();
    check(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  });
  timer->start();
}

QString BoxText(QWidget* box) {
  if (!box)
    return QString();
  if (auto* message = box->findChild<QLabel*>("MessageText"))
    return message->text();
  return box->property("probeText").toString();
}

QString ReadMainLog() {
  QFile file(Home() + "/.Brevanteclor Software/HUX/2.0/Main.log");
  if (!file.open(QIODevice::ReadOnly))
    return QString();
  return QString::fromUtf8(file.readAll());
}

} // namespace AppTest
