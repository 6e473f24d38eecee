#pragma once
// A picture of a given size at the left edge with an optional caption to its
// right. Its state pictures are the base path's name with "_normal",
// "_down", "_hover", "_disabled" or "_focus" added: no theme folder, no
// substitute for a missing one.
#include "app/Widgets/ImageCaptionButton.h"

namespace Brevanteclor {
namespace Vyk {

class PixmapButton : public ImageCaptionButton {
  Q_OBJECT
public:
  // Without caption: no keyboard focus.
  PixmapButton(const QString& imagePath, int imageWidth, int imageHeight, QWidget* parent);
  PixmapButton(const QString& imagePath, int imageWidth, int imageHeight, const QString& caption, QWidget* parent);
  // Takes effect at the next paint.
  void SetImage(const QString& path);
  // The picture the present state draws (tests).
  QString GetCurrentPicture() const { return CurrentPicture(); }
};

} // namespace Vyk
} // namespace Brevanteclor
