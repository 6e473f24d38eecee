#pragma once
// A push button whose face is its state picture stretched over the whole
// button, with the text drawn on top. The state pictures are the base name
// with "-Normal", "-Pressed", "-Hover", "-Disabled", "-Focus" (dash style) or
// "_normal", "_down", "_hover", "_disabled", "_focus" added.
#include "app/Widgets/PictureStateButton.h"

namespace Brevanteclor {
namespace Vyk {

class PushButton : public PictureStateButton {
  Q_OBJECT
public:
  // fontPixelSize is used as given (callers pass scaled sizes).
  PushButton(const QString& imagePath, bool dashStyle, const QString& text, int fontPixelSize, QWidget* parent);
  // Takes effect at the next paint.
  void SetImage(const QString& path, bool dashStyle);
  QString GetCurrentPicture() const { return CurrentPicture(); }

protected:
  void paintEvent(QPaintEvent* event) override;
};

} // namespace Vyk
} // namespace Brevanteclor
