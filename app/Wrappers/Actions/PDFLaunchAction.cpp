/*
 * Reads what a launch action asks for once, in the constructor, and later only reports it. Carry
 * logs the file name and shows it to the user through context.tell. The getters return the copies
 * taken at construction, so they need no access to the document.
 */
#include "app/Wrappers/Actions/PDFLaunchAction.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/LaunchAction.h"

namespace Brevanteclor {
namespace Vyk {

PDFLaunchAction::PDFLaunchAction(std::shared_ptr<MUZ::DAL::LaunchAction> action, PdfDocument* document,
                                 QObject* parent)
    : PDFAction(action, document, parent), m_launch(std::move(action)) {
  SetActionType(Launch);
  // A failure part way is logged and ends here: fields read before it keep their values, the
  // others stay at their defaults, such as Open and no new window.
  try {
    Access access(document);
    if (!m_launch)
      return;
    m_fileName = QString::fromStdWString(m_launch->GetFile());
    // Any operation other than Print counts as Open.
    m_operation = m_launch->GetWinOperation() == MUZ::DAL::LaunchAction::Print ? Print : Open;
    m_directory = QString::fromStdWString(m_launch->GetDefaultDirectory());
    m_parameters = QString::fromStdWString(m_launch->GetParameters());
    m_newWindow = m_launch->GetDestinationWindow() == MUZ::DAL::LaunchAction::NewWindow;
  } catch (const KOB::Errors& e) {
    VYK_LOG << ErrorsToQString(e);
  } catch (...) {
    VYK_LOG << "Unknown exception is caught";
  }
}

bool PDFLaunchAction::Carry(const Context& context) {
  // Never run: the document cannot start programs.
  TestProbe::Handover(m_fileName, false);
  VYK_LOG << "Launch action not run:" << m_fileName;
  context.tell(tr("This document asks to start \"%1\". Tovi PDF Reader does not start programs for "
                  "documents.")
                   .arg(m_fileName));
  return true;
}

} // namespace Vyk
} // namespace Brevanteclor
