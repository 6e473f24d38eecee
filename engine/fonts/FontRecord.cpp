/*
 * Splits font names into words and compares those words with other names. SplitName has to run
 * before IsMatch or Score, since both read the words it leaves. IsMatch answers whether a record
 * is a given common style, while Score leaves counts in the record for the choice by name to
 * compare.
 */
#include "engine/fonts/FontRecord.h"

#include "engine/TextUtilities.h"

namespace Brevanteclor {
namespace WRT {

namespace FontRecordDetail {

std::vector<std::wstring> SplitAtBlanks(const std::wstring& text) {
  std::vector<std::wstring> words;
  std::wstring current;
  for (wchar_t c : text) {
    if (c == L' ') {
      if (!current.empty())
        words.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty())
    words.push_back(current);
  return words;
}

bool Contains(const std::wstring& text, const std::wstring& what) { return text.find(what) != std::wstring::npos; }

} // namespace FontRecordDetail

void FontRecord::SplitName() {
  // A name set beforehand is split at blanks alone, and faceName stays as the caller left it.
  // Words such as "MT" survive here, which is why IsMatch has to skip them.
  if (!name.empty()) {
    words = FontRecordDetail::SplitAtBlanks(name);
    return;
  }
  static const wchar_t* const special[][2] = {{L"JCsmPC", L"PCMyungjo"},
                                              {L"SIL-Hei-Med-Jian", L"Hei"},
                                              {L"SIL-Kai-Reg-Jian", L"Kai"},
                                              {L"JCfg", L"PilGi"},
                                              {L"JCHEadA", L"HeadLineA"}};
  // These raw names are compared whole, and the result stays a single word: "PCMyungjo" is not
  // split at its capitals.
  for (const auto& s : special)
    if (rawName == s[0]) {
      name = s[1];
      words.assign(1, name);
      return;
    }
  words.clear();
  if (rawName.empty())
    return;
  enum State { start, afterUpper, afterLower, afterSeparator } state = start;
  std::wstring current;
  auto close = [&]() {
    if (!current.empty())
      words.push_back(current);
    current.clear();
  };
  for (wchar_t c : rawName) {
    if (c >= L'A' && c <= L'Z') {
      // A capital after anything but another capital starts a new word, so a run of capitals stays
      // together until a lower-case letter follows.
      if (!current.empty() && state != afterUpper)
        close();
      current += c;
      // The test fires at the second letter of a word, so a run of tags is taken pair by pair:
      // "ArialPSMT" drops "PS", then "MT", and leaves "Arial". The other tags are kept as words:
      // "MSSansSerif" gives "MS Sans Serif".
      if (current.size() == 2 && (current == L"MT" || current == L"MS" || current == L"PS" || current == L"MV" ||
                                  current == L"UI" || current == L"GK" || current == L"CY")) {
        if (current != L"MT" && current != L"PS")
          words.push_back(current);
        current.clear();
        state = afterSeparator;
      } else {
        state = afterUpper;
      }
    } else if (c >= L'a' && c <= L'z') {
      // The last capital of a run belongs to the word that follows: in "ITCBold" the "o" finds
      // "ITCB", closes "ITC" and goes on with "B".
      if (state == afterUpper && current.size() > 1) {
        const wchar_t lastLetter = current.back();
        current.pop_back();
        close();
        current = lastLetter;
      }
      current += c;
      state = afterLower;
    } else if (c >= L'0' && c <= L'9') {
      // Digits normally stay attached to their word, as in "Univers45"; after these three names
      // they start a new one, so "Wingdings2" becomes "Wingdings 2".
      if (current == L"Wingdings" || current == L"Pinpoint" || current == L"Outline")
        close();
      current += c;
    } else {
      // Any other character, a letter outside ASCII included, ends the word and is dropped.
      close();
      state = afterSeparator;
    }
  }
  close();
  // "Li" joins the word after it, in place: the catalogue splits every
  // installed font's name at each start.
  size_t kept = 0;
  // kept is the write position and never passes i. "Sim", "Li", "Su" become "Sim", "LiSu" with
  // kept ending at 2, and the resize drops the leftover. A final "Li" has nothing to join and
  // stays.
  for (size_t i = 0; i < words.size(); ++i, ++kept) {
    if (words[i] == L"Li" && i + 1 < words.size()) {
      words[i] += words[i + 1];
      if (kept != i)
        words[kept] = std::move(words[i]);
      ++i;
    } else if (kept != i) {
      words[kept] = std::move(words[i]);
    }
  }
  words.resize(kept);
  name.clear();
  for (const std::wstring& w : words) {
    if (!name.empty())
      name += L' ';
    name += w;
  }
  faceName = name;
}

bool FontRecord::IsMatch(const std::wstring& commonName, const wchar_t* ignorable1, const wchar_t* ignorable2) const {
  if (name == commonName)
    return true;
  // The common name's blank-separated words are walked in place: the catalogue
  // asks this for every installed font and every common style, and a split
  // into strings each time was most of a small conversion's font set-up.
  const size_t end = commonName.size();
  size_t from = commonName.find_first_not_of(L' ');
  auto nextWord = [&](size_t after) {
    const size_t blank = commonName.find(L' ', after);
    return blank == std::wstring::npos ? std::wstring::npos : commonName.find_first_not_of(L' ', blank);
  };
  auto wordAt = [&](size_t at, const std::wstring& w) {
    if (at == std::wstring::npos || at + w.size() > end || commonName.compare(at, w.size(), w) != 0)
      return false;
    return at + w.size() == end || commonName[at + w.size()] == L' ';
  };
  // The position in the common name advances when a word fits there; a word that does not fit must
  // be skippable. Fitting is tried first, so an "MT" in the common name itself is consumed by the
  // record's "MT".
  for (const std::wstring& w : words) {
    if (!w.empty() && wordAt(from, w)) {
      from = nextWord(from);
      continue;
    }
    if (w == L"PS" || w == L"MT" || (ignorable1 && w == ignorable1) || (ignorable2 && w == ignorable2))
      continue;
    return false;
  }
  // Words left over in the common name mean no match: "Arial" is not "Arial Bold", while "Arial
  // MT" is "Arial".
  return from == std::wstring::npos;
}

void FontRecord::Score(const std::wstring& pdfName) {
  using FontRecordDetail::Contains;
  // Cleared first, so that each early return below leaves the record out of the choice.
  matchedWords = 0;
  unmatchedWords = 0;
  isCandidate = false;
  if (pdfName.empty() || words.empty())
    return;
  // The key is the first word that tells fonts apart, past a leading "MS", "MT" or "MV" and a "UI"
  // after it. Without the key in the document's name the record is no candidate, however many
  // other words fit.
  size_t key = 0;
  if (EqualsIgnoreCase(words[0], L"MS") || EqualsIgnoreCase(words[0], L"MT") || EqualsIgnoreCase(words[0], L"MV")) {
    if (words.size() < 2)
      return;
    key = 1;
    if (EqualsIgnoreCase(words[1], L"UI")) {
      if (words.size() < 3)
        return;
      key = 2;
    }
  }
  const std::wstring& k = words[key];
  if (!Contains(pdfName, k))
    return;
  // Contains finds substrings, so a key can turn up inside an unrelated word: "New" in
  // "NewsGothic", "Berlin" in "Berling". Those hits are rejected here.
  if ((k == L"Italic" && !Contains(pdfName, L" Italic")) || (k == L"RomanC" && Contains(pdfName, L"RomanCondensed")) ||
      (k == L"Berlin" && Contains(pdfName, L"Berling")) ||
      (k == L"New" && Contains(pdfName, L"News") && !Contains(name, L"News")))
    return;
  matchedWords = 1;
  isCandidate = true;
  for (size_t i = key + 1; i < words.size(); ++i) {
    if (Contains(pdfName, words[i]))
      ++matchedWords;
    else
      ++unmatchedWords;
  }
}

} // namespace WRT
} // namespace Brevanteclor
