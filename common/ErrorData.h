#pragma once
#include "common/StringTypes.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace KOB {

// One detail value of an error record, turned into wide text once, when the
// record is made, in the "C" locale. Text that cannot be converted becomes a
// typed hex dump so that raising an error never fails because of its data.
class ErrorData {
public:
  ErrorData() {}
  ErrorData(const wchar_t* text);
  ErrorData(const std::wstring& text) : m_text(text) {}
  ErrorData(bool value);
  ErrorData(char value);
  ErrorData(signed char value);
  ErrorData(unsigned char value);
  ErrorData(short value);
  ErrorData(unsigned short value);
  ErrorData(int value);
  ErrorData(unsigned int value);
  ErrorData(long value);
  ErrorData(unsigned long value);
  ErrorData(long long value);
  ErrorData(unsigned long long value);
  ErrorData(float value);
  ErrorData(double value);
  ErrorData(const char* text);
  ErrorData(const std::string& text);
  ErrorData(const U8String& text);
  ErrorData(const std::u16string& text);
  ErrorData(const std::u32string& text);

  const std::wstring& Get() const { return m_text; }
  operator const std::wstring&() const { return m_text; }
  bool IsEmpty() const { return m_text.empty(); }

private:
  std::wstring m_text;
};

} // namespace KOB
} // namespace Brevanteclor
