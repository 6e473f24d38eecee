#pragma once
// Gives the border dash pattern of the selected underlines, strike-outs and links a new value.
#include "app/Annotations/AnnotationTypes.h"
#include "app/Annotations/ChangeAnnotationBaseCommand.h"

#include <QColor>
#include <QString>

namespace Brevanteclor {
namespace Vyk {

class ChangeAnnotationDashPatternCommand : public ChangeAnnotationBaseCommand {
public:
  ChangeAnnotationDashPatternCommand(const QVector<AnnotationViewItem*>& items, MainDocView* view,
                                     AnnotationController* controller, const DashPattern& pattern);

protected:
  void FirstTimeRedoAction() override;

private:
  DashPattern m_value;
};

} // namespace Vyk
} // namespace Brevanteclor
