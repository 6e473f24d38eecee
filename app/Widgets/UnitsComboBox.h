#pragma once
// Picks the application-wide measurement unit: inches, cm, mm or points.
#include "app/Common/UIHelpers.h"
#include "app/Widgets/ComboBox.h"

namespace Brevanteclor {
namespace Vyk {

class UnitsComboBox : public ComboBox {
  Q_OBJECT
public:
  explicit UnitsComboBox(QWidget* parent);
  // Of the current item; inches without one.
  CommonUnit GetUnits() const { return UnitOfIndex(currentIndex()); }
  static CommonUnit UnitOfIndex(int index);

signals:
  void UnitsChanged(Brevanteclor::Vyk::CommonUnit previous, Brevanteclor::Vyk::CommonUnit current);

private:
  void OnIndexChanged(int index);

  CommonUnit m_unit;
};

} // namespace Vyk
} // namespace Brevanteclor
