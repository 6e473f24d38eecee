#pragma once
// One installed font of the font catalogue, its name split into words.
#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class FontRecord {
public:
  std::wstring name;
  std::wstring faceName;
  std::wstring filePath;
  std::wstring rawName;
  std::vector<std::wstring> words;
  // Written by each choice by name, under the font lock.
  int32_t matchedWords = 0;
  int32_t unmatchedWords = 0;
  bool isCandidate = false;

  // With name set: words are its blank-separated runs. Otherwise splits
  // rawName at case changes and separators ("TimesNewRomanPS-BoldMT" gives
  // "Times New Roman Bold") and sets name and faceName.
  void SplitName();
  // The words match commonName's, skipping "PS", "MT" and the two ignorable
  // words (either may be null).
  bool IsMatch(const std::wstring& commonName, const wchar_t* ignorable1, const wchar_t* ignorable2) const;
  // Scores the record against a document font's name.
  void Score(const std::wstring& pdfName);
};

} // namespace WRT
} // namespace Brevanteclor
