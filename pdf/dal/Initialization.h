#pragma once
// Counted start and stop of the PDF library, and the library-wide colour
// settings: which output colour spaces stand for the PDF device colour
// spaces. Only the first Initialize starts the library and records the
// settings; only the last matching UnInitialize stops it. Both return their
// failures instead of throwing. Every call takes the module lock.
#include "common/Errors.h"
#include "pdf/dal/ColorSpace.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace KOB {
class MissingResourceHandler;
}
namespace MUZ {
namespace DAL {

KOB::Errors Initialize(const std::vector<std::wstring>& fontFolders, const std::wstring& resourceFolder,
                       KOB::MissingResourceHandler* handler, ColorSpace deviceGray, ColorSpace deviceRGB,
                       ColorSpace deviceCMYK, bool useDeviceCS);
// "MUZ::ERR_NOT_INITIALIZED" when not started.
KOB::Errors UnInitialize();
bool IsInitialized();
bool GetUseDeviceCS();
ColorSpace GetDeviceGrayCS();
ColorSpace GetDeviceRGBCS();
ColorSpace GetDeviceCMYKCS();

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
