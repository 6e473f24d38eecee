#pragma once
// Style words of font names ("Regular", "Italic", "Inclined", "Oblique",
// "Extra Bold", "Bold", in this order), so writers can tell whether a name
// already says a style and strip it before writing the style as an attribute.
#include <list>
#include <string>

namespace Brevanteclor {
namespace WRT {

void GetStyleWords(std::list<std::string>& words);
void FindStyleWords(const std::string& name, std::list<std::string>& found);
void FindTrailingStyleWords(const std::string& name, std::list<std::string>& found);
bool FontStylesMatch(const std::string& name, const std::string& styles);
void RemoveStylesFromFontName(std::string& name, std::list<std::string>& styles);
std::string GetFontNameWithoutStyles(const std::string& name, const std::string& styleText);

} // namespace WRT
} // namespace Brevanteclor
