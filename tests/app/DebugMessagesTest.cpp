// The developer's trace lines go through the "tovi.debug" category: silent
// unless the logging rules switch it on, and then each says its own text.
#include "app/AcroForms/CheckBoxWidgetItem.h"
#include "app/AcroForms/FormsGraphicsProxyWidget.h"
#include "app/Common/DebugMessages.h"
#include "app/Common/ProgressMonitorKOB.h"

#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

// The messages of the trace category while it is alive; the others pass on
// to the handler there was.
class TraceCatcher {
public:
  TraceCatcher() {
    s_lines = &m_lines;
    m_previous = qInstallMessageHandler(&TraceCatcher::Handle);
    s_previous = m_previous;
  }
  ~TraceCatcher() {
    qInstallMessageHandler(m_previous);
    s_lines = nullptr;
    QLoggingCategory::setFilterRules(QString());
  }
  const QStringList& Lines() const { return m_lines; }
  void Clear() { m_lines.clear(); }

private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (s_lines && context.category && QString(context.category) == "tovi.debug") {
      s_lines->append(text);
      return;
    }
    if (s_previous)
      s_previous(type, context, text);
  }

  static QStringList* s_lines;
  static QtMessageHandler s_previous;
  QtMessageHandler m_previous = nullptr;
  QStringList m_lines;
};

QStringList* TraceCatcher::s_lines = nullptr;
QtMessageHandler TraceCatcher::s_previous = nullptr;

// What a few parts write: the progress monitor's Show, a check box's key and
// a field proxy's key press and release.
void Act(QGraphicsScene& scene, CheckBoxWidgetItem& box, FormsGraphicsProxyWidget& proxy) {
  ProgressMonitorKOB monitor(nullptr);
  int64_t first = 0, last = 1;
  monitor.Show(first, last);
  monitor.Hide();
  QKeyEvent returnKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  scene.sendEvent(&box, &returnKey);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  scene.sendEvent(&proxy, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
  scene.sendEvent(&proxy, &release);
}

TEST(DebugMessages, SilentByDefaultAndEachTextAsWrittenOnceSwitchedOn) {
  QGraphicsScene scene;
  auto* box = new CheckBoxWidgetItem(AcroFormPtr(), false, nullptr);
  scene.addItem(box);
  box->SetPressable(true);
  auto* proxy = new FormsGraphicsProxyWidget;
  proxy->setWidget(new QLineEdit);
  scene.addItem(proxy);

  TraceCatcher catcher;
  EXPECT_FALSE(DebugMessages().isDebugEnabled()) << "off unless the rules switch it on";
  Act(scene, *box, *proxy);
  EXPECT_TRUE(catcher.Lines().isEmpty()) << catcher.Lines().join('|').toStdString();

  // The rule's last ".debug" is the message type: "tovi.debug=true" would
  // name a category "tovi".
  QLoggingCategory::setFilterRules("tovi.debug=true");
  EXPECT_FALSE(DebugMessages().isDebugEnabled());
  QLoggingCategory::setFilterRules("tovi.debug.debug=true");
  ASSERT_TRUE(DebugMessages().isDebugEnabled());
  Act(scene, *box, *proxy);
  EXPECT_EQ(catcher.Lines(), QStringList({"PROGRESS MONITOR SHOW", "KEY IS:  \"16777220\"", "PROXY KEY PRESSED",
                                          "PROXY KEY RELEASED"}));
}

} // namespace
