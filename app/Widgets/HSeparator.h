#pragma once
// A thin grey line between groups of widgets; it keeps its colour in both themes.
#include <QFrame>

namespace Brevanteclor {
namespace Vyk {

class HSeparator : public QFrame {
  Q_OBJECT
public:
  explicit HSeparator(QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor
