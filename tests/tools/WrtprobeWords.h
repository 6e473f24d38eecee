#pragma once
// wrtprobe words: the words of a page's reading chain as the engine's layout
// orders them, each with its row, its column and the box of its glyphs.
#include "WrtprobePages.h"

#include <vector>

namespace WrtprobeWords {

using namespace Brevanteclor;
using WrtprobePages::JsonText;
using WrtprobePages::Num;

// A table structure laid over a band of rows: with lines, each word inside
// the band gains "tcol", the structure column holding its middle (-1 left of
// the first line or outside the band).
struct TemplateBand {
  std::vector<double> lines;   // sorted column line positions
  double top = 0, bottom = -1; // bottom < 0: every row
  int Column(double x1, double x2, double y) const {
    if (bottom >= 0 && (y < top || y > bottom))
      return -1;
    const double middle = (x1 + x2) / 2;
    int column = -1;
    for (size_t k = 0; k < lines.size() && lines[k] <= middle; ++k)
      column = static_cast<int>(k);
    return column;
  }
};

// document: the tokens in the order of their column paragraphs (whole
// columns of running text one after the other) instead of row by row.
inline int Words(WRT::PDF::Document& doc, WRT::PageNo only, bool document, const TemplateBand* band = nullptr) {
  WRT::Options options = doc.GetOptions();
  WRT::DrawParams params = WrtprobePages::FullParams(options);
  params.images = false;
  params.vectors = false;
  params.formFieldMode = 0;
  auto trackers = std::make_shared<WRT::FontTrackers>();
  for (WRT::PageNo n = 1; n <= doc.GetPagesNum(); ++n) {
    if (only && n != only)
      continue;
    auto page = doc.GetPDFPage(n);
    std::shared_ptr<WRT::Tokenizer> tokenizer;
    try {
      tokenizer = WRT::Draw::DrawAndTokenize(page->CreateDraw(), options, trackers, params, nullptr);
    } catch (const KOB::Errors& errors) {
      std::cout << "{\"page\":" << n << ",\"error\":\"" << (errors.empty() ? std::string("?") : errors.back().GetCode())
                << "\"}\n";
      continue;
    }
    tokenizer->MarkSelectedTokens(WRT::Selections(1, page->GetUnrotatedRect()));
    tokenizer->CalcLayout(false, WRT::Options::_OCR::automatic, 0);
    WRT::Token* first = document ? tokenizer->SortTokensForDocument(false, {}, {})
                                 : tokenizer->SortTokensForSequentialAccess(page, false, 0);
    std::string out;
    for (WRT::Token* token = first; token; token = token->next) {
      if (!token->selected || token->GetKind() != WRT::Token::Text)
        continue;
      const WRT::TextToken& t = token->AsText();
      const std::u16string& text = t.GetText();
      size_t i = 0;
      while (i < text.size()) {
        while (i < text.size() && (text[i] == u' ' || text[i] == 0xA0))
          ++i;
        size_t j = i;
        while (j < text.size() && text[j] != u' ' && text[j] != 0xA0)
          ++j;
        if (j > i) {
          const size_t a = std::min(i, t.glyphGeometries.size()), b = std::min(j, t.glyphGeometries.size());
          const WRT::RectAlt r = WRT::UniteGlyphBoxes(t.glyphGeometries.begin() + static_cast<std::ptrdiff_t>(a),
                                                     t.glyphGeometries.begin() + static_cast<std::ptrdiff_t>(b));
          out += "{\"page\":" + std::to_string(n) + ",\"text\":" + JsonText(text.substr(i, j - i)) +
                 ",\"row\":" + std::to_string(t.row) + ",\"column\":" + std::to_string(t.column) + ",\"box\":[" +
                 Num(r.x1) + "," + Num(r.y1) + "," + Num(r.x2) + "," + Num(r.y2) + "]" +
                 (band ? ",\"tcol\":" + std::to_string(band->Column(r.x1, r.x2, t.lineY)) : std::string()) + "}\n";
        }
        i = j;
      }
    }
    std::cout << out;
  }
  return 0;
}

} // namespace WrtprobeWords
