#pragma once
// Carries out actions for one document view and says which were carried
// out. What the actions may ask of the program
// (its host) comes from the view unless a caller sets one.
#include "app/Wrappers/Actions/PDFAction.h"

#include <QObject>

namespace Brevanteclor {
namespace Vyk {

class ActionExecuter : public QObject {
  Q_OBJECT
public:
  ActionExecuter(MainDocView* view, QObject* parent);
  MainDocView* GetView() const { return m_view; }
  // The view's: questions over the view, pages shown by the view (those it
  // has), media written under the document's lock. A host set here replaces it.
  PDFAction::Host GetHost() const;
  void SetHost(const PDFAction::Host& host) { m_host = host; m_hostSet = true; }

  // Carries out action for the view; ActionExecuted when it was.
  void Execute(PDFAction* action);
  // Carries out the steps of a chain read under the library lock, in order,
  // with host.
  void Execute(const std::vector<PDFAction::Step>& steps, const PDFAction::Host& host);

signals:
  // The action was carried out (the user may still have declined what it
  // asked).
  void ActionExecuted(Brevanteclor::Vyk::PDFAction* action);

private:
  MainDocView* m_view;
  PDFAction::Host m_host;
  bool m_hostSet = false;
};

} // namespace Vyk
} // namespace Brevanteclor
