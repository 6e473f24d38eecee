#pragma once
// Picks the class that carries out one kind of PDF action. Forms (submit,
// reset) are carried out by their own commands and unknown kinds by
// nothing: for those there is no class.
#include "app/Wrappers/Actions/PDFAction.h"

#include <QPointer>
#include <functional>

namespace Brevanteclor {
namespace Vyk {

class PDFActionFactory {
public:
  // A new wrapper, a child of document (it lives as long as the document);
  // null for a kind without a class and for no action.
  static PDFAction* Create(MUZ::DAL::Action::Ptr action, PdfDocument* document);
  // The same without a parent, owned by the pointer.
  static PDFActionPtr CreateOwned(MUZ::DAL::Action::Ptr action, PdfDocument* document);
  // The wrapper kept in held, made (a child of document) from what read
  // gives under the document's native access when held has none: one per
  // holder while the document lives, not one per ask. Null without a
  // document, without an action and on failure (logged).
  static PDFAction* Cached(QPointer<PDFAction>& held, PdfDocument* document,
                           const std::function<MUZ::DAL::Action::Ptr()>& read);

private:
  static PDFAction* Make(MUZ::DAL::Action::Ptr action, PdfDocument* document, QObject* parent);
};

} // namespace Vyk
} // namespace Brevanteclor
