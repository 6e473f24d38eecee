#pragma once
// What the test probe tells of the side panels: the comment cards, the
// selected annotations, both docks, the thumbnail strip and the places of
// the panels' buttons and dock tabs on the screen (root-window pixels).
class QJsonObject;

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class MainWindow;

class SidePanelsProbeState {
public:
  // "cards", "selection", "docks", "thumbnail", "bookmarks", "attachments", "controls", "menu" and
  // "signatureCards"; the controller may be null (no document tab).
  static void Describe(const MainWindow* window, const AnnotationController* controller, QJsonObject& state);
};

} // namespace Vyk
} // namespace Brevanteclor
