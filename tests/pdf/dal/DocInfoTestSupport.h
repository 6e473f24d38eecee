#pragma once
// Helpers of the information, attachment and outline tests: saving one way
// or the other, and what the peer tools say about the saved file.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Document.h"
#include "pdf/dal/Document.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DocInfoTestSupport {

using namespace DocumentTestSupport;

enum class SaveWay { Incremental, Full };
inline const char* NameOf(SaveWay way) { return way == SaveWay::Full ? "full" : "incremental"; }
constexpr SaveWay BothWays[] = {SaveWay::Incremental, SaveWay::Full};

inline void SaveDocument(DAL::Document& document, SaveWay way) {
  if (way == SaveWay::Full)
    document.GetCore()->GetDocument().SetFullSave();
  document.Save(nullptr);
}

// qpdf's text of object number (or "trailer") as the file now stands.
inline std::string ShowObject(const std::string& path, const std::string& object) {
  std::string text;
  Run("qpdf --show-object=" + object + " '" + path + "'", &text);
  return text;
}

// A line of pdfinfo's output ("Title:" ...), without the key and blanks.
inline std::string PdfinfoField(const std::string& path, const std::string& key) {
  std::string text;
  Run("pdfinfo '" + path + "'", &text);
  const size_t at = text.find("\n" + key + ":");
  const size_t start = at == std::string::npos ? (text.compare(0, key.size() + 1, key + ":") == 0 ? 0 : at) : at + 1;
  if (start == std::string::npos)
    return "<absent>";
  size_t value = start + key.size() + 1;
  while (value < text.size() && text[value] == ' ')
    ++value;
  const size_t end = text.find('\n', value);
  return text.substr(value, end - value);
}

// qpdf --check passes and pdfinfo reads the pages.
inline void ExpectSoundFile(const std::string& path) {
  std::string report;
  EXPECT_TRUE(QpdfCheck(path, &report)) << report;
  EXPECT_GT(PdfinfoPages(path), 0);
}

} // namespace DocInfoTestSupport
} // namespace MUZ
} // namespace Brevanteclor
