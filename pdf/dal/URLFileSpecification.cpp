#include "pdf/dal/URLFileSpecification.h"

#include "common/NumberParsing.h"
#include "common/Raise.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"

#include <cctype>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace URLFileSpecificationDetail {

bool IsUnsafe(unsigned char byte) {
  // The blank is escaped too: a file specification string with a bare blank
  // is not a URL other programs take.
  return byte <= 0x20 || byte > 0x7A || std::strchr("\"#%*<>[\\]^`", byte) != nullptr;
}

// Where the authority of the URL in text ends ([begin, end) of it), when it
// has one: after "scheme://" or a leading "//".
bool FindAuthority(const std::string& text, size_t& begin, size_t& end) {
  size_t start = std::string::npos;
  if (text.compare(0, 2, "//") == 0) {
    start = 2;
  } else {
    size_t i = 0;
    if (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
      while (i < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' || text[i] == '-' || text[i] == '.'))
        ++i;
      if (text.compare(i, 3, "://") == 0)
        start = i + 3;
    }
  }
  if (start == std::string::npos)
    return false;
  begin = start;
  end = text.find_first_of("/?#\\", start);
  if (end == std::string::npos)
    end = text.size();
  return true;
}

// Bytes that would change where the host begins or ends, or what it is.
bool ChangesAuthority(unsigned char byte) {
  return byte <= 0x20 || byte == 0x7F || std::strchr("/?#\\@:%[]", byte) != nullptr;
}

} // namespace URLFileSpecificationDetail

std::string URI2FileSpecificationStringURL(const std::wstring& uri) {
  static const char digits[] = "0123456789abcdef";
  const KOB::U8String utf8 = KOB::WStrToU8(uri);
  std::string result;
  result.reserve(utf8.size());
  for (const auto unit : utf8) {
    const unsigned char byte = static_cast<unsigned char>(unit);
    if (URLFileSpecificationDetail::IsUnsafe(byte)) {
      result.push_back('%');
      result.push_back(digits[byte >> 4]);
      result.push_back(digits[byte & 0x0F]);
    } else {
      result.push_back(static_cast<char>(byte));
    }
  }
  return result;
}

std::wstring FileSpecificationStringURL2URI(const std::string& text) {
  size_t authorityBegin = 0, authorityEnd = 0;
  const bool hasAuthority = URLFileSpecificationDetail::FindAuthority(text, authorityBegin, authorityEnd);
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      bytes.push_back(text[i]);
      continue;
    }
    if (text.size() - i < 3)
      MUZ_THROW(ERR_PDF_SYNTAX, KOB::StrToWStr(text, L'?'), static_cast<uint64_t>(i));
    const std::string digits = text.substr(i + 1, 2);
    int value = 0;
    bool whole = false;
    // The reader takes a sign or blanks; two hexadecimal digits only are an escape.
    if (std::isxdigit(static_cast<unsigned char>(digits[0])) && std::isxdigit(static_cast<unsigned char>(digits[1])))
      whole = KOB::Str2Int(digits, true, 16, value);
    if (!whole) {
      KOB::Errors errors = KOB_ERRORS(KOB::wrongFormat);
      const KOB::Errors syntax = MUZ_ERRORS(ERR_PDF_SYNTAX, digits);
      errors.insert(errors.end(), syntax.begin(), syntax.end());
      throw errors;
    }
    const unsigned char byte = static_cast<unsigned char>(value & 0xFF);
    if (hasAuthority && i >= authorityBegin && i < authorityEnd && URLFileSpecificationDetail::ChangesAuthority(byte)) {
      bytes.append(text, i, 3); // kept escaped: the host stays the one written
    } else {
      bytes.push_back(static_cast<char>(byte));
    }
    i += 2;
  }
  const size_t zero = bytes.find('\0');
  if (zero != std::string::npos)
    bytes.resize(zero);
  return KOB::U8ToWStr(KOB::U8String(bytes.begin(), bytes.end()));
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
