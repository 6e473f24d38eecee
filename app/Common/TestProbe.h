#pragma once
// Off unless TOVI_TEST_PROBE names a file: then the program appends JSON lines
// to it (mode 0600) that tests wait on. A snapshot of the phase, the main
// window and every action's enabled and checked state whenever one of them
// changes; a line for each modal box shown, for each hand-over to the desktop,
// and the exit code last. Later fields are added, never renamed.
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QJsonObject;

class QWidget;

namespace Brevanteclor {
namespace Vyk {

class TestProbe : public QObject {
  Q_OBJECT
public:
  static void Start();
  static bool IsOn();
  static void SetPhase(const QString& phase);
  static void SetMainWindow(QWidget* window);
  // Follows the actions of the action table (call again after it changes).
  static void WatchActions();
  static void Handover(const QString& url, bool allowed);
  static void Exit(int code);
  // A progress bar moved: its dialog's caption, value and range's end.
  static void Progress(const QString& caption, int value, int maximum);
  // A step of the program's own order happened (a page first on screen, work
  // left for after it done): a line {"mark": name, ...fields}, in the order
  // of the snapshots around it. Any thread may write one (a line is one
  // append), so that it tells when a thread's step happened.
  static void Mark(const QString& name, const QJsonObject& fields);
  // Forgets the watched objects (before the application object goes).
  static void Detach();
  // Adds keys of the documents' state to every snapshot (null: none).
  static void SetStateProvider(std::function<void(QJsonObject&)> provider);
  // The provided state may have changed: a snapshot follows from the event loop.
  static void StateChanged();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
  void ScheduleSnapshot();
  void WriteSnapshot();
  // The keys moved to another widget: the text box that now takes them is
  // followed (its text and selection are part of the state).
  void FollowFocus(QWidget* old, QWidget* now);

private:
  TestProbe() = default;
  QByteArray ActionsText() const;
  void WriteLine(const QByteArray& json);
  void WriteBox(QWidget* dialog);
  void WritePendingBox(QWidget* dialog);
  void EnsureFilter();
  // Lays out what asked to be laid out, so that a snapshot never shows a
  // place a layout already on its way will change.
  static void SettleLayouts();

  int m_fd = -1;
  qint64 m_seq = 0;
  QString m_phase = "starting";
  QPointer<QWidget> m_window;
  QByteArray m_last;
  // The text of each part of the last snapshot, with the value it was made of.
  struct Part {
    QJsonValue value;
    QByteArray text;
  };
  QHash<QString, Part> m_parts;
  bool m_scheduled = false;
  bool m_filterInstalled = false;
  // The signals of the followed text box.
  QMetaObject::Connection m_fieldText, m_fieldSelection, m_choice;
  std::function<void(QJsonObject&)> m_provider;
  // Modal boxes shown but not yet holding the keyboard.
  QList<QPointer<QWidget>> m_pendingBoxes;
};

} // namespace Vyk
} // namespace Brevanteclor
