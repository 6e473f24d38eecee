#include "engine/FontNameUtilities.h"

#include "engine/Raise.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

namespace FontNameUtilitiesDetail {

const char* const kStyleWords[] = {"Regular", "Italic", "Inclined", "Oblique", "Extra Bold", "Bold"};

void TrimTrailing(std::string& s) {
  while (!s.empty() && s.back() == ' ')
    s.pop_back();
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace FontNameUtilitiesDetail

void GetStyleWords(std::list<std::string>& words) {
  words.clear();
  for (const char* w : FontNameUtilitiesDetail::kStyleWords)
    words.push_back(w);
}

void FindStyleWords(const std::string& name, std::list<std::string>& found) {
  std::string work = " " + name;
  for (const char* w : FontNameUtilitiesDetail::kStyleWords) {
    const std::string word(w);
    const size_t pos = work.find(" " + word);
    if (pos == std::string::npos)
      continue;
    found.push_back(word);
    work.erase(pos + 1, word.size());
  }
}

void FindTrailingStyleWords(const std::string& name, std::list<std::string>& found) {
  namespace D = FontNameUtilitiesDetail;
  std::string work = name;
  D::TrimTrailing(work);
  for (const char* w : D::kStyleWords) {
    const std::string word(w);
    if (word.size() < work.size() && D::EndsWith(work, " " + word)) {
      found.push_back(word);
      work.resize(work.size() - word.size());
      D::TrimTrailing(work);
    }
  }
}

bool FontStylesMatch(const std::string& name, const std::string& styles) {
  if (styles.empty())
    return false;
  std::list<std::string> wanted, trailing;
  FindStyleWords(styles, wanted);
  FindTrailingStyleWords(name, trailing);
  for (const std::string& t : trailing)
    wanted.remove(t);
  return wanted.empty();
}

void RemoveStylesFromFontName(std::string& name, std::list<std::string>& styles) {
  std::list<std::string> taken;
  FindTrailingStyleWords(name, taken);
  if (taken.empty())
    return;
  const size_t cut = name.rfind(taken.back());
  if (cut == std::string::npos)
    WRT_THROW(inconsistency);
  name.resize(cut);
  for (const std::string& s : styles)
    taken.remove(s);
  std::string joined;
  for (auto it = taken.rbegin(); it != taken.rend(); ++it)
    joined += (joined.empty() ? "" : " ") + *it;
  FontNameUtilitiesDetail::TrimTrailing(name);
  if (!joined.empty())
    name += " " + joined;
}

std::string GetFontNameWithoutStyles(const std::string& name, const std::string& styleText) {
  std::string copy = name;
  if (!styleText.empty()) {
    std::list<std::string> styles;
    FindStyleWords(styleText, styles);
    RemoveStylesFromFontName(copy, styles);
  }
  return copy;
}

} // namespace WRT
} // namespace Brevanteclor
