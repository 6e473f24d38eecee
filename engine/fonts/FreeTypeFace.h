#pragma once
// One FreeType face over a font program held in the caller's memory, which
// must outlive the face. Used by one thread at a time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

typedef struct FT_FaceRec_* FT_Face;

namespace Brevanteclor {
namespace WRT {
namespace FreeType {

class Library;
typedef uint32_t GID;

class Face {
public:
  enum Encoding : uint32_t {
    any = 0,
    unicode = 1,
    adobeStandard = 2,
    adobeCustom = 3,
    macRoman = 4,
    msSymbol = 5,
    msUnicode = 6
  };

  // Face 0 of the font. An empty library, null data or size 0: "WRT::wrongParam";
  // FreeType's refusal: "WRT::unknown" with its error number.
  Face(std::shared_ptr<Library> library, const char* data, size_t size);
  virtual ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  std::string GetPostScriptName() const;
  double GetMaxHorAdvance() const;
  int32_t GetCharmapsCount() const;
  GID GetGIDByName(const std::string& glyphName) const;
  GID GetGIDByCharCode(unsigned long code) const;
  // index -1 clears the selection.
  bool SetCharmapNo(int32_t index);
  int32_t GetCharmapNo() const;
  bool SetCharmap(Encoding encoding);
  bool CharmapEncodingIs(Encoding encoding) const;
  std::string GetGlyphName(GID gid) const;
  // The advance divided by units per em; with FT_LOAD_NO_SCALE a fraction of
  // the em. A glyph FreeType cannot load: "WRT::operationNotAvailable".
  double GetGlyphHorAdvance(GID gid, int32_t loadFlags) const;

private:
  std::shared_ptr<Library> m_library;
  FT_Face m_face = nullptr;
};

} // namespace FreeType
} // namespace WRT
} // namespace Brevanteclor
