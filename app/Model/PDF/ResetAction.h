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
namespace Model {
namespace PDF {

// The library action is held through std::shared_ptr, as every library
// object of the application is.
class ResetAction : public PDFAction {
  Q_OBJECT
public:
  ResetAction(std::shared_ptr<MUZ::DAL::ResetFormAction> action, PdfDocument* document, QObject* parent);
  // Resets on the view's document under its native access; false without a
  // view or a PDF document. Library errors are raised.
  bool ExecuteAction(MainDocView* view) override;

private:
  std::shared_ptr<MUZ::DAL::ResetFormAction> m_action;
};

} // namespace PDF
} // namespace Model
} // namespace Vyk
} // namespace Brevanteclor
