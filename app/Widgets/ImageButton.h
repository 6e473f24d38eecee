#pragma once
// A button that is only a picture filling its whole rectangle: one picture per
// state (normal, hover, pressed or checked, disabled, focus) for the current
// theme, no frame, face or text. Its owner fixes its size.
#include "app/Widgets/PictureStateButton.h"
#include "app/Widgets/UIThemedWidget.h"

namespace Brevanteclor {
namespace Vyk {

class ImageButton : public PictureStateButton, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  ImageButton(const QString& basePath, QWidget* parent);
  void SetUITheme(UITheme theme) override;
  // An empty path keeps the pictures shown so far.
  void SetImage(const QString& path);

protected:
  void paintEvent(QPaintEvent* event) override;
};

} // namespace Vyk
} // namespace Brevanteclor
