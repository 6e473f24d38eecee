#include "engine/PDF2Text.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "common/StringConversions.h"
#include "engine/Raise.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/input/AsyncPageDrawer.h"
#include "engine/input/Draw.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/OutputBeside.h"
#include "engine/writers/document/RightToLeftOrder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <vector>

namespace Brevanteclor {
namespace WRT {

PDF2Text::PDF2Text(const ConversionPages& pages, const ConversionPages& otherPages, const WRT::Options& options,
                   const std::wstring& path, std::wstring& out, ProgressMonitor* monitor)
    : Pages(pages), OtherPages(otherPages), Options(options), FontTrackers(std::make_shared<WRT::FontTrackers>()),
      Out(&out) {
  const size_t n = Pages.size();
  if (n == 0)
    WRT_THROW(operationNotAvailable);
  NewLine = options.GetConv2TextNewLineFormat() == WRT::Options::crLF ? L"\r\n" : L"\n";
  if (!path.empty()) {
    // An existing file is replaced, but only by a complete one: the text is
    // written beside it and put over it at the end. A folder is never replaced.
    if (KOB::IsDir(path))
      WRT_THROW(fileSave, path);
    OutFile = std::make_shared<OutputBeside>(path, true);
  }
  ProgressReporter progress(n >= 2 ? monitor : nullptr, 0, static_cast<int64_t>(n), ProgressMonitor::Generic);
  DrawParams params;
  InitDrawParams(params, options);
  params.images = false;
  params.vectors = false;
  params.formFieldMode = 0;
  // Plain text has no pictures: the values the fields show are its text,
  // unless the options leave the fields out.
  WRT::Options::FormConversionMethod method = options.GetFormConversionMethod1();
  if (method == WRT::Options::asControl)
    method = options.GetFormConversionMethod2();
  params.FieldValuesAsText = method != WRT::Options::ignore;
  AsyncPageDrawer drawer(options, params, FontTrackers, Pages, monitor);
  bool written = false;
  for (size_t k = 0; k < n; ++k) {
    std::shared_ptr<Tokenizer> tokenizer;
    std::shared_ptr<Draw> draw;
    drawer.Draw(Pages[k].page, tokenizer, draw);
    tokenizer->MarkSelectedTokens(Pages[k].selections);
    tokenizer->CalcLayout(false, options.GetOCR().GetMode(), 0);
    Token* const first = tokenizer->SortTokensForSequentialAccess(Pages[k].page, false, 0);
    // Right-to-left text drawn glyph by glyph reaches the tokens back to
    // front; plain text holds it in reading order.
    if (options.GetReverseArabicInRtfPPT())
      ReorderDrawnRightToLeft(first, *tokenizer);
    if (written)
      WriteNewLines(2);
    written = WritePage(first);
    progress.SetProgress(static_cast<int64_t>(k + 1));
  }
  WriteNewLines(1);
  if (OutFile)
    OutFile->Commit();
}

namespace PDF2TextDetail {

// Text lines never reach further right than this many characters.
constexpr double kMaxPosition = 4000;

std::wstring ToWide(const std::u16string& units) {
  try {
    return KOB::U16ToWStr(units);
  } catch (const KOB::Errors&) {
    // An unpaired surrogate unit would end the whole export: the text as far
    // as it converts, unit by unit.
    std::wstring text;
    for (char16_t u : units)
      text += (u >= 0xD800 && u <= 0xDFFF) ? L'\xFFFD' : static_cast<wchar_t>(u);
    return text;
  }
}

// The token starts no further right than a twentieth of its size past the
// right edge of prev (points) and no further left than its own size before
// it, at the same size, letter or digit (or hyphen) meeting letter or digit
// (or hyphen): the pieces of one word the page draws apart where its letters
// come out of order. Pieces of formulas (braces, raised and lowered
// figures, dots) stay a blank apart.
bool Touches(const Token& t, const Token& prev) {
  if (t.GetKind() != Token::Text || prev.GetKind() != Token::Text)
    return false;
  const std::u16string& a = prev.AsText().GetText();
  const std::u16string& b = t.AsText().GetText();
  auto wordy = [](char16_t c) { return c == u'-' || (c < 0xD800 && std::iswalnum(static_cast<wint_t>(c))); };
  if (a.empty() || b.empty() || !wordy(a.back()) || !wordy(b.front()))
    return false;
  const double size = t.AsText().fontSize, before = prev.AsText().fontSize;
  const double gap = static_cast<double>(t.left) - prev.right;
  return std::isfinite(size) && size > 0 && std::fabs(size - before) <= 0.01 * size && std::isfinite(gap) &&
         gap <= 0.05 * size && gap > -size;
}

bool IsWritten(const Token* t) { return t->selected && t->GetKind() == Token::Text; }

// A run read top-down (vertical writing, or text turned a quarter clockwise
// on a page read across): its own line, never a cell of a row.
bool ReadsDown(const Token* t) { return ((t->rotation % 360) + 360) % 360 == 90; }

} // namespace PDF2TextDetail

bool PDF2Text::WritePage(Token* first) {
  namespace D = PDF2TextDetail;
  std::vector<const Token*> cells, downs;
  for (const Token* t = first; t; t = t->next)
    if (D::IsWritten(t))
      (D::ReadsDown(t) ? downs : cells).push_back(t);
  if (cells.empty() && downs.empty())
    return false;
  // A line of text is a run of the chain's rows whose baselines lie within
  // half a line of the run's first: side-by-side columns set a few points
  // apart share a line, as do raised and lowered runs. The chain holds its
  // rows in order, so each line is a range of cells.
  std::vector<size_t> lineStarts;
  std::vector<double> lineTops;
  {
    double lineY = 0, lineH = 0;
    for (size_t i = 0; i < cells.size();) {
      size_t j = i;
      double h = 1, y = cells[i]->bottom;
      while (j < cells.size() && cells[j]->row == cells[i]->row) {
        const double extent = static_cast<double>(cells[j]->bottom) - cells[j]->top;
        if (std::isfinite(extent))
          h = std::max(h, extent);
        y = std::min(y, static_cast<double>(cells[j]->bottom));
        ++j;
      }
      if (lineStarts.empty() || y - lineY > 0.5 * std::max(h, lineH)) {
        lineStarts.push_back(i);
        lineTops.push_back(y - h);
        lineY = y;
        lineH = h;
      }
      i = j;
    }
  }
  lineStarts.push_back(cells.size());
  // The character grid of the page: the median character width of its
  // cells, counted from the leftmost cell. A cell starts at its grid
  // position, at least one blank after the cell before it on its line.
  std::vector<double> widths;
  double minLeft = 0;
  bool any = false;
  std::vector<const Token*> all(cells);
  all.insert(all.end(), downs.begin(), downs.end());
  for (const Token* t : all) {
    const size_t n = t->AsText().GetText().size();
    const double w = n ? (static_cast<double>(t->textEnd) - t->left) / static_cast<double>(n) : 0;
    if (w > 0.1 && std::isfinite(w))
      widths.push_back(w);
    if (std::isfinite(t->left)) {
      minLeft = any ? std::min(minLeft, static_cast<double>(t->left)) : t->left;
      any = true;
    }
  }
  double unit = 5;
  if (!widths.empty()) {
    std::nth_element(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 2), widths.end());
    unit = std::max(0.5, widths[widths.size() / 2]);
  }
  // Lines read down stand before the first line across whose top lies at or
  // below theirs, side by side ones from the right, as vertical Japanese is
  // read; each is written whole at its grid position.
  const size_t lines = lineStarts.size() - 1;
  std::vector<std::pair<size_t, const Token*>> placed;
  for (const Token* t : downs) {
    size_t before = 0;
    while (before < lines && lineTops[before] < t->top)
      ++before;
    placed.emplace_back(before, t);
  }
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->right > b.second->right;
  });
  bool lineWritten = false;
  auto nextLine = [&]() {
    if (lineWritten)
      WriteNewLines(1);
    lineWritten = true;
  };
  auto gridStart = [&](const Token* t) {
    const double at = std::floor((static_cast<double>(t->left) - minLeft) / unit + 0.5);
    return std::isfinite(at) ? static_cast<int64_t>(std::max(0.0, std::min(D::kMaxPosition, at))) : int64_t(0);
  };
  size_t down = 0;
  for (size_t k = 0; k <= lines; ++k) {
    for (; down < placed.size() && placed[down].first == k; ++down) {
      nextLine();
      const Token* t = placed[down].second;
      Write(std::wstring(static_cast<size_t>(gridStart(t)), L' '));
      Write(D::ToWide(t->AsText().GetText()));
    }
    if (k == lines)
      break;
    nextLine();
    const auto from = cells.begin() + static_cast<std::ptrdiff_t>(lineStarts[k]);
    const auto to = cells.begin() + static_cast<std::ptrdiff_t>(lineStarts[k + 1]);
    std::stable_sort(from, to, [](const Token* a, const Token* b) { return a->left < b->left; });
    int64_t column = 0;
    for (auto it = from; it != to; ++it) {
      const Token* t = *it;
      int64_t start = gridStart(t);
      // A piece touching the one before continues its word; others stand
      // at least a blank apart.
      if (it != from)
        start = D::Touches(*t, **(it - 1)) ? column : std::max(start, column + 1);
      if (column < start) {
        Write(std::wstring(static_cast<size_t>(start - column), L' '));
        column = start;
      }
      const std::wstring text = D::ToWide(t->AsText().GetText());
      Write(text);
      column += static_cast<int64_t>(text.size());
    }
  }
  return true;
}

PDF2Text::~PDF2Text() {}

void PDF2Text::Write(const std::wstring& text) {
  if (!OutFile) {
    Out->append(text);
    return;
  }
  // As a file's own write: a short write raises the system's error with the
  // file's path; what was written before it stays.
  auto write = [&](const char* data, size_t count) {
    errno = 0;
    if (count != 0 && std::fwrite(data, 1, count, OutFile->Stream()) != count)
      KOB_THROW_ERRNO(errno ? errno : EIO, OutFile->GetTarget());
  };
  std::string bytes;
  switch (Options.GetConv2TextFileEncoding()) {
  case WRT::Options::ascii:
  case WRT::Options::asciiExtended: {
    KOB::WStrToStr(text, bytes, '?');
    if (Options.GetConv2TextFileEncoding() == WRT::Options::ascii)
      for (char& c : bytes)
        if (static_cast<unsigned char>(c) & 0x80)
          c = '?';
    write(bytes.data(), bytes.size());
    break;
  }
  case WRT::Options::utf8: {
    if (!BOMWritten) {
      bytes = "\xEF\xBB\xBF";
      BOMWritten = true;
    }
    const KOB::U8String u8 = KOB::WStrToU8(text);
    bytes.append(u8.begin(), u8.end());
    write(bytes.data(), bytes.size());
    break;
  }
  case WRT::Options::utf16LE:
  case WRT::Options::utf16BE: {
    const bool little = Options.GetConv2TextFileEncoding() == WRT::Options::utf16LE;
    if (!BOMWritten) {
      write(little ? "\xFF\xFE" : "\xFE\xFF", 2);
      BOMWritten = true;
    }
    // One two-byte write per code unit.
    for (char16_t u : KOB::WStrToU16(text)) {
      const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
      const char unit[2] = {little ? lo : hi, little ? hi : lo};
      write(unit, 2);
    }
    break;
  }
  }
}

void PDF2Text::WriteNewLines(unsigned n) {
  for (unsigned i = 0; i < n; ++i)
    Write(NewLine);
}

} // namespace WRT
} // namespace Brevanteclor
