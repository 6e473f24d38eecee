#pragma once
// A clip whose media the document carries as an embedded file.
#include "app/Wrappers/MUZWrappers.h"
#include "app/Wrappers/MediaClip.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class MediaClipData;
} // namespace DAL
} // namespace MUZ
namespace Vyk {

class MediaClipData : public MediaClip {
  Q_OBJECT
public:
  MediaClipData(std::shared_ptr<MUZ::DAL::MediaClipData> clip, PdfDocument* document, QObject* parent);
  int GetType() const override { return Data; }
  // The embedded file's own name (as the document gives it; never a path to
  // write to without checking).
  QString GetFileName() const;
  // The media type, such as "video/avi".
  QString GetMimeData() const;
  // The library's temporary-file permission code; 0 after a failure.
  MUZWrappers::TemporaryFile GetMediaPermmission() const;
  // Writes the media (decoded) to path, which the caller chose; false after
  // a failure (logged).
  bool ExportEmbedFile(const QString& path) const;

private:
  std::shared_ptr<MUZ::DAL::MediaClipData> m_data;
};

} // namespace Vyk
} // namespace Brevanteclor
