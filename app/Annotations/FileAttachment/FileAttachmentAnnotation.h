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
};
typedef std::shared_ptr<FileAttachmentAnnotation> FileAttachmentAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
