#include "app/AcroForms/AcroFormFieldBackgroundItem.h"

#include "app/AcroForms/DeleteToolGuard.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/RenderingJob.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

AcroFormFieldBackgroundItem::AcroFormFieldBackgroundItem(AcroFormPtr field, bool required, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_field(std::move(field)), required(required) {
  setAcceptHoverEvents(true);
  setAcceptedMouseButtons(Qt::NoButton);
  setFlag(ItemIsFocusable, true);
}

QRectF AcroFormFieldBackgroundItem::boundingRect() const { return rect; }

void AcroFormFieldBackgroundItem::SetGeometry(const QRectF& area) {
  prepareGeometryChange();
  rect = QRectF(0, 0, std::max<qreal>(area.width(), 0), std::max<qreal>(area.height(), 0));
  setPos(area.topLeft());
  Invalidate();
}

WidgetItemState AcroFormFieldBackgroundItem::GetWidgetState() const {
  if (m_pressed || state == Pressed)
    return WidgetItemState::Pressed;
  if (state == Active)
    return WidgetItemState::Focused;
  if (m_hovered || state == Hovered)
    return WidgetItemState::Hover;
  return WidgetItemState::Normal;
}

qreal AcroFormFieldBackgroundItem::GetRequiredFrameWidth() const { return UIScaled(2.5) / m_paintScale; }

void AcroFormFieldBackgroundItem::SetState(int value) {
  state = value;
  update();
}

void AcroFormFieldBackgroundItem::SetPressable(bool pressable) {
  m_pressable = pressable;
  m_pressed = false;
  setAcceptedMouseButtons(pressable ? Qt::LeftButton : Qt::NoButton);
  setCursor(pressable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AcroFormFieldBackgroundItem::SetEditHost(bool on) {
  m_editHost = on;
  setAcceptedMouseButtons(on || m_pressable ? Qt::LeftButton : Qt::NoButton);
  setCursor(on ? Qt::IBeamCursor : m_pressable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AcroFormFieldBackgroundItem::SetImagesHidden(bool hidden) {
  if (hidden == m_imagesHidden)
    return;
  m_imagesHidden = hidden;
  update();
}

void AcroFormFieldBackgroundItem::Invalidate() {
  m_imageSize = QSize();
  update();
}

void AcroFormFieldBackgroundItem::EnsureImage(int kind) {
  if (kind < 0 || kind > 2 || (m_drawn & (1 << kind)))
    return;
  m_drawn |= 1 << kind;
  if (images.size() < 3)
    images.resize(3);
  if (!m_field || m_imageSize.isEmpty())
    return;
  // A field that cannot be drawn (a damaged appearance, a missing font)
  // shows nothing and stays usable; the failure is logged once per size and
  // look, never put in a box from inside a paint.
  try {
    ++m_ownDrawings;
    images[kind] = m_field->RenderImage(m_imageSize, kind);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
    images[kind] = QImage();
  }
}

void AcroFormFieldBackgroundItem::RenderAt(const QSize& size) {
  QVector<QImage> made(3);
  // A field that cannot be drawn (a damaged appearance, a missing font)
  // shows nothing and stays usable; the failure is logged once per size,
  // never put in a box from inside a paint.
  if (m_field && !size.isEmpty())
    try {
      ++m_ownDrawings;
      m_field->RenderImages(size, made);
    } catch (const KOB::Errors& errors) {
      VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
      made = QVector<QImage>(3);
    }
  images = made;
  m_imageSize = size;
  m_drawn = 7;
}

bool AcroFormFieldBackgroundItem::LooksAreComing() const {
  for (const QGraphicsItem* item = parentItem(); item; item = item->parentItem())
    if (const auto* page = dynamic_cast<const BasicPageItem*>(item))
      return page->AreLooksWaiting() || (page->GetRenderState() == BasicPageItem::Queued && page->GetPendingJob() &&
                                         page->GetPendingJob()->GetRenderFormFields());
  return false;
}

void AcroFormFieldBackgroundItem::SetImages(const QVector<QImage>& given) {
  if (given.isEmpty() || given[0].isNull())
    return;
  images = given;
  images.resize(3);
  m_imageSize = given[0].size();
  // The looks not given are drawn when first shown.
  m_drawn = 0;
  for (int kind = 0; kind < 3; ++kind)
    if (!images[kind].isNull())
      m_drawn |= 1 << kind;
  update();
}

void AcroFormFieldBackgroundItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  if (rect.isEmpty())
    return;
  const QTransform& t = painter->worldTransform();
  const qreal scale = std::max<qreal>(std::hypot(t.m11(), t.m12()), 1e-6);
  m_paintScale = scale;
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  const QRectF onScreen = t.mapRect(rect);
  // The field's rotation is already in its page-space rectangle: the images
  // come at the size the rectangle covers on the device.
  const QSize wanted(static_cast<int>(RoundHalfAwayFromZero(onScreen.width() * ratio)),
                     static_cast<int>(RoundHalfAwayFromZero(onScreen.height() * ratio)));
  // Each look is drawn the first time it is shown at this size: most fields
  // are never hovered or pressed.
  // While the page's job is drawing the looks for the new size, the ones at
  // hand are shown stretched, as the page's own image is.
  const bool stretched = wanted != m_imageSize && !images.value(0).isNull() && LooksAreComing();
  if (wanted != m_imageSize && !stretched) {
    images = QVector<QImage>(3);
    m_drawn = 0;
    m_imageSize = wanted;
  }

  painter->setRenderHint(QPainter::Antialiasing, true);
  m_shown = -1;
  // A focused field keeps its normal look under the mouse.
  int index = m_imagesHidden || (state == Active && !ShowsImagesWhileActive()) ? -1 : 0;
  const WidgetItemState look = GetWidgetState();
  if (index >= 0 && look == WidgetItemState::Pressed)
    index = 2;
  else if (index >= 0 && look == WidgetItemState::Hover)
    index = 1;
  if (index >= 0) {
    if (!stretched)
      EnsureImage(index);
    if (index >= images.size() || images[index].isNull()) {
      index = 0;
      if (!stretched)
        EnsureImage(0);
    }
    m_shown = index < images.size() && !images[index].isNull() ? index : -1;
  }
  const QRectF area = GetImageArea().intersected(rect);
  if (m_shown >= 0 && !area.isEmpty()) {
    const QImage& image = images[m_shown];
    // The area in image pixels: the images cover the whole item.
    const qreal sx = image.width() / rect.width();
    const qreal sy = image.height() / rect.height();
    const QRect source(static_cast<int>(RoundHalfAwayFromZero(area.x() * sx)),
                       static_cast<int>(RoundHalfAwayFromZero(area.y() * sy)),
                       static_cast<int>(RoundHalfAwayFromZero(area.width() * sx)),
                       static_cast<int>(RoundHalfAwayFromZero(area.height() * sy)));
    if (t.type() <= QTransform::TxScale && ratio == 1.0 && !stretched) {
      // Pixel for pixel at the nearest device pixel: the images are drawn at
      // exactly this size, and a fractional offset would blur them.
      painter->save();
      painter->resetTransform();
      painter->drawImage(QPointF(std::round(onScreen.left()) + source.x(), std::round(onScreen.top()) + source.y()),
                         image, source);
      painter->restore();
    } else {
      painter->drawImage(area, image, QRectF(source));
    }
  }

  QPen frame(Qt::black);
  frame.setJoinStyle(Qt::MiterJoin);
  frame.setCapStyle(Qt::SquareCap);
  const bool drawFrame = GetFramePen(look, scale, frame);
  if (required) {
    painter->save();
    painter->setPen(QPen(Qt::red, GetRequiredFrameWidth()));
    painter->drawRect(rect);
    painter->restore();
  }
  if (drawFrame) {
    painter->save();
    painter->setPen(frame);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect);
    painter->restore();
  }
}

bool AcroFormFieldBackgroundItem::GetFramePen(WidgetItemState look, qreal scale, QPen& pen) const {
  if (look == WidgetItemState::Focused || look == WidgetItemState::Pressed) {
    pen.setStyle(Qt::DashLine);
    pen.setWidthF(UIScaled(1) / scale);
    return true;
  }
  if (look == WidgetItemState::Hover) {
    pen.setStyle(Qt::SolidLine);
    pen.setWidthF(UIScaled(2) / scale);
    return true;
  }
  return false;
}

bool AcroFormFieldBackgroundItem::GetFramePenFramedAtRest(WidgetItemState look, qreal scale, QPen& pen) const {
  if (AcroFormFieldBackgroundItem::GetFramePen(look, scale, pen))
    return true;
  if (required)
    return false;
  pen.setStyle(Qt::SolidLine);
  pen.setWidthF(UIScaled(1) / scale);
  return true;
}

void AcroFormFieldBackgroundItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  if (IgnoresHoverUnderDeleteTool() && DeleteToolGuard::IsActive(this)) {
    event->ignore();
    return;
  }
  m_hovered = true;
  update();
  QGraphicsObject::hoverEnterEvent(event);
}

void AcroFormFieldBackgroundItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  if (IgnoresHoverUnderDeleteTool() && DeleteToolGuard::IsActive(this) && !m_hovered) {
    event->ignore();
    return;
  }
  m_hovered = false;
  update();
  QGraphicsObject::hoverLeaveEvent(event);
}

void AcroFormFieldBackgroundItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::LeftButton && DeleteToolGuard::IsActive(this)) {
    event->accept();
    DeleteToolGuard::ShowNotice();
    return;
  }
  if (m_editHost && !m_pressable && event->button() == Qt::LeftButton) {
    event->accept();
    emit EditPressed(event->pos());
    return;
  }
  if (!m_pressable || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  m_pressed = true;
  setFocus(Qt::MouseFocusReason);
  update();
  event->accept();
  if (ClicksOnPress())
    Click();
}

void AcroFormFieldBackgroundItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  if (!m_pressed) {
    event->ignore();
    return;
  }
  m_pressed = false;
  // The button keeps the keyboard from its press: it shows the focused look
  // until the focus leaves it, also after a release outside that clicks
  // nothing.
  state = Active;
  update();
  event->accept();
  // A press that leaves the field before release is no click.
  if (!ClicksOnPress() && rect.contains(event->pos()))
    Click();
}

void AcroFormFieldBackgroundItem::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier) {
    event->accept();
    emit TabPressed();
    return;
  }
  if (m_pressable && IsClickKey(event) && !event->isAutoRepeat()) {
    event->accept();
    KeyClick();
    return;
  }
  event->ignore();
}

void AcroFormFieldBackgroundItem::KeyClickThenPassOn(QKeyEvent* event) {
  if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier) {
    event->accept();
    emit TabPressed();
    return;
  }
  if (m_pressable && IsClickKey(event))
    KeyClick();
  QGraphicsObject::keyPressEvent(event);
}

bool AcroFormFieldBackgroundItem::IsClickKey(const QKeyEvent*) const { return false; }

void AcroFormFieldBackgroundItem::focusInEvent(QFocusEvent* event) {
  QGraphicsObject::focusInEvent(event);
  emit FocusGained();
}

void AcroFormFieldBackgroundItem::focusOutEvent(QFocusEvent* event) {
  QGraphicsObject::focusOutEvent(event);
  emit Deactivated();
}

} // namespace Vyk
} // namespace Brevanteclor
