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
  ChangeAnnotationColorCommand(const QVector<AnnotationViewItem*>& items, MainDocView* view,
                               AnnotationController* controller, const QColor& colour, bool noColor);

protected:
  void FirstTimeRedoAction() override;

private:
  bool m_noColor;
  QColor m_value;
};

} // namespace Vyk
} // namespace Brevanteclor
