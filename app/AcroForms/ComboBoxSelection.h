#pragma once
// The value of a combo box: none, an option by index, or a typed text.
#include <QMetaType>
#include <QString>

namespace Brevanteclor {
namespace Vyk {

struct ComboBoxSelection {
  enum Type : int { None = 0, Index = 1, Text = 2 };
  int type = None;
  int index = -1;
  QString text;
};

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::ComboBoxSelection)
