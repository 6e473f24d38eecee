/*
 * Splits a combo box item between the strip under its drop-down button and the remaining area
 * where images show. GetImageArea subtracts what GetButtonStrip returns, so both switches must
 * treat each turn alike or the images would overlap the button or leave a gap.
 */
#include "app/AcroForms/AcroFormFieldMainViewComboBoxBackgroundItem.h"

#include "app/Common/UIHelpers.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

AcroFormFieldItem::AcroFormFieldMainViewComboBoxBackgroundItem::AcroFormFieldMainViewComboBoxBackgroundItem(
    AcroFormPtr field, bool required, QGraphicsItem* parent)
    : AcroFormFieldBackgroundItem(field, required, parent), m_field(std::move(field)) {}

QRectF AcroFormFieldItem::AcroFormFieldMainViewComboBoxBackgroundItem::GetButtonStrip() const {
  // Item units, starting at the item's own corner.
  const QRectF rect = boundingRect();
  // The image reaches one unit under the 18-unit button, so no seam shows
  // between them.
  const qreal strip = static_cast<qreal>(static_cast<int>(UIScaledF(18) - 1));
  const int rotation = m_field ? m_field->GetShownTurn() : 0;
  switch (rotation) {
  case 90: {
    // Capped at the item's height, so on a very low field the strip takes everything and the image
    // area shrinks to zero instead of going negative.
    const qreal h = std::min(strip, rect.height());
    return QRectF(0, rect.height() - h, rect.width(), h);
  }
  case 180: return QRectF(0, 0, std::min(strip, rect.width()), rect.height());
  case 270: return QRectF(0, 0, rect.width(), std::min(strip, rect.height()));
  default: {
    const qreal w = std::min(strip, rect.width());
    return QRectF(rect.width() - w, 0, w, rect.height());
  }
  }
}

QRectF AcroFormFieldItem::AcroFormFieldMainViewComboBoxBackgroundItem::GetImageArea() const {
  const QRectF rect = boundingRect();
  const QRectF strip = GetButtonStrip();
  switch (m_field ? m_field->GetShownTurn() : 0) {
  case 90: return QRectF(0, 0, rect.width(), rect.height() - strip.height());
  case 180: return QRectF(strip.width(), 0, rect.width() - strip.width(), rect.height());
  case 270: return QRectF(0, strip.height(), rect.width(), rect.height() - strip.height());
  // With a strip of 17 on an item 100 wide, images get 0 to 83 and the strip starts at 83.
  default: return QRectF(0, 0, rect.width() - strip.width(), rect.height());
  }
}

} // namespace Vyk
} // namespace Brevanteclor
