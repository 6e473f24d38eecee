#pragma once
// Recognising colour-space and filter names. The comparison is exact, whole and
// case-sensitive. abbreviations allows the short forms that PDF permits only
// inside inline images (the content reader and writer pass true).
#include <string_view>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

// DeviceGray, DeviceRGB, DeviceCMYK, CalGray, CalRGB, CalCMYK, Lab, ICCBased,
// Indexed, Separation, DeviceN; abbreviated G, RGB, CMYK, I. Not Pattern.
bool IsColorSpaceName(std::string_view name, bool abbreviations);
// DeviceGray, DeviceRGB, DeviceCMYK, CalCMYK; G, RGB, CMYK.
bool IsDeviceColorSpaceName(std::string_view name, bool abbreviations);
bool IsDeviceGrayName(std::string_view name, bool abbreviations); // DeviceGray; G
bool IsDeviceRGBName(std::string_view name, bool abbreviations);  // DeviceRGB; RGB
bool IsDeviceCMYKName(std::string_view name, bool abbreviations); // DeviceCMYK, CalCMYK; CMYK
bool IsGrayName(std::string_view name, bool abbreviations);       // DeviceGray, CalGray; G
bool IsRGBName(std::string_view name, bool abbreviations);        // DeviceRGB, CalRGB; RGB
bool IsCMYKName(std::string_view name, bool abbreviations);       // DeviceCMYK, CalCMYK; CMYK
bool IsIndexedName(std::string_view name, bool abbreviations);    // Indexed; I

bool IsASCIIHexDecodeName(std::string_view name, bool abbreviations);  // AHx
bool IsASCII85DecodeName(std::string_view name, bool abbreviations);   // A85
bool IsLZWDecodeName(std::string_view name, bool abbreviations);       // LZW
bool IsFlateDecodeName(std::string_view name, bool abbreviations);     // Fl
bool IsRunLengthDecodeName(std::string_view name, bool abbreviations); // RL
bool IsCCITTFaxDecodeName(std::string_view name, bool abbreviations);  // CCF
bool IsDCTDecodeName(std::string_view name, bool abbreviations);       // DCT
bool IsJBIG2DecodeName(std::string_view name);
bool IsJPXDecodeName(std::string_view name);
bool IsCryptName(std::string_view name);

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
