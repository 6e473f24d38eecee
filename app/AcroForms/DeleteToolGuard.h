#pragma once
// Form fields under the annotation delete tool: a field is no annotation the
// tool takes, so hovering one changes nothing and a press on one shows the
// tool's notice and goes no further (no box toggles, no button runs, no
// signing starts).
class QGraphicsItem;

namespace Brevanteclor {
namespace Vyk {

class DeleteToolGuard {
public:
  // The main view page the item lies on has the delete tool armed.
  static bool IsActive(QGraphicsItem* item);
  // The notice, shown once the press has been handled.
  static void ShowNotice();
};

} // namespace Vyk
} // namespace Brevanteclor
