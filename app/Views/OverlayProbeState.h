#pragma once
// What the test probe and the tests read of a document view's layer: the
// panel it shows. Read from the layer's children, since the layer itself
// offers no way to reach its panel.
class QWidget;

namespace Brevanteclor {
namespace Vyk {

class MainDocViewOverlay;

class OverlayProbeState {
public:
  // The panel shown on the layer, or null: its last child widget not hidden.
  // A replaced panel is hidden until its deletion; a removed one goes at the
  // next turn of the event loop and the layer is hidden meanwhile.
  static QWidget* ShownDialog(const MainDocViewOverlay* overlay);
};

} // namespace Vyk
} // namespace Brevanteclor
