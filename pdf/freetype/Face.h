#pragma once
// One FreeType face (face index 0) over a font program in memory or in a file,
// with the few lookups the PDF font rules need: charmaps chosen by encoding,
// glyph names, advances in ems and the bounding box in text space.
#include "pdf/Spaces.h"
#include "pdf/freetype/Library.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct FT_FaceRec_;

namespace Brevanteclor {
namespace MUZ {
namespace FreeType {

// A glyph index of a face; 0 is the missing glyph.
typedef uint32_t GID;

class Face : private boost::noncopyable {
public:
  typedef std::shared_ptr<Face> Ptr;

  // The charmap kinds the PDF font rules ask for.
  enum Encoding {
    Any = 0,             // any charmap
    Unicode = 1,         // FreeType tag 'unic'
    AdobeStandard = 2,   // 'ADOB'
    AdobeCustom = 3,     // 'ADBC'
    MacRoman = 4,        // platform 1, encoding 0
    MicrosoftSymbol = 5, // platform 3, encoding 0
    MicrosoftUnicode = 6 // platform 3, encoding 1
  };

  // Over caller memory, which must stay unchanged and alive as long as the face.
  Face(Library::ConstPtr library, const char* data, size_t size);
  // Over a copy of the whole file, so the file may change or vanish afterwards.
  Face(Library::ConstPtr library, const std::wstring& path);
  virtual ~Face();

  FT_FaceRec_* GetFTFace() { return m_face; }

  std::string GetPostScriptName();
  int32_t GetCharmapCount();
  // In the selected charmap; 0 when absent or when no charmap is selected.
  GID GetGlyphIndex(unsigned long code);
  GID GetGlyphIndexByName(const std::string& name);
  // Empty when the face has no name for the glyph; glyph 0 is refused.
  std::string GetGlyphName(GID gid) const;
  // Advance in ems (font units / units per em with FT_LOAD_NO_SCALE); 0 for a
  // glyph that does not load and on a face without units per em.
  double GetGlyphHorAdvance(GID gid, int32_t loadFlags) const;
  // The face's box in ems; an empty box raises "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION".
  RectAltTS GetBoundingBox() const;

  bool CharmapEncodingIs(Encoding encoding) const;
  bool SetCharmap(Encoding encoding);
  // A negative index leaves the face without a selected charmap.
  bool SetCharmapNo(int32_t index);
  // -1 when no charmap is selected.
  int32_t GetCharmapNo() const;

  // Font programs larger than this are refused rather than read whole.
  static const int64_t kMaxFontFileSize = int64_t(1) << 30;

private:
  Library::ConstPtr m_library;
  FT_FaceRec_* m_face = nullptr;
  std::string m_data;
};

} // namespace FreeType
} // namespace MUZ
} // namespace Brevanteclor
