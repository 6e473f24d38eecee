#pragma once
// A combo box on a page thumbnail: its look, as every field there shows it.
#include "app/AcroForms/FormFieldThumbnailViewItem.h"

namespace Brevanteclor {
namespace Vyk {

class ComboBoxFormFieldThumbnailViewItem : public FormFieldThumbnailViewItem {
public:
  using FormFieldThumbnailViewItem::FormFieldThumbnailViewItem;
};

} // namespace Vyk
} // namespace Brevanteclor
