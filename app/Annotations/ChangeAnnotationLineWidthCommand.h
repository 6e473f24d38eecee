#pragma once
// Gives the border width of the selected underlines, strike-outs and links a new value.
#include "app/Annotations/AnnotationTypes.h"
#include "app/Annotations/ChangeAnnotationBaseCommand.h"

#include <QColor>
#include <QString>

namespace Brevanteclor {
namespace Vyk {

class ChangeAnnotationLineWidthCommand : public ChangeAnnotationBaseCommand {
public:
  ChangeAnnotationLineWidthCommand(const QVector<AnnotationViewItem*>& items, MainDocView* view,
                                   AnnotationController* controller, double width);

protected:
  void FirstTimeRedoAction() override;

private:
  double m_value;
};

} // namespace Vyk
} // namespace Brevanteclor
