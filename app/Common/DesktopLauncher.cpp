#include "app/Common/DesktopLauncher.h"

#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "app/Options/MainUIOptions.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace Brevanteclor {
namespace Vyk {

bool DesktopLauncher::IsAllowed(const QUrl& url) {
  if (!url.isValid())
    return false;
  const QString scheme = url.scheme().toLower();
  // Plain http too: the user is asked before any address leaves the program.
  if (scheme == "https" || scheme == "http")
    return !url.host().isEmpty();
  if (scheme == "mailto")
    return !url.path().isEmpty();
  if (scheme == "file")
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile();
  return false;
}

bool DesktopLauncher::IsWebOrMailAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return (scheme == "https" || scheme == "http" || scheme == "mailto") && IsAllowed(url);
}

bool DesktopLauncher::OpenUrl(const QUrl& url) {
  const bool allowed = IsAllowed(url);
  const QString text = url.toString(QUrl::RemoveUserInfo);
  TestProbe::Handover(text, allowed);
  if (!allowed) {
    VYK_LOG << "Refused to hand over" << text;
    return false;
  }
  const bool accepted = QDesktopServices::openUrl(url);
  if (!accepted)
    VYK_LOG << "The desktop did not accept" << text;
  return accepted;
}

bool DesktopLauncher::OpenLocalFile(const QString& path) { return OpenUrl(QUrl::fromLocalFile(path)); }

bool DesktopLauncher::OpenSupportPage(const char* anchor) {
  QUrl url = MainUIOptions::Instance()->GetSupportPage();
  if (anchor && *anchor)
    url.setFragment(QString::fromUtf8(anchor));
  return OpenUrl(url);
}

} // namespace Vyk
} // namespace Brevanteclor
