#pragma once
// One cell of the thumbnail strip: a 150-pixel square (times the interface
// scale and the strip's zoom) holding the page's picture, fitted so that its
// longer side fills the square less the room of the page-number label, and
// the page number below. The picture is drawn the first time the cell is
// shown.
#include <QGraphicsObject>
#include <QImage>

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;

class ThumbnailPageItem : public QGraphicsObject {
  Q_OBJECT
public:
  ThumbnailPageItem(PdfDocument* document, quint32 pageNo, QGraphicsItem* parent = nullptr);

  quint32 GetPageNo() const { return m_pageNo; }
  // Pixels of the picture at the cell's scale k.
  QSizeF GetImageSize() const;
  QSize GetRenderSize() const;
  QPointF GetImagePosition() const;
  // The page as shown (points) and where the cell draws its picture (cell
  // units): the thumbnail's form fields are placed by them.
  QSizeF GetPageSize() const { return QSizeF(m_pageWidth, m_pageHeight); }
  QRectF GetPictureRect() const;
  const QImage& GetImage() const { return m_image; }
  // Draws the page's picture now (once per render size).
  void Render();
  // Asks the document's rendering thread for the image at the current size
  // (drawn here at once when the document has no such thread).
  void RequestImage();
  // The thread's image; taken only when it has the current size.
  void SetImage(const QImage& image);
  void SetSelected(bool selected);
  bool IsSelected() const { return m_selected; }
  void SetCurrent(bool current);
  // Turns the picture and its frame about their centre (degrees, a multiple
  // of 90); the cell, its backdrop and its number stay upright.
  void SetRotation(int degrees);
  int GetRotation() const { return m_rotation; }

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
  void Clicked(quint32 pageNo);

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
  double Side() const;
  double Fit() const;

  PdfDocument* m_document;
  quint32 m_pageNo;
  double m_pageWidth = 0;
  double m_pageHeight = 0;
  QImage m_image;
  QSize m_requestedSize;
  bool m_selected = false;
  bool m_current = false;
  int m_rotation = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
