#pragma once
// A combo box's look on a page of the main view. Idle, it shows the field's
// own appearance everywhere but on the strip the live drop-down button
// covers, so the field looks as printed with a working button at its end;
// while the field is being edited it shows only the dashed frame, and the
// text part beneath shows the value.
#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/AcroFormFieldItem.h"

namespace Brevanteclor {
namespace Vyk {

class AcroFormFieldItem::AcroFormFieldMainViewComboBoxBackgroundItem : public AcroFormFieldBackgroundItem {
public:
  AcroFormFieldMainViewComboBoxBackgroundItem(AcroFormPtr field, bool required, QGraphicsItem* parent);

  // The strip under the button, in item units, by the page's turn: right
  // (0), bottom (90), left (180), top (270). Empty when the field has none.
  QRectF GetButtonStrip() const;
  // The part of the item the images show in: all but the button's strip.
  QRectF GetImageArea() const override;

protected:
  bool ShowsImagesWhileActive() const override { return false; }

private:
  AcroFormPtr m_field;
};

} // namespace Vyk
} // namespace Brevanteclor
