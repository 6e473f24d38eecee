/*
 * Chooses the wrapper class for a library action and settles who owns the result. Create ties the
 * wrapper to the document, CreateOwned gives it to a shared pointer, and both leave the choice to
 * Make. Cached adds reading on first use under the document's lock and turns exceptions into a log
 * entry and null.
 */
#include "app/Wrappers/Actions/PDFActionFactory.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/Actions/PDFGoToAction.h"
#include "app/Wrappers/Actions/PDFLaunchAction.h"
#include "app/Wrappers/Actions/PDFRemoteGoToAction.h"
#include "app/Wrappers/Actions/PDFRenditionAction.h"
#include "app/Wrappers/Actions/PDFURIAction.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/GoToAction.h"
#include "pdf/dal/LaunchAction.h"
#include "pdf/dal/RemoteGoToAction.h"
#include "pdf/dal/RenditionAction.h"
#include "pdf/dal/URIAction.h"
#include "common/Errors.h"

namespace Brevanteclor {
namespace Vyk {

// The QPointer clears itself when the wrapper is deleted, so the next call reads the action again.
// A missing action or a failed read leaves held null as well, and later calls try again.
PDFAction* PDFActionFactory::Cached(QPointer<PDFAction>& held, PdfDocument* document,
                                    const std::function<MUZ::DAL::Action::Ptr()>& read) {
  if (held)
    return held;
  if (!document)
    return nullptr;
  try {
    // Covers both the read and the wrapper's construction; it is released before a catch block
    // runs.
    PdfDocument::NativeAccess lock(document);
    const MUZ::DAL::Action::Ptr action = read();
    held = action ? Create(action, document) : nullptr;
    return held;
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return nullptr;
}

PDFAction* PDFActionFactory::Make(MUZ::DAL::Action::Ptr action, PdfDocument* document, QObject* parent) {
  if (!action) {
    VYK_LOG << "No action to wrap";
    return nullptr;
  }
  switch (action->GetType()) {
  case MUZ::DAL::Action::GoTo:
    return new PDFGoToAction(std::dynamic_pointer_cast<MUZ::DAL::GoToAction>(action), document, parent);
  case MUZ::DAL::Action::RemoteGoTo:
    return new PDFRemoteGoToAction(std::dynamic_pointer_cast<MUZ::DAL::RemoteGoToAction>(action), document, parent);
  case MUZ::DAL::Action::Launch:
    return new PDFLaunchAction(std::dynamic_pointer_cast<MUZ::DAL::LaunchAction>(action), document, parent);
  case MUZ::DAL::Action::URI:
    return new PDFURIAction(std::dynamic_pointer_cast<MUZ::DAL::URIAction>(action), document, parent);
  case MUZ::DAL::Action::Rendition:
    return new PDFRenditionAction(std::dynamic_pointer_cast<MUZ::DAL::RenditionAction>(action), document, parent);
  // Kinds such as SubmitForm, ResetForm and Thread end here without a log entry; callers must
  // expect null.
  default: return nullptr;
  }
}

// As the Qt parent, the document deletes the wrapper with itself, so callers must not delete or
// share it. Without a document there is no parent and the caller owns it.
PDFAction* PDFActionFactory::Create(MUZ::DAL::Action::Ptr action, PdfDocument* document) {
  return Make(std::move(action), document, document);
}

// No parent here: a parent would delete the object a second time, besides the shared pointer. This
// ownership is also what makes shared_from_this usable on the wrapper.
PDFActionPtr PDFActionFactory::CreateOwned(MUZ::DAL::Action::Ptr action, PdfDocument* document) {
  return PDFActionPtr(Make(std::move(action), document, nullptr));
}

} // namespace Vyk
} // namespace Brevanteclor
