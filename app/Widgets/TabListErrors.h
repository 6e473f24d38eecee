#pragma once
// The refusal of a bad call by the document tab bar and the tab widget: both
// report it the same way, as one error record in the error box.
#include <initializer_list>

class QWidget;

namespace Brevanteclor {
namespace Vyk {

class TabListErrors {
public:
  // One error record (code, the call, its line and up to three numbers as
  // data, index first) shown in the error box over parent.
  static void Report(QWidget* parent, unsigned code, const char* function, int line,
                     std::initializer_list<int> data = {});
};

} // namespace Vyk
} // namespace Brevanteclor
