#pragma once
#include <exception>
#include <string>

namespace Brevanteclor {
namespace KOB {

// The code text of an error record with up to four data of its own. Made from a
// category's code text, from a system error number or from a caught standard
// exception.
class ErrorCode {
public:
  ErrorCode(const char* code);
  ErrorCode(const std::string& code) : m_code(code) {}

  // "STD::<e>[:<name>]" with the system's message as first datum.
  static ErrorCode FromSystemError(int errorNumber);
  // "std::<exact type>" (or "std:: unknown") with the exception's details.
  static ErrorCode FromException(const std::exception& exception);

  const std::string& GetCode() const { return m_code; }
  const std::wstring& GetData(int index) const { return m_data[index]; }

private:
  ErrorCode() {}
  std::string m_code;
  std::wstring m_data[4];
};

} // namespace KOB
} // namespace Brevanteclor
