/*
 * Creates the full set of actions once and ties it to one document view at a time. SetMainDocView
 * drops the wiring to the previous view, connects action triggers to the new view, its controllers
 * and its undo stack, and hands the view to each action. Change signals come back to small slots
 * that call Update on just the actions concerned, while OnInteractionModeChanged runs the mode
 * rule on all of them. The view is not owned, so it has to be replaced or set to null before it is
 * destroyed.
 */
#include "app/Actions/ActionManager.h"

#include "app/Actions/Action.h"
#include "app/Actions/ActionId.h"
#include "app/Views/MainDocView.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/ConversionController.h"
#include "app/Wrappers/ConversionDocument.h"
#include "app/Wrappers/ConversionSelectionController.h"

namespace Brevanteclor {
namespace Vyk {

namespace {
ActionManager* g_ActionManagerInstance = nullptr;
}

// Created on first use. Since DestroyInstance resets the pointer, a later call builds a new
// manager with new, unwired actions.
ActionManager* ActionManager::Instance() {
  if (!g_ActionManagerInstance)
    g_ActionManagerInstance = new ActionManager;
  return g_ActionManagerInstance;
}

void ActionManager::DestroyInstance() {
  delete g_ActionManagerInstance;
  g_ActionManagerInstance = nullptr;
}

ActionManager::ActionManager() {
  // The list order differs from the id order: ids 20 and 21 follow 8, and 18 and 19 come last. The
  // ranges must cover each id from 0 to 41 exactly once, 9 + 2 + 9 + 20 + 2 = 42.
  QVector<int> order;
  for (int id = 0; id <= 8; ++id)
    order << id;
  order << 20 << 21;
  for (int id = 9; id <= 17; ++id)
    order << id;
  for (int id = 22; id <= 41; ++id)
    order << id;
  order << 18 << 19;
  for (int id : order)
    m_actions.push_back(Action::CreateAction(id, this));
}

ActionManager::~ActionManager() = default;

// Searches by id because a position in the list is not an id: id 20 sits at index 9 and id 9 at
// index 11. Returns null for an unknown id and, after DeleteActions, for every id.
QAction* ActionManager::GetAction(int id) const {
  for (Action* action : m_actions)
    if (action->GetId() == id)
      return action;
  return nullptr;
}

// The actions are also children of the manager, and deleting one takes it off its parent, so the
// manager's destructor does not delete it again. Clearing the list keeps later loops away from
// dangling pointers.
void ActionManager::DeleteActions() {
  for (Action* action : m_actions)
    delete action;
  m_actions.clear();
}

void ActionManager::SetMainDocView(MainDocView* view) {
  // Without this, a trigger such as ZoomIn would reach the previous view as well as the new one.
  for (const QMetaObject::Connection& c : m_connections)
    disconnect(c);
  m_connections.clear();
  m_view = view;
  if (view) {
    const InteractionMode mode = view->GetInteractionMode();
    // Reference values that differ from a default InteractionMode in the mode alone; a view in
    // neither state leaves both tools unchecked. setChecked does not emit triggered, so no tool
    // slot of the view runs.
    InteractionMode hand, selection;
    hand.mode = 2;
    selection.mode = 1;
    if (QAction* a = GetAction(ActionId::HandTool))
      a->setChecked(mode == hand);
    if (QAction* a = GetAction(ActionId::SelectionTool))
      a->setChecked(mode == selection);

    // The leading 2 and 1 are what Qt's SIGNAL and SLOT macros put before a signature. Such names
    // are checked at run time, so a misspelt one compiles and merely fails to connect.
    auto action = [this](int id) { return GetAction(id); };
    // By signature: the view kinds declare these slots and signals alike.
    Connect(connect(view, "2CurrentPageNoChanged( quint32 )", this, "1OnMainDocViewCurPageNoChanged()"));
    Connect(connect(view, &MainDocView::ConversionSelectionChanged, this,
                    &ActionManager::OnConvDocConversionSelectionChanged));
    Connect(
        connect(view->GetDocument(), "2CanDeselectLastChanged( bool )", this, "1OnConvDocCanDeselectLastChanged()"));
    Connect(connect(action(ActionId::Copy), "2triggered()", view->GetConversionController(), "1ConvertToClipboard()"));
    ConversionSelectionController* selector = view->GetConversionSelectionController();
    Connect(connect(action(ActionId::SelectPageRange), "2triggered()", selector, "1SelectPageRange()"));
    Connect(connect(action(ActionId::SelectAllPages), "2triggered()", selector, "1SelectAll()"));
    Connect(connect(action(ActionId::SelectAllOnPage), "2triggered()", selector, "1SelectCurrentPage()"));
    Connect(connect(action(ActionId::DeselectAll), "2triggered()", selector, "1DeselectAll()"));
    Connect(connect(action(ActionId::DeselectLast), "2triggered()", selector, "1DeselectLast()"));
    Connect(connect(action(ActionId::HandTool), "2triggered()", view, "1OnHandToolSelected()"));
    Connect(connect(action(ActionId::SelectionTool), "2triggered()", view, "1OnInteractionToolSelected()"));
    Connect(connect(action(ActionId::FirstPage), "2triggered()", view, "1GoToFirstPage()"));
    Connect(connect(action(ActionId::LastPage), "2triggered()", view, "1GoToLastPage()"));
    Connect(connect(action(ActionId::ZoomIn), "2triggered()", view, "1OnRequestZoomIn()"));
    Connect(connect(action(ActionId::ZoomOut), "2triggered()", view, "1OnRequestZoomOut()"));
    Connect(connect(action(ActionId::ActualSize), "2triggered()", view, "1OnActualSizeActionTriggered()"));
    Connect(connect(action(ActionId::FitPage), "2triggered()", view, "1OnFitPageActionTriggered()"));
    Connect(connect(action(ActionId::FitWidth), "2triggered()", view, "1OnFitPageWidthActionTriggered()"));
    Connect(connect(view, "2ZoomChanged( Vyk::Zoom )", this, "1OnMainDocViewZoomChanged()"));
    Connect(connect(action(ActionId::RotateClockwise), "2triggered()", view, "1RotateCW()"));
    Connect(connect(action(ActionId::RotateCounterclockwise), "2triggered()", view, "1RotateCCW()"));
    UndoStack* undo = view->GetUndoStack();
    Connect(connect(action(ActionId::Undo), "2triggered()", undo, "1Undo()"));
    Connect(connect(action(ActionId::Redo), "2triggered()", undo, "1Redo()"));
    Connect(connect(undo, "2CanUndoChanged( bool )", this, "1OnUndoStackCanUndoChanged()"));
    Connect(connect(undo, "2CanRedoChanged( bool )", this, "1OnUndoStackCanRedoChanged()"));
    Connect(connect(undo, "2CleanChanged( bool )", this, "1OnUndoStackCleanChanged()"));
  }
  // Only stores the pointer, null included. Enabled states follow with OnInteractionModeChanged or
  // a change signal.
  for (Action* a : m_actions)
    a->SetMainDocView(view);
}

void ActionManager::OnInteractionModeChanged(const InteractionMode& mode) {
  for (Action* a : m_actions)
    a->UpdateForInteractionMode(mode);
}

// Runs the view-state rule alone. The cast holds because GetAction returns only entries of
// m_actions; ids without an action are skipped.
void ActionManager::UpdateActions(std::initializer_list<int> ids) {
  for (int id : ids)
    if (QAction* a = GetAction(id))
      static_cast<Action*>(a)->Update();
}

void ActionManager::OnConvDocConversionSelectionChanged(MainDocView*) { UpdateActions({ActionId::Copy}); }
void ActionManager::OnConvDocCanDeselectLastChanged() {
  UpdateActions({ActionId::DeselectLast, ActionId::DeselectAll});
}
// GoToPage is left out because it depends on the number of pages, not on the current one.
void ActionManager::OnMainDocViewCurPageNoChanged() {
  UpdateActions({ActionId::FirstPage, ActionId::PreviousPage, ActionId::NextPage, ActionId::LastPage});
}
void ActionManager::OnUndoStackCleanChanged() { UpdateActions({ActionId::Save, ActionId::SaveAs}); }
void ActionManager::OnUndoStackCanUndoChanged() { UpdateActions({ActionId::Undo}); }
void ActionManager::OnUndoStackCanRedoChanged() { UpdateActions({ActionId::Redo}); }
void ActionManager::OnMainDocViewZoomChanged() {
  UpdateActions({ActionId::ZoomIn, ActionId::ZoomOut, ActionId::ActualSize, ActionId::FitPage, ActionId::FitWidth});
}

} // namespace Vyk
} // namespace Brevanteclor
