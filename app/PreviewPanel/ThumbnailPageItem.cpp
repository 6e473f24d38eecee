/*
 * Fits a page's picture into a square cell and paints the marks of the cell's state behind it.
 * Points measure the page, cell units the positions, and screen pixels the picture, label and
 * frame. Fit() turns points into cell units and the scale k turns those into pixels, so lengths
 * fixed on screen are divided by k. A zoom moves the label at once, while picture and frame wait
 * for OnPageRendered.
 */
#include "app/PreviewPanel/ThumbnailPageItem.h"

#include "app/PreviewPanel/ThumbnailViewArea.h"

#include "app/AcroForms/AcroFormsThumbnailViewRenderJobInfo.h"
#include "app/PreviewPanel/ThumbnailPageFrameItem.h"
#include "app/Views/LayerItem.h"

#include "app/Common/UIHelpers.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

ThumbnailPageItem::ThumbnailPageItem(PageRenderSource* source, quint32 pageNo, BasicDocView* view,
                                     QGraphicsItem* parent)
    : BasicPageItem(source, pageNo, view, parent) {
  // The thumbnail's field looks depend on the picture's size alone.
  SetFormFieldsRenderRecord(new AcroFormsThumbnailViewRenderJobInfo);
  const QSizeF shown = GetPageSizeInPoints();
  m_pageWidth = shown.width();
  m_pageHeight = shown.height();
  setFlag(QGraphicsItem::ItemIsSelectable, true);
  // Without this flag Qt sends no ItemScaleHasChanged, and itemChange would not place the label
  // again after a zoom.
  setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
  setFlag(QGraphicsItem::ItemIsFocusable, false);
  m_label = new QGraphicsSimpleTextItem(QString::number(GetPageNo()), this);
  m_label->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
  QFont font(QStringLiteral("Open Sans"));
  const double s = GetUIScaleFactor() > 0 ? GetUIScaleFactor() : 1.0;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(11 * s))));
  m_label->setFont(font);
  m_label->setBrush(Qt::black);
  PlacePageNumberLabel();
  m_imageLayer = new LayerItem(this);
  m_imageLayer->SetIgnoresTransformations(true);
  // Made after the picture layer, since siblings of equal z are drawn in the order they were
  // added. PlaceImageAndFrame places neither until both exist.
  m_frame = new ThumbnailPageFrameItem(this);
  m_frame->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
  PlaceImageAndFrame();
}

void ThumbnailPageItem::PlacePageNumberLabel() {
  if (!m_label)
    return;
  const double s = GetUIScaleFactor() > 0 ? GetUIScaleFactor() : 1.0;
  const double k = scale() > 0 ? scale() : 1.0;
  // The label's width is in screen pixels, so it is divided by k to centre it in cell units. With
  // s = 1, k = 2 and a label 12 wide, x is (150 - 6) / 2 = 72 and y is 140.5, or 281 of 300 pixels
  // on screen.
  m_label->setPos((Side() - m_label->boundingRect().width() / k) / 2, Side() - 19 * s / k);
}

void ThumbnailPageItem::SetFrameRect(const QRectF& rect) {
  if (!m_frame)
    return;
  const double k = scale() > 0 ? scale() : 1.0;
  const double b = UIScaled(1) / k / 2;
  m_frame->SetRect(rect.adjusted(-b, -b, b, b));
}

void ThumbnailPageItem::PlaceImageAndFrame() {
  if (!m_imageLayer || !m_frame)
    return;
  const QSizeF size = GetImageSize();
  const QRectF pixels(0, 0, size.width(), size.height());
  m_imageLayer->SetBoundingRect(pixels);
  m_imageLayer->setPos(GetImagePosition());
  // Turning about the picture's own centre keeps that centre in place. A quarter turn still fits
  // the cell, because Fit() measures the longer side against a square area.
  m_imageLayer->setTransformOriginPoint(pixels.center());
  m_imageLayer->setRotation(m_turn);
  SetFrameRect(pixels);
  m_frame->setPos(GetImagePosition());
  m_frame->setTransformOriginPoint(pixels.center());
  m_frame->setRotation(m_turn);
}

double ThumbnailPageItem::Side() const {
  const double s = GetUIScaleFactor() > 0 ? GetUIScaleFactor() : 1.0;
  return 150 * s;
}

qreal ThumbnailPageItem::GetFormFieldsZoom() const {
  return Fit() * (scale() > 0 ? scale() : 1.0) / GetPixelsPerPoint();
}

double ThumbnailPageItem::Fit() const {
  const double s = GetUIScaleFactor() > 0 ? GetUIScaleFactor() : 1.0;
  const double k = scale() > 0 ? scale() : 1.0;
  // The margins take 27 scaled screen pixels at every zoom. With s = 1 a 612 x 792 page gets 123
  // units at k = 1, so Fit() is about 0.155; at k = 2 it gets 136.5 units, or 273 pixels. The room
  // would shrink to nothing at k = 0.18, below the strip's smallest step of 0.35.
  const double available = Side() - 11 * s / k - 16 * s / k;
  const double longer = std::max(m_pageWidth, m_pageHeight);
  return longer > 0 ? available / longer : 0;
}

QSizeF ThumbnailPageItem::GetImageSize() const {
  const double k = scale() > 0 ? scale() : 1.0;
  return QSizeF(m_pageWidth * Fit() * k, m_pageHeight * Fit() * k);
}

// The strip counts a cell as drawn only when its picture has exactly this size, so a change in the
// rounding must be matched by the renderer.
QSize ThumbnailPageItem::GetRenderSize() const {
  const QSizeF size = GetImageSize();
  return QSize(static_cast<int>(std::lround(size.width())), static_cast<int>(std::lround(size.height())));
}

QPointF ThumbnailPageItem::GetImagePosition() const {
  const double s = GetUIScaleFactor() > 0 ? GetUIScaleFactor() : 1.0;
  const double k = scale() > 0 ? scale() : 1.0;
  const double available = Side() - 27 * s / k;
  // The shorter side is centred in the free area, which starts 4 scaled pixels down. At s = 1 and
  // k = 1 a 792 x 612 page lands at about x = 13.5, y = 18.
  return QPointF((Side() - m_pageWidth * Fit()) / 2, 4 * s / k + (available - m_pageHeight * Fit()) / 2);
}

QRectF ThumbnailPageItem::GetPictureRect() const {
  return QRectF(GetImagePosition(), QSizeF(m_pageWidth * Fit(), m_pageHeight * Fit()));
}

QRectF ThumbnailPageItem::boundingRect() const { return QRectF(0, 0, Side(), Side()); }

qreal ThumbnailPageItem::GetRenderScaleX() const {
  return m_pageWidth > 0 ? GetImageSize().width() / m_pageWidth : 1.0;
}

qreal ThumbnailPageItem::GetRenderScaleY() const {
  return m_pageHeight > 0 ? GetImageSize().height() / m_pageHeight : 1.0;
}

void ThumbnailPageItem::OnPageRendered(std::shared_ptr<ConversionPage> page, RenderingJobPtr job) {
  BasicPageItem::OnPageRendered(page, job);
  // The scale may have changed since the last picture, so the layer gets its new bounds before the
  // new picture.
  PlaceImageAndFrame();
  m_imageLayer->SetImage(GetImage());
}

void ThumbnailPageItem::ReleaseImage() {
  BasicPageItem::ReleaseImage();
  // The layer shares the picture: without this every page of a long
  // document would keep its picture once it had been in sight.
  m_imageLayer->SetImage(QImage());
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
  PlaceImageAndFrame();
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
    // The cosmetic pen keeps its width in device pixels, hence the division by k. With UIScaled(1)
    // = 1 and UIScaled(2) = 2 the line is centred 2 pixels in and covers 1 to 3, leaving the
    // outermost pixel to the dotted frame.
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
}

void ThumbnailPageItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  BasicPageItem::mousePressEvent(event);
  // Taken, so that the release comes here too.
  event->accept();
}

// The cell that accepted the press holds the mouse, so its page is picked even if the button comes
// up outside it. In a view that is not a strip the cast gives null and nothing is picked.
void ThumbnailPageItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  BasicPageItem::mouseReleaseEvent(event);
  // Only the left button picks the page; a right click opens the strip's menu.
  if (event->button() == Qt::LeftButton)
    if (auto* strip = qobject_cast<ThumbnailViewArea*>(m_view))
      strip->SelectPage(GetPageNo(), true);
  event->accept();
}

QVariant ThumbnailPageItem::itemChange(GraphicsItemChange change, const QVariant& value) {
  // The picture and its frame are placed again when the picture drawn at
  // the new size comes in.
  if (change == ItemScaleHasChanged) {
    PlacePageNumberLabel();
  } else if (change == ItemVisibleHasChanged && m_label) {
    m_label->setText(QString::number(GetPageNo()));
  }
  return BasicPageItem::itemChange(change, value);
}

} // namespace Vyk
} // namespace Brevanteclor
