#pragma once
// A push button on a page thumbnail: its look, as every field there shows it.
#include "app/AcroForms/FormFieldThumbnailViewItem.h"

namespace Brevanteclor {
namespace Vyk {

class PushButtonFormFieldThumbnailViewItem : public FormFieldThumbnailViewItem {
public:
  using FormFieldThumbnailViewItem::FormFieldThumbnailViewItem;
};

} // namespace Vyk
} // namespace Brevanteclor
