#pragma once
// Places a file attachment embedding the chosen file; the attachments list follows.
#include "app/Annotations/AddAnnotationCommand.h"

#include <QString>

namespace Brevanteclor {
namespace Vyk {

class AddFileAttachmentAnnotationCommand : public AddAnnotationCommand {
public:
  AddFileAttachmentAnnotationCommand(quint32 pageNo, double x, double y, const QString& path, const QString& icon,
                                     const QColor& color, bool transparent, double opacity,
                                     AnnotationController* controller);

protected:
  AnnotationPtr Create(const PdfPage& page) override;
  void Style(const AnnotationPtr& annotation) override;
  bool ChangesAttachments() const override { return true; }

private:
  double m_x;
  double m_y;
  QString m_path;
  QString m_icon;
};

} // namespace Vyk
} // namespace Brevanteclor
