#pragma once
// A field's look on a page thumbnail: the field's images at the thumbnail's
// size and, for a required field, a red frame one device pixel wide. It takes
// no hover, focus or clicks: those belong to the thumbnail.
#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/AcroFormFieldItem.h"

namespace Brevanteclor {
namespace Vyk {

class AcroFormFieldItem::AcroFormFieldThumbnailBackgroundItem : public AcroFormFieldBackgroundItem {
public:
  AcroFormFieldThumbnailBackgroundItem(AcroFormPtr field, bool required, QGraphicsItem* parent);

  qreal GetRequiredFrameWidth() const override;
};

} // namespace Vyk
} // namespace Brevanteclor
