#pragma once
// The choice of an installed font for a document font: by its name, or by the
// flags of its font descriptor. Both take the font lock for the whole choice.
#include <string>

namespace Brevanteclor {
namespace WRT {

class Font;

// True when a font was chosen (the outputs set). With keepOrigNames a name
// that matches nothing is kept as family and face.
bool FontEnum_GetBestMatchByName(const std::wstring& name, bool keepOrigNames, std::wstring& family,
                                 std::wstring& face, std::wstring& file);
// The same, the caller holding the font lock.
bool FontEnum_FindBestMatchByName(const std::wstring& name, bool keepOrigNames, std::wstring& family,
                                  std::wstring& face, std::wstring& file);
// Always chooses; a null font is "WRT::wrongParam".
void FontEnum_GetBestMatch(const Font* font, bool useUnicodeFont, std::wstring& family, std::wstring& face,
                           std::wstring& file);

} // namespace WRT
} // namespace Brevanteclor
