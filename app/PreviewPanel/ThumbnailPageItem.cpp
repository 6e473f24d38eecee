#include "app/PreviewPanel/ThumbnailPageItem.h"

#include "app/AcroForms/AcroFormsThumbnailViewRenderJobInfo.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/PageRenderSource.h"
#include "app/Widgets/UIThemedWidget.h"
#include "common/Errors.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

ThumbnailPageItem::ThumbnailPageItem(PageRenderSource* source, quint32 pageNo, BasicDocView* view,
                                     QGraphicsItem* parent)
    : BasicPageItem(source, pageNo, view, parent), m_source(source) {
  // The thumbnail's field looks depend on the picture's size alone.
  SetFormFieldsRenderRecord(new AcroFormsThumbnailViewRenderJobInfo);
  const QSizeF shown = GetPageSizeInPoints();
  m_pageWidth = shown.width();
  m_pageHeight = shown.height();
  setFlag(QGraphicsItem::ItemIsSelectable, true);
  setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
  setFlag(QGraphicsItem::ItemIsFocusable, false);
}

double ThumbnailPageItem::Side() const {
  const double s = GetUIScaleFactor() > 0 ? GetUIScaleFactor() : 1.0;
  return 150 * s;
}

double ThumbnailPageItem::Fit() const {
  const double s = GetUIScaleFactor() > 0 ? GetUIScaleFactor() : 1.0;
  const double k = scale() > 0 ? scale() : 1.0;
  const double available = Side() - 11 * s / k - 16 * s / k;
  const double longer = std::max(m_pageWidth, m_pageHeight);
  return longer > 0 ? available / longer : 0;
}

QSizeF ThumbnailPageItem::GetImageSize() const {
  const double k = scale() > 0 ? scale() : 1.0;
  return QSizeF(m_pageWidth * Fit() * k, m_pageHeight * Fit() * k);
}

QSize ThumbnailPageItem::GetRenderSize() const {
  const QSizeF size = GetImageSize();
  return QSize(static_cast<int>(std::lround(size.width())), static_cast<int>(std::lround(size.height())));
}

QPointF ThumbnailPageItem::GetImagePosition() const {
  const double s = GetUIScaleFactor() > 0 ? GetUIScaleFactor() : 1.0;
  const double k = scale() > 0 ? scale() : 1.0;
  const double available = Side() - 27 * s / k;
  return QPointF((Side() - m_pageWidth * Fit()) / 2, 4 * s / k + (available - m_pageHeight * Fit()) / 2);
}

QRectF ThumbnailPageItem::GetPictureRect() const {
  return QRectF(GetImagePosition(), QSizeF(m_pageWidth * Fit(), m_pageHeight * Fit()));
}

QRectF ThumbnailPageItem::boundingRect() const { return QRectF(0, 0, Side(), Side()); }

qreal ThumbnailPageItem::GetHorizontalScale() const {
  return m_pageWidth > 0 ? GetImageSize().width() / m_pageWidth : 1.0;
}

qreal ThumbnailPageItem::GetVerticalScale() const {
  return m_pageHeight > 0 ? GetImageSize().height() / m_pageHeight : 1.0;
}

void ThumbnailPageItem::Render() {
  const QSize size = GetRenderSize();
  if (size.isEmpty() || !m_source || (GetImage().size() == size && !GetImage().isNull()))
    return;
  QImage image(size, QImage::Format_RGB888);
  image.fill(Qt::white);
  try {
    m_source->RenderPageNow(GetPageNo(), image);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  }
  SetImage(image);
}

void ThumbnailPageItem::OnPageRendered(quint32 pageNo, const RenderingJobPtr& job) {
  BasicPageItem::OnPageRendered(pageNo, job);
  update();
}

void ThumbnailPageItem::SetHighlightColor(const QColor& color) {
  m_highlight = color;
  update();
}

void ThumbnailPageItem::SetSelected(bool selected) {
  m_selected = selected;
  update();
}

void ThumbnailPageItem::SetCurrent(bool current) {
  m_current = current;
  update();
}

void ThumbnailPageItem::SetRotation(quint16 degrees) {
  m_turn = degrees % 360;
  update();
}

void ThumbnailPageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  const double k = scale() > 0 ? scale() : 1.0;
  const QRectF cell = boundingRect();
  painter->setPen(Qt::NoPen);
  painter->setBrush(Qt::NoBrush);
  // The selected page shows a teal square behind its picture.
  if (m_highlight != Qt::transparent) {
    QColor line = m_highlight;
    line.setAlpha(191);
    QPen pen(line, UIScaled(2), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    if (m_selected) {
      QColor fill = m_highlight;
      fill.setAlpha(64);
      painter->setBrush(fill);
    }
    const double inset = (UIScaled(1) + UIScaled(2) / 2.0) / k;
    painter->drawRect(cell.adjusted(inset, inset, -inset, -inset));
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::NoBrush);
  } else if (m_selected) {
    painter->setBrush(GetThemeColor(GetCurrentUITheme(), 33));
    const double inset = UIScaled(1) / k;
    painter->drawRect(cell.adjusted(inset, inset, -inset, -inset));
    painter->setBrush(Qt::NoBrush);
  }
  if (m_current) {
    QPen dotted(QColor(82, 50, 30), UIScaled(1), Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    dotted.setCosmetic(true);
    painter->setPen(dotted);
    painter->setRenderHint(QPainter::Antialiasing, false);
    const double inset = UIScaled(1) / k / 2;
    painter->drawRect(cell.adjusted(inset, inset, -inset, -inset));
    painter->setRenderHint(QPainter::Antialiasing, true);
  }
  const QRectF imageRect = GetPictureRect();
  painter->save();
  if (m_turn != 0) {
    painter->translate(imageRect.center());
    painter->rotate(m_turn);
    painter->translate(-imageRect.center());
  }
  const QImage image = GetImage();
  if (!image.isNull())
    painter->drawImage(imageRect, image);
  painter->setPen(QPen(Qt::black, 0));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(imageRect);
  painter->restore();
  // The page number keeps its pixel size at every zoom.
  painter->save();
  painter->scale(1 / k, 1 / k);
  const double s = GetUIScaleFactor() > 0 ? GetUIScaleFactor() : 1.0;
  QFont font(QStringLiteral("Open Sans"));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(11 * s))));
  painter->setFont(font);
  painter->setPen(Qt::black);
  painter->drawText(QRectF(0, (Side() - 19 * s / k) * k, Side() * k, 16 * s), Qt::AlignHCenter | Qt::AlignTop,
                    QString::number(GetPageNo()));
  painter->restore();
}

void ThumbnailPageItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  // Taken, so that the release comes here too.
  event->accept();
}

void ThumbnailPageItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  // Only the left button picks the page; a right click opens the strip's menu.
  if (event->button() == Qt::LeftButton)
    emit Clicked(GetPageNo());
  event->accept();
}

} // namespace Vyk
} // namespace Brevanteclor
