/*
 * Resolves the 256 codes of a simple font up front into a table of glyph id, width, text and glyph
 * name. The constructor selects a charmap from the base encoding and the symbolic flag, then
 * settles code after code: by glyph name, by the name's value in a charmap, and by the bare code.
 * The selected charmap is state of the face shared by these steps, so a step that tries other
 * charmaps has to put the chosen one back. GetCharName later only reads the stored names.
 */
#include "pdf/dal/helpers/FontType1.h"

#include "pdf/Raise.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/helpers/GlyphList.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

namespace FontType1Detail {

typedef FreeType::Face Face;

// Tries each charmap kind in turn; Any only when the face has charmaps.
void SelectCharmap(Face& face, std::initializer_list<Face::Encoding> choices) {
  for (Face::Encoding choice : choices) {
    if (choice == Face::Any) {
      if (face.GetCharmapCount() <= 0)
        return;
      // Any is the end of the search: a face that has charmaps but lets none be selected refuses
      // the font, whereas a face without charmaps is accepted as it is.
      if (!face.SetCharmap(Face::Any))
        MUZ_THROW(ERR_UNKNOWN);
      return;
    }
    if (face.SetCharmap(choice))
      return;
  }
}

// The order of the lists decides when several know the name. Null entries are skipped, which lets
// NameValue leave a list out by a condition in place.
bool FirstValue(const std::string& name, uint16_t& value, std::initializer_list<const GlyphList*> lists) {
  for (const GlyphList* list : lists)
    if (list && list->GetValue(name, value))
      return true;
  return false;
}

} // namespace FontType1Detail

// Decisions that hold for the whole font, made once by the constructor and passed to ResolveCode
// for each code.
struct FontType1::Choice {
  bool embedded = false;
  const GlyphList* baseList = nullptr;
  int32_t selected = -1; // the charmap chosen
  int32_t charmaps = 0;
};

FontType1::FontType1(UseCounter counter, CMaps& cmaps, ADP::Dictionary_FontPtr font, FreeType::Library::Ptr library,
                     const std::string& mappedName, const std::wstring& mappedFile)
    : SimpleFont(std::move(counter), cmaps, font, std::move(library), mappedName, mappedFile) {
  using FontType1Detail::Face;
  ADP::Memory::AutoLockPtr pin(GetFontADP());
  const bool symbolic = IsFlagSet(ADP::Dictionary_FontDescriptor::Symbolic);
  Choice choice;
  choice.embedded = IsFaceFromEmbedded();
  const bool embedded = choice.embedded;
  const BaseEncoding base = GetBaseEncoding();
  choice.baseList = BaseList(false);
  Face* face = GetFaceMember().get();
  if (face) {
    // The order of these tests matters: ZapfDingbats is taken out first, then symbolic fonts with
    // a known encoding, then non-symbolic ones, so the last two branches see only symbolic fonts
    // with the built-in encoding.
    if (base == ZapfDingbats)
      FontType1Detail::SelectCharmap(*face, {embedded ? Face::AdobeCustom : Face::Unicode,
                                             symbolic ? Face::Unicode : Face::AdobeStandard, Face::Unicode, Face::Any});
    else if (base != BuiltIn && symbolic)
      FontType1Detail::SelectCharmap(*face, {Face::Unicode, Face::Any});
    else if (!symbolic)
      FontType1Detail::SelectCharmap(*face, {Face::AdobeStandard, Face::Unicode, Face::Any});
    else if (embedded)
      FontType1Detail::SelectCharmap(*face, {Face::AdobeCustom, Face::Unicode, Face::Any});
    else
      FontType1Detail::SelectCharmap(*face, {Face::Unicode, Face::Any});
  }
  // Read after the selection above, because ResolveCode returns to this number after trying other
  // charmaps.
  choice.selected = face ? face->GetCharmapNo() : -1;
  choice.charmaps = face ? face->GetCharmapCount() : 0;
  for (int c = 0; c < 256; ++c)
    ResolveCode(c, choice);
}

// Finds the number under which a charmap would list the glyph name. It depends on the kind of
// charmap: "bullet" is 0x2022 in Unicode but 149 in WinAnsi. False means that no list consulted
// knows the name.
bool FontType1::NameValue(const std::string& name, bool unicodeCharmap, const Choice& choice, uint16_t& value) const {
  const BaseEncoding base = GetBaseEncoding();
  const bool embedded = choice.embedded;
  const GlyphList* first = nullptr;
  if (unicodeCharmap) {
    if (base == BuiltIn || base == Standard || base == MacRoman || base == WinAnsi || base == MacExpert)
      first = &GlyphList::GlyphToUnicodeList();
    else if (base == ZapfDingbats)
      first = embedded ? &GlyphList::ZapfDingbatsToUnicodeList() : &GlyphList::ZapfDingbatsSubstituteList();
  } else if (base != BuiltIn && base != PDFDoc && !(base == ZapfDingbats && !embedded)) {
    // The font's own base list leads for a non-Unicode charmap. Built-in, PDFDoc and substituted
    // ZapfDingbats leave first null and go straight to the general lists.
    first = choice.baseList;
  }
  if (first && first->GetValue(name, value))
    return true;
  // Asked only when the preferred list has no value for the name. The private-use symbol values
  // come ahead of the general list here, so they win for a base encoding that set no preferred
  // list.
  if (unicodeCharmap)
    return FontType1Detail::FirstValue(
        name, value,
        {&GlyphList::SymbolPUAList(), embedded ? &GlyphList::ZapfDingbatsToUnicodeList() : nullptr,
         &GlyphList::GlyphToUnicodeList(), &GlyphList::SymbolExtrasList(), &GlyphList::ExtraGlyphToUnicodeList()});
  return FontType1Detail::FirstValue(name, value,
                                     {&GlyphList::SymbolList(), embedded ? &GlyphList::ZapfDingbatsList() : nullptr,
                                      &GlyphList::WinAnsiList(), &GlyphList::StandardList(), &GlyphList::MacRomanList(),
                                      &GlyphList::MacExpertList()});
}

void FontType1::ResolveCode(int c, const Choice& choice) {
  using FontType1Detail::Face;
  Face* face = GetFaceMember().get();
  const int32_t selected = choice.selected;
  const int32_t charmaps = choice.charmaps;
  std::string name = GlyphNameOf(c, choice.baseList);
  FreeType::GID gid = 0;
  bool lastFallback = false;
  // A code named ".notdef" keeps glyph 0 on purpose: without this test the bare-code lookup below
  // could still draw something for it.
  if (face && name != ".notdef") {
    if (!name.empty()) {
      gid = face->GetGlyphIndexByName(name);
      // Once more by name under each charmap the face lets us select.
      for (int32_t i = 0; gid == 0 && i < charmaps; ++i)
        if (face->SetCharmapNo(i))
          gid = face->GetGlyphIndexByName(name);
      // The loop may have left another charmap selected. The bare-code lookup and the codes
      // resolved after this one start from the chosen charmap, so it is restored; with no charmaps
      // nothing was moved.
      if (charmaps > 0)
        face->SetCharmapNo(selected);
      // "uni0020" in /Differences over a program that names the glyph
      // "space": the other names the glyph list gives the character the
      // name spells. A character of one name only ("uni0041" where the
      // program has "A") stays undrawn, as both peers leave it.
      char32_t spelled = 0;
      if (gid == 0 && GlyphList::UnicodeFromName(name, spelled) && spelled < 0x10000) {
        const GlyphList& list = GlyphList::GlyphToUnicodeList();
        std::vector<const char*> names;
        for (const auto& entry : list.GetEntries())
          if (entry.second == spelled)
            names.push_back(entry.first);
        for (size_t i = 0; gid == 0 && names.size() > 1 && i < names.size(); ++i)
          gid = face->GetGlyphIndexByName(names[i]);
      }
      // The value is worked out anew for each charmap, since the same name has different numbers
      // in a Unicode charmap and in one with its own codes.
      for (int32_t i = 0; gid == 0 && i < charmaps; ++i) {
        if (!face->SetCharmapNo(i))
          continue;
        uint16_t value = 0;
        if (NameValue(name, face->CharmapEncodingIs(Face::Unicode), choice, value))
          gid = face->GetGlyphIndex(value);
      }
      if (charmaps > 0)
        face->SetCharmapNo(selected);
    }
    // Reached for a code without a name and also for a name that led to no glyph. The chosen
    // charmap is asked first and the others in order, so code 65 is looked up as 65 in each until
    // one has it.
    if (gid == 0) {
      gid = face->GetGlyphIndex(static_cast<unsigned long>(c));
      for (int32_t i = 0; gid == 0 && i < charmaps; ++i)
        if (i != selected && face->SetCharmapNo(i))
          gid = face->GetGlyphIndex(static_cast<unsigned long>(c));
      if (charmaps > 0)
        face->SetCharmapNo(selected);
      // A program with an encoding of its own that leaves the code
      // undefined draws nothing there; only a program without any
      // encoding is read as glyph numbers.
      if (gid == 0 && charmaps <= 0) {
        // With no charmap at all, code 65 draws glyph 65. The flag keeps the glyph's name from
        // being adopted below, as the number was only assumed.
        gid = static_cast<FreeType::GID>(c);
        lastFallback = true;
      }
      // The program's name for the glyph fills in only where the encoding gave none; it then
      // serves both the code's text and GetCharName.
      if (name.empty() && !lastFallback && gid != 0)
        name = face->GetGlyphName(gid);
    }
  }
  Code& entry = At(c);
  entry.gid = gid;
  SetWidth(c, gid);
  entry.unicode = UnicodeOf(c, name, true);
  // Stored even when no glyph was found, so GetCharName can report the encoding's name for a code
  // that draws nothing.
  m_names[static_cast<size_t>(c)] = name;
}

FontType1::~FontType1() {}

std::string FontType1::GetCharName(const std::string& code) const {
  if (code.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // Only the first byte counts, as codes here are one byte long. The cast keeps bytes from 0x80 up
  // from turning negative where char is signed: 0xE9 reads entry 233.
  const size_t c = static_cast<unsigned char>(code[0]);
  return m_names[c];
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
