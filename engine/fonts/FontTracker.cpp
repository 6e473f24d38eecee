#include "engine/fonts/FontTracker.h"

#include "common/Errors.h"
#include "common/FileSystem.h"
#include "engine/fonts/FontChoice.h"
#include "engine/fonts/FreeTypeFace.h"
#include "engine/fonts/FreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Brevanteclor {
namespace WRT {

FontTracker::FontTracker(std::shared_ptr<FreeType::Library> library, std::shared_ptr<std::mutex> libraryLock,
                         const std::wstring& name, const std::wstring& faceName, const std::wstring& filePath,
                         int32_t color, double size, bool isBold, bool isItalic, bool isStrikeOut, bool isUnderline)
    : library(std::move(library)), m_libraryLock(std::move(libraryLock)), name(name),
      faceName(faceName.empty() ? name : faceName), filePath(filePath), size(size), color(color),
      style(static_cast<uint8_t>((isBold ? bold : 0) | (isItalic ? italic : 0) | (isStrikeOut ? strikeOut : 0) |
                                 (isUnderline ? underline : 0))) {}

FontTracker::~FontTracker() {
  // The face goes before its bytes, and under the library's lock.
  if (face) {
    std::lock_guard<std::mutex> guard(*m_libraryLock);
    face.reset();
  }
  fontData.reset();
  fontDataSize = 0;
}

bool FontTracker::BuildFace(const std::wstring& path) {
  if (path.empty())
    return false;
  auto data = std::make_unique<std::string>();
  try {
    KOB::FileReadContent(path, *data);
  } catch (const KOB::Errors&) {
    return false;
  }
  if (data->empty())
    return false;
  std::lock_guard<std::mutex> guard(*m_libraryLock);
  try {
    face = std::make_shared<FreeType::Face>(library, data->data(), data->size());
  } catch (const KOB::Errors&) {
    return false;
  }
  fontData = std::move(data);
  fontDataSize = fontData->size();
  return true;
}

bool FontTracker::LoadFace() {
  if (face)
    return true;
  if (m_loadFailed)
    return false;
  // A missing file asks for no substitute; one that is no font does, once.
  bool readable = false;
  try {
    readable = !filePath.empty() && KOB::IsFile(filePath);
  } catch (const KOB::Errors&) {
    readable = false;
  }
  if (readable && !BuildFace(filePath)) {
    std::wstring family, face, file;
    if (FontEnum_GetBestMatchByName(name, false, family, face, file))
      BuildFace(file);
  }
  if (!face)
    m_loadFailed = true;
  return face != nullptr;
}

double FontTracker::GetCharWidth(uint16_t code, double defaultWidth) {
  std::lock_guard<std::mutex> guard(mutex);
  auto cached = widths.find(code);
  double width;
  if (cached != widths.end()) {
    width = cached->second;
  } else {
    if (!LoadFace())
      return defaultWidth;
    FreeType::GID gid = 0;
    if (face->SetCharmap(FreeType::Face::unicode))
      gid = face->GetGIDByCharCode(code);
    if (gid == 0) {
      if (!face->SetCharmap(FreeType::Face::msSymbol))
        return defaultWidth;
      for (unsigned long c : {static_cast<unsigned long>(code), code + 0xF000ul, code + 0xF100ul, code + 0xF200ul}) {
        gid = face->GetGIDByCharCode(c);
        if (gid)
          break;
      }
      if (gid == 0)
        return defaultWidth;
    }
    try {
      width = face->GetGlyphHorAdvance(gid, FT_LOAD_NO_SCALE);
    } catch (const KOB::Errors&) {
      return defaultWidth;
    }
    widths[code] = width;
  }
  return width < 0.01 ? defaultWidth : width;
}

} // namespace WRT
} // namespace Brevanteclor
