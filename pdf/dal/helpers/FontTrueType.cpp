#include "pdf/dal/helpers/FontTrueType.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Encoding.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/helpers/GlyphList.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

struct FontTrueType::Choice {
  bool hasEncoding = false;
  bool symbolic = false;
  bool textEncoding = false;
  bool symbolCharmap = false;
  bool unicodeCharmap = false;
  bool macCharmap = false;
  const GlyphList* baseList = nullptr;
  std::string baseName;
};

FontTrueType::FontTrueType(UseCounter counter, CMaps& cmaps, ADP::Dictionary_FontPtr font,
                           FreeType::Library::Ptr library, const std::string& mappedName,
                           const std::wstring& mappedFile)
    : SimpleFont(std::move(counter), cmaps, font, std::move(library), mappedName, mappedFile) {
  typedef FreeType::Face Face;
  ADP::Memory::AutoLockPtr pin(GetFontADP());
  const ADP::Dictionary_FontPtr& dictionary = GetFontADP();
  const bool hasEncoding = (!dictionary->Encoding_Name.empty() && !NamesNoEncoding(dictionary->Encoding_Name)) ||
                           dictionary->Encoding_Dictionary;
  const BaseEncoding base = GetBaseEncoding();
  // A substitute face for a font that names WinAnsi or MacRoman shows the
  // encoding's characters, whatever the descriptor's symbolic flag says:
  // the flag speaks of the absent program's own codes.
  const bool namedTextEncoding = !dictionary->Encoding_Name.empty() && (base == WinAnsi || base == MacRoman);
  const std::string substituted = GetName();
  const bool pictureFont =
      substituted.find("Symbol") != std::string::npos || substituted.find("Dingbats") != std::string::npos ||
      substituted.find("Wingdings") != std::string::npos || substituted.find("Webdings") != std::string::npos;
  const bool symbolic = IsFlagSet(ADP::Dictionary_FontDescriptor::Symbolic) &&
                        !(namedTextEncoding && !IsFaceFromEmbedded() && !pictureFont);
  // A substitute for a non-symbolic font without /Encoding shows the
  // standard encoding's characters, as the base encoding says.
  const bool standardByDefault = !hasEncoding && !symbolic && !IsFaceFromEmbedded() && base == Standard;
  // Codes that name characters: through the glyph name and Unicode to the
  // (3,1) subtable, else to the Mac Roman one, whatever order the font's
  // subtables come in.
  const bool textEncoding = !symbolic && (hasEncoding || standardByDefault);
  const GlyphList* baseList = BaseList(true);
  const std::string baseName = GetName();
  Face* face = GetFaceMember().get();
  if (face) {
    auto select = [&](std::initializer_list<Face::Encoding> choices) {
      for (Face::Encoding choice : choices) {
        if (choice == Face::Any) {
          if (face->GetCharmapCount() <= 0)
            MUZ_THROW(ERR_UNKNOWN);
          face->SetCharmap(Face::Any);
          return;
        }
        if (face->SetCharmap(choice))
          return;
      }
    };
    if (!textEncoding)
      select({Face::MicrosoftSymbol, Face::MacRoman, Face::Any});
    else
      select({Face::MicrosoftUnicode, Face::MacRoman, Face::Any});
  }
  Choice choice;
  choice.symbolCharmap = face && face->CharmapEncodingIs(Face::MicrosoftSymbol);
  choice.unicodeCharmap = face && face->CharmapEncodingIs(Face::MicrosoftUnicode);
  choice.macCharmap = face && face->CharmapEncodingIs(Face::MacRoman);
  choice.hasEncoding = hasEncoding;
  choice.symbolic = symbolic;
  choice.textEncoding = textEncoding;
  choice.baseList = baseList;
  choice.baseName = baseName;
  for (int c = 0; c < 256; ++c)
    ResolveCode(c, choice);
}

void FontTrueType::ResolveCode(int c, const Choice& choice) {
  typedef FreeType::Face Face;
  const bool hasEncoding = choice.hasEncoding;
  const bool symbolic = choice.symbolic;
  const bool textEncoding = choice.textEncoding;
  const bool symbolCharmap = choice.symbolCharmap;
  const bool unicodeCharmap = choice.unicodeCharmap;
  const bool macCharmap = choice.macCharmap;
  const BaseEncoding base = GetBaseEncoding();
  const std::string& baseName = choice.baseName;
  Face* face = GetFaceMember().get();
  auto idx = [&](unsigned long value) -> FreeType::GID { return face ? face->GetGlyphIndex(value) : 0; };
  auto bullet = [&]() -> FreeType::GID {
    for (unsigned long value : {0xB7ul, 0xF0B7ul, 0xF1B7ul, 0xF2B7ul})
      if (FreeType::GID gid = idx(value))
        return gid;
    return 0;
  };
  std::string name = GlyphNameOf(c, choice.baseList);
  if (name.empty() && hasEncoding)
    GlyphList::StandardList().GetName(static_cast<uint16_t>(c), name);
  FreeType::GID gid = 0;
  if (face) {
    if (symbolic) {
      bool fromBullet = false;
      if (symbolCharmap) {
        for (unsigned long page : {0x0ul, 0xF000ul, 0xF100ul, 0xF200ul})
          if (gid == 0)
            gid = idx(page + static_cast<unsigned long>(c));
      } else {
        gid = idx(static_cast<unsigned long>(c));
      }
      // A name the encoding gives that only the program knows ("a.sc" in
      // an OpenType CFF program): the program's own glyph of that name.
      if (gid == 0 && hasEncoding && !name.empty())
        gid = face->GetGlyphIndexByName(name);
      if (gid == 0) {
        gid = bullet();
        fromBullet = true;
      }
      if (!hasEncoding && !fromBullet && gid != 0 && name.empty() && base != ZapfDingbats &&
          baseName.find("Wingdings") == std::string::npos)
        GlyphList::MacRomanList().GetName(static_cast<uint16_t>(c), name);
    } else if (textEncoding && (unicodeCharmap || macCharmap)) {
      if (!name.empty()) {
        uint16_t value = 0;
        const GlyphList& list = unicodeCharmap         ? GlyphList::GlyphToUnicodeList()
                                : baseName == "Symbol" ? GlyphList::SymbolList()
                                                       : GlyphList::MacOSRomanList();
        char32_t spelled = 0;
        if (list.GetValue(name, value))
          gid = idx(value);
        else if (unicodeCharmap && GlyphList::UnicodeFromName(name, spelled))
          gid = idx(spelled);
        // A name the lists do not know may still be the program's own.
        if (gid == 0)
          gid = face->GetGlyphIndexByName(name);
        // A variant the program lacks ("eacute.sc") shows its base glyph.
        const size_t dot = name.find('.');
        if (gid == 0 && dot != std::string::npos && dot > 0 && list.GetValue(name.substr(0, dot), value))
          gid = idx(value);
      }
    } else {
      gid = idx(static_cast<unsigned long>(c));
    }
  }
  Code& entry = At(c);
  entry.gid = gid;
  SetWidth(c, gid);
  entry.unicode = UnicodeOf(c, name, false);
}

FontTrueType::~FontTrueType() {}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
