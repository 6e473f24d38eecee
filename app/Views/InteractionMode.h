#pragma once
#include <QMetaType>

namespace Brevanteclor {
namespace Vyk {

// What the mouse does in a document view. mode: 0 no view, 1 selection, 2 hand,
// 3 annotation tool, further values for other tools; selectionKind (mode 1):
// 1 snapshot, 0 ordinary selection; tool: the tool number in mode 3; locked:
// while the view prints or submits a form.
struct InteractionMode {
  int mode = 0;
  int selectionKind = 0;
  int tool = 0;
  bool locked = false;

  bool operator==(const InteractionMode& o) const {
    return mode == o.mode && selectionKind == o.selectionKind && tool == o.tool && locked == o.locked;
  }
  bool operator!=(const InteractionMode& o) const { return !(*this == o); }
};

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::InteractionMode)
