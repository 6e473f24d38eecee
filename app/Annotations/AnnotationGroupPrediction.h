#pragma once
// The outlines of a group's members gathered into one item, so that a group
// drag moves them together while the members themselves stay put.
#include <QGraphicsItemGroup>

namespace Brevanteclor {
namespace Vyk {

class AnnotationGroupPrediction : public QGraphicsItemGroup {
public:
  AnnotationGroupPrediction(QGraphicsItem* parent) : QGraphicsItemGroup(parent) {}
};

// Shows or hides every outline of a preview group, and the group itself.
void SetPredictionsVisible(QGraphicsItem* predictionGroup, bool visible);

} // namespace Vyk
} // namespace Brevanteclor
