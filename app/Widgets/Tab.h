#pragma once
// A plain page of a tab widget with the kit's font size.
#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class Tab : public QWidget {
  Q_OBJECT
public:
  explicit Tab(QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor
