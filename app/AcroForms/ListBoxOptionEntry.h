#pragma once
// One option of a list box as a program writes it: the value the form sends,
// the text the list shows (empty when the option has one text only), and
// whether the option is part of the default selection.
#include <QString>

namespace Brevanteclor {
namespace Vyk {

struct ListBoxOptionEntry {
  QString exportValue;
  QString displayText;
  bool selected = false;
};

} // namespace Vyk
} // namespace Brevanteclor
