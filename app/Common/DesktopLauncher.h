#pragma once
// The one place where the program hands something to the desktop (a browser,
// a mail program, a file's default application). Only http, https and mailto
// addresses (which callers hand over only after the user agreed) and existing
// local files are handed over; everything else is refused and logged.
#include <QString>

class QUrl;

namespace Brevanteclor {
namespace Vyk {

class DesktopLauncher {
public:
  static bool IsAllowed(const QUrl& url);
  // Returns whether the desktop accepted the request.
  static bool OpenUrl(const QUrl& url);
  static bool OpenLocalFile(const QString& path);
  // The support page setting (our own help by default), with an anchor.
  static bool OpenSupportPage(const char* anchor);
  // What a document may ask to open (after the user agreed): an http or https
  // address with a host, or a mail address; never a local file or a script.
  static bool IsWebOrMailAddress(const QUrl& url);
};

} // namespace Vyk
} // namespace Brevanteclor
