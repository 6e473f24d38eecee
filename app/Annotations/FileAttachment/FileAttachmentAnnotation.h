#pragma once
// A file attachment: an icon on the page that carries an embedded file.
#include "app/Annotations/MarkupAnnotation.h"

#include <QDateTime>
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class FileAttachment;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class FileAttachmentAnnotation : public MarkupAnnotation {
public:
  FileAttachmentAnnotation(const std::shared_ptr<MUZ::DAL::FileAttachment>& annotation, PdfDocument* document,
                           const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_FILE_ATTACHMENT; }
  // The rectangle moves by the offset; nothing for a zero offset.
  void Move(const OffsetAUS& offset) override;
  QString GetIconType() const;
  void SetIconType(const QString& icon);
  // Writes the embedded file's bytes to path; library failures pass on.
  void ExportFile(const QString& path) const;
  // The embedded file as the document gives it; after a failure an empty
  // name and description, size 0, out as it was, an invalid date.
  QString GetFileName() const;
  QString GetFileDescription() const;
  uint64_t GetFileStreamSize() const;
  void GetFileStream(std::string& out) const;
  QDateTime GetFileModDate() const;

private:
  std::shared_ptr<MUZ::DAL::FileAttachment> m_fileAttachment;
};
typedef std::shared_ptr<FileAttachmentAnnotation> FileAttachmentAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
