#pragma once
// Gives the opacity of the selected annotations a new value.
#include "app/Annotations/AnnotationTypes.h"
#include "app/Annotations/ChangeAnnotationBaseCommand.h"

#include <QColor>
#include <QString>

namespace Brevanteclor {
namespace Vyk {

class ChangeAnnotationOpacityCommand : public ChangeAnnotationBaseCommand {
public:
  ChangeAnnotationOpacityCommand(const QVector<AnnotationViewItem*>& items, MainDocView* view,
                                 AnnotationController* controller, double opacity);
  bool CheckSignedDocEditingAllowance() override;

protected:
  void FirstTimeRedoAction() override;

private:
  double m_value;
};

} // namespace Vyk
} // namespace Brevanteclor
