/*
 * Hands the address of a link to the desktop after a question. The constructor copies the address
 * and the map flag out of the library object, so Carry needs no document access: it parses the
 * copy, then either tells the user that the address is not opened or asks and calls
 * DesktopLauncher.
 */
#include "app/Wrappers/Actions/PDFURIAction.h"

#include "app/Common/DesktopLauncher.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/URIAction.h"

#include <QUrl>

namespace Brevanteclor {
namespace Vyk {

PDFURIAction::PDFURIAction(std::shared_ptr<MUZ::DAL::URIAction> action, PdfDocument* document, QObject* parent)
    : PDFAction(action, document, parent), m_uriAction(std::move(action)) {
  SetActionType(URI);
  try {
    Access access(document);
    if (!m_uriAction)
      return;
    m_uri = QString::fromUtf8(m_uriAction->GetURI().c_str());
    m_isMap = m_uriAction->IsMap();
  } catch (const KOB::Errors& e) {
    VYK_LOG << ErrorsToQString(e);
  } catch (...) {
    VYK_LOG << "Unknown exception is caught";
  }
}

bool PDFURIAction::Carry(const Context& context) {
  // Addresses as documents write them: spaces and non-ASCII letters are
  // encoded, not refused.
  const QUrl url(m_uri, QUrl::TolerantMode);
  // The test is made on the parsed address, the same object that is opened below, not on the raw
  // text.
  if (!DesktopLauncher::IsWebOrMailAddress(url)) {
    TestProbe::Handover(m_uri, false);
    VYK_LOG << "Address refused:" << m_uri;
    context.tell(tr("This document links to \"%1\", which Tovi PDF Reader does not open.").arg(m_uri));
    return true;
  }
  // A user name and password are left out of the question, so the host stands first after the
  // scheme.
  if (context.ask(tr("This document wants to open \"%1\". Do you want to open it?").arg(url.toString(QUrl::RemoveUserInfo))))
    DesktopLauncher::OpenUrl(url);
  return true;
}

} // namespace Vyk
} // namespace Brevanteclor
