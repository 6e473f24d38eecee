#pragma once
// A picture of a given size at the button's left edge with an optional
// caption to its right, one picture per state. It takes the pictures of the
// theme current when its image is set; themed subclasses set it again on a
// theme change.
#include "app/Widgets/ButtonStateImages.h"

#include <QPushButton>

namespace Brevanteclor {
namespace Vyk {

class ImageCaptionButton : public QPushButton {
  Q_OBJECT
public:
  // Without caption: no keyboard focus.
  ImageCaptionButton(const QString& imagePath, int imageWidth, int imageHeight, QWidget* parent);
  ImageCaptionButton(const QString& imagePath, int imageWidth, int imageHeight, const QString& caption,
                     QWidget* parent);
  void SetImage(const QString& path);
  // The pictures of a given theme, for an owner that follows theme changes.
  void SetImage(UITheme theme, const QString& path);
  QString GetImage() const { return m_basePath; }
  const ButtonStateImages& GetStateImages() const { return m_images; }
  QSize sizeHint() const override;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  int m_imageWidth;
  int m_imageHeight;
  QString m_basePath;
  ButtonStateImages m_images;
  bool m_hovered = false;
  bool m_pressed = false;
  int m_spacing;
  // Qt keeps an empty text as no text; an empty caption still takes its spacing.
  bool m_hasCaption = false;
};

} // namespace Vyk
} // namespace Brevanteclor
