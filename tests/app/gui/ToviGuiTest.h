#pragma once
// What every test of the running program under a virtual X server shares: one
// Xvfb for the binary, a private HOME, TMPDIR and runtime folder per test, an
// xdg-open that only writes down what reaches the desktop, the program started
// with its test probe, and the probe's lines read back.
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace Brevanteclor {
namespace PixelDistance {
struct Image;
}
} // namespace Brevanteclor

namespace ToviGuiTests {

// Every wait is for a state of the program or an event, never for a time: the
// deadline only ends a wait that would hang, so it is generous enough for a
// start or a drawing on two cores that other work keeps busy.
constexpr int kDeadlineMs = 120000;

// Calls condition every 20 ms until it holds or the deadline passes.
bool Poll(const std::function<bool()>& condition, int deadlineMs = kDeadlineMs);

// Runs a program to its end; its exit code, -1 if it did not start, end or exit.
int RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env = {},
               QByteArray* out = nullptr);

// The display of the binary's one virtual screen (1600 x 1000, 96 dpi).
QString VirtualDisplay();

class ToviGuiTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  QString Files(const QString& name) const { return m_root + "/files/" + name; }
  // The main options file the runs start with (written by SetUp), more
  // elements added: not a first start, and each document shown with its own
  // layout, zoom, open page and page mode, as the test files ask for them.
  static QByteArray MainOptionsXml(const QByteArray& more = QByteArray());
  // Starts tovi with the arguments; m_extraEnv is added to its environment.
  void Start(const QStringList& args);
  // The probe's lines so far (read on from where the last call stopped: a
  // wait reads them every 20 ms, and a whole reread of a long run's lines
  // each time would load the very machine the program needs).
  QList<QJsonObject> Probe() const;
  // The newest snapshot (a line with a phase) that matches.
  bool WaitState(const std::function<bool(const QJsonObject&)>& match, QJsonObject* found = nullptr);
  // ... once every page on screen is drawn and nothing is queued.
  bool WaitDrawn(const std::function<bool(const QJsonObject&)>& match, QJsonObject* found = nullptr);
  // Whether the newest snapshot names a box that holds the input.
  bool BoxHoldsInput() const;
  // A click of the main window at a root window pixel.
  void ClickAt(const QPoint& at);
  // A click in the middle of a control where the probe puts it, in the newest
  // drawn snapshot once one lists it (which it gives): docks settle after the
  // first snapshots. A failure names the control when it never comes.
  void ClickControl(QJsonObject& state, const QString& name);
  // The selection tool chosen on the toolbar, as a person leaves the hand
  // (Escape leaves only the placing and snapshot tools); gives the newest
  // drawn snapshot in it.
  void ChooseSelectionTool(QJsonObject* state = nullptr);
  // An entry of the View menu by its letter, from the keyboard (paging and
  // zooming have no shortcut of their own), the menu closed again after.
  // Keys after the letter go with it, blank-separated ("p Return": a letter
  // two entries share only moves to the first, Return takes it).
  void ViewMenuEntry(const QString& letter);
  // The screen pixel of a point (top-down points) of page n at the zoom.
  static QPoint PagePixel(const QJsonObject& state, int page, double x, double y);
  // The whole virtual screen as gui-shots/<name>.png beside the binaries (kept
  // to be looked at); its path.
  QString Screenshot(const QString& name) const;
  // A part of an image file, written to out (a .ppm) and read back as
  // pixels; no pixels when it cannot be cut.
  static Brevanteclor::PixelDistance::Image Crop(const QString& image, const QRect& part, const QString& out);
  // Waits for the count-th box (from 1) of a kind (empty: any) and gives it.
  bool WaitBox(int count, QJsonObject* box, const QString& kind = QString());
  // How many boxes of a kind (empty: any) the probe has told of; the last in box.
  int Boxes(const QString& kind = QString(), QJsonObject* box = nullptr) const;
  // quit given (keys that close the window), then the program's end: a
  // question whether to save changes, should one come first, answered No.
  // Its exit code as FinishProcess gives it.
  int QuitDroppingChanges(const std::function<void()>& quit);
  QProcessEnvironment XEnv() const;
  // Gives the keyboard to the first visible window whose name matches; false
  // (and a failure) when none takes it, so that no key is sent blind.
  bool Focus(const QString& windowName);
  // Keys to the first start's agreement. Its frame has no title (the window
  // system's name for it is empty): it is the program's only window then, found
  // by the program's window class.
  void AgreementKeys(const QString& keys);
  // Waits for the program's end; its exit code (-1 if it had to be killed), and
  // a failure for every Qt connection warning it printed.
  int FinishProcess();
  // What the finished program wrote on stderr (set by FinishProcess).
  QString m_stderr;
  // What the running program has written on stderr so far (kept for
  // FinishProcess, which sees the whole).
  QString StderrSoFar();
  // The files the running program has mapped (its /proc maps).
  QByteArray MappedFiles() const;
  // A test identity: key.pem and cert.pem (a self-signed RSA certificate of
  // commonName for two days), and p12 holding them under the password.
  void MakeIdentity(const QString& p12, const QString& password, const QString& commonName);
  // The left button pressed at from, moved through each point and let go at
  // the last. The pointer goes to from without waiting for it: xdotool's
  // --sync waits for motion, and none comes (for some 15 s) when the pointer
  // is there already, as it is after a click at the same place.
  void Drag(const QPoint& from, const QList<QPoint>& through);
  // The rotation knob of a selected stamp or watermark, pressed at knob and
  // carried steps pixels to the right one at a time (a degree clockwise
  // each), each step waited for in the probe's "turn", then let go.
  void TurnKnob(const QPoint& knob, int steps, QJsonObject* state);
  // source signed on page 1 as file (a green picture for the signature's
  // look) by a fresh identity of commonName.
  void SignCopy(const QString& source, const QString& file, const QString& commonName);

  QString m_display, m_root, m_probe;
  QProcessEnvironment m_extraEnv;
  // A program (and its arguments) that tovi is started through, when set.
  QStringList m_launcher;
  int m_runs = 0;
  std::unique_ptr<QProcess> m_process;

private:
  QString m_stderrRead;
  mutable QString m_probeRead;
  mutable qint64 m_probeOffset = 0;
  mutable QList<QJsonObject> m_probeLines;
};

} // namespace ToviGuiTests
