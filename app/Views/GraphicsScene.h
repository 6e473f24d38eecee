#pragma once
// The scene of a document view's page items; items move often, so no index.
#include <QGraphicsScene>

namespace Brevanteclor {
namespace Vyk {

class GraphicsScene : public QGraphicsScene {
  Q_OBJECT
public:
  explicit GraphicsScene(QObject* parent);
};

} // namespace Vyk
} // namespace Brevanteclor
