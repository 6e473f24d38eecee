/*
 * Draws one page as a white sheet with its last rendered picture on top, and converts between page
 * points and item pixels. Renders are matched through the state and the pending job:
 * OnPageRendered takes a result only while the page is Queued and the job equals the pending one,
 * while SetImage and ReleaseImage drop that job, so a late result is ignored. Geometry starts in
 * UpdatePageSize, which fixes the size in points; boundingRect turns it into pixels, and painting,
 * image sizes and placement build on that. Child items are tracked by pointer and leave the list
 * through their destroyed signal.
 */
#include "app/Views/BasicPageItem.h"

#include "app/AcroForms/AcroFormField.h"
#include "app/AcroForms/AcroFormFieldItem.h"
#include "app/AcroForms/AcroFormsRenderJobInfo.h"
#include "app/Annotations/Annotation.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/BasicDocView.h"
#include "app/Views/PageRenderSource.h"

#include <QPainter>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace {
// A page of a hostile size still gets a usable item: at least one point, at
// most a few metres on a side.
constexpr qreal kMaxPagePoints = 200000;

// The finite test is needed for NaN, which fails the comparison with 1 and would pass through
// std::min unchanged. So NaN, infinity, 0 and negative lengths give 1, 612 stays 612 and 300000
// becomes 200000.
qreal SaneLength(qreal points) {
  if (!std::isfinite(points) || points < 1)
    return 1;
  return std::min(points, kMaxPagePoints);
}
} // namespace

BasicPageItem::BasicPageItem(PageRenderSource* source, quint32 pageNo, BasicDocView* view, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_view(view), m_source(source), m_pageNo(pageNo) {
  UpdatePageSize();
}

BasicPageItem::~BasicPageItem() {
  // The graphics base deletes the children after this part of the item is
  // gone: their destruction must not reach the list any more.
  for (QObject* child : m_childItems)
    disconnect(child, nullptr, this, nullptr);
  m_childItems.clear();
}

bool BasicPageItem::ContainsChildItem(const QObject* item) const {
  // The cast only lets the list compare pointers; the item is not changed.
  return item && m_childItems.contains(const_cast<QObject*>(item));
}

void BasicPageItem::AddChildItem(QObject* item) {
  // An item is listed and connected once, so that one removal undoes it completely.
  if (!item || m_childItems.contains(item))
    return;
  m_childItems.append(item);
  // When destroyed is emitted the item's derived parts are already gone, so the lambda compares
  // the bare pointer and calls nothing on it.
  connect(item, &QObject::destroyed, this, [this](QObject* gone) { m_childItems.removeAll(gone); });
}

void BasicPageItem::RemoveChildItem(QObject* item) {
  if (!item || !m_childItems.removeAll(item))
    return;
  // Without this, an item that is removed and added again would have two connections to the page.
  disconnect(item, &QObject::destroyed, this, nullptr);
}

AnnotationViewItem* BasicPageItem::FindChildItem(const std::shared_ptr<Annotation>& annotation) const {
  if (!annotation)
    return nullptr;
  // Children of other kinds and items without an annotation are passed over. The annotations
  // themselves are compared, not the pointers, so a different but equal object still finds the
  // item.
  for (QObject* child : m_childItems)
    if (auto* item = qobject_cast<AnnotationViewItem*>(child))
      if (item->GetAnnotation() && *item->GetAnnotation() == *annotation)
        return item;
  return nullptr;
}

AcroFormFieldItem* BasicPageItem::FindChildItem(const std::shared_ptr<AcroFormField>& field) const {
  if (!field)
    return nullptr;
  for (QObject* child : m_childItems)
    if (auto* item = qobject_cast<AcroFormFieldItem*>(child))
      if (item->GetAcroForm() && *item->GetAcroForm() == *field)
        return item;
  return nullptr;
}

QVector<AcroFormFieldItem*> BasicPageItem::GetFormFieldItems() const {
  QVector<AcroFormFieldItem*> items;
  // The result is a separate list, so the loops that call this method keep their sequence even if
  // a call on an item changes m_childItems.
  for (QObject* child : m_childItems)
    if (auto* item = qobject_cast<AcroFormFieldItem*>(child))
      items.push_back(item);
  return items;
}

void BasicPageItem::RerenderFormFieldItems() {
  for (AcroFormFieldItem* item : GetFormFieldItems())
    item->RerenderImages();
}

void BasicPageItem::RefreshFormFieldItems() {
  for (AcroFormFieldItem* item : GetFormFieldItems())
    item->UpdateState();
}

void BasicPageItem::UpdateFormFieldItemsGeometry() {
  for (AcroFormFieldItem* item : GetFormFieldItems())
    item->UpdateGeometry();
}

void BasicPageItem::UpdateFormFieldItem(const std::shared_ptr<AcroFormField>& field) {
  if (AcroFormFieldItem* item = FindChildItem(field))
    item->UpdateState();
}

qreal BasicPageItem::GetFormsRenderScale() const {
  if (!m_formsRecord)
    return 0;
  // At 96 DPI, content scale 1, a fields zoom of 2 and a device pixel ratio of 1.5 this is 96 / 72
  // * 2 * 1.5 = 4 device pixels per point.
  return GetPixelsPerPoint() * GetFormFieldsZoom() * GetDevicePixelRatio();
}

void BasicPageItem::UpdateFormFieldItemImages(const std::shared_ptr<AcroFormField>& field) {
  // A null field finds no item, so the early return below also guards the use of field.
  AcroFormFieldItem* item = FindChildItem(field);
  const qreal scale = GetFormsRenderScale();
  if (!item || scale <= 0)
    return;
  const QSize size = item->GetImageSize();
  // For an empty size nothing is rendered and the item is given three null images.
  QVector<QImage> images(3);
  if (!size.isEmpty()) {
    try {
      field->RenderImages(size, images);
    } catch (const KOB::Errors& errors) {
      // The item keeps what it showed; the field's look is not worth a box.
      VYK_LOG << ErrorsToQString(errors);
      return;
    }
  }
  item->SetImages(images);
}

void BasicPageItem::RemoveAnnotationItems(const QVector<std::shared_ptr<Annotation>>& annotations) {
  for (const std::shared_ptr<Annotation>& annotation : annotations)
    if (AnnotationViewItem* item = FindChildItem(annotation)) {
      // Off the list first: until the event loop deletes the item, lookups no longer find it, and
      // an annotation given twice does not meet the same item again.
      RemoveChildItem(item);
      item->deleteLater();
    }
}

// QGraphicsItem is not a QObject, so the walk up the parents needs dynamic_cast where the child
// list can use qobject_cast.
BasicPageItem* BasicPageItem::PageItemOf(QGraphicsItem* item) {
  for (; item; item = item->parentItem())
    if (auto* page = dynamic_cast<BasicPageItem*>(item))
      return page;
  return nullptr;
}

void BasicPageItem::UpdatePageSize() {
  // Qt must hear of the change while boundingRect still gives the old area, so this comes before
  // m_pageSize is written.
  prepareGeometryChange();
  const QSizeF size = m_source ? m_source->GetPageSize(m_pageNo) : QSizeF(612, 792);
  m_pageSize = QSizeF(SaneLength(size.width()), SaneLength(size.height()));
  // The view places items by their scene rectangle, so the origin only has
  // to be the same for every item of a page size.
  setTransformOriginPoint(m_pageSize.width() / 2, m_pageSize.height() / 2);
}

QRectF BasicPageItem::boundingRect() const {
  // The zoom is left out, since the item's scale applies it: 612 x 792 points at 96 DPI and
  // content scale 1 are 816 x 1056 here at any zoom.
  const qreal k = GetPixelsPerPoint();
  return QRectF(0, 0, m_pageSize.width() * k, m_pageSize.height() * k);
}

void BasicPageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  const QRectF rect = boundingRect();
  painter->fillRect(rect, Qt::white);
  // The whole picture is stretched over the page, so one rendered for another zoom, or capped in
  // size, still fills it.
  if (!m_image.isNull())
    painter->drawImage(rect, m_image, QRectF(QPointF(0, 0), QSizeF(m_image.size())));
  if (m_highlight.width() > 0 && m_highlight.height() > 0) {
    const QRectF box = m_highlight.adjusted(-1, -1, 1, 1).intersected(rect);
    painter->fillRect(box, QColor(255, 242, 128, 100));
    // The item's scale multiplies the pen too, so the width is divided by it to look the same at
    // any zoom: at scale 2 a width of 1 becomes 0.5. The lower bound prevents a division by zero.
    QPen pen(QBrush(QColor(100, 100, 255, 100)), UIScaled(1) / std::max(scale(), 1e-6), Qt::SolidLine, Qt::SquareCap,
             Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
  }
}

QSize BasicPageItem::GetPixelSize() const {
  const QRectF rect = boundingRect();
  return QSize(qRound(rect.width() * scale()), qRound(rect.height() * scale()));
}

QSizeF BasicPageItem::GetScaledSize() const { return boundingRect().size() * scale(); }

QSize BasicPageItem::GetDevicePixelSize() const {
  const QSizeF scaled = GetScaledSize() * GetDevicePixelRatio();
  double w = std::max(1.0, scaled.width());
  double h = std::max(1.0, scaled.height());
  // Sized in 64-bit and kept under the cap, keeping the page's proportions.
  const double pixels = w * h;
  // For 10000 x 20000 pixels the factor is sqrt(67108864 / 200000000), about 0.5793, which gives
  // 5792 x 11585. Rounding down keeps the product under the cap.
  if (pixels > double(kMaxImagePixels)) {
    const double shrink = std::sqrt(double(kMaxImagePixels) / pixels);
    w = std::max(1.0, std::floor(w * shrink));
    h = std::max(1.0, std::floor(h * shrink));
  }
  return QSize(qRound(w), qRound(h));
}

void BasicPageItem::OnPageRendered(std::shared_ptr<ConversionPage>, RenderingJobPtr job) {
  // Jobs are compared by value, not by pointer. A result for a job that has been replaced or
  // dropped meanwhile ends here and leaves the present image and state alone.
  if (m_state != Queued || !job || job->GetPageNo() != m_pageNo || !m_pendingJob || *job != *m_pendingJob)
    return;
  m_state = Rendered;
  m_pendingJob.reset();
  m_image = job->GetImage();
  m_image.setDevicePixelRatio(GetDevicePixelRatio());
  update();
  m_renderedOnce = true;
}

void BasicPageItem::SetImage(const QImage& image) {
  // A null image changes nothing: a pending job stays pending and the old picture stays.
  if (image.isNull())
    return;
  m_state = Rendered;
  m_pendingJob.reset();
  m_image = image;
  m_image.setDevicePixelRatio(GetDevicePixelRatio());
  update();
  m_renderedOnce = true;
}

void BasicPageItem::ReleaseImage() {
  // The state and the job go together with the image, so a result still on its way is refused.
  // WasRenderedOnce keeps its answer.
  m_state = NeedsRendering;
  m_pendingJob.reset();
  m_image = QImage();
}

void BasicPageItem::UpdateRotation() { SetRotation(m_view ? m_view->GetRotation() : 0); }

void BasicPageItem::SetRotation(quint16 degrees) {
  // The view places items by their scene rectangle, so the origin only has
  // to be the same for every item of a page size.
  setTransformOriginPoint(m_pageSize.width() / 2, m_pageSize.height() / 2);
  // Full turns are dropped, so 450 is stored as 90.
  m_rotation = degrees % 360;
  setRotation(m_rotation);
}

bool BasicPageItem::NeedsFormFieldsRendering(const InteractionMode& mode) const {
  return m_formsRecord && m_formsRecord->HasChanged(GetDevicePixelSize(), mode, scale());
}

void BasicPageItem::StampFormFieldsRenderRecord(const InteractionMode& mode) {
  // These must be the same three values that NeedsFormFieldsRendering compares, or the fields
  // would count as changed right after being drawn.
  if (m_formsRecord)
    m_formsRecord->Store(GetDevicePixelSize(), mode, scale());
}

void BasicPageItem::SetFormFieldsRenderRecord(AcroFormsRenderJobInfo* record) {
  // The item keeps one record at a time. The new one becomes a child object, so the QObject base
  // deletes it with the item; null leaves the page without a record.
  delete m_formsRecord;
  m_formsRecord = record;
  if (record)
    record->setParent(this);
}

void BasicPageItem::SetTopLeft(qreal x, qreal y) {
  const QRectF rect = sceneBoundingRect();
  // The scene rectangle includes scale and rotation, so its corner need not be at pos(). The item
  // is therefore shifted by the distance still missing: with pos (100, 100), a corner at (80, 130)
  // and target (0, 0), it moves to (20, -30).
  setPos(pos() + QPointF(x - rect.x(), y - rect.y()));
}

void BasicPageItem::SetCenter(qreal x, qreal y) {
  const QPointF centre = sceneBoundingRect().center();
  setPos(pos() + QPointF(x - centre.x(), y - centre.y()));
}

void BasicPageItem::SetSearchHitRect(const QRectF& rect) {
  m_highlight = rect;
  update();
}

qreal BasicPageItem::GetPixelsPerPoint() {
  // A content scale of 0 (automatic) or a broken one counts as 1.
  qreal content = GetContentScaleFactor();
  // Both factors are forced above zero because the conversions to points divide by the result. At
  // 96 DPI and content scale 1.5 it is 2.
  if (!std::isfinite(content) || content <= 0)
    content = 1;
  qreal dpi = GetScreenDpi();
  if (!std::isfinite(dpi) || dpi <= 0)
    dpi = 96;
  return dpi * content / 72.0;
}

QPointF BasicPageItem::PointsToPixels(const QPointF& p) {
  const qreal k = GetPixelsPerPoint();
  return QPointF(p.x() * k, p.y() * k);
}

QPointF BasicPageItem::PixelsToPoints(const QPointF& p) {
  const qreal k = GetPixelsPerPoint();
  return QPointF(p.x() / k, p.y() / k);
}

QRectF BasicPageItem::PointsToPixelsRect(const QRectF& r) {
  const qreal k = GetPixelsPerPoint();
  return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

QTransform BasicPageItem::PointsToPixels(const QTransform& t) {
  const qreal k = GetPixelsPerPoint();
  // The scaling is applied after t, so the translation in t grows as well: a shift of 10 points
  // becomes 20 pixels at k = 2.
  return t * QTransform::fromScale(k, k);
}

QTransform BasicPageItem::PixelsToPoints(const QTransform& t) {
  const qreal k = GetPixelsPerPoint();
  return t * QTransform::fromScale(1 / k, 1 / k);
}

QPolygonF BasicPageItem::PointsToPixels(const QPolygonF& polygon) {
  QPolygonF result;
  result.reserve(polygon.size());
  for (const QPointF& p : polygon)
    result << PointsToPixels(p);
  return result;
}

QPolygonF BasicPageItem::PixelsToPoints(const QPolygonF& polygon) {
  QPolygonF result;
  result.reserve(polygon.size());
  for (const QPointF& p : polygon)
    result << PixelsToPoints(p);
  return result;
}

QList<QPolygonF> BasicPageItem::PointsToPixels(const QList<QPolygonF>& polygons) {
  QList<QPolygonF> result;
  for (const QPolygonF& polygon : polygons)
    result << PointsToPixels(polygon);
  return result;
}

namespace {
// Every element point scaled; curves stay curves.
QPainterPath ScalePath(const QPainterPath& path, qreal k) { return QTransform::fromScale(k, k).map(path); }
} // namespace

QPainterPath BasicPageItem::PointsToPixels(const QPainterPath& path) { return ScalePath(path, GetPixelsPerPoint()); }

QPainterPath BasicPageItem::PixelsToPoints(const QPainterPath& path) {
  return ScalePath(path, 1 / GetPixelsPerPoint());
}

PointAUS BasicPageItem::PointsToPixels(const PointAUS& p) {
  const qreal k = GetPixelsPerPoint();
  return PointAUS(p.x * k, p.y * k);
}

PointAUS BasicPageItem::PixelsToPoints(const PointAUS& p) {
  const qreal k = GetPixelsPerPoint();
  return PointAUS(p.x / k, p.y / k);
}

QPair<qreal, bool> BasicPageItem::PointsToPixels(const QPair<qreal, bool>& length) {
  return qMakePair(length.first * GetPixelsPerPoint(), length.second);
}

QPair<qreal, bool> BasicPageItem::PixelsToPoints(const QPair<qreal, bool>& length) {
  return qMakePair(length.first / GetPixelsPerPoint(), length.second);
}

RectAUS BasicPageItem::ScreenRectToPageRect(const QRectF& r) {
  // A rectangle dragged leftwards has a negative width: x = 100 and width = -40 at k = 2 give a
  // left edge of 60 / 2 = 30 and a width of 20.
  const qreal k = GetPixelsPerPoint();
  // Never negative: the extent is taken as its magnitude.
  return RectAUS::Make(std::min(r.x(), r.x() + r.width()) / k, std::min(r.y(), r.y() + r.height()) / k,
                       std::abs(r.width()) / k, std::abs(r.height()) / k);
}

} // namespace Vyk
} // namespace Brevanteclor
