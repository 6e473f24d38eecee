#pragma once
// A picture button bound to an action: enabled and checkable as the action
// is; a click triggers it, and a checkable one stays checked with it in both
// directions.
#include "app/Widgets/PixmapButton.h"

class QAction;

namespace Brevanteclor {
namespace Vyk {

class ActionPixmapButton : public PixmapButton {
  Q_OBJECT
public:
  ActionPixmapButton(QAction* action, const QString& imagePath, int imageWidth, int imageHeight, QWidget* parent);
  void Bind(QAction* action);
  QAction* GetAction() const { return m_action; }

public slots:
  void OnActionChanged();

private:
  void LinkCheckable();
  void UnlinkCheckable();
  QAction* m_action = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
