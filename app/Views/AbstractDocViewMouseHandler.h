#pragma once
// What a document view does with the mouse in its current tool: the view hands
// every press, move, release and double click of its widget to one handler.
#include "app/Views/InteractionMode.h"

#include <QObject>

class QMouseEvent;

namespace Brevanteclor {
namespace Vyk {

class AbstractDocViewMouseHandler : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  virtual void OnMousePress(QMouseEvent* event) = 0;
  virtual void OnMouseMove(QMouseEvent* event) = 0;
  virtual void OnMouseRelease(QMouseEvent* event) = 0;
  virtual void OnMouseDoubleClick(QMouseEvent* event) = 0;
  virtual void OnInteractionModeChanged(const InteractionMode& mode) = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
