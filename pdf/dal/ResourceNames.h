#pragma once
// Shared helpers of the content layers: between the names a content stream
// uses (operands of gs and Tf) and the objects of a resource dictionary, a
// private copy of a resource dictionary before something is added to it, what
// the device colour spaces stand for in a resource context, and how typed
// colour spaces map onto the library's output colour spaces.
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/dal/ColorSpace.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Core;

enum ColorModel : int32_t { CM_Gray = 20, CM_RGB = 30, CM_CMYK = 40 };

// Name to object: the entry under name (exact, case-sensitive). Empty
// resources: "MUZ::ERR_WRONG_PARAM"; no such entry (a name the content uses
// but the resources lack): "MUZ::ERR_PDF_STREAM_CORRUPTED"; an empty entry:
// "MUZ::ERR_PDF_SYNTAX".
ADP::Dictionary_GraphicsStateParameterPtr MapGSNameToGS(const ADP::Dictionary_ResourcePtr& resources,
                                                        const std::string& name);
ADP::Dictionary_FontPtr MapFontNameToFont(const ADP::Dictionary_ResourcePtr& resources, const std::string& name);
// Object to name: the smallest name (byte order) whose entry is the same
// object. Empty resources: "MUZ::ERR_WRONG_PARAM"; no entry holds it:
// "MUZ::ERR_PDF_STREAM_CORRUPTED"; found under an empty name:
// "MUZ::ERR_PDF_SYNTAX".
std::string MapGSToGSName(const ADP::Dictionary_ResourcePtr& resources,
                          const ADP::Dictionary_GraphicsStateParameterPtr& state);
std::string MapFontToFontName(const ADP::Dictionary_ResourcePtr& resources, const ADP::Dictionary_FontPtr& font);

// A new direct resource dictionary sharing every entry of source (the same
// objects, not copies); changing the copy's maps leaves source alone.
// "MUZ::ERR_MM_GENERAL_FAILURE" for an empty source.
ADP::Dictionary_ResourcePtr CopyResources(const ADP::Dictionary_ResourcePtr& source);

// What DeviceGray, DeviceRGB and DeviceCMYK stand for: the resources' usable
// /DefaultGray (RGB, CMYK) colour space, else the catalog's, else a new
// device space. Usable: the family's component count and not Lab, Indexed
// or Pattern. resources may be empty.
ADP::ColorSpacePtr FindDefaultGray(const ADP::Dictionary_ResourcePtr& resources, Core& core);
ADP::ColorSpacePtr FindDefaultRGB(const ADP::Dictionary_ResourcePtr& resources, Core& core);
ADP::ColorSpacePtr FindDefaultCMYK(const ADP::Dictionary_ResourcePtr& resources, Core& core);

// DeviceGray, DeviceRGB, DeviceCMYK. "MUZ::ERR_WRONG_PARAM" when empty.
bool IsDeviceColorSpace(const ADP::ColorSpacePtr& colorSpace);
// Indexed, Pattern, Separation, DeviceN. "MUZ::ERR_WRONG_PARAM" when empty.
bool IsSpecialColorSpace(const ADP::ColorSpacePtr& colorSpace);
// Sets out to the output colour space closest to colorSpace; true when it
// is an exact match (a device space, or an Indexed space over one).
// "MUZ::ERR_WRONG_PARAM" when empty or of an unknown kind,
// "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for a Pattern space.
bool GetBestCSMatch(const ADP::ColorSpacePtr& colorSpace, ColorSpace& out);
// Gray for 1 and 2, RGB for 3 to 5, CMYK for 6; "MUZ::ERR_INCONSISTENCY"
// (the value) otherwise.
ColorModel GetColorModel(ColorSpace colorSpace);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
