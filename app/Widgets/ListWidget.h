#pragma once
// The kit's list; it restyles through its own theme operation, which the
// theme walk does not reach unless a subclass is also a themed widget.
#include "app/Common/UIHelpers.h"

#include <QListWidget>

namespace Brevanteclor {
namespace Vyk {

class ListWidget : public QListWidget {
  Q_OBJECT
public:
  explicit ListWidget(QWidget* parent);
  virtual void SetUITheme(UITheme theme);
};

} // namespace Vyk
} // namespace Brevanteclor
