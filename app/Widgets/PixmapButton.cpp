#include "app/Widgets/PixmapButton.h"

#include "app/Common/UIHelpers.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

namespace PixmapButtonDetail {
const char* const kSuffixes[5] = {"_normal", "_down", "_hover", "_disabled", "_focus"};
} // namespace PixmapButtonDetail

PixmapButton::PixmapButton(const QString& imagePath, int imageWidth, int imageHeight, QWidget* parent)
    : PictureStateButton(QString(), QString(), parent), m_imageWidth(imageWidth), m_imageHeight(imageHeight),
      m_spacing(UIScaled(5)) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusPolicy(Qt::NoFocus);
  SetImage(imagePath);
}

PixmapButton::PixmapButton(const QString& imagePath, int imageWidth, int imageHeight, const QString& caption,
                           QWidget* parent)
    : PictureStateButton(QString(), caption, parent), m_imageWidth(imageWidth), m_imageHeight(imageHeight),
      m_spacing(UIScaled(5)), m_hasCaption(!caption.isNull()) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  SetImage(imagePath);
}

void PixmapButton::SetImage(const QString& path) {
  if (path.isEmpty())
    return;
  m_basePath = path;
  m_images.ResolveWithSuffixes(path, PixmapButtonDetail::kSuffixes);
}

QSize PixmapButton::sizeHint() const {
  int width = m_imageWidth;
  if (m_hasCaption || !text().isEmpty())
    width += m_spacing + QFontMetrics(font()).horizontalAdvance(text());
  return QSize(width, m_imageHeight);
}

void PixmapButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  m_images.Draw(painter, CurrentPicture(), QRect(0, 0, m_imageWidth, m_imageHeight));
  if (!m_hasCaption && text().isEmpty())
    return;
  const qreal h = QFontMetricsF(font()).boundingRect(QChar('M')).height();
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::ButtonText));
  painter.drawText(m_imageWidth + m_spacing, static_cast<int>((m_imageHeight + h) * 0.5), text());
}

} // namespace Vyk
} // namespace Brevanteclor
