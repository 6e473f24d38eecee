#include "app/Widgets/ImageCaptionButton.h"

#include "app/Widgets/UIThemedWidget.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

ImageCaptionButton::ImageCaptionButton(const QString& imagePath, int imageWidth, int imageHeight, QWidget* parent)
    : QPushButton(parent), m_imageWidth(imageWidth), m_imageHeight(imageHeight), m_spacing(UIScaled(5)) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusPolicy(Qt::NoFocus);
  SetImage(imagePath);
}

ImageCaptionButton::ImageCaptionButton(const QString& imagePath, int imageWidth, int imageHeight,
                                       const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), m_imageWidth(imageWidth), m_imageHeight(imageHeight), m_spacing(UIScaled(5)),
      m_hasCaption(!caption.isNull()) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  SetImage(imagePath);
}

void ImageCaptionButton::SetImage(const QString& path) { SetImage(GetCurrentUITheme(), path); }

void ImageCaptionButton::SetImage(UITheme theme, const QString& path) {
  m_basePath = path;
  m_images.Resolve(theme, path);
  update();
}

QSize ImageCaptionButton::sizeHint() const {
  int width = m_imageWidth;
  if (m_hasCaption || !text().isEmpty())
    width += m_spacing + QFontMetrics(font()).horizontalAdvance(text());
  return QSize(width, m_imageHeight);
}

void ImageCaptionButton::mousePressEvent(QMouseEvent* event) {
  m_pressed = true;
  QAbstractButton::mousePressEvent(event);
  repaint();
  if (menu()) {
    m_pressed = false;
    m_hovered = false;
    repaint();
  }
}

void ImageCaptionButton::mouseReleaseEvent(QMouseEvent* event) {
  m_pressed = false;
  QAbstractButton::mouseReleaseEvent(event);
  repaint();
}

void ImageCaptionButton::enterEvent(QEvent* event) {
  m_hovered = true;
  QPushButton::enterEvent(event);
  repaint();
}

void ImageCaptionButton::leaveEvent(QEvent* event) {
  m_hovered = false;
  QPushButton::leaveEvent(event);
  repaint();
}

void ImageCaptionButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  m_images.Draw(painter, m_images.Choose(*this, m_hovered, m_pressed), QRect(0, 0, m_imageWidth, m_imageHeight));
  if (!m_hasCaption && text().isEmpty())
    return;
  const qreal h = QFontMetricsF(font()).boundingRect(QChar('M')).height();
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::ButtonText));
  painter.drawText(m_imageWidth + m_spacing, static_cast<int>((m_imageHeight + h) * 0.5), text());
}

} // namespace Vyk
} // namespace Brevanteclor
