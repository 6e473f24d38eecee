#pragma once
// The look of a form field over its page: the field's own appearance images
// (normal, rollover, down), drawn at the pixel size the view shows them at,
// with a hover frame, a dashed frame while the item is the current one and a
// red frame for a required field. Buttons take clicks and their kind's keys
// through it.
// The images are rendered again only when the size on screen changes or the
// field changed (Invalidate).
#include "app/AcroForms/AcroFormField.h"
#include "app/AcroForms/WidgetItemState.h"

#include <QGraphicsObject>
#include <QImage>
#include <QVector>

class QPen;

namespace Brevanteclor {
namespace Vyk {

class AcroFormFieldBackgroundItem : public QGraphicsObject {
  Q_OBJECT
public:
  // Pressed holds the down look after the mouse has let go: a clicked
  // signature field keeps it, hover or not, until it loses the focus.
  enum State : int { Normal = 0, Hovered = 1, Active = 2, Pressed = 3 };

  AcroFormFieldBackgroundItem(AcroFormPtr field, bool required, QGraphicsItem* parent);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // rect: the field's rectangle in page space.
  virtual void SetGeometry(const QRectF& area);
  // The red frame of a required field, in item units for the scale of the
  // last paint: 3 device pixels on the page, 1 on a thumbnail.
  virtual qreal GetRequiredFrameWidth() const;
  bool IsRequired() const { return required; }
  void SetState(int value);
  int GetState() const { return state; }
  // The look shown now: pressed (by the mouse or the state), then focused
  // (the current item), then hovered, else normal.
  WidgetItemState GetWidgetState() const;
  // Whether clicks and keys turn into Clicked (buttons: yes, unless read-only).
  void SetPressable(bool pressable);
  bool IsPressable() const { return m_pressable; }
  // Whether a press is taken for an editor made on demand: it is reported
  // (EditPressed, in item coordinates) and goes no further down the page.
  void SetEditHost(bool on);
  bool IsEditHost() const { return m_editHost; }
  bool IsPressed() const { return m_pressed; }
  // While an editor over the item shows the value, the images (the value
  // before editing) are not drawn under it.
  void SetImagesHidden(bool hidden);
  bool AreImagesHidden() const { return m_imagesHidden; }
  // The next paint renders the images again.
  void Invalidate();
  // The images of the last paint, and which of them it showed (-1 none).
  const QVector<QImage>& GetImages() const { return images; }
  int GetShownImage() const { return m_shown; }
  // Renders the images for size now (device pixels).
  void RenderAt(const QSize& size);
  // Draws one look at the current size unless it is drawn already.
  void EnsureImage(int kind);
  // How many looks the item drew itself (on the GUI thread) rather than
  // took from the page's rendering job.
  int GetOwnDrawings() const { return m_ownDrawings; }
  // Images drawn elsewhere (normal, rollover, down; the size of the first):
  // shown while the field is shown at that size.
  void SetImages(const QVector<QImage>& given);

signals:
  void Clicked();
  void EditPressed(QPointF pos);
  void FocusGained();
  // The keyboard focus left the item.
  void Deactivated();
  void TabPressed();

protected:
  qreal GetPaintScale() const { return m_paintScale; }
  // The part of the item (item units) the images show in; what lies outside
  // belongs to a live widget drawn over the field. The whole item here.
  virtual QRectF GetImageArea() const { return rect; }
  // The black frame drawn over the look in state look (scale: device pixels
  // an item unit); false for none. Here a dashed one while pressed or
  // current, a solid one twice as wide while hovered, none at rest.
  virtual bool GetFramePen(WidgetItemState look, qreal scale, QPen& pen) const;
  // The same with a thin solid frame at rest as well, left out for a
  // required field, whose red frame marks it alone.
  bool GetFramePenFramedAtRest(WidgetItemState look, qreal scale, QPen& pen) const;
  // Whether the images stay under the dashed frame of the current item (a
  // kind whose editor shows the value then says no).
  virtual bool ShowsImagesWhileActive() const { return true; }
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // The page's queued job draws the fields' looks (for a new size).
  bool LooksAreComing() const;
  // Whether a key clicks a pressable field: none here, the kinds name theirs.
  virtual bool IsClickKey(const QKeyEvent* event) const;
  // Whether the press itself is the click (boxes and radio buttons change at
  // once), rather than a release inside the field.
  virtual bool ClicksOnPress() const { return false; }
  // Whether hovering is ignored while the delete-annotation tool is armed.
  virtual bool IgnoresHoverUnderDeleteTool() const { return true; }
  // A click (a press and release inside, or a click key): Clicked.
  virtual void Click() { emit Clicked(); }
  // A click key on the focused item: a click unless the kind says more.
  virtual void KeyClick() { Click(); }
  // The boxes' key handling: Tab walks on; a click key clicks, held down
  // as often as it repeats; every other key, and a click key after its
  // click, goes on as an item's key does (up to the view).
  void KeyClickThenPassOn(QKeyEvent* event);

private:
  AcroFormPtr m_field;
  bool required;
  bool m_pressable = false;
  bool m_editHost = false;
  bool m_pressed = false;
  bool m_hovered = false;
  bool m_imagesHidden = false;
  int state = Normal;
  int m_shown = -1;
  QRectF rect;
  QVector<QImage> images;
  QSize m_imageSize;
  // Item units to device pixels, as the last paint found it.
  qreal m_paintScale = 1.0;
  // The looks drawn at m_imageSize (bit 0 normal, 1 rollover, 2 down).
  int m_drawn = 0;
  int m_ownDrawings = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
