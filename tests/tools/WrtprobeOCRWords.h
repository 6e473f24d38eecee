/*
 * Scans the file for tags by plain text search, without an XML parser, and collects the words by
 * page. Load fills the map, using Attribute for the box and Unescape for the text, and Install
 * hands the map to the recognition seam as a lookup by page number.
 */
#pragma once
// Reads the words of a `pdftotext -bbox` page file (XHTML: one <page> per
// page, <word xMin yMin xMax yMax>text</word>) as the recognised words of
// the pages, for the recognition seam.
#include "common/StringConversions.h"
#include "engine/input/OCRWords.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace WrtprobeOCRWords {

namespace WRT = Brevanteclor::WRT;
namespace KOB = Brevanteclor::KOB;

// Gives 0 for a missing attribute. The number ends at the closing quote, where strtod stops by
// itself.
inline double Attribute(const std::string& tag, const char* name) {
  const std::string key = std::string(name) + "=\"";
  const size_t at = tag.find(key);
  return at == std::string::npos ? 0.0 : std::strtod(tag.c_str() + at + key.size(), nullptr);
}

inline std::string Unescape(const std::string& text) {
  static const std::pair<const char*, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  // One pass over the input, with the output never looked at again: "&amp;lt;" becomes "&lt;" and
  // not "<".
  for (size_t i = 0; i < text.size(); ++i) {
    bool replaced = false;
    for (const auto& e : kEntities) {
      const size_t n = std::char_traits<char>::length(e.first);
      if (text.compare(i, n, e.first) == 0) {
        out += e.second;
        // One less than the entity's length, because the loop adds the last step.
        i += n - 1;
        replaced = true;
        break;
      }
    }
    if (!replaced)
      out += text[i];
  }
  return out;
}

// False when the file cannot be read.
inline bool Load(const std::string& path, std::map<uint32_t, std::vector<WRT::OCRWords::Word>>& pages) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  uint32_t page = 0;
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    const size_t close = text.find('>', at);
    if (close == std::string::npos)
      break;
    const std::string tag = text.substr(at, close - at + 1);
    if (tag.compare(0, 6, "<page ") == 0) {
      // Pages are numbered by their place in the file, from 1; a page without words gets no entry
      // in the map.
      ++page;
    } else if (tag.compare(0, 6, "<word ") == 0 && page > 0) {
      const size_t end = text.find("</word>", close);
      if (end == std::string::npos)
        break;
      const std::string u8 = Unescape(text.substr(close + 1, end - close - 1));
      WRT::OCRWords::Word word;
      word.left = Attribute(tag, "xMin");
      word.top = Attribute(tag, "yMin");
      word.right = Attribute(tag, "xMax");
      word.bottom = Attribute(tag, "yMax");
      word.text = KOB::U8ToU16(KOB::U8String(u8.begin(), u8.end()));
      pages[page].push_back(word);
      // Resumes the search behind the word's text.
      at = end;
    }
  }
  return true;
}

// Installs the words of path as the seam's provider; false when unreadable.
inline bool Install(const std::string& path) {
  auto pages = std::make_shared<std::map<uint32_t, std::vector<WRT::OCRWords::Word>>>();
  if (!Load(path, *pages))
    return false;
  // The lambda holds its own share of the map, which therefore outlives this function. A failed
  // Load returns earlier and leaves the present provider in place.
  WRT::OCRWords::SetProvider([pages](uint32_t pageNo) {
    const auto it = pages->find(pageNo);
    return it == pages->end() ? std::vector<WRT::OCRWords::Word>() : it->second;
  });
  return true;
}

} // namespace WrtprobeOCRWords
