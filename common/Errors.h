#pragma once
#include "common/Error.h"

#include <vector>

namespace Brevanteclor {
namespace KOB {

const char* GetErrorName(int code);
enum ErrorCodes : int;
const char* GetErrorName(ErrorCodes code);

// The one exception type of every layer: a trace of failure records, the first
// failure first and the outermost layer last. Deliberately not derived from
// std::exception so that handlers of standard exceptions never swallow it.
class Errors : public std::vector<Error> {
public:
  Errors() {}
  Errors(const ErrorCode& code, const char* function, int line, const ErrorData& d1 = ErrorData(),
         const ErrorData& d2 = ErrorData(), const ErrorData& d3 = ErrorData(), const ErrorData& d4 = ErrorData());

  Errors& Add(const ErrorCode& code, const char* function, int line, const ErrorData& d1 = ErrorData(),
              const ErrorData& d2 = ErrorData(), const ErrorData& d3 = ErrorData(),
              const ErrorData& d4 = ErrorData());

  // True when the newest record carries exactly this code text.
  bool IsLastErrorText(const char* codeText) const;
  // One test for every category: the category's GetErrorName overload for its
  // code enumeration is found by argument-dependent lookup.
  template <class Code> bool IsLastError(Code code) const { return IsLastErrorText(GetErrorName(code)); }

  std::wstring ToString(bool oneLine) const;
};

} // namespace KOB
} // namespace Brevanteclor
