#pragma once
// What every consumer of downloaded web content shares: the index file is
// read as plain XML of bounded size (no document type, no entities), a
// picture is a bare name inside the copy's folder, and a link leaves the
// program only as https on the content server's host, through the desktop
// launcher.
#include <QString>
#include <functional>

class QUrl;

namespace Brevanteclor {
namespace Vyk {
class ResDownloader;
}
namespace KOB {
namespace XML {
class Doc;
}
} // namespace KOB

namespace Vyk {

class DownloadedContent {
public:
  // Raises KOB::Errors for a missing, oversized or unsafe file.
  static KOB::XML::Doc ReadIndex(const QString& path);
  // The file a picture name stands for, beside the index file; empty for a
  // name that is not one plain component.
  static QString PicturePath(const QString& indexPath, const QString& name);
  // Opens the link when it is allowed; whether it was handed over.
  static bool OpenLink(const QString& link);
  // Asks the downloader to keep the content's index; a refusal is logged at
  // the caller's place (file, line, function), and the view shows what it has.
  static void RegisterIndex(ResDownloader& downloader, const QString& contentName, const char* file, int line,
                            const char* function);
  // Tests see the allowed address instead of the desktop (null: the desktop).
  static void SetOpener(std::function<bool(const QUrl&)> opener);
};

} // namespace Vyk
} // namespace Brevanteclor
