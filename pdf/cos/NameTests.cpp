/*
 * Decides whether a PDF name belongs to a colour-space or filter group by comparing it with short
 * literal lists. Tests that take a flag pass their full and short names to one shared helper,
 * where the flag decides if the short list counts. No state is kept, so the tests may be called in
 * any order.
 */
#include "pdf/cos/NameTests.h"

#include <initializer_list>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace NameTestsDetail {
// True when name is one of the full names, or (when allowed) one of the abbreviations.
bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> fullNames,
             std::initializer_list<std::string_view> abbreviations, bool abbreviationsAllowed) {
  // Equality covers the length too, so "DeviceRGBA" does not match "DeviceRGB"; an empty name
  // matches nothing, as no list has an empty entry.
  for (std::string_view full : fullNames)
    if (name == full)
      return true;
  // Full names have matched by now whatever the flag says: "G" depends on it, "DeviceGray" does
  // not.
  if (abbreviationsAllowed)
    for (std::string_view shortName : abbreviations)
      if (name == shortName)
        return true;
  return false;
}
} // namespace NameTestsDetail

using NameTestsDetail::IsOneOf;

bool IsColorSpaceName(std::string_view name, bool abbreviations) {
  return IsOneOf(name,
                 {"DeviceGray", "DeviceRGB", "DeviceCMYK", "CalGray", "CalRGB", "CalCMYK", "Lab", "ICCBased", "Indexed",
                  "Separation", "DeviceN"},
                 {"G", "RGB", "CMYK", "I"}, abbreviations);
}

// CalCMYK counts as a device space while CalGray and CalRGB do not, so "CalRGB" fails here but
// passes IsRGBName.
bool IsDeviceColorSpaceName(std::string_view name, bool abbreviations) {
  return IsOneOf(name, {"DeviceGray", "DeviceRGB", "DeviceCMYK", "CalCMYK"}, {"G", "RGB", "CMYK"}, abbreviations);
}

bool IsDeviceGrayName(std::string_view name, bool abbreviations) {
  return IsOneOf(name, {"DeviceGray"}, {"G"}, abbreviations);
}

bool IsDeviceRGBName(std::string_view name, bool abbreviations) {
  return IsOneOf(name, {"DeviceRGB"}, {"RGB"}, abbreviations);
}

bool IsDeviceCMYKName(std::string_view name, bool abbreviations) {
  return IsOneOf(name, {"DeviceCMYK", "CalCMYK"}, {"CMYK"}, abbreviations);
}

// Only the name is judged: "ICCBased" gives false here, however many components its profile has.
bool IsGrayName(std::string_view name, bool abbreviations) {
  return IsOneOf(name, {"DeviceGray", "CalGray"}, {"G"}, abbreviations);
}

bool IsRGBName(std::string_view name, bool abbreviations) {
  return IsOneOf(name, {"DeviceRGB", "CalRGB"}, {"RGB"}, abbreviations);
}

// Same lists as IsDeviceCMYKName, so both give the same answer for every name, unlike the gray and
// RGB pairs.
bool IsCMYKName(std::string_view name, bool abbreviations) {
  return IsOneOf(name, {"DeviceCMYK", "CalCMYK"}, {"CMYK"}, abbreviations);
}

bool IsIndexedName(std::string_view name, bool abbreviations) {
  return IsOneOf(name, {"Indexed"}, {"I"}, abbreviations);
}

bool IsASCIIHexDecodeName(std::string_view name, bool abbreviations) {
  return IsOneOf(name, {"ASCIIHexDecode"}, {"AHx"}, abbreviations);
}

bool IsASCII85DecodeName(std::string_view name, bool abbreviations) {
  return IsOneOf(name, {"ASCII85Decode"}, {"A85"}, abbreviations);
}

bool IsLZWDecodeName(std::string_view name, bool abbreviations) {
  return IsOneOf(name, {"LZWDecode"}, {"LZW"}, abbreviations);
}

bool IsFlateDecodeName(std::string_view name, bool abbreviations) {
  return IsOneOf(name, {"FlateDecode"}, {"Fl"}, abbreviations);
}

bool IsRunLengthDecodeName(std::string_view name, bool abbreviations) {
  return IsOneOf(name, {"RunLengthDecode"}, {"RL"}, abbreviations);
}

bool IsCCITTFaxDecodeName(std::string_view name, bool abbreviations) {
  return IsOneOf(name, {"CCITTFaxDecode"}, {"CCF"}, abbreviations);
}

bool IsDCTDecodeName(std::string_view name, bool abbreviations) {
  return IsOneOf(name, {"DCTDecode"}, {"DCT"}, abbreviations);
}

// PDF defines no short form for this filter or the two below, hence no flag.
bool IsJBIG2DecodeName(std::string_view name) { return name == "JBIG2Decode"; }

bool IsJPXDecodeName(std::string_view name) { return name == "JPXDecode"; }

bool IsCryptName(std::string_view name) { return name == "Crypt"; }

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
