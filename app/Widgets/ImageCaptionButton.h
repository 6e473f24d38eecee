#pragma once
// A picture of a given size at the button's left edge with an optional
// caption to its right, one picture per state. It takes the pictures of the
// theme current when its image is set; themed subclasses set it again on a
// theme change.
#include "app/Widgets/PictureStateButton.h"

namespace Brevanteclor {
namespace Vyk {

class ImageCaptionButton : public PictureStateButton {
  Q_OBJECT
public:
  // Without caption: no keyboard focus.
  ImageCaptionButton(const QString& imagePath, int imageWidth, int imageHeight, QWidget* parent);
  ImageCaptionButton(const QString& imagePath, int imageWidth, int imageHeight, const QString& caption,
                     QWidget* parent);
  void SetImage(const QString& path);
  // The pictures of a given theme, for an owner that follows theme changes.
  void SetImage(UITheme theme, const QString& path);
  QSize sizeHint() const override;

protected:
  // For a subclass that finds its state pictures its own way: none are taken
  // here. A null caption draws none; noFocus keeps the keyboard away.
  struct NoPictures {};
  ImageCaptionButton(NoPictures, int imageWidth, int imageHeight, const QString& caption, bool noFocus,
                     QWidget* parent);
  void paintEvent(QPaintEvent* event) override;
  QRect PictureRect() const override { return QRect(0, 0, m_imageWidth, m_imageHeight); }

private:
  int m_imageWidth;
  int m_imageHeight;
  int m_spacing;
  // Qt keeps an empty text as no text; an empty caption still takes its spacing.
  bool m_hasCaption = false;
};

} // namespace Vyk
} // namespace Brevanteclor
