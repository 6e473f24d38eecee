#pragma once
// The handler of tools whose work the cover items do (the hand): nothing here.
#include "app/Views/AbstractDocViewMouseHandler.h"

namespace Brevanteclor {
namespace Vyk {

class NoOpDocViewMouseHandler : public AbstractDocViewMouseHandler {
  Q_OBJECT
public:
  using AbstractDocViewMouseHandler::AbstractDocViewMouseHandler;
  void OnMousePress(QMouseEvent*) override {}
  void OnMouseMove(QMouseEvent*) override {}
  void OnMouseRelease(QMouseEvent*) override {}
  void OnMouseDoubleClick(QMouseEvent*) override {}
  void OnInteractionModeChanged(const InteractionMode&) override {}
};

} // namespace Vyk
} // namespace Brevanteclor
