#pragma once
// One cell of the thumbnail strip: a 150-pixel square (times the interface
// scale and the strip's zoom) holding the page's picture, fitted so that its
// longer side fills the square less the room of the page-number label, and
// the page number below. The strip queues the picture on the document's
// rendering thread at exactly the cell's picture size. The picture, its frame
// and the number are children drawn at screen pixels; the cell itself paints
// only the selection backdrop and the keyboard frame.
#include "app/Views/BasicPageItem.h"

class QGraphicsSimpleTextItem;

namespace Brevanteclor {
namespace Vyk {

class LayerItem;
class ThumbnailViewArea;

class ThumbnailPageItem : public BasicPageItem {
  Q_OBJECT
public:
  class ThumbnailPageFrameItem;

  ThumbnailPageItem(PageRenderSource* source, quint32 pageNo, BasicDocView* view, QGraphicsItem* parent = nullptr);

  // Pixels of the picture at the cell's scale k.
  QSizeF GetImageSize() const;
  QSize GetRenderSize() const;
  QPointF GetImagePosition() const;
  // The page as shown (points) and where the cell draws its picture (cell
  // units): the thumbnail's form fields are placed by them.
  QSizeF GetPageSize() const { return QSizeF(m_pageWidth, m_pageHeight); }
  QRectF GetPictureRect() const;
  // The frame's rectangle: rect grown by half a scaled pixel on every side.
  void SetFrameRect(const QRectF& rect);
  // The number centred under the picture, 19 scaled pixels above the cell's bottom.
  void PlacePageNumberLabel();
  LayerItem* GetImageLayer() const { return m_imageLayer; }
  // The layer the thumbnail's form fields lie on, in page space; the form
  // fields' controller makes it, places it and deletes it.
  LayerItem* GetLayerItem() const override { return m_formFieldsLayer; }
  void SetFormFieldsLayer(LayerItem* layer) { m_formFieldsLayer = layer; }
  ThumbnailPageFrameItem* GetFrameItem() const { return m_frame; }
  QGraphicsSimpleTextItem* GetPageNumberLabel() const { return m_label; }
  void SetSelected(bool selected);
  bool IsSelected() const { return m_selected; }
  void SetCurrent(bool current);
  bool IsCurrent() const { return m_current; }
  // Stored for a colour mark; nothing in the program marks cells in colour.
  void SetHighlightColor(const QColor& color);
  // Only the picture and its frame turn, about their centre; the cell, its
  // backdrop and its number stay upright.
  void SetRotation(quint16 degrees) override;
  int GetRotation() const { return m_turn; }

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  QSize GetDevicePixelSize() const override { return GetRenderSize(); }
  qreal GetRenderScaleX() const override;
  qreal GetRenderScaleY() const override;
  QPointF GetContentOffset() const override { return GetImagePosition(); }
  void OnPageRendered(std::shared_ptr<ConversionPage> page, RenderingJobPtr job) override;
  void ReleaseImage() override;
  // The fields lie over the picture, fitted into the cell.
  qreal GetFormFieldsZoom() const override;

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
  double Side() const;
  double Fit() const;
  // The picture layer and the frame from the present geometry, turned.
  void PlaceImageAndFrame();

  LayerItem* m_imageLayer = nullptr;
  LayerItem* m_formFieldsLayer = nullptr;
  ThumbnailPageFrameItem* m_frame = nullptr;
  QGraphicsSimpleTextItem* m_label = nullptr;
  double m_pageWidth = 0;
  double m_pageHeight = 0;
  bool m_selected = false;
  bool m_current = false;
  QColor m_highlight = Qt::transparent;
  int m_turn = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
