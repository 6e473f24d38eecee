#pragma once
// A push button on a page thumbnail: its look, as every field there shows it.
#include "app/AcroForms/ThumbnailAcroFormFieldItem.h"

namespace Brevanteclor {
namespace Vyk {

class PushButtonFormFieldThumbnailViewItem : public ThumbnailAcroFormFieldItem {
public:
  using ThumbnailAcroFormFieldItem::ThumbnailAcroFormFieldItem;
};

} // namespace Vyk
} // namespace Brevanteclor
