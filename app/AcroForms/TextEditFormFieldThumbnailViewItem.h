#pragma once
// A text field on a page thumbnail: its look, as every field there shows it.
#include "app/AcroForms/ThumbnailAcroFormFieldItem.h"

namespace Brevanteclor {
namespace Vyk {

class TextEditFormFieldThumbnailViewItem : public ThumbnailAcroFormFieldItem {
public:
  using ThumbnailAcroFormFieldItem::ThumbnailAcroFormFieldItem;
};

} // namespace Vyk
} // namespace Brevanteclor
