/*
 * Checks what reaches the user and the main log when an event handler throws, and what happens
 * when one error box is opened on top of another. Thrower raises a chosen kind of exception inside
 * QApplication::sendEvent, and the test compares the box text and the log with the expected texts.
 * A box holds up the call that opened it until it closes, so the OnNextModal callback has to be
 * registered before that call.
 */
#include "app/Common/TestProbe.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "common/Errors.h"
#include "tests/app/AppTestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A receiver whose event handler throws the kind it was given.
class Thrower : public QObject {
public:
  int kind = 0;
  bool event(QEvent* e) override {
    // Only QEvent::User throws; other events take the normal QObject path.
    if (e->type() != QEvent::User)
      return QObject::event(e);
    if (kind == 1)
      throw Brevanteclor::KOB::Errors("WRT::wrongParam", "Thrower", 5, "bad");
    if (kind == 2)
      throw std::runtime_error("secret message");
    // Any kind but 1 and 2 ends here, so kind 3 throws an int, which no handler for std::exception
    // can catch.
    throw 7;
  }
};

TEST(Notify, EachKindOfExceptionBecomesABoxAndALogLine) {
  struct Case {
    int kind;
    const char* boxText;
    const char* logText;
  } cases[] = {
      // The box shows the list's multi-line text; an exception of the
      // standard library becomes an unknown error without its message.
      {1, "#0:\nCode:     WRT::wrongParam\nFunction: Thrower\nLine:     5\nData1:    bad\n",
       "#0: Code: WRT::wrongParam, Function: Thrower, Line: 5, Data1: bad"},
      {2,
       "#0:\nCode:     Vyk::ERR_UNKNOWN\nFunction: virtual bool "
       "Brevanteclor::Vyk::Application::notify(QObject*, QEvent*)\nLine:     ",
       "Vyk::Application::notify: #0: Code: Vyk::ERR_UNKNOWN, Function: virtual bool "
       "Brevanteclor::Vyk::Application::notify(QObject*, QEvent*)"},
      {3, "Unknown error has been detected", "Vyk::Application::notify: NOTIFY: Some unknown error has been detected"},
  };
  for (const Case& c : cases) {
    Thrower thrower;
    thrower.kind = c.kind;
    QString shown;
    AppTest::OnNextModal([&shown](QWidget* box) { shown = AppTest::BoxText(box); });
    QEvent event(QEvent::User);
    EXPECT_FALSE(QApplication::sendEvent(&thrower, &event)) << c.kind;
    // A prefix is enough: the expected text for kind 2 stops after "Line:", so moving code around
    // does not break the test.
    EXPECT_TRUE(shown.startsWith(c.boxText)) << shown.toStdString();
    EXPECT_FALSE(shown.contains("secret message"));
    EXPECT_TRUE(AppTest::ReadMainLog().contains(c.logText)) << c.kind;
  }
}

TEST(Notify, ABoxAskedForWhileOneIsShownIsShownOverIt) {
  // Each call runs its own box to its end; nothing is remembered between calls.
  int boxes = 0;
  QString second;
  AppTest::OnNextModal([&](QWidget*) {
    QTimer poll;
    poll.setInterval(10);
    // The nested Exec below blocks this callback, so the second box can only be inspected and
    // closed from a timer running in that box's event loop.
    QObject::connect(&poll, &QTimer::timeout, [&]() {
      QWidget* box = QApplication::activeModalWidget();
      if (!box || AppTest::BoxText(box) != "second box")
        return;
      poll.stop();
      second = AppTest::BoxText(box);
      for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Brevanteclor::Vyk::ErrorMessageDialog*>(w) && w->isVisible())
          ++boxes;
      qobject_cast<QDialog*>(box)->reject();
    });
    poll.start();
    Brevanteclor::Vyk::ErrorMessageDialog::Exec(QString("second box"), nullptr);
  });
  Brevanteclor::Vyk::ErrorMessageDialog::Exec(QString("first box"), nullptr);
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(second, "second box");
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<Brevanteclor::Vyk::ErrorMessageDialog*>(w)) << "no box outlives its call";
}

} // namespace
