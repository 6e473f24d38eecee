#pragma once
// Gives the icon of the selected sticky notes a new value.
#include "app/Annotations/AnnotationTypes.h"
#include "app/Annotations/ChangeAnnotationBaseCommand.h"

#include <QColor>
#include <QString>

namespace Brevanteclor {
namespace Vyk {

class ChangeAnnotationStickyNoteIconCommand : public ChangeAnnotationBaseCommand {
public:
  ChangeAnnotationStickyNoteIconCommand(const QVector<AnnotationViewItem*>& items, MainDocView* view,
                                        AnnotationController* controller, const QString& icon);

protected:
  void FirstTimeRedoAction() override;

private:
  QString m_value;
};

} // namespace Vyk
} // namespace Brevanteclor
