#pragma once
// A media clip data (/S /MCD): the media file as an embedded file
// specification, its content type and its temp-file permission. The file's
// name in the document is only a suggestion; exports go to a path the
// caller chose.
#include "pdf/dal/EmbeddedFile.h"
#include "pdf/dal/annotations/MediaClip.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class MediaClipData : public MediaClip {
public:
  typedef std::shared_ptr<MediaClipData> Ptr;

  // Reads /D (a file specification), /P /TF (0 without /P) and /CT.
  MediaClipData(ADP::Dictionary_MediaClipPtr dictionary, Core::Ptr core);
  // A new clip of an embedded file. "MUZ::ERR_WRONG_PARAM" for an empty
  // embedded file (or one without specification) and a permission outside
  // 0 to 3 (the permission).
  MediaClipData(const std::u16string& name, EmbeddedFile::Ptr file, const std::string& contentType,
                int32_t mediaPermission);

  // The MIME type as UTF-8; empty without /CT.
  std::string GetContentType() const { return m_contentType; }
  // 0 TEMPNEVER, 1 TEMPEXTRACT, 2 TEMPACCESS, 3 TEMPALWAYS.
  int32_t GetMediaPermission() const { return m_mediaPermission; }
  // Shared with the document (or with the embedded file of a new clip).
  const ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification>& GetFileSpecification() const {
    return m_fileSpecification;
  }
  // /UF, else /F, else /Unix as the document gives it; empty without them.
  // "MUZ::ERR_OBJECT_NOT_FOUND" without a file specification.
  std::u16string GetFileName() const;
  // The file name reduced to a base name fit to offer for saving ("media"
  // when nothing usable is left).
  std::wstring GetSuggestedFileName() const;
  // The decoded bytes of /EF /UF, else /F, else /Unix.
  // "MUZ::ERR_OBJECT_NOT_FOUND" without a specification, /EF or stream.
  std::string GetEmbededFileStream() const;
  // Writes the bytes into a replacement file beside path and puts it in
  // place only when it is complete: a failure (no media, a failed write)
  // leaves an existing file as it was and makes none. An empty path is the
  // file layer's error; other failures but KOB::Errors become
  // "MUZ::ERR_NOT_ENOUGH_MEMORY" or "MUZ::ERR_UNKNOWN".
  void ExportEmbededFileStream(const std::wstring& path) const;

private:
  std::string m_contentType;
  int32_t m_mediaPermission = 0;
  ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> m_fileSpecification;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
