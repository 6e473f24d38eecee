#include "pdf/dal/FileNames.h"

#include "common/Errors.h"
#include "common/StringConversions.h"
#include "pdf/cos/TextString.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

std::wstring GetFileName(const std::wstring& path) {
  const size_t separator = path.find_last_of(L":/\\");
  if (separator == std::wstring::npos)
    return path;
  return path.substr(separator + 1);
}

namespace FileNamesDetail {

bool IsUTF8(const std::string& bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    size_t length = 0;
    uint32_t value = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      value = lead & 0x07;
    } else {
      return false;
    }
    if (bytes.size() - i < length)
      return false;
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80)
        return false;
      value = (value << 6) | (next & 0x3F);
    }
    // Over-long forms, surrogates and values beyond Unicode are not UTF-8.
    if ((length == 3 && value < 0x800) || (length == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
        (value >= 0xD800 && value <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

} // namespace FileNamesDetail

std::wstring DecodeFileNameBytes(const std::string& bytes) {
  std::u16string text;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
      static_cast<unsigned char>(bytes[1]) == 0xFF && COS::TextStringDecode(bytes, text, false))
    return KOB::U16ToWStr(text);
  if (FileNamesDetail::IsUTF8(bytes))
    return KOB::U8ToWStr(KOB::U8String(bytes.begin(), bytes.end()));
  try {
    return KOB::StrToWStr(bytes, L'\0');
  } catch (const KOB::Errors&) {
    // Not in the locale's encoding either: the bytes are PDFDocEncoding.
  }
  text.clear();
  for (const char byte : bytes) {
    char16_t unit = 0;
    text.push_back(COS::PDFDocDecodeByte(static_cast<unsigned char>(byte), unit) ? unit : u'\uFFFD');
  }
  return KOB::U16ToWStr(text);
}

std::string EncodeFileNameBytes(const std::u16string& name) {
  std::string bytes;
  bytes.reserve(name.size());
  for (char16_t unit : name) {
    unsigned char byte = 0;
    bytes += COS::PDFDocEncodeChar(unit, byte) ? static_cast<char>(byte) : '_';
  }
  return bytes;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
