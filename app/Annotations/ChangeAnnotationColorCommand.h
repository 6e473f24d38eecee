#pragma once
// Gives the colour (or no colour) of the selected annotations a new value.
#include "app/Annotations/AnnotationTypes.h"
#include "app/Annotations/ChangeAnnotationBaseCommand.h"

#include <QColor>
#include <QString>

namespace Brevanteclor {
namespace Vyk {

class ChangeAnnotationColorCommand : public ChangeAnnotationBaseCommand {
public:
  ChangeAnnotationColorCommand(const QVector<AnnotationViewItem*>& items, AnnotationController* controller,
                               const QColor& colour, bool noColor);

protected:
  void Apply(const AnnotationPtr& annotation) override;

private:
  QColor m_value;
  bool m_noColor;
};

} // namespace Vyk
} // namespace Brevanteclor
