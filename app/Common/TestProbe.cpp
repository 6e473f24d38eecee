#include "app/Common/TestProbe.h"

#include "app/Actions/ActionManager.h"
#include "app/Common/CompactJson.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Brevanteclor {
namespace Vyk {

namespace {
TestProbe* g_probe = nullptr;
// Requests to lay out delivered since the count was last read.
int g_layoutsDelivered = 0;
} // namespace

void TestProbe::Start() {
  if (g_probe)
    return;
  const QByteArray path = qgetenv("TOVI_TEST_PROBE");
  if (path.isEmpty())
    return;
  const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    return;
  ::fchmod(fd, 0600);
  g_probe = new TestProbe;
  g_probe->m_fd = fd;
  g_probe->WriteSnapshot();
}

bool TestProbe::IsOn() { return g_probe != nullptr; }

void TestProbe::EnsureFilter() {
  if (!m_filterInstalled && qApp) {
    qApp->installEventFilter(this);
    m_filterInstalled = true;
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
      connect(app, &QApplication::focusChanged, this, &TestProbe::FollowFocus, Qt::UniqueConnection);
  }
}

void TestProbe::FollowFocus(QWidget*, QWidget* now) {
  disconnect(m_fieldText);
  disconnect(m_fieldSelection);
  disconnect(m_choice);
  // A spin box takes the keys for the text box inside it.
  auto* edit = qobject_cast<QLineEdit*>(now);
  if (!edit && qobject_cast<QAbstractSpinBox*>(now))
    edit = now->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  if (edit) {
    m_fieldText = connect(edit, &QLineEdit::textChanged, this, &TestProbe::ScheduleSnapshot);
    m_fieldSelection = connect(edit, &QLineEdit::selectionChanged, this, &TestProbe::ScheduleSnapshot);
  }
  // A list box without a text box moves its choice by keys alone.
  if (auto* choice = qobject_cast<QComboBox*>(now))
    m_choice = connect(choice, &QComboBox::currentTextChanged, this, &TestProbe::ScheduleSnapshot);
  ScheduleSnapshot();
}

void TestProbe::SettleLayouts() {
  // A layout done can ask for the one around it: rounds until one delivers
  // no request (bounded, should layouts keep asking each other).
  for (int round = 0; round < 16; ++round) {
    g_layoutsDelivered = 0;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (g_layoutsDelivered == 0)
      return;
  }
}

void TestProbe::SetPhase(const QString& phase) {
  if (!g_probe)
    return;
  g_probe->EnsureFilter();
  g_probe->m_phase = phase;
  g_probe->WriteSnapshot();
}

void TestProbe::SetMainWindow(QWidget* window) {
  if (!g_probe)
    return;
  g_probe->m_window = window;
  g_probe->ScheduleSnapshot();
}

void TestProbe::WatchActions() {
  if (!g_probe)
    return;
  g_probe->EnsureFilter();
  ActionManager* manager = ActionManager::Instance();
  for (int id = 0; id < ActionManager::kActionCount; ++id) {
    if (QAction* action = manager->GetAction(id))
      connect(action, &QAction::changed, g_probe, &TestProbe::ScheduleSnapshot, Qt::UniqueConnection);
  }
  g_probe->ScheduleSnapshot();
}

void TestProbe::Handover(const QString& url, bool allowed) {
  if (!g_probe)
    return;
  QJsonObject handover{{"url", url}, {"allowed", allowed}};
  g_probe->WriteLine(CompactJson::Object(QJsonObject{{"handover", handover}}));
}

void TestProbe::Progress(const QString& caption, int value, int maximum) {
  if (!g_probe)
    return;
  QJsonObject progress{{"caption", caption}, {"value", value}, {"maximum", maximum}};
  g_probe->WriteLine(CompactJson::Object(QJsonObject{{"progress", progress}}));
}

void TestProbe::Mark(const QString& name, const QJsonObject& fields) {
  if (!g_probe)
    return;
  QJsonObject line = fields;
  line.insert("mark", name);
  g_probe->WriteLine(CompactJson::Object(line));
}

void TestProbe::Exit(int code) {
  if (!g_probe)
    return;
  g_probe->WriteLine(CompactJson::Object(QJsonObject{{"exit", code}}));
  ::close(g_probe->m_fd);
  delete g_probe;
  g_probe = nullptr;
}

void TestProbe::Detach() {
  if (!g_probe)
    return;
  if (g_probe->m_filterInstalled && qApp)
    qApp->removeEventFilter(g_probe);
  g_probe->m_filterInstalled = false;
  disconnect(g_probe->m_fieldText);
  disconnect(g_probe->m_fieldSelection);
  g_probe->m_window = nullptr;
  g_probe->m_provider = nullptr;
  g_probe->disconnect();
}

void TestProbe::SetStateProvider(std::function<void(QJsonObject&)> provider) {
  if (!g_probe)
    return;
  g_probe->m_provider = std::move(provider);
  g_probe->ScheduleSnapshot();
}

void TestProbe::StateChanged() {
  if (g_probe)
    g_probe->ScheduleSnapshot();
}

void TestProbe::ScheduleSnapshot() {
  if (m_scheduled || !QCoreApplication::instance())
    return;
  m_scheduled = true;
  QTimer::singleShot(0, this, [this]() {
    // Still scheduled while the layouts are done: what they change is in
    // this snapshot, no other needs to follow for them.
    SettleLayouts();
    WriteSnapshot();
  });
}

namespace {
// The actions' ids in the order of their keys' text ("0", "1", "10", ...),
// the order a JSON object of them is written in, each with the text that
// opens its member.
struct ActionKey {
  int id;
  QByteArray opening;
};

const QVector<ActionKey>& ActionKeysInOrder() {
  static const QVector<ActionKey> keys = [] {
    QVector<ActionKey> made;
    for (int id = 0; id < ActionManager::kActionCount; ++id)
      made.append({id, '"' + QByteArray::number(id) + "\":["});
    std::sort(made.begin(), made.end(), [](const ActionKey& a, const ActionKey& b) {
      return a.opening < b.opening;
    });
    return made;
  }();
  return keys;
}
} // namespace

QByteArray TestProbe::ActionsText() const {
  // Written as text directly: forty-odd pairs a snapshot, each otherwise a
  // member of a JSON object built and then written again.
  QByteArray text;
  text.reserve(20 * ActionManager::kActionCount);
  text += '{';
  if (QCoreApplication::instance()) {
    ActionManager* manager = ActionManager::Instance();
    bool first = true;
    for (const ActionKey& key : ActionKeysInOrder()) {
      QAction* action = manager->GetAction(key.id);
      if (!action)
        continue;
      if (!first)
        text += ',';
      first = false;
      text += key.opening;
      text += action->isEnabled() ? QByteArrayLiteral("true,") : QByteArrayLiteral("false,");
      text += action->isChecked() ? QByteArrayLiteral("true]") : QByteArrayLiteral("false]");
    }
  }
  text += '}';
  return text;
}

void TestProbe::WriteSnapshot() {
  m_scheduled = false;
  QJsonValue window = QJsonValue::Null;
  if (m_window && m_window->isVisible())
    window = m_window->windowTitle();
  QJsonObject snapshot{{"phase", m_phase}, {"window", window}};
  // The box that holds the input, if any: until it is gone, clicks and keys
  // meant for the window under it are refused there.
  QJsonValue modal = QJsonValue::Null;
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    if (QWidget* box = QApplication::activeModalWidget())
      modal = QString::fromLatin1(box->metaObject()->className());
  snapshot.insert("modal", modal);
  if (m_provider)
    m_provider(snapshot);
  // The actions take their place among the other keys in the order of
  // their names, as in any JSON object of the probe's.
  const QString actionsKey = QStringLiteral("actions");
  snapshot.remove(actionsKey);
  QByteArray state;
  state.reserve(m_last.size() + 64);
  state += '{';
  bool first = true;
  bool actionsDone = false;
  const auto writeActions = [&]() {
    if (!first)
      state += ',';
    first = false;
    state += "\"actions\":";
    state += ActionsText();
    actionsDone = true;
  };
  for (auto it = snapshot.constBegin(); it != snapshot.constEnd(); ++it) {
    const QString key = it.key();
    if (!actionsDone && actionsKey < key)
      writeActions();
    if (!first)
      state += ',';
    first = false;
    // Most parts are as they were in the last snapshot: their text is
    // reused when their value compares equal.
    const QJsonValue value = it.value();
    auto part = m_parts.find(key);
    if (part == m_parts.end() || part->value != value) {
      QByteArray text;
      CompactJson::AppendString(text, key);
      text += ':';
      CompactJson::AppendValue(text, value);
      part = m_parts.insert(key, Part{value, text});
    }
    state += part->text;
  }
  if (!actionsDone)
    writeActions();
  state += '}';
  if (state == m_last)
    return;
  m_last = state;
  // The sequence number goes last into the text already made: one
  // serialisation of the whole state a snapshot, not two.
  QByteArray line = state;
  line.chop(1);
  line += ",\"seq\":" + QByteArray::number(++m_seq) + '}';
  WriteLine(line);
}

void TestProbe::WriteBox(QWidget* dialog) {
  QString text = dialog->property("probeText").toString();
  // A message box shows its text in its message label.
  if (text.isEmpty()) {
    if (auto* message = dialog->findChild<QLabel*>("MessageText"))
      text = message->text();
  }
  if (text.isEmpty()) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
      text = box->text();
  }
  if (text.isEmpty()) {
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (!label->text().isEmpty())
        texts << label->text();
    text = texts.join('\n');
  }
  QJsonArray buttons;
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
    if (!button->text().isEmpty())
      buttons.append(button->text());
  QJsonObject box{{"kind", QString::fromLatin1(dialog->metaObject()->className())},
                  {"title", dialog->windowTitle()},
                  {"text", text},
                  {"buttons", buttons}};
  // Parts a box names for tests ("probePart"), where their contents are on
  // the screen: x, y, width, height.
  QJsonObject parts;
  for (QWidget* part : dialog->findChildren<QWidget*>()) {
    const QString name = part->property("probePart").toString();
    if (name.isEmpty() || !part->isVisible())
      continue;
    const QRect inside = part->contentsRect();
    const QPoint at = part->mapToGlobal(inside.topLeft());
    parts.insert(name, QJsonArray{at.x(), at.y(), inside.width(), inside.height()});
  }
  if (!parts.isEmpty())
    box.insert("parts", parts);
  WriteLine(CompactJson::Object(QJsonObject{{"box", box}}));
}

bool TestProbe::eventFilter(QObject* watched, QEvent* event) {
  // A layout about to be done moves and sizes widgets without telling: the
  // places it leaves are the next snapshot's.
  if (event->type() == QEvent::LayoutRequest) {
    ++g_layoutsDelivered;
    ScheduleSnapshot();
  }
  // A release ends a drag: what it let go (a tab snapped into its slot) is in
  // the snapshot after the release has been handled.
  if (event->type() == QEvent::MouseButtonRelease)
    ScheduleSnapshot();
  // A window mapped or unmapped changes what is on the screen.
  if (event->type() == QEvent::Expose && watched->isWindowType())
    ScheduleSnapshot();
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
    if (watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->isWindow()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog->isModal() && event->type() == QEvent::Show) {
          // A box is announced once it holds the keyboard: keys a test types
          // on seeing it would otherwise reach the window under it. One that
          // is never activated is still announced, a little later.
          m_pendingBoxes.append(dialog);
          QPointer<QWidget> guarded(dialog);
          QTimer::singleShot(3000, this, [this, guarded]() {
            if (guarded)
              WritePendingBox(guarded);
          });
        } else if (event->type() == QEvent::Hide) {
          WritePendingBox(widget);
        }
        ScheduleSnapshot();
      }
    }
  }
  if (event->type() == QEvent::WindowActivate && watched->isWidgetType())
    WritePendingBox(static_cast<QWidget*>(watched));
  return false;
}

void TestProbe::WritePendingBox(QWidget* dialog) {
  for (int i = 0; i < m_pendingBoxes.size(); ++i) {
    if (m_pendingBoxes[i].isNull()) {
      m_pendingBoxes.removeAt(i--);
    } else if (m_pendingBoxes[i] == dialog) {
      m_pendingBoxes.removeAt(i);
      WriteBox(dialog);
      return;
    }
  }
}

void TestProbe::WriteLine(const QByteArray& json) {
  const QByteArray line = json + '\n';
  const char* data = line.constData();
  qint64 left = line.size();
  while (left > 0) {
    const ssize_t n = ::write(m_fd, data, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    data += n;
    left -= n;
  }
}

} // namespace Vyk
} // namespace Brevanteclor
