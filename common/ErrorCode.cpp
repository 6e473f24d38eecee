/*
 * Turns a failure from one of three sources into a code text with details, which Error later
 * copies into its own slots. A plain code text carries no details. A system error number gets its
 * POSIX name, if known, and the system's message; a standard exception gets its exact type name,
 * its what text and, for three types, the error value. Messages and what texts pass through
 * ErrorData, so text that cannot be converted becomes a hex dump.
 */
#include "common/ErrorCode.h"

#include "common/ErrorData.h"
#include "common/ErrorNames.h"
#include "common/Locale.h"

#include <cstring>
#include <future>
#include <ios>
#include <memory>
#include <new>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <typeinfo>

namespace Brevanteclor {
namespace KOB {

namespace {

std::wstring SystemMessage(int errorNumber) {
  char buffer[256];
  buffer[0] = 0;
  // GNU strerror_r may return a static text instead of filling the buffer.
  const char* text = strerror_r(errorNumber, buffer, sizeof buffer);
  return ErrorData(text ? std::string(text) : std::string()).Get();
}

// Exact dynamic type only: a derived class is not its base here.
const char* ExceptionTypeName(const std::exception& x) {
  // typeid on a reference to a polymorphic class gives the type of the object itself, not of the
  // parameter. So std::bad_array_new_length, which derives from std::bad_alloc, matches no entry
  // and gets the fallback name.
  const std::type_info& t = typeid(x);
  struct Entry {
    const std::type_info& type;
    const char* name;
  };
  static const Entry table[] = {
      {typeid(std::exception), "std::exception"},
      {typeid(std::logic_error), "std::logic_error"},
      {typeid(std::invalid_argument), "std::invalid_argument"},
      {typeid(std::domain_error), "std::domain_error"},
      {typeid(std::length_error), "std::length_error"},
      {typeid(std::out_of_range), "std::out_of_range"},
      {typeid(std::future_error), "std::future_error"},
      {typeid(std::runtime_error), "std::runtime_error"},
      {typeid(std::range_error), "std::range_error"},
      {typeid(std::overflow_error), "std::overflow_error"},
      {typeid(std::underflow_error), "std::underflow_error"},
      {typeid(std::regex_error), "std::regex_error"},
      {typeid(std::system_error), "std::system_error"},
      {typeid(std::ios_base::failure), "std::ios_base::failure"},
      {typeid(std::bad_typeid), "std::bad_typeid"},
      {typeid(std::bad_cast), "std::bad_cast"},
      {typeid(std::bad_weak_ptr), "std::bad_weak_ptr"},
      {typeid(std::bad_function_call), "std::bad_function_call"},
      {typeid(std::bad_alloc), "std::bad_alloc"},
      {typeid(std::bad_exception), "std::bad_exception"},
  };
  for (const Entry& e : table)
    if (e.type == t)
      return e.name;
  return "std:: unknown";
}

std::wstring ErrorValueText(const std::error_code& code) {
  std::wostringstream out;
  ImbueStdLocaleW(out);
  out << code.value() << L": " << ErrorData(code.message()).Get();
  return out.str();
}

// The index is the numeric value of the library's regex error type, so the order must follow the
// numbering of libstdc++: 5 gives error_paren. Values outside the table give null, and the caller
// then prints the number alone.
const char* RegexCodeName(int code) {
  static const char* const names[] = {"error_collate",  "error_ctype",     "error_escape",     "error_backref",
                                      "error_brack",    "error_paren",     "error_brace",      "error_badbrace",
                                      "error_range",    "error_space",     "error_badrepeat",  "error_complexity",
                                      "error_stack"};
  return code >= 0 && code <= 12 ? names[code] : nullptr;
}

} // namespace

ErrorCode::ErrorCode(const char* code) : m_code(code ? code : "") {}

ErrorCode ErrorCode::FromSystemError(int errorNumber) {
  ErrorCode result;
  std::ostringstream out;
  ImbueStdLocale(out);
  // 2 becomes "STD::2:ENOENT"; a number without a name, such as 41, stays "STD::41".
  out << "STD::" << errorNumber;
  if (const char* name = GetSystemErrorName(errorNumber))
    out << ':' << name;
  result.m_code = out.str();
  result.m_data[0] = SystemMessage(errorNumber);
  return result;
}

ErrorCode ErrorCode::FromException(const std::exception& x) {
  ErrorCode result;
  result.m_code = ExceptionTypeName(x);
  const std::type_info& t = typeid(x);
  // The static_casts below are valid because t equals the exact type tested in each branch.
  if (t == typeid(std::future_error)) {
    result.m_data[0] = ErrorValueText(static_cast<const std::future_error&>(x).code());
  } else if (t == typeid(std::regex_error)) {
    int code = static_cast<int>(static_cast<const std::regex_error&>(x).code());
    std::wostringstream out;
    ImbueStdLocaleW(out);
    out << code;
    if (const char* name = RegexCodeName(code))
      out << L':' << name;
    result.m_data[0] = out.str();
  } else if (t == typeid(std::system_error)) {
    result.m_data[0] = ErrorValueText(static_cast<const std::system_error&>(x).code());
  }
  // The what text goes to slot 1 even when slot 0 stays empty, as for std::runtime_error. Error's
  // constructor then puts the caller's first datum into slot 0, ahead of the what text.
  const char* what = x.what();
  if (what && *what)
    result.m_data[1] = ErrorData(std::string(what)).Get();
  return result;
}

} // namespace KOB
} // namespace Brevanteclor
