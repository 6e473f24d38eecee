#pragma once
// A text field's look on a page of the main view: the plain look, plus the
// file-select mark at its right end that a file-select field shows (a square
// with a plus, as high as the box allows, at most 26 units).
#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/AcroFormFieldItem.h"

namespace Brevanteclor {
namespace Vyk {

class TextEditFormFieldMainViewItem;

class AcroFormFieldItem::AcroFormFieldMainViewTextBoxBackgroundItem : public AcroFormFieldBackgroundItem {
public:
  class FileSelectItemIndicator;

  AcroFormFieldMainViewTextBoxBackgroundItem(AcroFormPtr field, bool required, QGraphicsItem* parent,
                                             TextEditFormFieldMainViewItem* owner);
  ~AcroFormFieldMainViewTextBoxBackgroundItem() override;

  void SetGeometry(const QRectF& rect) override;
  void SetFileSelectIndicatorVisible(bool visible);
  // Null until the mark is first shown.
  FileSelectItemIndicator* GetFileSelectIndicator() const { return m_indicator; }

private:
  void PlaceIndicator();

  TextEditFormFieldMainViewItem* m_owner;
  FileSelectItemIndicator* m_indicator = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
