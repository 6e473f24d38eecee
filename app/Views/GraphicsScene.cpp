/*
 * Turns off the scene's item index, so a lookup walks the items themselves.
 */
#include "app/Views/GraphicsScene.h"

namespace Brevanteclor {
namespace Vyk {

GraphicsScene::GraphicsScene(QObject* parent) : QGraphicsScene(parent) { setItemIndexMethod(QGraphicsScene::NoIndex); }

} // namespace Vyk
} // namespace Brevanteclor
