#pragma once
// An editable list of font sizes in points, normal (8 to 72) or large (72 to
// 216). Every valid choice is reported; the size read back is checked, and
// unreadable text gives way to the first size of the list.
#include "app/Widgets/ComboBox.h"

namespace Brevanteclor {
namespace Vyk {

class FontSizeComboBox : public ComboBox {
  Q_OBJECT
public:
  explicit FontSizeComboBox(QWidget* parent);
  void FillSizes(bool large);
  // Shown without a report: the row of that text, or the text in the field.
  void SetFontSize(double size);
  double GetFontSize();

signals:
  void FontSizeChanged(double size);

public slots:
  void OnCurrentIndexChanged(int index);
  void OnEditTextFinished();
};

} // namespace Vyk
} // namespace Brevanteclor
