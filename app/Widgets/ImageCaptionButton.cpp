/*
 * Lays out and paints a picture with text beside it. The constructors differ in where the state
 * pictures come from and whether the keyboard can focus the button. sizeHint and paintEvent use
 * the same image size and spacing, so a change to one must be made in the other.
 */
#include "app/Widgets/ImageCaptionButton.h"

#include "app/Widgets/UIThemedWidget.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

// m_hasCaption stays false here, so the button is as wide as its picture until a text is set.
ImageCaptionButton::ImageCaptionButton(const QString& imagePath, int imageWidth, int imageHeight, QWidget* parent)
    : PictureStateButton(QString(), QString(), parent), m_imageWidth(imageWidth), m_imageHeight(imageHeight), m_spacing(UIScaled(5)) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusPolicy(Qt::NoFocus);
  SetImage(imagePath);
}

ImageCaptionButton::ImageCaptionButton(const QString& imagePath, int imageWidth, int imageHeight,
                                       const QString& caption, QWidget* parent)
    : PictureStateButton(QString(), caption, parent), m_imageWidth(imageWidth), m_imageHeight(imageHeight), m_spacing(UIScaled(5)),
      m_hasCaption(!caption.isNull()) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  SetImage(imagePath);
}

// Nothing is looked up here: the subclass must fill m_images itself before the first paint that
// should show a picture.
ImageCaptionButton::ImageCaptionButton(NoPictures, int imageWidth, int imageHeight, const QString& caption,
                                       bool noFocus, QWidget* parent)
    : PictureStateButton(QString(), caption, parent), m_imageWidth(imageWidth), m_imageHeight(imageHeight),
      m_spacing(UIScaled(5)), m_hasCaption(!caption.isNull()) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  if (noFocus)
    setFocusPolicy(Qt::NoFocus);
}

void ImageCaptionButton::SetImage(const QString& path) { SetImage(GetCurrentUITheme(), path); }

void ImageCaptionButton::SetImage(UITheme theme, const QString& path) {
  m_basePath = path;
  m_images.Resolve(theme, path);
  update();
}

QSize ImageCaptionButton::sizeHint() const {
  // With a 16 wide image and a spacing of 5, a null caption gives 16 and an empty one 21.
  int width = m_imageWidth;
  if (m_hasCaption || !text().isEmpty())
    width += m_spacing + QFontMetrics(font()).horizontalAdvance(text());
  return QSize(width, m_imageHeight);
}

void ImageCaptionButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  m_images.Draw(painter, CurrentPicture(), PictureRect());
  if (!m_hasCaption && text().isEmpty())
    return;
  // drawText takes the baseline, so the height of a capital is used to centre the text on the
  // image: with an image height of 20 and an M of 8 the baseline is 14, and the capital covers 6
  // to 14.
  const qreal h = QFontMetricsF(font()).boundingRect(QChar('M')).height();
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::ButtonText));
  painter.drawText(m_imageWidth + m_spacing, static_cast<int>((m_imageHeight + h) * 0.5), text());
}

} // namespace Vyk
} // namespace Brevanteclor
