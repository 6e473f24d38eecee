/*
 * Turns off the item's own input and keeps the required frame's width constant on screen, whatever
 * the thumbnail's zoom.
 */
#include "app/AcroForms/AcroFormFieldThumbnailBackgroundItem.h"

#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {

AcroFormFieldItem::AcroFormFieldThumbnailBackgroundItem::AcroFormFieldThumbnailBackgroundItem(AcroFormPtr field,
                                                                                              bool required,
                                                                                              QGraphicsItem* parent)
    : AcroFormFieldBackgroundItem(std::move(field), required, parent) {
  setAcceptHoverEvents(false);
  setFlag(QGraphicsItem::ItemIsFocusable, false);
  setAcceptedMouseButtons(Qt::NoButton);
}

qreal AcroFormFieldItem::AcroFormFieldThumbnailBackgroundItem::GetRequiredFrameWidth() const {
  // Dividing by the paint scale cancels it: at scale 0.25, one pixel becomes 4 item units, drawn
  // as 1 again.
  return UIScaled(1) / GetPaintScale();
}

} // namespace Vyk
} // namespace Brevanteclor
