#pragma once
// Carries out actions for one document view, one step at a time, and says
// which steps were carried out and when the whole chain is done.
#include "app/Wrappers/Actions/PDFAction.h"

#include <QObject>

namespace Brevanteclor {
namespace Vyk {

class MainDocView;

class ActionExecuter : public QObject {
  Q_OBJECT
public:
  ActionExecuter(MainDocView* view, QObject* parent);
  MainDocView* GetView() const { return m_view; }
  // The steps were read from action under the library lock; they are
  // carried out here, after it, with action's base folder.
  void Execute(const PDFAction& action, const std::vector<PDFAction::Step>& steps, const PDFAction::Host& host);

signals:
  // A step of a kind that has its own class was carried out (the user may
  // still have declined what it asked).
  void ActionExecuted(int kind);
  // Every step of one Execute is done.
  void ActionExecutionTerminated();

private:
  MainDocView* m_view;
};

} // namespace Vyk
} // namespace Brevanteclor
