#include "pdf/dal/ResourceNames.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Initialization.h"

#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ResourceNamesDetail {

template <class Ptr>
Ptr NameToObject(const ADP::Dictionary_ResourcePtr& resources, const std::map<std::string, Ptr>& map,
                 const std::string& name) {
  const auto found = map.find(name);
  if (found == map.end())
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  if (!found->second)
    MUZ_THROW(ERR_PDF_SYNTAX);
  (void)resources;
  return found->second;
}

template <class Ptr> std::string ObjectToName(const std::map<std::string, Ptr>& map, const Ptr& object) {
  // Identity is the shared record: a pointer built from the same indirect
  // object (or the very same direct one) is the same object.
  for (const auto& entry : map) {
    if (entry.second && object && entry.second == object) {
      if (entry.first.empty())
        MUZ_THROW(ERR_PDF_SYNTAX);
      return entry.first;
    }
  }
  MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
}

bool IsUsableDefault(const ADP::ColorSpacePtr& space, uint8_t components) {
  if (!space)
    return false;
  const ADP::ColorSpace::Type type = space->type;
  if (type == ADP::ColorSpace::Lab || type == ADP::ColorSpace::Indexed || type == ADP::ColorSpace::Pattern)
    return false;
  try {
    return Colors::GetCompNum(space) == components;
  } catch (const KOB::Errors&) {
    // An ICC space without its profile stream is no usable default.
    return false;
  }
}

ADP::ColorSpacePtr FindDefault(const ADP::Dictionary_ResourcePtr& resources, Core& core, const char* key,
                               ADP::ColorSpacePtr ADP::Dictionary_Catalog::*catalogMember, uint8_t components,
                               ADP::ColorSpace::Type fallback) {
  if (resources) {
    const auto& map = resources->ColorSpace.items;
    const auto found = map.find(key);
    if (found != map.end() && IsUsableDefault(found->second, components))
      return found->second;
  }
  const auto& catalog = core.GetCatalog();
  if (catalog) {
    const ADP::ColorSpacePtr& candidate = (*catalog).*catalogMember;
    if (IsUsableDefault(candidate, components))
      return candidate;
  }
  ADP::ColorSpacePtr result;
  result.Reset(new ADP::ColorSpace(fallback));
  return result;
}

} // namespace ResourceNamesDetail

ADP::Dictionary_GraphicsStateParameterPtr MapGSNameToGS(const ADP::Dictionary_ResourcePtr& resources,
                                                        const std::string& name) {
  if (!resources)
    MUZ_THROW(ERR_WRONG_PARAM);
  return ResourceNamesDetail::NameToObject(resources, resources->ExtGState.items, name);
}

ADP::Dictionary_FontPtr MapFontNameToFont(const ADP::Dictionary_ResourcePtr& resources, const std::string& name) {
  if (!resources)
    MUZ_THROW(ERR_WRONG_PARAM);
  return ResourceNamesDetail::NameToObject(resources, resources->Font.items, name);
}

std::string MapGSToGSName(const ADP::Dictionary_ResourcePtr& resources,
                          const ADP::Dictionary_GraphicsStateParameterPtr& state) {
  if (!resources)
    MUZ_THROW(ERR_WRONG_PARAM);
  return ResourceNamesDetail::ObjectToName(resources->ExtGState.items, state);
}

std::string MapFontToFontName(const ADP::Dictionary_ResourcePtr& resources, const ADP::Dictionary_FontPtr& font) {
  if (!resources)
    MUZ_THROW(ERR_WRONG_PARAM);
  return ResourceNamesDetail::ObjectToName(resources->Font.items, font);
}

ADP::Dictionary_ResourcePtr CopyResources(const ADP::Dictionary_ResourcePtr& source) {
  if (!source)
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  const ADP::Dictionary_Resource& from = *source;
  ADP::Dictionary_ResourcePtr copy;
  copy.New();
  ADP::Dictionary_Resource& to = *copy;
  to.ExtGState.items = from.ExtGState.items;
  to.ColorSpace.items = from.ColorSpace.items;
  to.Pattern.items1 = from.Pattern.items1;
  to.Pattern.items2 = from.Pattern.items2;
  to.Shading.items = from.Shading.items;
  to.XObject.items1 = from.XObject.items1;
  to.XObject.items2 = from.XObject.items2;
  to.XObject.items3 = from.XObject.items3;
  to.Font.items = from.Font.items;
  to.Properties.items1 = from.Properties.items1;
  to.Properties.items2 = from.Properties.items2;
  to.Properties.items3 = from.Properties.items3;
  to.ProcSet = from.ProcSet;
  return copy;
}

ADP::ColorSpacePtr FindDefaultGray(const ADP::Dictionary_ResourcePtr& resources, Core& core) {
  return ResourceNamesDetail::FindDefault(resources, core, "DefaultGray", &ADP::Dictionary_Catalog::DefaultGray, 1,
                                          ADP::ColorSpace::DeviceGray);
}

ADP::ColorSpacePtr FindDefaultRGB(const ADP::Dictionary_ResourcePtr& resources, Core& core) {
  return ResourceNamesDetail::FindDefault(resources, core, "DefaultRGB", &ADP::Dictionary_Catalog::DefaultRGB, 3,
                                          ADP::ColorSpace::DeviceRGB);
}

ADP::ColorSpacePtr FindDefaultCMYK(const ADP::Dictionary_ResourcePtr& resources, Core& core) {
  return ResourceNamesDetail::FindDefault(resources, core, "DefaultCMYK", &ADP::Dictionary_Catalog::DefaultCMYK, 4,
                                          ADP::ColorSpace::DeviceCMYK);
}

bool IsDeviceColorSpace(const ADP::ColorSpacePtr& colorSpace) {
  if (!colorSpace)
    MUZ_THROW(ERR_WRONG_PARAM);
  const auto type = colorSpace->type;
  return type == ADP::ColorSpace::DeviceGray || type == ADP::ColorSpace::DeviceRGB ||
         type == ADP::ColorSpace::DeviceCMYK;
}

bool IsSpecialColorSpace(const ADP::ColorSpacePtr& colorSpace) {
  if (!colorSpace)
    MUZ_THROW(ERR_WRONG_PARAM);
  const auto type = colorSpace->type;
  return type == ADP::ColorSpace::Indexed || type == ADP::ColorSpace::Pattern || type == ADP::ColorSpace::Separation ||
         type == ADP::ColorSpace::DeviceN;
}

bool GetBestCSMatch(const ADP::ColorSpacePtr& colorSpace, ColorSpace& out) {
  if (!colorSpace)
    MUZ_THROW(ERR_WRONG_PARAM);
  // Indexed over Indexed is damage; the bound keeps a cycle of bases finite.
  ADP::ColorSpacePtr current = colorSpace;
  for (int depth = 0; depth < 16; ++depth) {
    if (!current)
      MUZ_THROW(ERR_WRONG_PARAM);
    const auto type = current->type;
    switch (type) {
    case ADP::ColorSpace::DeviceGray: out = GetDeviceGrayCS(); return true;
    case ADP::ColorSpace::DeviceRGB: out = GetDeviceRGBCS(); return true;
    case ADP::ColorSpace::DeviceCMYK: out = GetDeviceCMYKCS(); return true;
    case ADP::ColorSpace::CalGray: out = ColorSpaceGray18; return false;
    case ADP::ColorSpace::Indexed: current = current->indexedBase; continue;
    case ADP::ColorSpace::Pattern: MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
    case ADP::ColorSpace::CalRGB:
    case ADP::ColorSpace::Lab:
    case ADP::ColorSpace::ICCBased:
    case ADP::ColorSpace::Separation:
    case ADP::ColorSpace::DeviceN: out = ColorSpaceSRGB; return false;
    }
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int64_t>(type));
  }
  MUZ_THROW(ERR_WRONG_PARAM);
}

ColorModel GetColorModel(ColorSpace colorSpace) {
  switch (colorSpace) {
  case ColorSpaceGray18:
  case ColorSpaceGray22: return CM_Gray;
  case ColorSpaceSRGB:
  case ColorSpaceAdobeRGB:
  case ColorSpaceAppleRGB: return CM_RGB;
  case ColorSpaceCMYK: return CM_CMYK;
  default: MUZ_THROW(ERR_INCONSISTENCY, static_cast<int64_t>(colorSpace));
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
