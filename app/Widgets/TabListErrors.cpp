#include "app/Widgets/TabListErrors.h"

#include "app/Common/ErrorTexts.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "common/Errors.h"

#include <string>

namespace Brevanteclor {
namespace Vyk {

void TabListErrors::Report(QWidget* parent, unsigned code, const char* function, int line,
                           std::initializer_list<int> data) {
  std::wstring texts[3];
  int n = 0;
  for (int value : data)
    if (n < 3)
      texts[n++] = std::to_wstring(value);
  KOB::Errors errors;
  if (n == 0)
    errors = KOB::Errors(GetErrorName(code), function, line);
  else if (n == 1)
    errors = KOB::Errors(GetErrorName(code), function, line, texts[0]);
  else if (n == 2)
    errors = KOB::Errors(GetErrorName(code), function, line, texts[0], texts[1]);
  else
    errors = KOB::Errors(GetErrorName(code), function, line, texts[0], texts[1], texts[2]);
  ErrorMessageDialog::Exec(errors, parent);
}

} // namespace Vyk
} // namespace Brevanteclor
