#pragma once
// The graphics item of one page of a document view: the page's size in pixels
// at zoom 1 (the zoom is the item's scale, the view rotation its rotation), the
// last rendered image (white until there is one), whether the page needs a
// render and which job is pending, and a search-hit highlight. It also holds
// the one factor between points and pixels.
#include "app/Views/RenderingJob.h"
#include "app/Wrappers/VykUserSpace.h"

#include <QGraphicsObject>
#include <QImage>
#include <QPainterPath>
#include <QPair>
#include <QPolygonF>
#include <QTransform>
#include <QVector>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

class AcroFormField;
class AcroFormFieldItem;
class AcroFormsRenderJobInfo;
class Annotation;
class AnnotationViewItem;
class BasicDocView;
class ConversionPage;
class LayerItem;
class PageRenderSource;

class BasicPageItem : public QGraphicsObject {
public:
  enum RenderState : int { Rendered = 0, NeedsRendering = 1, Queued = 2 };
  // Images of a page are never larger than this many device pixels; a page
  // zoomed beyond it is drawn from a smaller image, stretched.
  static constexpr qint64 kMaxImagePixels = qint64(64) * 1024 * 1024;

  BasicPageItem(PageRenderSource* source, quint32 pageNo, BasicDocView* view, QGraphicsItem* parent = nullptr);
  ~BasicPageItem() override;

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  virtual QSize GetDevicePixelSize() const;
  // Image pixels per page point across and down: 1 where the page is drawn
  // at the view's own pixels per point (the main view), the thumbnail's
  // picture size over the page size on a thumbnail.
  virtual qreal GetRenderScaleX() const { return 1.0; }
  virtual qreal GetRenderScaleY() const { return 1.0; }
  virtual QPointF GetContentOffset() const { return QPointF(); }
  // The view's pixels per page point over the pixels per point, before the
  // device pixel ratio: what the fields' looks are scaled by. The item's
  // scale (the main view's zoom) unless the page is laid out otherwise.
  virtual qreal GetFormFieldsZoom() const { return scale(); }
  // The layer the page's form-field items lie on (its coordinates are page
  // points); null for a page that shows no live fields.
  virtual LayerItem* GetLayerItem() const { return nullptr; }
  // Takes the image when the job is this item's pending one, for its page
  // (the job names the page; the page itself may be absent).
  virtual void OnPageRendered(std::shared_ptr<ConversionPage> page, RenderingJobPtr job);
  virtual void ReleaseImage();
  // An image rendered at once on the GUI thread takes the place of any job
  // still pending for the page.
  virtual void SetImage(const QImage& image);
  virtual void UpdateRotation();
  virtual void SetRotation(quint16 degrees);
  // Whether the page's form fields were last drawn for another image size
  // (or zoom) than now: only then does a render job ask for them. Without a
  // record (a view that shows no fields) never.
  virtual bool NeedsFormFieldsRendering(const InteractionMode& mode) const;
  // The fields were drawn again for the present size (and zoom).
  void StampFormFieldsRenderRecord(const InteractionMode& mode);
  AcroFormsRenderJobInfo* GetFormFieldsRenderRecord() const { return m_formsRecord; }

  // Pixels at the item's scale, rounded; the same unrounded; in device pixels (capped).
  QSize GetPixelSize() const;
  QSizeF GetScaledSize() const;
  quint32 GetPageNo() const { return m_pageNo; }
  QSizeF GetPageSizeInPoints() const { return m_pageSize; }
  QImage GetImage() const { return m_image; }
  bool HasImage() const { return !m_image.isNull(); }
  bool WasRenderedOnce() const { return m_renderedOnce; }
  quint16 GetRotation() const { return m_rotation; }
  int GetRenderState() const { return m_state; }
  void SetRenderState(int state) { m_state = state; }
  const RenderingJobPtr& GetPendingJob() const { return m_pendingJob; }
  void SetPendingJob(const RenderingJobPtr& job) { m_pendingJob = job; }
  void ResetPendingJob() { m_pendingJob.reset(); }
  // The fields' looks drawn with the page's picture have come and wait for
  // the document's lock to be put on the items: they stay stretched until then.
  bool AreLooksWaiting() const { return m_looksWaiting; }
  void SetLooksWaiting(bool waiting) { m_looksWaiting = waiting; }
  // Moves the item so that the top left corner (or the centre) of its scene
  // rectangle lands on the point.
  void SetTopLeft(qreal x, qreal y);
  void SetCenter(qreal x, qreal y);
  // Reads the page's size again (after the page changed).
  void UpdatePageSize();
  // The rectangle of a search hit (item pixels), drawn over the page.
  void SetSearchHitRect(const QRectF& rect);
  void ClearSearchHitRect() { SetSearchHitRect(QRectF()); }
  QRectF GetSearchHitRect() const { return m_highlight; }

  // The annotation and form-field items that lie on the page, in the order
  // they were added. An item leaves the list when it is deleted; the page
  // item does not own them (the graphics tree and the form controller do).
  const QVector<QObject*>& GetChildItems() const { return m_childItems; }
  bool ContainsChildItem(const QObject* item) const;
  void AddChildItem(QObject* item);
  void RemoveChildItem(QObject* item);
  // The first child whose annotation or field is the given one (by the
  // model's equality); null when none.
  AnnotationViewItem* FindChildItem(const std::shared_ptr<Annotation>& annotation) const;
  AcroFormFieldItem* FindChildItem(const std::shared_ptr<AcroFormField>& field) const;
  // The form-field items among them, in the order they were added (the
  // page's field order), and one operation on each: looks drawn again, the
  // field's value shown again, placed again.
  QVector<AcroFormFieldItem*> GetFormFieldItems() const;
  void RerenderFormFieldItems();
  void RefreshFormFieldItems();
  void UpdateFormFieldItemsGeometry();
  // The item of field shows its value again (none: nothing happens).
  void UpdateFormFieldItem(const std::shared_ptr<AcroFormField>& field);
  // The items of the annotations leave the list and are deleted once control
  // returns to the event loop (one of them may be the sender of the request).
  virtual void RemoveAnnotationItems(const QVector<std::shared_ptr<Annotation>>& annotations);
  // The field's item (if the page has one) gets its three looks (normal,
  // rollover, down) drawn again at the size its field covers now.
  void UpdateFormFieldItemImages(const std::shared_ptr<AcroFormField>& field);
  // Device pixels per page point at which field looks are drawn: the view's
  // pixels per point, the item's zoom for fields and the screen's device
  // pixel ratio; 0 for a page that shows no fields (no record of them).
  qreal GetFormsRenderScale() const;
  // The page item an item lies on: the item itself or its nearest ancestor
  // that is one; null when none.
  static BasicPageItem* PageItemOf(QGraphicsItem* item);

  // Points and pixels: k = screen DPI x content scale / 72, read on every call.
  static qreal GetPixelsPerPoint();
  static QPointF PointsToPixels(const QPointF& p);
  static QPointF PixelsToPoints(const QPointF& p);
  static QRectF PointsToPixelsRect(const QRectF& r);
  static QTransform PointsToPixels(const QTransform& t);
  static QTransform PixelsToPoints(const QTransform& t);
  static QPolygonF PointsToPixels(const QPolygonF& polygon);
  static QPolygonF PixelsToPoints(const QPolygonF& polygon);
  static QList<QPolygonF> PointsToPixels(const QList<QPolygonF>& polygons);
  static QPainterPath PointsToPixels(const QPainterPath& path);
  static QPainterPath PixelsToPoints(const QPainterPath& path);
  // A point held in the page-space type, scaled and kept in that type.
  static PointAUS PointsToPixels(const PointAUS& p);
  static PointAUS PixelsToPoints(const PointAUS& p);
  // A length with its flag: the length scaled, the flag passed on unchanged.
  static QPair<qreal, bool> PointsToPixels(const QPair<qreal, bool>& length);
  static QPair<qreal, bool> PixelsToPoints(const QPair<qreal, bool>& length);
  // A rectangle in item pixels (either direction) as a page rectangle in points.
  static RectAUS ScreenRectToPageRect(const QRectF& pixels);

protected:
  // Owned (a child object): the record of the view kind's field images.
  void SetFormFieldsRenderRecord(AcroFormsRenderJobInfo* record);

  BasicDocView* m_view;

private:
  int m_state = NeedsRendering;
  RenderingJobPtr m_pendingJob;
  bool m_looksWaiting = false;
  bool m_renderedOnce = false;
  PageRenderSource* m_source;
  quint32 m_pageNo;
  QImage m_image;
  quint16 m_rotation = 0;
  QRectF m_highlight;
  QSizeF m_pageSize;
  AcroFormsRenderJobInfo* m_formsRecord = nullptr;
  QVector<QObject*> m_childItems;
};

} // namespace Vyk
} // namespace Brevanteclor
