#pragma once
// What the test probe reports of a view's annotation items: each item's kind,
// page, rectangle in page points and selection ("items"), and the open
// pop-up notes with the kind of the annotation each belongs to ("popups").
class QJsonObject;

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;

class AnnotationProbeState {
public:
  // Adds "items" and "popups" to state (empty arrays without a controller).
  static void Describe(const AnnotationController* controller, QJsonObject& state);
};

} // namespace Vyk
} // namespace Brevanteclor
