#include "app/Common/TestProbe.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "common/Errors.h"
#include "tests/app/AppTestEnvironment.h"

#include <QApplication>
#include <QEvent>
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
    if (e->type() != QEvent::User)
      return QObject::event(e);
    if (kind == 1)
      throw Brevanteclor::KOB::Errors("WRT::wrongParam", "Thrower", 5, "bad");
    if (kind == 2)
      throw std::runtime_error("secret message");
    throw 7;
  }
};

TEST(Notify, EachKindOfExceptionBecomesABoxAndALogLine) {
  struct Case {
    int kind;
    const char* boxText;
    const char* logText;
  } cases[] = {
      // The box in plain words (a code without a sentence: the fallback);
      // the codes in the log only.
      {1, "The operation could not be completed.", "#0: Code: WRT::wrongParam, Function: Thrower, Line: 5, Data1: bad"},
      {2, "Something unexpected went wrong.",
       "Vyk::Application::notify: #0: Code: Vyk::ERR_UNKNOWN, Function: virtual bool "
       "Brevanteclor::Vyk::Application::notify(QObject*, QEvent*)"},
      {3, "Unknown error has been detected", "Vyk::Application::notify: NOTIFY: Some unknown error has been detected"},
  };
  for (const Case& c : cases) {
    Thrower thrower;
    thrower.kind = c.kind;
    QString shown;
    AppTest::OnNextModal([&shown](QWidget* box) { shown = box->property("probeText").toString(); });
    QEvent event(QEvent::User);
    EXPECT_FALSE(QApplication::sendEvent(&thrower, &event)) << c.kind;
    EXPECT_TRUE(shown.contains(c.boxText)) << shown.toStdString();
    EXPECT_FALSE(shown.contains("secret message"));
    for (const char* developer : {"Code:", "Function:", "Line:", "#0:"})
      EXPECT_FALSE(shown.contains(developer)) << shown.toStdString();
    EXPECT_TRUE(AppTest::ReadMainLog().contains(c.logText)) << c.kind;
    EXPECT_FALSE(Brevanteclor::Vyk::ErrorMessageDialog::IsShowing());
  }
}

TEST(Notify, OneBoxAtATime) {
  // A second box asked for while one is shown is only logged.
  int boxes = 0;
  AppTest::OnNextModal([&boxes](QWidget*) {
    Brevanteclor::Vyk::ErrorMessageDialog::Exec(QString("second box"), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<Brevanteclor::Vyk::ErrorMessageDialog*>(w) && w->isVisible())
        ++boxes;
  });
  Brevanteclor::Vyk::ErrorMessageDialog::Exec(QString("first box"), nullptr);
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(AppTest::ReadMainLog().contains("An error box is already shown; not shown: second box"));
}

} // namespace
