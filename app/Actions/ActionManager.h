#pragma once
// Owns the 42 actions, hands them out by id, keeps their states in step with
// the current document view and wires the view-related ones to that view.
#include "app/Views/InteractionMode.h"

#include <QMetaObject>
#include <QObject>
#include <QVector>

class QAction;

namespace Brevanteclor {
namespace Vyk {

class Action;
class MainDocView;

class ActionManager : public QObject {
  Q_OBJECT
public:
  static const int kActionCount = 42;

  static ActionManager* Instance();
  static void DestroyInstance();

  QAction* GetAction(int id) const;
  void DeleteActions();
  void SetMainDocView(MainDocView* view);
  void OnInteractionModeChanged(const InteractionMode& mode);

public slots:
  void OnConvDocConversionSelectionChanged(Brevanteclor::Vyk::MainDocView* view);
  void OnConvDocCanDeselectLastChanged();
  void OnMainDocViewCurPageNoChanged();
  void OnUndoStackCleanChanged();
  void OnUndoStackCanUndoChanged();
  void OnUndoStackCanRedoChanged();
  void OnMainDocViewZoomChanged();

private:
  ActionManager();
  ~ActionManager() override;
  void UpdateActions(std::initializer_list<int> ids);
  void Connect(QMetaObject::Connection connection) { m_connections.push_back(connection); }

  QVector<Action*> m_actions;
  MainDocView* m_view = nullptr;
  QVector<QMetaObject::Connection> m_connections;
};

} // namespace Vyk
} // namespace Brevanteclor
