#pragma once
// Goes to a page of the document itself.
#include "app/Wrappers/Actions/PDFAction.h"

namespace Brevanteclor {
namespace KOB {
class Errors;
}
namespace MUZ {
namespace DAL {
class GoToAction;
}
} // namespace MUZ
namespace Vyk {

class PDFGoToAction : public PDFAction {
  Q_OBJECT
public:
  PDFGoToAction(std::shared_ptr<MUZ::DAL::GoToAction> action, PdfDocument* document, QObject* parent);
  // The destination's page (from 1), read under the document's lock; 0 for
  // none, a remote one or one that cannot be read (errors appended to).
  quint32 GetDestinationPageNo(KOB::Errors* errors) const;
  // False for page 0 or a page the view has no item for; else the view goes
  // there.
  bool ExecuteAction(MainDocView* view) override;
  using PDFAction::ExecuteAction;

protected:
  // Nothing for page 0 or a page past the document's last.
  bool Carry(const Context& context) override;

private:
  std::shared_ptr<MUZ::DAL::GoToAction> m_goTo;
};

} // namespace Vyk
} // namespace Brevanteclor
