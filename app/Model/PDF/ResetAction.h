#pragma once
// A reset-form action of a PDF form: the listed fields (or every field but
// the listed ones) go back to their default values. It is carried out by the
// form's undoable reset step, which takes the snapshot first and redraws the
// fields after; failures reach that step (it rolls back).
#include "app/Wrappers/Actions/PDFAction.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class ResetFormAction;
}
} // namespace MUZ
namespace Vyk {

class ResetAction : public PDFAction {
  Q_OBJECT
public:
  ResetAction(std::shared_ptr<MUZ::DAL::ResetFormAction> action, PdfDocument* document, QObject* parent = nullptr);
  std::shared_ptr<MUZ::DAL::ResetFormAction> GetLibraryAction() const { return m_action; }
  // Resets on the view's document under its library lock; false without a
  // view, a PDF document or an action. Library errors are raised.
  bool ExecuteAction(MainDocView* view) override;
  using PDFAction::ExecuteAction;
  // The same on the document given at construction (no view needed).
  bool ExecuteOn(PdfDocument* document);

protected:
  // On the document given at construction.
  bool Carry(const Context& context) override;

private:
  std::shared_ptr<MUZ::DAL::ResetFormAction> m_action;
};

} // namespace Vyk
} // namespace Brevanteclor
