/*
 * Builds interface actions from a table and works out when they are enabled or checked.
 * CreateAction fills an action from the row at its id. UpdateForInteractionMode first applies a
 * rule driven mainly by the mode and then calls Update, which refines the result from the current
 * view: unsaved changes, selection, undo stack, page and zoom. Update can also run alone when just
 * the view's state has changed. Both switch on the id, so a new id needs a table row and a case in
 * the first switch to become enabled.
 */
#include "app/Actions/Action.h"

#include "app/Actions/ActionId.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Options/MainUIOptions.h"
#include "app/Options/RecentFiles.h"
#include "app/Views/MainDocView.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/ConversionDocument.h"

#include <QKeySequence>

namespace Brevanteclor {
namespace Vyk {

namespace {
// One table row. A null text or shortcut makes CreateAction leave that property unset, as for
// HandTool, SelectionTool and Options.
struct ActionDescription {
  const char* text;
  const char* shortcut;
  bool checkable;
};

// Indexed by ActionId.
const ActionDescription kActions[] = {
    {QT_TRANSLATE_NOOP("Action", "&Open..."), "Ctrl+O", false},
    {QT_TRANSLATE_NOOP("Action", "&Save"), "Ctrl+S", false},
    {QT_TRANSLATE_NOOP("Action", "Sa&ve As..."), "Ctrl+Shift+S", false},
    {QT_TRANSLATE_NOOP("Action", "&Close"), "Ctrl+W", false},
    {QT_TRANSLATE_NOOP("Action", "&Document Information..."), nullptr, false},
    {QT_TRANSLATE_NOOP("Action", "&Print..."), "Ctrl+P", false},
    {QT_TRANSLATE_NOOP("Action", "Pa&ge Setup..."), "Ctrl+Shift+P", false},
    {QT_TRANSLATE_NOOP("Action", "Clear recent files"), nullptr, false},
    {QT_TRANSLATE_NOOP("Action", "E&xit"), "Ctrl+Q", false},
    {QT_TRANSLATE_NOOP("Action", "&Copy"), "Ctrl+C", false},
    {QT_TRANSLATE_NOOP("Action", "Take Snaps&hot"), "Ctrl+Shift+C", false},
    {QT_TRANSLATE_NOOP("Action", "Select Page Ran&ge..."), "Ctrl+R", false},
    {QT_TRANSLATE_NOOP("Action", "&Select All Pages"), "Ctrl+A", false},
    {QT_TRANSLATE_NOOP("Action", "Select &All on Page"), "Ctrl+B", false},
    {QT_TRANSLATE_NOOP("Action", "&Deselect All"), "Ctrl+Shift+A", false},
    {QT_TRANSLATE_NOOP("Action", "Deselect &Last"), "Ctrl+Shift+L", false},
    {nullptr, nullptr, true},
    {nullptr, nullptr, true},
    {QT_TRANSLATE_NOOP("Action", "Search &Text..."), "Ctrl+F", false},
    {QT_TRANSLATE_NOOP("Action", "Search &Next"), "F3", false},
    {QT_TRANSLATE_NOOP("Action", "&Undo"), "Ctrl+Z", false},
    {QT_TRANSLATE_NOOP("Action", "&Redo"), "Ctrl+Y", false},
    {QT_TRANSLATE_NOOP("Action", "&First Page"), "Ctrl+Shift+PgUp", false},
    {QT_TRANSLATE_NOOP("Action", "&Previous Page"), nullptr, false},
    {QT_TRANSLATE_NOOP("Action", "&Next Page"), nullptr, false},
    {QT_TRANSLATE_NOOP("Action", "&Last Page"), "Ctrl+Shift+PgDown", false},
    {QT_TRANSLATE_NOOP("Action", "&Go to Page..."), "Ctrl+N", false},
    {QT_TRANSLATE_NOOP("Action", "Zoom &In"), nullptr, false},
    {QT_TRANSLATE_NOOP("Action", "Zoom &Out"), nullptr, false},
    {QT_TRANSLATE_NOOP("Action", "Zoom &To..."), "Ctrl+M", false},
    {QT_TRANSLATE_NOOP("Action", "&Actual Size (100%)"), nullptr, true},
    {QT_TRANSLATE_NOOP("Action", "Fit &Page"), nullptr, true},
    {QT_TRANSLATE_NOOP("Action", "Fit &Width"), nullptr, true},
    {QT_TRANSLATE_NOOP("Action", "Clock&wise"), nullptr, false},
    {QT_TRANSLATE_NOOP("Action", "&Counterclockwise"), nullptr, false},
    {QT_TRANSLATE_NOOP("Action", "Advanced &UI Options..."), nullptr, false},
    {nullptr, nullptr, false},
    {QT_TRANSLATE_NOOP("Action", "Read and apply document viewer preferences"), nullptr, true},
    {QT_TRANSLATE_NOOP("Action", "Use same viewer preferences for all documents"), nullptr, true},
    {QT_TRANSLATE_NOOP("Action", "&Help Topics..."), "F1", false},
    {QT_TRANSLATE_NOOP("Action", "&Get More..."), nullptr, false},
    {QT_TRANSLATE_NOOP("Action", "&About Tovi PDF Reader..."), nullptr, false},
};
const int kActionCount = sizeof(kActions) / sizeof(kActions[0]);
// Catches a missing or extra row but not a misplaced one. Rows match ids by position alone, so an
// id inserted at 10 needs its row inserted at 10 too, or the actions after it take their
// neighbours' texts and shortcuts.
static_assert(sizeof(kActions) / sizeof(kActions[0]) == 42, "one description per action");

bool IsActive(const InteractionMode& mode) { return mode.mode != 0 && !mode.locked; }
} // namespace

// Even Open and Exit start disabled and become usable with the first UpdateForInteractionMode;
// Update alone has no case for them.
Action::Action(int id, QObject* parent) : QAction(parent), m_id(id) { setEnabled(false); }

Action* Action::CreateAction(int id, QObject* parent) {
  Action* action = new Action(id, parent);
  // An id outside 0 to 41 still yields an object, not null: a disabled action without text that
  // matches no case in either switch.
  if (id < 0 || id >= kActionCount)
    return action;
  const ActionDescription& d = kActions[id];
  if (d.text)
    action->setText(Action::tr(d.text));
  if (d.shortcut)
    action->setShortcut(QKeySequence(QString::fromLatin1(d.shortcut)));
  action->setCheckable(d.checkable);
  // These two start from the stored options rather than unchecked. It happens after setCheckable
  // because a checked state only takes effect on a checkable action.
  if (id == ActionId::ReadApplyDocViewerPreferences)
    action->setChecked(MainUIOptions::Instance()->GetReadApplyDocViewerPreferences());
  else if (id == ActionId::UseViewerPreferencesForAllDocs)
    action->setChecked(MainUIOptions::Instance()->GetUseViewerPreferencesForAllDocs());
  return action;
}

// Used where the check mark merely follows the view's zoom, so that listeners to toggled do not
// take the update for a user's choice. The earlier blocking state is put back instead of plain
// false, which keeps a block set by a caller in force.
void Action::SetCheckedSilently(bool checked) {
  const bool blocked = blockSignals(true);
  setChecked(checked);
  blockSignals(blocked);
}

// The view must already report the new mode when this is called: the switch uses the argument, but
// the closing Update asks the view again.
void Action::UpdateForInteractionMode(const InteractionMode& mode) {
  const bool active = IsActive(mode);
  switch (m_id) {
  case ActionId::Open:
  case ActionId::Exit:
  case ActionId::AdvancedUIOptions:
  case ActionId::Options:
  case ActionId::ReadApplyDocViewerPreferences:
  case ActionId::UseViewerPreferencesForAllDocs:
  case ActionId::HelpTopics:
  case ActionId::GetMore:
  case ActionId::About: setEnabled(true); break;
  // These need a mode other than 0 but ignore the lock, so with mode 1 locked Close is enabled
  // while Print is not.
  case ActionId::Close:
  case ActionId::HandTool:
  case ActionId::SelectionTool: setEnabled(mode.mode != 0); break;
  case ActionId::DocumentInformation:
  case ActionId::Print:
  case ActionId::PageSetup:
  case ActionId::ZoomTo:
  case ActionId::ActualSize:
  case ActionId::FitPage:
  case ActionId::FitWidth:
  case ActionId::RotateClockwise:
  case ActionId::RotateCounterclockwise: setEnabled(active); break;
  // Depends on the recent files list, not on the mode. Update has no case for it, so within this
  // class only a mode pass refreshes it.
  case ActionId::ClearRecentFiles: setEnabled(RecentFiles::Instance()->Count() > 0); break;
  case ActionId::TakeSnapshot:
  case ActionId::SelectPageRange:
  case ActionId::SelectAllPages:
  case ActionId::SelectAllOnPage: {
    // Mode 3 depends on the tool: tool 5 disables these four, tool 11 leaves them enabled, and
    // tool 1 is decided by the next check.
    bool enabled =
        !(mode.mode == 0 || mode.mode == 2 || mode.locked || (mode.mode == 3 && mode.tool >= 2 && mode.tool <= 10));
    if (enabled && mode.mode == 3 && mode.tool == 1 && m_view && m_view->IsHandToolActive())
      enabled = false;
    setEnabled(enabled);
    break;
  }
  case ActionId::SearchText:
  case ActionId::SearchNext:
    setEnabled(mode.mode != 0 && !mode.locked && !(mode.mode == 1 && mode.selectionKind == 1));
    break;
  // Cleared first because their real state depends on the view; the Update call below enables them
  // again where the view allows it.
  case ActionId::Save:
  case ActionId::SaveAs:
  case ActionId::Copy:
  case ActionId::DeselectAll:
  case ActionId::DeselectLast:
  case ActionId::Undo:
  case ActionId::Redo:
  case ActionId::FirstPage:
  case ActionId::PreviousPage:
  case ActionId::NextPage:
  case ActionId::LastPage:
  case ActionId::GoToPage:
  case ActionId::ZoomIn:
  case ActionId::ZoomOut: setEnabled(false); break;
  // Every id of the table has a case above, so only an action created with an id out of range gets
  // here, and it keeps its disabled state.
  default: break;
  }
  // Has to come last: run before the switch, its result for Save, Undo or ZoomIn would be
  // overwritten with false.
  Update();
}

void Action::Update() {
  // Without a view a default InteractionMode stands in. The cases below dereference m_view after
  // testing active or plainSelection, so they rely on that default being neither active nor a
  // plain selection.
  const InteractionMode mode = m_view ? m_view->GetInteractionMode() : InteractionMode();
  const bool active = IsActive(mode);
  const bool plainSelection = mode.mode == 1 && mode.selectionKind == 0 && !mode.locked;
  switch (m_id) {
  case ActionId::Save:
  case ActionId::SaveAs: setEnabled(active && m_view->IsDocumentModified()); break;
  case ActionId::Copy: {
    bool enabled = false;
    if (plainSelection) {
      // The selection query may throw. The error is logged and Copy ends up disabled, instead of
      // the exception leaving through the signal that triggered the update.
      try {
        ConversionDocument* document = m_view->GetDocument();
        enabled = document && document->HasConversionSelection();
      } catch (const KOB::Errors& errors) {
        VYK_LOG << ErrorsToQString(errors);
      } catch (const std::exception& e) {
        VYK_LOG << ErrorsToQString(KOB::Errors(KOB::ErrorCode::FromException(e),
                                               "virtual void Brevanteclor::Vyk::Action::Update()", __LINE__));
      } catch (...) {
        VYK_LOG << ErrorsToQString(
            KOB::Errors(GetErrorName(ERR_UNKNOWN), "virtual void Brevanteclor::Vyk::Action::Update()", __LINE__));
      }
    }
    setEnabled(enabled);
    break;
  }
  // Both share one condition: whatever allows the last selection to be dropped also allows all of
  // them to be dropped.
  case ActionId::DeselectAll:
  case ActionId::DeselectLast: {
    ConversionDocument* document = plainSelection ? m_view->GetDocument() : nullptr;
    setEnabled(document && document->CanDeselectLast());
    break;
  }
  case ActionId::Undo: setEnabled(active && m_view->GetUndoStack() && m_view->GetUndoStack()->CanUndo()); break;
  case ActionId::Redo: setEnabled(active && m_view->GetUndoStack() && m_view->GetUndoStack()->CanRedo()); break;
  // Page numbers count from 1. In a five-page document page 1 disables these two, page 5 disables
  // NextPage and LastPage, and page 3 leaves all four enabled.
  case ActionId::FirstPage:
  case ActionId::PreviousPage: setEnabled(active && m_view->GetCurrentPageNo() != 1); break;
  case ActionId::NextPage:
  case ActionId::LastPage: setEnabled(active && m_view->GetCurrentPageNo() != m_view->GetPageItemsCount()); break;
  case ActionId::GoToPage: setEnabled(active && m_view->GetPageItemsCount() != 1); break;
  // Compares with the ends of the factor list, which must therefore be non-empty and ascending.
  // With factors from 0.5 to 4, a zoom of 4 disables ZoomIn and a zoom of 0.5 disables ZoomOut.
  case ActionId::ZoomIn: setEnabled(active && m_view->GetZoom().factor < m_view->GetZoomFactors().last()); break;
  case ActionId::ZoomOut: setEnabled(active && m_view->GetZoom().factor > m_view->GetZoomFactors().first()); break;
  case ActionId::ActualSize:
    // Any zoom that is not fitted to the viewport counts: the actual size
    // and an explicit factor, whatever its value.
    SetCheckedSilently(!m_view || m_view->GetZoom().fitting == ZoomFitting::ActualSize ||
                       m_view->GetZoom().fitting == ZoomFitting::Factor);
    break;
  // Unlike ActualSize, which is checked when there is no view, the two fitted zooms are unchecked
  // then.
  case ActionId::FitPage: SetCheckedSilently(m_view && m_view->GetZoom().fitting == ZoomFitting::FitPage); break;
  case ActionId::FitWidth: SetCheckedSilently(m_view && m_view->GetZoom().fitting == ZoomFitting::FitWidth); break;
  default: break;
  }
}

} // namespace Vyk
} // namespace Brevanteclor
