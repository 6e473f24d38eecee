/*
 * Checks the action manager against a fake document view: which actions are enabled, which are
 * checked, and whether a trigger ends up at the right view. The manager is a singleton, so the
 * fixture destroys it around every test and the next Instance() call builds a new one. A test puts
 * the fake view into a state, attaches it and tells the manager the interaction mode; later
 * changes arrive through the view's signals or a repeated mode notice. Most expectations compare
 * the full set of enabled ids, so an action that is wrongly on fails just like one that is wrongly
 * off.
 */
#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Options/MainUIOptions.h"
#include "app/Options/RecentFiles.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/FakeDocView.h"
#include "tests/app/ViewerPreferencesGuard.h"

#include <QAction>
#include <gtest/gtest.h>
#include <set>

using Brevanteclor::Vyk::ActionManager;
using Brevanteclor::Vyk::InteractionMode;
namespace ActionId = Brevanteclor::Vyk::ActionId;

namespace {

// Asks every id from 0 to kActionCount - 1 and keeps the enabled ones. The action pointers are
// used without a null test, so the manager has to hold an action for each id in that range.
std::set<int> Enabled() {
  std::set<int> ids;
  for (int id = 0; id < ActionManager::kActionCount; ++id)
    if (ActionManager::Instance()->GetAction(id)->isEnabled())
      ids.insert(id);
  return ids;
}

// Both ends are included: Range(35, 41) gives the seven ids 35 to 41. A from above to gives an
// empty set.
std::set<int> Range(int from, int to) {
  std::set<int> ids;
  for (int id = from; id <= to; ++id)
    ids.insert(id);
  return ids;
}

// The first set is taken by value and grown, so the caller's set stays as it was and one base set
// can serve many rows. An id found in both sets counts once.
std::set<int> Union(std::set<int> a, const std::set<int>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

bool Checked(int id) { return ActionManager::Instance()->GetAction(id)->isChecked(); }

// Builds a mode from the left, with the rest at rest values: Mode(1) is plain selection, Mode(1,
// 1) the snapshot kind, Mode(2) the hand, Mode(3, 0, 5) annotation tool 5, and Mode(1, 0, 0, true)
// a locked view.
InteractionMode Mode(int mode, int kind = 0, int tool = 0, bool locked = false) {
  InteractionMode m;
  m.mode = mode;
  m.selectionKind = kind;
  m.tool = tool;
  m.locked = locked;
  return m;
}

// Gives every test a manager of its own, so check states and connections made in one test cannot
// decide the outcome of another.
class ActionRules : public ::testing::Test {
protected:
  // The recent files list is a singleton that outlives the manager. It is emptied first because a
  // leftover entry would enable id 7 and upset the expected sets.
  void SetUp() override {
    Brevanteclor::Vyk::RecentFiles::Instance()->Clear();
    ActionManager::DestroyInstance();
  }
  void TearDown() override {
    ActionManager::Instance()->SetMainDocView(nullptr);
    ActionManager::DestroyInstance();
  }
  // The mode is written to the view before the view is attached, so the manager finds the same
  // mode whether it asks the view or uses the value passed to it. View fields set before this call
  // need no signal to be noticed.
  void Show(AppTest::FakeDocView& view, const InteractionMode& mode) {
    view.mode = mode;
    ActionManager::Instance()->SetMainDocView(&view);
    ActionManager::Instance()->OnInteractionModeChanged(mode);
  }
};

// Ids run from 0 to 41, so 42 and -1 are the nearest values outside on either side and both must
// give null. The texts are compared with their ampersands, which mark the keyboard mnemonics.
TEST_F(ActionRules, TableHasFortyTwoActionsWithTheirTextsAndShortcuts) {
  ActionManager* m = ActionManager::Instance();
  EXPECT_EQ(m->GetAction(42), nullptr);
  EXPECT_EQ(m->GetAction(-1), nullptr);
  struct Case {
    int id;
    const char* text;
    const char* shortcut;
    bool checkable;
  } cases[] = {{ActionId::Open, "&Open...", "Ctrl+O", false},
               {ActionId::Save, "&Save", "Ctrl+S", false},
               {ActionId::SaveAs, "Sa&ve As...", "Ctrl+Shift+S", false},
               {ActionId::Close, "&Close", "Ctrl+W", false},
               {ActionId::DocumentInformation, "&Document Information...", "", false},
               {ActionId::Print, "&Print...", "Ctrl+P", false},
               {ActionId::PageSetup, "Pa&ge Setup...", "Ctrl+Shift+P", false},
               {ActionId::ClearRecentFiles, "Clear recent files", "", false},
               {ActionId::Exit, "E&xit", "Ctrl+Q", false},
               {ActionId::Copy, "&Copy", "Ctrl+C", false},
               {ActionId::TakeSnapshot, "Take Snaps&hot", "Ctrl+Shift+C", false},
               {ActionId::SelectPageRange, "Select Page Ran&ge...", "Ctrl+R", false},
               {ActionId::SelectAllPages, "&Select All Pages", "Ctrl+A", false},
               {ActionId::SelectAllOnPage, "Select &All on Page", "Ctrl+B", false},
               {ActionId::DeselectAll, "&Deselect All", "Ctrl+Shift+A", false},
               {ActionId::DeselectLast, "Deselect &Last", "Ctrl+Shift+L", false},
               {ActionId::HandTool, "", "", true},
               {ActionId::SelectionTool, "", "", true},
               {ActionId::SearchText, "Search &Text...", "Ctrl+F", false},
               {ActionId::SearchNext, "Search &Next", "F3", false},
               {ActionId::Undo, "&Undo", "Ctrl+Z", false},
               {ActionId::Redo, "&Redo", "Ctrl+Y", false},
               {ActionId::FirstPage, "&First Page", "Ctrl+Shift+PgUp", false},
               {ActionId::PreviousPage, "&Previous Page", "", false},
               {ActionId::NextPage, "&Next Page", "", false},
               {ActionId::LastPage, "&Last Page", "Ctrl+Shift+PgDown", false},
               {ActionId::GoToPage, "&Go to Page...", "Ctrl+N", false},
               {ActionId::ZoomIn, "Zoom &In", "", false},
               {ActionId::ZoomOut, "Zoom &Out", "", false},
               {ActionId::ZoomTo, "Zoom &To...", "Ctrl+M", false},
               {ActionId::ActualSize, "&Actual Size (100%)", "", true},
               {ActionId::FitPage, "Fit &Page", "", true},
               {ActionId::FitWidth, "Fit &Width", "", true},
               {ActionId::RotateClockwise, "Clock&wise", "", false},
               {ActionId::RotateCounterclockwise, "&Counterclockwise", "", false},
               {ActionId::AdvancedUIOptions, "Advanced &UI Options...", "", false},
               {ActionId::Options, "", "", false},
               {ActionId::ReadApplyDocViewerPreferences, "Read and apply document viewer preferences", "", true},
               {ActionId::UseViewerPreferencesForAllDocs, "Use same viewer preferences for all documents", "", true},
               {ActionId::HelpTopics, "&Help Topics...", "F1", false},
               {ActionId::GetMore, "&Get More...", "", false},
               {ActionId::About, "&About Tovi PDF Reader...", "", false}};
  // Stops the build when an action is added without a row here. It compares counts only, so an id
  // listed twice in place of another would still get past it.
  static_assert(sizeof(cases) / sizeof(cases[0]) == ActionManager::kActionCount, "every action has its row");
  for (const Case& c : cases) {
    QAction* a = m->GetAction(c.id);
    // An ASSERT rather than an EXPECT, since the lines below use the pointer.
    ASSERT_NE(a, nullptr) << c.id;
    EXPECT_EQ(a->text(), QString(c.text)) << c.id;
    // QKeySequence::toString gives the portable form by default, so names such as "Ctrl" and
    // "PgUp" hold on every platform. An action without a shortcut gives an empty string.
    EXPECT_EQ(a->shortcut().toString(), QString(c.shortcut)) << c.id;
    EXPECT_EQ(a->isCheckable(), c.checkable) << c.id;
    // At this point no view has been set and no mode announced, so this is the state the
    // constructor leaves.
    EXPECT_FALSE(a->isEnabled()) << "every action starts disabled: " << c.id;
  }
}

// The two viewer-preference actions are made checked as the options stand:
// on a first run only the one for all documents.
TEST_F(ActionRules, TheViewerPreferenceActionsStartCheckedFromTheOptions) {
  const AppTest::ViewerPreferencesGuard restore(false, true);
  Brevanteclor::Vyk::MainUIOptions::Instance()->Reset();
  const struct { bool readApply, useForAll; } cases[] = {{false, true}, {true, false}, {true, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.readApply << c.useForAll);
    // The first row skips the setters and so checks what Reset leaves behind; the later rows set
    // both options. The loop variable is a reference, which is what makes comparing its address
    // with the first row's work.
    if (&c != &cases[0]) {
      Brevanteclor::Vyk::MainUIOptions::Instance()->SetReadApplyDocViewerPreferences(c.readApply);
      Brevanteclor::Vyk::MainUIOptions::Instance()->SetUseViewerPreferencesForAllDocs(c.useForAll);
    }
    // The check states are taken from the options when the actions are made, so each row needs a
    // new manager, built by the next Instance() call after the options are set.
    ActionManager::DestroyInstance();
    // Checked for being checkable first: a QAction that is not checkable always reports unchecked,
    // and the rows expecting false would then pass without proving anything.
    ASSERT_TRUE(ActionManager::Instance()->GetAction(ActionId::ReadApplyDocViewerPreferences)->isCheckable());
    ASSERT_TRUE(ActionManager::Instance()->GetAction(ActionId::UseViewerPreferencesForAllDocs)->isCheckable());
    EXPECT_EQ(Checked(ActionId::ReadApplyDocViewerPreferences), c.readApply);
    EXPECT_EQ(Checked(ActionId::UseViewerPreferencesForAllDocs), c.useForAll);
  }
}

// Without a view nine ids stay enabled: 0, 8 and 35 to 41. Id 7 joins them only while the recent
// files list has an entry.
TEST_F(ActionRules, NoViewEnablesOnlyTheDocumentIndependentOnes) {
  // Checked by hand so that the later expectation can tell a state left alone from one that was
  // cleared.
  ActionManager::Instance()->GetAction(ActionId::HandTool)->setChecked(true);
  ActionManager::Instance()->SetMainDocView(nullptr);
  ActionManager::Instance()->OnInteractionModeChanged(InteractionMode());
  EXPECT_EQ(Enabled(), Union({0, 8}, Range(35, 41)));
  EXPECT_TRUE(Checked(ActionId::ActualSize));
  EXPECT_FALSE(Checked(ActionId::FitPage));
  EXPECT_FALSE(Checked(ActionId::FitWidth));
  EXPECT_TRUE(Checked(ActionId::HandTool)) << "16 keeps its last state";
  // Clear recent files follows the list.
  Brevanteclor::Vyk::RecentFiles::Instance()->Add("/tmp/a.pdf");
  // Announcing the mode again makes the manager work out the enabled states with the new list
  // entry.
  ActionManager::Instance()->OnInteractionModeChanged(InteractionMode());
  EXPECT_EQ(Enabled(), Union({0, 7, 8}, Range(35, 41)));
  Brevanteclor::Vyk::RecentFiles::Instance()->Clear();
}

// Each row names the whole set of enabled ids for one view state. Ids 1, 2, 7, 9, 14, 15, 20 and
// 21 appear in no row, because nothing is selected, nothing can be undone or redone, and the
// recent files list is empty.
TEST_F(ActionRules, ViewStatesTable) {
  struct Case {
    const char* name;
    InteractionMode mode;
    int page, pages;
    double zoomFactor;
    std::set<int> expected;
  };
  // Selection mode, no selection, undo stack clean, zoom in the middle.
  const std::set<int> independent = Union({0, 8}, Range(35, 41));
  // Read the rows against each other. Page 1 of 5 lacks 22 and 23, page 5 of 5 lacks 24 and 25,
  // and a single page lacks 22 to 26. Snapshot loses 18 and 19, while the hand and annotation tool
  // 5 lose 10 to 13. Factor 4.0 takes away 27 and factor 0.25 takes away 28. A locked view keeps
  // just 3, 16 and 17 beside the independent ones.
  const Case cases[] = {
      {"selection, page 1 of 5", Mode(1), 1, 5, 1.0,
       Union(independent, {3, 4, 5, 6, 10, 11, 12, 13, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34})},
      {"selection, page 5 of 5", Mode(1), 5, 5, 1.0,
       Union(independent, {3, 4, 5, 6, 10, 11, 12, 13, 16, 17, 18, 19, 22, 23, 26, 27, 28, 29, 30, 31, 32, 33, 34})},
      {"selection, one page", Mode(1), 1, 1, 1.0,
       Union(independent, {3, 4, 5, 6, 10, 11, 12, 13, 16, 17, 18, 19, 27, 28, 29, 30, 31, 32, 33, 34})},
      {"locked", Mode(1, 0, 0, true), 3, 5, 1.0, Union(independent, {3, 16, 17})},
      {"snapshot", Mode(1, 1), 1, 5, 1.0,
       Union(independent, {3, 4, 5, 6, 10, 11, 12, 13, 16, 17, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34})},
      {"hand", Mode(2), 1, 5, 1.0,
       Union(independent, {3, 4, 5, 6, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34})},
      {"annotation tool 5", Mode(3, 0, 5), 1, 5, 1.0,
       Union(independent, {3, 4, 5, 6, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34})},
      {"largest zoom", Mode(2), 2, 5, 4.0,
       Union(independent, {3, 4, 5, 6, 16, 17, 18, 19, 22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34})},
      {"smallest zoom", Mode(2), 2, 5, 0.25,
       Union(independent, {3, 4, 5, 6, 16, 17, 18, 19, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34})},
  };
  for (const Case& c : cases) {
    // A new view for each row, so no page, zoom or mode carries over from the row before.
    AppTest::FakeDocView view;
    view.page = c.page;
    view.pages = c.pages;
    view.zoom.factor = c.zoomFactor;
    Show(view, c.mode);
    EXPECT_EQ(Enabled(), c.expected) << c.name;
    // Detached while the view still exists, as it is destroyed at the end of this round and the
    // manager outlives it.
    ActionManager::Instance()->SetMainDocView(nullptr);
  }
}

// With annotation tool 1 the page selection action depends on the tool beneath: enabled over the
// selection tool, disabled over the hand. Tool 5 in the table above has it disabled.
TEST_F(ActionRules, AnnotationToolOneFollowsTheBaseTool) {
  AppTest::FakeDocView view;
  view.pages = 3;
  view.baseToolHand = false;
  Show(view, Mode(3, 0, 1));
  EXPECT_TRUE(ActionManager::Instance()->GetAction(ActionId::SelectAllPages)->isEnabled());
  view.baseToolHand = true;
  // Changing the flag sends no signal, so the unchanged mode is announced again to make the
  // manager ask the view afresh.
  ActionManager::Instance()->OnInteractionModeChanged(view.mode);
  EXPECT_FALSE(ActionManager::Instance()->GetAction(ActionId::SelectAllPages)->isEnabled());
}

TEST_F(ActionRules, SelectionUndoPageAndZoomFollowTheViewSignals) {
  AppTest::FakeDocView view;
  view.pages = 5;
  Show(view, Mode(1));
  ActionManager* m = ActionManager::Instance();
  EXPECT_FALSE(m->GetAction(ActionId::Copy)->isEnabled());
  // Setting the field is silent; the signal on the next line is what makes the manager look at the
  // selection again.
  view.document.selection = true;
  emit view.ConversionSelectionChanged(&view);
  EXPECT_TRUE(m->GetAction(ActionId::Copy)->isEnabled());
  view.document.SetCanDeselectLast(true);
  EXPECT_TRUE(m->GetAction(ActionId::DeselectAll)->isEnabled());
  EXPECT_TRUE(m->GetAction(ActionId::DeselectLast)->isEnabled());

  // The flags are can undo, can redo and clean. Undo on with a stack that is not clean also
  // enables Save and Save As; the call further down turns all three flags round, and Save goes off
  // with them.
  view.SetUndoState(true, false, false);
  EXPECT_TRUE(m->GetAction(ActionId::Undo)->isEnabled());
  EXPECT_FALSE(m->GetAction(ActionId::Redo)->isEnabled());
  EXPECT_TRUE(m->GetAction(ActionId::Save)->isEnabled());
  EXPECT_TRUE(m->GetAction(ActionId::SaveAs)->isEnabled());
  view.SetUndoState(false, true, true); // undone back to the saved state
  EXPECT_FALSE(m->GetAction(ActionId::Undo)->isEnabled());
  EXPECT_TRUE(m->GetAction(ActionId::Redo)->isEnabled());
  EXPECT_FALSE(m->GetAction(ActionId::Save)->isEnabled());

  // Page 5 of 5 is the last page, so the way back opens and the way forward closes.
  view.SetPage(5);
  EXPECT_TRUE(m->GetAction(ActionId::FirstPage)->isEnabled());
  EXPECT_FALSE(m->GetAction(ActionId::LastPage)->isEnabled());

  // Checked changes of 30 to 32 go out silently.
  int toggles = 0;
  // QAction sends toggled on every change of its checked state unless its signals are blocked. The
  // three zoom changes below each move the check mark, so a count of 0 shows the manager keeps
  // those changes quiet.
  for (int id : {30, 31, 32})
    QObject::connect(m->GetAction(id), &QAction::toggled, [&toggles]() { ++toggles; });
  view.SetZoom(1, 0.8);
  EXPECT_FALSE(Checked(ActionId::ActualSize));
  EXPECT_TRUE(Checked(ActionId::FitPage));
  view.SetZoom(2, 0.8);
  EXPECT_TRUE(Checked(ActionId::FitWidth));
  view.SetZoom(0, 1.0);
  EXPECT_TRUE(Checked(ActionId::ActualSize));
  EXPECT_EQ(toggles, 0);
}

// Actual Size is checked for every zoom not fitted to the viewport: the
// actual size and an explicit factor of any value; a fitting checks its own.
TEST_F(ActionRules, TheZoomChecksOneOfTheThreeZoomActions) {
  // One view goes through all the rows, so each step must also clear the mark set by the step
  // before, as in the move from Fit Page to Fit Width. The fitting decides and not the factor: 1.0
  // appears with three different fittings, and 1.5 with two.
  AppTest::FakeDocView view;
  view.pages = 5;
  Show(view, Mode(1));
  const struct {
    int fitting;
    double factor;
    bool actual, page, width;
  } cases[] = {{Brevanteclor::Vyk::ActualSize, 1.0, true, false, false},
               {Brevanteclor::Vyk::Factor, 1.5, true, false, false},
               {Brevanteclor::Vyk::Factor, 1.0, true, false, false},
               {Brevanteclor::Vyk::Factor, 0.05, true, false, false},
               {Brevanteclor::Vyk::FitPage, 1.0, false, true, false},
               {Brevanteclor::Vyk::FitWidth, 1.5, false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fitting << " at " << c.factor);
    view.SetZoom(c.fitting, c.factor);
    EXPECT_EQ(Checked(ActionId::ActualSize), c.actual);
    EXPECT_EQ(Checked(ActionId::FitPage), c.page);
    EXPECT_EQ(Checked(ActionId::FitWidth), c.width);
  }
}

// The fake document throws a different kind of exception for each value when asked whether it can
// copy. None may escape from Show, and Copy must end up disabled.
TEST_F(ActionRules, CopyTestThatThrowsDisablesCopy) {
  for (int kind : {1, 2, 3}) {
    AppTest::FakeDocView view;
    view.document.throwKind = kind;
    Show(view, Mode(1));
    EXPECT_FALSE(ActionManager::Instance()->GetAction(ActionId::Copy)->isEnabled()) << kind;
    ActionManager::Instance()->SetMainDocView(nullptr);
  }
  // Read once after all three kinds, so it shows that the code was logged but not for which kind.
  EXPECT_TRUE(AppTest::ReadMainLog().contains("Vyk::ERR_UNKNOWN"));
}

TEST_F(ActionRules, TriggersReachTheCurrentViewOnceAfterSwitching) {
  AppTest::FakeDocView a, b;
  a.pages = b.pages = 5;
  a.page = b.page = 3;
  ActionManager* m = ActionManager::Instance();
  // Switching back and forth repeatedly would pile up connections if an old view were not let go,
  // and one trigger would then arrive several times or at b.
  for (int i = 0; i < 2; ++i) {
    Show(a, Mode(1));
    Show(b, Mode(1));
  }
  Show(a, Mode(1));
  // Selection and undo state are set so that Copy, Undo and Redo are enabled before they are
  // triggered; page 3 of 5 does the same for First Page and Last Page.
  a.document.selection = true;
  emit a.ConversionSelectionChanged(&a);
  a.SetUndoState(true, true, false);
  for (int id : {ActionId::FirstPage, ActionId::LastPage, ActionId::ZoomIn, ActionId::ZoomOut, ActionId::ActualSize,
                 ActionId::FitPage, ActionId::FitWidth, ActionId::RotateClockwise, ActionId::RotateCounterclockwise,
                 ActionId::HandTool, ActionId::SelectionTool, ActionId::Undo, ActionId::Redo, ActionId::Copy,
                 ActionId::SelectAllPages, ActionId::SelectPageRange})
    m->GetAction(id)->trigger();
  for (const char* call :
       {"first", "last", "zoomIn", "zoomOut", "actual", "fitPage", "fitWidth", "cw", "ccw", "hand", "selection"})
    EXPECT_EQ(a.calls.value(call), 1) << call;
  EXPECT_TRUE(b.calls.isEmpty());
  EXPECT_EQ(a.undoActions, 1);
  EXPECT_EQ(a.redoActions, 1);
  // Copy is wired to the current view's copy command only.
  EXPECT_FALSE(QObject::disconnect(m->GetAction(ActionId::Copy), SIGNAL(triggered()), &b.conversion,
                                   SLOT(ConvertToClipboard())));
  // QObject::disconnect returns true only when there was a connection to remove, which makes it a
  // test of the wiring. It also really removes it, so from here on Copy no longer reaches a.
  EXPECT_TRUE(QObject::disconnect(m->GetAction(ActionId::Copy), SIGNAL(triggered()), &a.conversion,
                                  SLOT(ConvertToClipboard())));
  // The order is that of the trigger list above, where SelectAllPages comes before
  // SelectPageRange.
  EXPECT_EQ(a.selector.calls, QStringList({"SelectAll", "SelectPageRange"}));
  // Signals of the view left behind change nothing: a's page moves silently,
  // and only a leftover connection to b would make the manager look again.
  a.page = 1;
  b.SetPage(1);
  // Still enabled from the time a stood on page 3. Had the manager asked again, it would have
  // found page 1 and disabled it.
  EXPECT_TRUE(m->GetAction(ActionId::FirstPage)->isEnabled());
}

// Mode 2 checks the hand and mode 1 the selection tool, and each clears the other. The same view
// is shown twice, so attaching a view that is already current must work too.
TEST_F(ActionRules, PlainModesCheckTheToolActions) {
  AppTest::FakeDocView view;
  Show(view, Mode(2));
  EXPECT_TRUE(Checked(ActionId::HandTool));
  EXPECT_FALSE(Checked(ActionId::SelectionTool));
  Show(view, Mode(1));
  EXPECT_FALSE(Checked(ActionId::HandTool));
  EXPECT_TRUE(Checked(ActionId::SelectionTool));
}

} // namespace
