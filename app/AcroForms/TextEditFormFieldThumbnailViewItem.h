#pragma once
// A text field on a page thumbnail: its look, as every field there shows it.
#include "app/AcroForms/FormFieldThumbnailViewItem.h"

namespace Brevanteclor {
namespace Vyk {

class TextEditFormFieldThumbnailViewItem : public FormFieldThumbnailViewItem {
public:
  using FormFieldThumbnailViewItem::FormFieldThumbnailViewItem;
};

} // namespace Vyk
} // namespace Brevanteclor
