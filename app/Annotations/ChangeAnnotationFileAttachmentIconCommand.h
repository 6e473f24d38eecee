#pragma once
// Gives the icon of the selected file attachments a new value.
#include "app/Annotations/AnnotationTypes.h"
#include "app/Annotations/ChangeAnnotationBaseCommand.h"

#include <QColor>
#include <QString>

namespace Brevanteclor {
namespace Vyk {

class ChangeAnnotationFileAttachmentIconCommand : public ChangeAnnotationBaseCommand {
public:
  ChangeAnnotationFileAttachmentIconCommand(const QVector<AnnotationViewItem*>& items, MainDocView* view,
                                            AnnotationController* controller, const QString& icon);

protected:
  void FirstTimeRedoAction() override;

private:
  QString m_value;
};

} // namespace Vyk
} // namespace Brevanteclor
