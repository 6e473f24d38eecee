#pragma once
#include "common/ErrorCode.h"
#include "common/ErrorData.h"

#include <string>

namespace Brevanteclor {
namespace KOB {

// One failure record: code text, raising function (static text, never copied),
// source line and four detail strings.
class Error {
public:
  Error(const ErrorCode& code, const char* function, int line, const ErrorData& d1 = ErrorData(),
        const ErrorData& d2 = ErrorData(), const ErrorData& d3 = ErrorData(), const ErrorData& d4 = ErrorData());

  std::string GetCode() const { return m_code; }
  const char* GetFunction() const { return m_function; }
  int GetLine() const { return m_line; }
  const std::wstring& GetData1() const { return m_data[0]; }
  const std::wstring& GetData2() const { return m_data[1]; }
  const std::wstring& GetData3() const { return m_data[2]; }
  const std::wstring& GetData4() const { return m_data[3]; }
  // index 0..3
  const std::wstring& GetData(int index) const { return m_data[index]; }

  std::wstring ToString(bool oneLine) const;

private:
  std::string m_code;
  const char* m_function;
  int m_line;
  std::wstring m_data[4];
};

} // namespace KOB
} // namespace Brevanteclor
