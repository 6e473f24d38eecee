#pragma once
// What the page-tokenising fuzz target does with one input: open a PDF held
// in memory, read it as the conversion engine's document and draw its first
// pages into tokens, as a conversion and as the text search draw them.
// Shared with the engine's tests. A KOB::Errors ending is a clean refusal;
// anything else (crash, sanitizer report, abort, hang) is a bug.
#include "common/Errors.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/input/Draw.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/pdf/Document.h"
#include "engine/pdf/Page.h"
#include "engine/tokens/Tokenizer.h"
#include "pdf/dal/Document.h"
#include "pdf/io/StringBuffer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace FuzzTokenizeBodies {

constexpr uint32_t kPagesAtMost = 3;

// Counts what the trivial drawer reports.
struct CountingSink : WRT::TrivialDrawer::Sink {
  size_t count = 0;
  void AddText(const std::wstring& text, const WRT::PointO&, const WRT::PointO&, const WRT::PointO&,
               const WRT::PointO&, const WRT::PointO&, const WRT::PointO&) override {
    count += 1 + text.size();
  }
  void AddVG(const std::vector<KOB::Segment<WRT::OriginalSpace>>& outline, WRT::ARGB, double) override {
    count += 1 + outline.size();
  }
};

// The number of tokens made over the pages drawn without error.
inline size_t TokenizePages(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  auto stream = std::make_shared<MUZ::IO::StringBuffer>(bytes);
  std::shared_ptr<MUZ::DAL::Document> pdf;
  try {
    pdf = std::make_shared<MUZ::DAL::Document>(stream, nullptr, MUZ::DAL::Core::Settings{0, false, 0.2}, nullptr);
  } catch (const KOB::Errors&) {
    return 0;
  }
  size_t tokens = 0;
  try {
    WRT::Options options;
    WRT::PDF::Document document(options, pdf, false, nullptr);
    auto trackers = std::make_shared<WRT::FontTrackers>();
    for (uint32_t n = 1; n <= document.GetPagesNum() && n <= kPagesAtMost; ++n) {
      // A conversion's drawing (every kind of content, pictures of paths)
      // and a search's (text only, invisible text too).
      for (int pass = 0; pass < 2; ++pass) {
        WRT::DrawParams params;
        params.vectorPictures = pass == 0;
        params.images = pass == 0;
        params.vectors = pass == 0;
        params.formFieldMode = pass == 0 ? 1 : 0;
        params.linesToRTF = pass == 0;
        WRT::Options passOptions = options;
        passOptions.SetConvertInvisibleText(pass == 1);
        passOptions.SetUseZOrder(pass == 0);
        try {
          auto draw = document.GetPage(n)->CreateDraw();
          auto tokenizer = WRT::Draw::DrawAndTokenize(draw, passOptions, trackers, params, nullptr);
          // The token editing the layout passes run: reorder, join and merge.
          tokenizer->ReorderAndJoin();
          tokenizer->MarkSelectedTokens(WRT::Selections(1, document.GetPage(n)->GetUnrotatedRect()));
          // Both kinds of layout: the table one (rotated text along its
          // direction, every token a table token) and the text one.
          tokenizer->RotatedText = pass == 0;
          tokenizer->CalcLayout(pass == 0, pass == 0 ? WRT::Options::_OCR::enabled : WRT::Options::_OCR::automatic,
                                pass == 0 ? 2 : 1);
          tokenizer->CalcLayout(false, WRT::Options::_OCR::automatic, 0);
          for (WRT::Token* t = tokenizer->SortTokensForSequentialAccess(document.GetPage(n), false, 0); t; t = t->next)
            ++tokens;
          for (WRT::Token* t = tokenizer->SortTokensForDocument(false, {}, {}); t; t = t->next)
            ++tokens;
          // Ruled-table grids among the drawn rules, and their cells.
          tokens += tokenizer->BuildTableGrid(pass == 0, false).size();
          tokenizer->AssignGridTableCells();
        } catch (const KOB::Errors&) {
        }
      }
      // The table matchers' reduced drawing of the same page.
      try {
        CountingSink sink;
        document.GetPDFPage(n)->CreateTrivialDrawer(true, true, &sink)->Draw(nullptr);
        tokens += sink.count;
      } catch (const KOB::Errors&) {
      }
    }
    // The copy as table of the same pages: the whole spreadsheet road.
    try {
      for (uint32_t n = 1; n <= document.GetPagesNum() && n <= kPagesAtMost; ++n)
        document.GetPage(n)->Select();
      WRT::Options tableOptions = options;
      tableOptions.SetDSVDelimiter(L"\t");
      document.SetOptions(tableOptions);
      KOB::U8String table;
      document.ConvertToDSV(table, nullptr);
      tokens += table.size();
    } catch (const KOB::Errors&) {
    }
  } catch (const KOB::Errors&) {
  }
  return tokens;
}

} // namespace FuzzTokenizeBodies
} // namespace Brevanteclor
