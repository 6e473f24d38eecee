/*
 * Shows the application's unit as one of four items and writes the user's choice back. An index
 * change becomes a unit through UnitOfIndex, is stored with SetCommonUnit and is then announced
 * with the old and the new unit.
 */
#include "app/Widgets/UnitsComboBox.h"

#include <QCoreApplication>

namespace Brevanteclor {
namespace Vyk {

UnitsComboBox::UnitsComboBox(QWidget* parent) : ComboBox(parent), m_unit(static_cast<CommonUnit>(GetCommonUnit())) {
  // UnitOfIndex and the switch below rely on this order.
  for (const char* text : {"Inches", "cm", "mm", "Points"})
    addItem(QCoreApplication::translate("QObject", text));
  setMinimumWidth(UIScaled(80));
  setInsertPolicy(QComboBox::NoInsert);
  switch (int(m_unit)) {
  case Cm: setCurrentIndex(1); break;
  case Mm: setCurrentIndex(2); break;
  case Points: setCurrentIndex(3); break;
  default: setCurrentIndex(0); break;
  }
  // Connected last, so that selecting the starting item neither stores nor announces a unit.
  connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &UnitsComboBox::OnIndexChanged);
}

CommonUnit UnitsComboBox::UnitOfIndex(int index) {
  switch (index) {
  case 1: return Cm;
  case 2: return Mm;
  case 3: return Points;
  default: return Inches;
  }
}

void UnitsComboBox::OnIndexChanged(int index) {
  const CommonUnit unit = UnitOfIndex(index);
  if (unit == m_unit)
    return;
  SetCommonUnit(unit);
  emit UnitsChanged(m_unit, unit);
  m_unit = unit;
}

} // namespace Vyk
} // namespace Brevanteclor
