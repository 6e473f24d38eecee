/*
 * Keeps the trace of failure records in the order they are added. Construction stores the first
 * failure, Add appends one record and returns the same object for chaining, and the text test
 * looks only at the newest record.
 */
#include "common/Errors.h"

#include "common/ErrorNames.h"
#include "common/Locale.h"

#include <cstring>
#include <sstream>

namespace Brevanteclor {
namespace KOB {

Errors::Errors(const ErrorCode& code, const char* function, int line, const ErrorData& d1, const ErrorData& d2,
               const ErrorData& d3, const ErrorData& d4) {
  emplace_back(code, function, line, d1, d2, d3, d4);
}

Errors& Errors::Add(const ErrorCode& code, const char* function, int line, const ErrorData& d1,
                    const ErrorData& d2, const ErrorData& d3, const ErrorData& d4) {
  emplace_back(code, function, line, d1, d2, d3, d4);
  return *this;
}

bool Errors::IsLastErrorText(const char* codeText) const {
  if (empty())
    return false;
  // The left side is a std::string, so this compares characters, not addresses. Null is replaced
  // first because a string must not be compared with a null pointer.
  return back().GetCode() == (codeText ? codeText : "");
}

std::wstring Errors::ToString(bool oneLine) const {
  std::wostringstream out;
  ImbueStdLocaleW(out);
  for (size_t i = 0; i < size(); ++i) {
    if (oneLine) {
      if (i)
        out << L"; ";
      out << L'#' << i << L": " << (*this)[i].ToString(true);
    } else {
      out << L'#' << i << L":\n" << (*this)[i].ToString(false);
    }
  }
  return out.str();
}

} // namespace KOB
} // namespace Brevanteclor
