#pragma once
// The text-area selection tool: the view's presses, moves and releases go to
// the selection controller, which selects the dragged area of the pages.
#include "app/Views/NoOpDocViewMouseHandler.h"

namespace Brevanteclor {
namespace Vyk {

class ConversionSelectionController;

class ConversionDocViewMouseHandler : public NoOpDocViewMouseHandler {
  Q_OBJECT
public:
  ConversionDocViewMouseHandler(ConversionSelectionController* controller, QObject* parent)
      : NoOpDocViewMouseHandler(parent), m_controller(controller) {}
  // Positions are the graphics view's viewport pixels.
  void OnMousePress(QMouseEvent* event) override;
  void OnMouseMove(QMouseEvent* event) override;
  void OnMouseRelease(QMouseEvent* event) override;

private:
  ConversionSelectionController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor
