#pragma once
// A file attachment: an icon on the page that carries an embedded file.
#include "app/Annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class FileAttachmentAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_FILE_ATTACHMENT; }
  QString GetIconType() const;
  void SetIconType(const QString& icon);
  // The name the document suggests for the embedded file (as stored: it may
  // hold folders or anything else; callers make it safe); empty on failure.
  QString GetSuggestedFileName() const;
  // Writes the embedded file's bytes to path; library failures pass on.
  void ExportFile(const QString& path) const;
};
typedef std::shared_ptr<FileAttachmentAnnotation> FileAttachmentAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
