#pragma once
// A reset-form action of a PDF form: the listed fields (or every field but
// the listed ones) go back to their default values. It is carried out by the
// form's undoable reset step, which takes the snapshot first and redraws the
// fields after; failures reach that step (it rolls back).
#include <QObject>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class ResetFormAction;
}
} // namespace MUZ
namespace Vyk {

class MainDocView;
class PdfDocument;

class ResetAction : public QObject {
  Q_OBJECT
public:
  ResetAction(std::shared_ptr<MUZ::DAL::ResetFormAction> action, PdfDocument* document, QObject* parent = nullptr);
  std::shared_ptr<MUZ::DAL::ResetFormAction> GetLibraryAction() const { return m_action; }
  // Resets on the view's document under its library lock; false without a
  // view, a PDF document or an action. Library errors are raised.
  virtual bool ExecuteAction(MainDocView* view);
  // The same on the document given at construction (no view needed).
  bool ExecuteOn(PdfDocument* document);

private:
  std::shared_ptr<MUZ::DAL::ResetFormAction> m_action;
  PdfDocument* m_document;
};

} // namespace Vyk
} // namespace Brevanteclor
