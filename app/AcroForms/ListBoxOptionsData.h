#pragma once
// Everything a list box's option list is made of, written in one step: the
// options in their order, whether the list keeps them sorted and whether
// several may be selected.
#include "app/AcroForms/ListBoxOptionEntry.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

struct ListBoxOptionsData {
  QVector<ListBoxOptionEntry> options;
  bool sort = false;
  bool multiSelect = false;
};

} // namespace Vyk
} // namespace Brevanteclor
