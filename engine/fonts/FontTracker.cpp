/*
 * Measures character widths with a FreeType face that is loaded when a width is first needed.
 * GetCharWidth holds the tracker's mutex over the whole path of reading the file, building the
 * face and, if need be, asking for a substitute. That last step takes the font lock, so a caller
 * must not already hold it.
 */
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

FontTracker::FontTracker(std::shared_ptr<FreeType::Library> library, const std::wstring& name,
                         const std::wstring& faceName, const std::wstring& filePath, int32_t color, double size,
                         bool bold, bool italic, bool strikeOut, bool underline)
    : library(std::move(library)), name(name), faceName(faceName.empty() ? name : faceName), filePath(filePath),
      size(size), color(color),
      style(static_cast<uint8_t>((bold ? boldBit : 0) | (italic ? italicBit : 0) | (strikeOut ? strikeOutBit : 0) |
                                 (underline ? underlineBit : 0))) {}

FontTracker::~FontTracker() {
  // FreeType reads the face's glyphs from the bytes: the face goes first,
  // the library (held by the face too) last.
  face.reset();
  fontData.reset();
  fontDataSize = 0;
}

bool FontTracker::ReadFontData(const std::wstring& path) {
  if (path.empty())
    return false;
  // Read into a local string, so a failed read leaves the present face and bytes as they were.
  auto data = std::make_unique<std::string>();
  try {
    if (!KOB::IsFile(path))
      return false;
    KOB::FileReadContent(path, *data);
  } catch (const KOB::Errors&) {
    return false;
  }
  // The old face still points into the old bytes and has to go before they are replaced.
  face.reset();
  fontDataSize = data->size();
  fontData = fontDataSize ? std::move(data) : nullptr;
  return true;
}

bool FontTracker::BuildFace() {
  try {
    face = std::make_shared<FreeType::Face>(library, fontData ? fontData->data() : nullptr, fontDataSize);
  } catch (const KOB::Errors&) {
    face.reset();
    return false;
  }
  return true;
}

bool FontTracker::LoadFace() {
  if (face)
    return true;
  // An unreadable file ends the attempt here; the substitute below is for bytes that were read but
  // gave no face. Failures are not remembered, so the next call tries again.
  if (!ReadFontData(filePath))
    return false;
  if (BuildFace())
    return true;
  // A file that is no font: the substitute of the family, once per call.
  std::wstring family, faceName, file;
  if (!FontEnum_GetBestMatchByName(name, false, family, faceName, file))
    return false;
  return ReadFontData(file) && BuildFace();
}

double FontTracker::GetCharWidth(uint16_t code, double defaultWidth) {
  std::lock_guard<std::mutex> guard(mutex);
  // Zero in the table stands for a width not yet known. Codes above 255 are looked up on each
  // call.
  double width = code <= 255 ? widths[code] : 0.0;
  if (width == 0.0) {
    if (!LoadFace())
      return defaultWidth;
    FreeType::GID gid = 0;
    if (face->SetCharmap(FreeType::Face::unicode))
      gid = face->GetGIDByCharCode(code);
    if (gid == 0) {
      if (!face->SetCharmap(FreeType::Face::msSymbol))
        return defaultWidth;
      // Symbol fonts often keep their glyphs in a private range, so code 0x41 is tried as 0x41,
      // 0xF041, 0xF141 and 0xF241; glyph 0 means not found.
      for (unsigned long c : {static_cast<unsigned long>(code), code + 0xF000ul, code + 0xF100ul, code + 0xF200ul}) {
        gid = face->GetGIDByCharCode(c);
        if (gid)
          break;
      }
      if (gid == 0)
        return defaultWidth;
    }
    width = face->GetGlyphHorAdvance(gid, FT_LOAD_NO_SCALE);
    if (code <= 255)
      widths[code] = width;
  }
  // The default is applied after the table is written and is never stored, so each call may pass
  // its own.
  return width < 0.01 ? defaultWidth : width;
}

} // namespace WRT
} // namespace Brevanteclor
