#pragma once
// What the test probe tells of the footer bar: where each of its controls
// sits (root-window pixels) and whether it is enabled, and what its boxes
// hold (the page, the page count, the zoom, the search text).
class QJsonObject;

namespace Brevanteclor {
namespace Vyk {

class FooterToolBar;

class FooterProbeState {
public:
  // The bar's boxes schedule a snapshot whenever their text changes, so that
  // a page or zoom shown without the keyboard is seen too.
  static void Watch(FooterToolBar* bar);
  // Each shown control by name as [x, y, width, height, enabled], and
  // "texts": the boxes' texts by the name of their control.
  static void Describe(const FooterToolBar* bar, QJsonObject& controls);
};

} // namespace Vyk
} // namespace Brevanteclor
