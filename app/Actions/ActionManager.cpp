#include "app/Actions/ActionManager.h"

#include "app/Actions/Action.h"
#include "app/Actions/ActionId.h"
#include "app/Common/TestProbe.h"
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

ActionManager* ActionManager::Instance() {
  if (!g_ActionManagerInstance)
    g_ActionManagerInstance = new ActionManager;
  return g_ActionManagerInstance;
}

bool ActionManager::Exists() { return g_ActionManagerInstance != nullptr; }

void ActionManager::DestroyInstance() {
  delete g_ActionManagerInstance;
  g_ActionManagerInstance = nullptr;
}

ActionManager::ActionManager() {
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

ActionManager::~ActionManager() {
  for (const QMetaObject::Connection& c : m_connections)
    disconnect(c);
}

QAction* ActionManager::GetAction(int id) const {
  for (Action* action : m_actions)
    if (action->GetId() == id)
      return action;
  return nullptr;
}

void ActionManager::DeleteActions() {
  SetMainDocView(nullptr);
  for (Action* action : m_actions)
    delete action;
  m_actions.clear();
}

void ActionManager::SetMainDocView(MainDocView* view) {
  for (const QMetaObject::Connection& c : m_connections)
    disconnect(c);
  m_connections.clear();
  m_view = view;
  if (view) {
    const InteractionMode mode = view->GetInteractionMode();
    InteractionMode hand, selection;
    hand.mode = 2;
    selection.mode = 1;
    if (QAction* a = GetAction(ActionId::HandTool))
      a->setChecked(mode == hand);
    if (QAction* a = GetAction(ActionId::SelectionTool))
      a->setChecked(mode == selection);

    auto action = [this](int id) { return GetAction(id); };
    Connect(connect(view, &MainDocView::CurrentPageNoChanged, this, &ActionManager::OnMainDocViewCurPageNoChanged));
    Connect(connect(view, &MainDocView::ConversionSelectionChanged, this,
                    &ActionManager::OnConvDocConversionSelectionChanged));
    if (ConversionDocument* document = view->GetDocument())
      Connect(connect(document, &ConversionDocument::CanDeselectLastChanged, this,
                      &ActionManager::OnConvDocCanDeselectLastChanged));
    if (ConversionController* conversion = view->GetConversionController())
      Connect(
          connect(action(ActionId::Copy), &QAction::triggered, conversion, &ConversionController::ConvertToClipboard));
    if (ConversionSelectionController* selector = view->GetConversionSelectionController()) {
      Connect(connect(action(ActionId::SelectPageRange), &QAction::triggered, selector,
                      &ConversionSelectionController::SelectPageRange));
      Connect(connect(action(ActionId::SelectAllPages), &QAction::triggered, selector,
                      &ConversionSelectionController::SelectAll));
      Connect(connect(action(ActionId::SelectAllOnPage), &QAction::triggered, selector,
                      &ConversionSelectionController::SelectCurrentPage));
      Connect(connect(action(ActionId::DeselectAll), &QAction::triggered, selector,
                      &ConversionSelectionController::DeselectAll));
      Connect(connect(action(ActionId::DeselectLast), &QAction::triggered, selector,
                      &ConversionSelectionController::DeselectLast));
    }
    Connect(connect(action(ActionId::HandTool), &QAction::triggered, view, &MainDocView::OnHandToolSelected));
    Connect(
        connect(action(ActionId::SelectionTool), &QAction::triggered, view, &MainDocView::OnInteractionToolSelected));
    Connect(connect(action(ActionId::FirstPage), &QAction::triggered, view, &MainDocView::GoToFirstPage));
    Connect(connect(action(ActionId::LastPage), &QAction::triggered, view, &MainDocView::GoToLastPage));
    Connect(connect(action(ActionId::ZoomIn), &QAction::triggered, view, &MainDocView::OnRequestZoomIn));
    Connect(connect(action(ActionId::ZoomOut), &QAction::triggered, view, &MainDocView::OnRequestZoomOut));
    Connect(
        connect(action(ActionId::ActualSize), &QAction::triggered, view, &MainDocView::OnActualSizeActionTriggered));
    Connect(connect(action(ActionId::FitPage), &QAction::triggered, view, &MainDocView::OnFitPageActionTriggered));
    Connect(
        connect(action(ActionId::FitWidth), &QAction::triggered, view, &MainDocView::OnFitPageWidthActionTriggered));
    Connect(connect(view, &MainDocView::ZoomChanged, this, &ActionManager::OnMainDocViewZoomChanged));
    Connect(connect(action(ActionId::RotateClockwise), &QAction::triggered, view, &MainDocView::RotateCW));
    Connect(connect(action(ActionId::RotateCounterclockwise), &QAction::triggered, view, &MainDocView::RotateCCW));
    if (UndoStack* undo = view->GetUndoStack()) {
      Connect(connect(action(ActionId::Undo), &QAction::triggered, undo, &UndoStack::Undo));
      Connect(connect(action(ActionId::Redo), &QAction::triggered, undo, &UndoStack::Redo));
      Connect(connect(undo, &UndoStack::CanUndoChanged, this, &ActionManager::OnUndoStackCanUndoChanged));
      Connect(connect(undo, &UndoStack::CanRedoChanged, this, &ActionManager::OnUndoStackCanRedoChanged));
      Connect(connect(undo, &UndoStack::CleanChanged, this, &ActionManager::OnUndoStackCleanChanged));
    }
  }
  for (Action* a : m_actions)
    a->SetMainDocView(view);
}

void ActionManager::OnInteractionModeChanged(const InteractionMode& mode) {
  for (Action* a : m_actions)
    a->UpdateForInteractionMode(mode);
  // The hand and the selection tool show which of them is in use; an
  // annotation tool leaves them as they are.
  if (mode.mode == 1 || mode.mode == 2) {
    if (QAction* a = GetAction(ActionId::HandTool))
      a->setChecked(mode.mode == 2);
    if (QAction* a = GetAction(ActionId::SelectionTool))
      a->setChecked(mode.mode == 1);
  }
  TestProbe::WatchActions();
}

void ActionManager::UpdateActions(std::initializer_list<int> ids) {
  for (int id : ids)
    if (QAction* a = GetAction(id))
      static_cast<Action*>(a)->Update();
}

void ActionManager::OnConvDocConversionSelectionChanged(MainDocView*) { UpdateActions({ActionId::Copy}); }
void ActionManager::OnConvDocCanDeselectLastChanged() {
  UpdateActions({ActionId::DeselectLast, ActionId::DeselectAll});
}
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
