#include "app/AcroForms/AcroFormFieldMainViewTextBoxBackgroundItem.h"

#include "app/AcroForms/FileSelectItemIndicator.h"
#include "app/Common/UIHelpers.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

AcroFormFieldItem::AcroFormFieldMainViewTextBoxBackgroundItem::AcroFormFieldMainViewTextBoxBackgroundItem(
    AcroFormPtr field, bool required, QGraphicsItem* parent, TextEditFormFieldMainViewItem* owner)
    : AcroFormFieldBackgroundItem(std::move(field), required, parent), m_owner(owner) {}

AcroFormFieldItem::AcroFormFieldMainViewTextBoxBackgroundItem::~AcroFormFieldMainViewTextBoxBackgroundItem() = default;

void AcroFormFieldItem::AcroFormFieldMainViewTextBoxBackgroundItem::SetGeometry(const QRectF& rect) {
  AcroFormFieldBackgroundItem::SetGeometry(rect);
  PlaceIndicator();
}

void AcroFormFieldItem::AcroFormFieldMainViewTextBoxBackgroundItem::SetFileSelectIndicatorVisible(bool visible) {
  // Made when first shown: most text fields never choose a file, and a page
  // of hundreds of them would make as many hidden marks.
  if (!m_indicator) {
    if (!visible)
      return;
    m_indicator = new FileSelectItemIndicator(m_owner, this, 0, 0, 0, 0);
  }
  m_indicator->setVisible(visible);
  if (visible)
    PlaceIndicator();
}

void AcroFormFieldItem::AcroFormFieldMainViewTextBoxBackgroundItem::PlaceIndicator() {
  if (!m_indicator)
    return;
  const QRectF rect = boundingRect();
  // A box too low for a mark of one unit shows none.
  const qreal side = std::max(0, std::min(UIScaled(26), static_cast<int>(std::ceil(rect.height() - 4))));
  m_indicator->SetRect(rect.width() - side - 2, 2, side, side);
}

} // namespace Vyk
} // namespace Brevanteclor
