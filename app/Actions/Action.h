#pragma once
// One numbered command of the interface. Its enabled and checked states follow
// the current document view: the interaction-mode rule and the view-state rule.
#include "app/Views/InteractionMode.h"

#include <QAction>

namespace Brevanteclor {
namespace Vyk {

class MainDocView;

class Action : public QAction {
  Q_OBJECT
public:
  Action(int id, QObject* parent);
  int GetId() const { return m_id; }

  virtual void SetMainDocView(MainDocView* view) { m_view = view; }
  virtual void UpdateForInteractionMode(const InteractionMode& mode);
  virtual void Update();

  // An action of the table by id: text, shortcut, checkable and initial state.
  static Action* CreateAction(int id, QObject* parent);

private:
  void SetCheckedSilently(bool checked);

  int m_id;
  MainDocView* m_view = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
