/*
 * Builds one failure record and renders it as text. The constructor merges two sources of detail
 * into four slots: details that come with the code keep their positions, then the caller's data go
 * into the slots still empty. ToString prints the record on one line or as labelled lines and
 * leaves out a null function, a zero line and empty slots.
 */
#include "common/Error.h"

#include "common/Locale.h"

#include <sstream>

namespace Brevanteclor {
namespace KOB {

namespace {
std::wstring Widen(const char* text) {
  std::wstring out;
  // The step through unsigned char stops bytes from 0x80 up from sign-extending: 0xe9 becomes
  // 0x00e9, not a huge or negative wchar_t.
  for (; *text; ++text)
    out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*text)));
  return out;
}
} // namespace

Error::Error(const ErrorCode& code, const char* function, int line, const ErrorData& d1, const ErrorData& d2,
             const ErrorData& d3, const ErrorData& d4)
    : m_code(code.GetCode()), m_function(function), m_line(line) {
  for (int i = 0; i < 4; ++i)
    m_data[i] = code.GetData(i);
  // The caller's data fill the free slots from the front; empty data take none.
  const ErrorData* extra[] = {&d1, &d2, &d3, &d4};
  for (const ErrorData* d : extra) {
    if (d->IsEmpty())
      continue;
    // If slot 0 already holds a system message, a caller's path lands in slot 1. Data that find no
    // empty slot are dropped.
    for (std::wstring& slot : m_data)
      if (slot.empty()) {
        slot = d->Get();
        break;
      }
  }
}

std::wstring Error::ToString(bool oneLine) const {
  std::wostringstream out;
  ImbueStdLocaleW(out);
  static const wchar_t* const oneLineData[] = {L", Data1: ", L", Data2: ", L", Data3: ", L", Data4: "};
  static const wchar_t* const multiLineData[] = {L"Data1:    ", L"Data2:    ", L"Data3:    ", L"Data4:    "};
  if (oneLine) {
    out << L"Code: " << Widen(m_code.c_str());
    if (m_function)
      out << L", Function: " << Widen(m_function);
    if (m_line != 0)
      out << L", Line: " << static_cast<unsigned>(m_line);
    for (int i = 0; i < 4; ++i)
      if (!m_data[i].empty())
        out << oneLineData[i] << m_data[i];
  } else {
    out << L"Code:     " << Widen(m_code.c_str()) << L'\n';
    if (m_function)
      out << L"Function: " << Widen(m_function) << L'\n';
    if (m_line != 0)
      out << L"Line:     " << static_cast<unsigned>(m_line) << L'\n';
    for (int i = 0; i < 4; ++i)
      if (!m_data[i].empty())
        out << multiLineData[i] << m_data[i] << L'\n';
  }
  return out.str();
}

} // namespace KOB
} // namespace Brevanteclor
