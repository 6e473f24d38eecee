// The undo stack's history and its three change signals, with commands on no
// document (the stack alone decides what is kept and what is announced).
#include "app/Main/UndoCommand.h"
#include "app/Views/UndoStack.h"
#include "tests/app/UndoStackCommandCount.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace Vyk = Brevanteclor::Vyk;

namespace {

class NoteCommand : public Vyk::UndoCommand {
public:
  NoteCommand(QStringList& log, QString name)
      : UndoCommand(nullptr, nullptr, nullptr), m_log(log), m_name(std::move(name)) {}
  ~NoteCommand() override { m_log << "delete " + m_name; }

protected:
  void UndoAction() override { m_log << "undo " + m_name; }
  void FirstTimeRedoAction() override { m_log << "do " + m_name; }
  void RedoAction() override { m_log << "redo " + m_name; }

private:
  QStringList& m_log;
  QString m_name;
};

// The signals in the order they came, next to the commands' own steps.
struct Recorded {
  explicit Recorded(int limit) : stack(limit, nullptr) {
    QObject::connect(&stack, &Vyk::UndoStack::CanUndoChanged, [this](bool on) { log << Note("canUndo", on); });
    QObject::connect(&stack, &Vyk::UndoStack::CanRedoChanged, [this](bool on) { log << Note("canRedo", on); });
    QObject::connect(&stack, &Vyk::UndoStack::CleanChanged, [this](bool on) { log << Note("clean", on); });
  }
  static QString Note(const char* name, bool on) { return QString("%1 %2").arg(name).arg(on ? 1 : 0); }
  bool Push(const QString& name) { return stack.Push(new NoteCommand(log, name)); }
  QStringList Take() { return std::exchange(log, QStringList()); }

  QStringList log;
  Vyk::UndoStack stack;
};

} // namespace

TEST(UndoStackSignals, EachStepAnnouncesWhatItChangedInItsOwnOrder) {
  Recorded r(100);
  ASSERT_TRUE(r.Push("a"));
  EXPECT_EQ(r.Take(), QStringList({"do a", "canUndo 1", "clean 0"}));
  ASSERT_TRUE(r.Push("b"));
  EXPECT_EQ(r.Take(), QStringList({"do b"})) << "nothing changed state";
  r.stack.Undo();
  EXPECT_EQ(r.Take(), QStringList({"undo b", "canRedo 1"}));
  r.stack.Undo();
  EXPECT_EQ(r.Take(), QStringList({"undo a", "canUndo 0", "clean 1"}));
  EXPECT_TRUE(r.stack.IsClean());
  r.stack.Undo();
  EXPECT_EQ(r.Take(), QStringList()) << "nothing left to undo";
  r.stack.Redo();
  EXPECT_EQ(r.Take(), QStringList({"redo a", "canUndo 1", "clean 0"}));
  r.stack.Redo();
  EXPECT_EQ(r.Take(), QStringList({"redo b", "canRedo 0"}));
  r.stack.Redo();
  EXPECT_EQ(r.Take(), QStringList()) << "nothing left to redo";
  r.stack.SetClean();
  EXPECT_EQ(r.Take(), QStringList({"delete a", "delete b", "clean 1", "canUndo 0", "canRedo 0"}));
  EXPECT_TRUE(r.stack.IsClean());
  EXPECT_FALSE(r.stack.CanUndo());
}

TEST(UndoStackSignals, ANewCommandAfterUndosDropsTheRedoableOnes) {
  Recorded r(100);
  r.Push("a");
  r.Push("b");
  r.stack.Undo();
  r.stack.Undo();
  r.Take();
  ASSERT_TRUE(r.Push("c"));
  EXPECT_EQ(r.Take(), QStringList({"do c", "delete b", "delete a", "canRedo 0", "canUndo 1", "clean 0"}));
  EXPECT_EQ(CommandCount(r.stack), 1);
  EXPECT_FALSE(r.stack.CanRedo());
}

TEST(UndoStackSignals, DroppingRedoCommandsAnnouncesOnlyWhenSomeWereThere) {
  Recorded r(100);
  r.Push("a");
  r.Take();
  r.stack.DropRedoCommands();
  EXPECT_EQ(r.Take(), QStringList());
  r.Push("b");
  r.stack.Undo();
  r.Take();
  r.stack.DropRedoCommands();
  EXPECT_EQ(r.Take(), QStringList({"delete b", "canRedo 0"}));
  EXPECT_TRUE(r.stack.CanUndo());
}

TEST(UndoStackSignals, PastTheLimitTheOldestGoesAndCleanIsOutOfReachUntilTheNextSave) {
  Recorded r(3);
  for (const char* name : {"a", "b", "c"})
    r.Push(name);
  r.Take();
  ASSERT_TRUE(r.Push("d"));
  EXPECT_EQ(r.Take(), QStringList({"do d", "delete a"}));
  EXPECT_EQ(CommandCount(r.stack), 3);
  for (int i = 0; i < 4; ++i)
    r.stack.Undo();
  EXPECT_EQ(r.Take(), QStringList({"undo d", "canRedo 1", "undo c", "undo b", "canUndo 0"}))
      << "undoing everything kept never reports clean";
  EXPECT_FALSE(r.stack.IsClean());
  r.stack.SetClean();
  EXPECT_TRUE(r.stack.IsClean());
}

// A limit of zero or below would leave a full list with nothing in it to drop.
TEST(UndoStackSignals, ALimitBelowOneStillKeepsTheLastCommand) {
  for (const int limit : {0, -5}) {
    SCOPED_TRACE(limit);
    Recorded r(limit);
    ASSERT_TRUE(r.Push("a"));
    ASSERT_TRUE(r.Push("b"));
    EXPECT_EQ(CommandCount(r.stack), 1);
    EXPECT_TRUE(r.stack.CanUndo());
  }
}

// Undoing every command of a list that was empty does not make the document
// its saved file again when it had moved apart from it before: by a change
// outside the commands, or by commands dropped at the limit.
TEST(UndoStackSignals, AnEmptyListIsNoSavedStateOnceTheDocumentLeftItsFile) {
  for (const bool unrecorded : {true, false}) {
    SCOPED_TRACE(unrecorded ? "unrecorded change" : "dropped at the limit");
    Recorded r(1);
    if (unrecorded) {
      r.stack.MarkUnrecordedChange();
    } else {
      r.Push("a");
      r.Push("b");
      r.stack.Undo();
      r.stack.DropRedoCommands();
    }
    ASSERT_EQ(CommandCount(r.stack), 0);
    ASSERT_FALSE(r.stack.IsClean());
    ASSERT_TRUE(r.Push("c"));
    r.stack.Undo();
    r.Take();
    EXPECT_FALSE(r.stack.IsClean());
    r.stack.SetClean();
    EXPECT_TRUE(r.stack.IsClean());
  }
}

// A controller that failed to build its command hands over nothing: the stack
// refuses it instead of executing through a null pointer, and stays as it was.
TEST(UndoStackSignals, NoCommandIsRefusedAndChangesNothing) {
  Recorded r(100);
  ASSERT_TRUE(r.Push("a"));
  r.Take();
  EXPECT_FALSE(r.stack.Push(nullptr));
  EXPECT_EQ(r.Take(), QStringList()) << "no signal, no command deleted";
  EXPECT_EQ(CommandCount(r.stack), 1);
  EXPECT_TRUE(r.stack.CanUndo());
  EXPECT_FALSE(r.stack.IsClean());
  r.stack.Undo();
  EXPECT_EQ(r.Take(), QStringList({"undo a", "canUndo 0", "canRedo 1", "clean 1"}));
}
