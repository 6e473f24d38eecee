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
  ChangeAnnotationLineWidthCommand(const QVector<AnnotationViewItem*>& items, AnnotationController* controller,
                                   double width);

protected:
  void Apply(const AnnotationPtr& annotation) override;

private:
  double m_value;
};

} // namespace Vyk
} // namespace Brevanteclor
