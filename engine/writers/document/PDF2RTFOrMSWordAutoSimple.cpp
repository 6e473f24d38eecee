#include "engine/writers/document/PDF2RTFOrMSWordAutoSimple.h"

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
#include "engine/writers/document/MarkupText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <locale>
#include <map>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace PDF2RTFOrMSWordAutoSimpleDetail {

bool IsText(const Token* t) { return t && t->GetKind() == Token::text && t->selected; }

// The table width in twips, shared equally by the columns.
constexpr int kTableTwips = 8640;
// Columns a table row may have: more are written as further text.
constexpr int kMaxColumns = 63;

int Twips(double points) {
  return static_cast<int>(std::min(31680.0, std::max(0.0, std::floor(std::isfinite(points) ? points : 0)) * 20));
}

} // namespace PDF2RTFOrMSWordAutoSimpleDetail

PDF2RTFOrMSWordAutoSimple::PDF2RTFOrMSWordAutoSimple(const ConversionPages& pages, const Options& options,
                                                     ConversionType type, const std::wstring& path,
                                                     ProgressMonitor* monitor)
    : m_fontTrackers(std::make_shared<FontTrackers>()) {
  namespace D = PDF2RTFOrMSWordAutoSimpleDetail;
  if (pages.empty())
    WRT_THROW(operationNotAvailable);
  if (path.empty())
    WRT_THROW(wrongParam);
  if (type != RTF)
    WRT_THROW(featureNotAvailable);
  for (const ConversionPage& p : pages)
    if (!p.page || !(p.page->GetWidth() <= kMaxPageSide) || !(p.page->GetHeight() <= kMaxPageSide))
      WRT_THROW(outDocCannotFitData);
  m_out.imbue(std::locale::classic());

  std::ostringstream body;
  body.imbue(std::locale::classic());
  const size_t n = pages.size();
  ProgressReporter progress(n >= 2 ? monitor : nullptr, 0, static_cast<int64_t>(n), ProgressMonitor::generic);
  DrawParams params;
  InitDrawParams(params, options);
  params.images = false;
  params.vectors = false;
  params.formFieldMode = 0;
  AsyncPageDrawer drawer(options, params, m_fontTrackers, pages, monitor);
  for (size_t k = 0; k < n; ++k) {
    std::shared_ptr<Tokenizer> tokenizer;
    std::shared_ptr<Draw> draw;
    drawer.Draw(pages[k].page, tokenizer, draw);
    tokenizer->MarkSelectedTokens(pages[k].selections);
    tokenizer->CalcLayout(true, static_cast<int>(options.GetOCR().GetMode()), 2);
    Token* first = tokenizer->SortTokensForSequentialAccess(std::shared_ptr<Page>(), false, 0);
    const double w = std::floor(pages[k].page->GetWidth()), h = std::floor(pages[k].page->GetHeight());
    if (options.GetLandscape() && w > h)
      m_out << "\\landscape";
    m_out << "\\paperw" << D::Twips(w) << "\\paperh" << D::Twips(h);
    m_font = 0;
    WriteRows(first);
    tokenizer->CommitTokens(true);
    progress.SetProgress(static_cast<int64_t>(k + 1));
  }

  // The tables name every font the body used: FontIDs from 1 up.
  std::ostringstream head;
  head.imbue(std::locale::classic());
  head << "{\\rtf1\\ansi\\deff0{\\fonttbl";
  const FontID maxFont = m_fontTrackers->GetMaxFontID();
  for (FontID f = 1; f <= maxFont; ++f) {
    auto tracker = m_fontTrackers->Get(f);
    head << "\n{\\f" << f << " " << MarkupText::RTFName(tracker ? tracker->GetName() : std::wstring(L"Times New Roman"))
         << ";}";
  }
  head << "\n{\\f0 Times New Roman;}\n}{\\colortbl;";
  for (FontID f = 1; f <= maxFont; ++f) {
    auto tracker = m_fontTrackers->Get(f);
    uint32_t c = tracker ? static_cast<uint32_t>(tracker->GetColor()) & 0xFFFFFF : 0;
    if (c == 0xFFFFFF)
      c = 0; // white text would vanish on the page
    head << "\n\\red" << (c >> 16) << "\\green" << ((c >> 8) & 0xFF) << "\\blue" << (c & 0xFF) << ";";
  }
  head << "\n}\\viewkind1\\viewscale100\\ul0\\nosupersub\\f0\\fs20";

  OutputBeside file(path, true);
  const std::string text = head.str() + m_out.str() + "}\n";
  if (fwrite(text.data(), 1, text.size(), file.Stream()) != text.size())
    WRT_THROW(fileIO, path);
  file.Commit();
}

std::string PDF2RTFOrMSWordAutoSimple::SetFont(FontID font) {
  if (font == m_font)
    return std::string();
  m_font = font;
  auto tracker = m_fontTrackers->Get(font);
  std::ostringstream out;
  out.imbue(std::locale::classic());
  const double size = tracker ? tracker->GetSize() : 10;
  const int half = size > 9.0 && std::isfinite(size) ? static_cast<int>(std::min(1638.0, 2 * size)) : 18;
  out << "\\ul0\\nosupersub\\cf" << font << "\\f" << font << "\\fs" << half;
  out << (tracker && tracker->IsUnderline() ? "\\ul " : " ");
  out << (tracker && tracker->IsBold() ? "\\b " : "\\b0 ");
  out << (tracker && tracker->IsItalic() ? "\\i " : "\\i0 ");
  return out.str();
}

std::string PDF2RTFOrMSWordAutoSimple::TokenText(const Token& token, bool braced) {
  if (token.GetKind() != Token::text)
    return std::string();
  const TextToken& text = token.AsText();
  std::u16string chars = text.GetText();
  const FontIDs& fonts = text.GetFontIDs();
  if (!braced && !chars.empty() && chars.back() == u'-')
    chars.pop_back();
  std::string out;
  if (braced) {
    out += "{";
    m_font = 0;
  }
  for (size_t i = 0; i < chars.size(); ++i) {
    const FontID font = i < fonts.size() ? fonts[i] : (fonts.empty() ? 0 : fonts.back());
    if (font != 0)
      out += SetFont(font);
    size_t end = i + 1;
    // A surrogate pair is one character.
    if (chars[i] >= 0xD800 && chars[i] <= 0xDBFF && end < chars.size() && chars[end] >= 0xDC00 && chars[end] <= 0xDFFF)
      ++end;
    out += MarkupText::RTF(chars.substr(i, end - i));
    i = end - 1;
  }
  if (braced)
    out += "}";
  return out;
}

void PDF2RTFOrMSWordAutoSimple::WriteRows(Token* first) {
  namespace D = PDF2RTFOrMSWordAutoSimpleDetail;
  // The page's selected text as layout rows, in reading order.
  std::vector<std::vector<Token*>> rows;
  int row = INT32_MIN;
  for (Token* t = first; t; t = t->next) {
    if (!D::IsText(t) || t->AsText().GetText().empty())
      continue;
    if (rows.empty() || t->row != row || t->row < 0)
      rows.emplace_back();
    rows.back().push_back(t);
    row = t->row;
  }
  auto columnsOf = [](const std::vector<Token*>& cells) {
    int high = 1;
    for (const Token* t : cells)
      high = std::max(high, std::min(D::kMaxColumns, t->column));
    return high;
  };
  for (size_t r = 0; r < rows.size();) {
    size_t end = r + 1;
    if (columnsOf(rows[r]) > 1) {
      // Rows of several columns in a run make one table.
      while (end < rows.size() && columnsOf(rows[end]) > 1)
        ++end;
      Table(rows, r, end);
    } else {
      // Lines of one paragraph region join into one paragraph.
      const int paragraph = rows[r].front()->paragraph;
      while (paragraph >= 0 && end < rows.size() && columnsOf(rows[end]) == 1 &&
             rows[end].front()->paragraph == paragraph)
        ++end;
      Paragraph(rows, r, end);
    }
    m_out << "\\par\\pard\n";
    r = end;
  }
}

void PDF2RTFOrMSWordAutoSimple::Paragraph(const std::vector<std::vector<Token*>>& rows, size_t first, size_t end) {
  static const char* const kAlign[] = {"", "\\ql ", "\\qc ", "\\qr ", "\\qj "};
  const int align = rows[first].front()->AsText().paragraphAlignment;
  m_out << "\\par\\pard" << (align >= 0 && align <= 4 ? kAlign[align] : "");
  for (size_t r = first; r < end; ++r)
    for (const Token* t : rows[r]) {
      // A word broken at a line end joins its rest: the hyphen goes.
      m_out << TokenText(*t, false);
      const std::u16string& raw = t->AsText().GetText();
      if (raw.back() != u' ' && raw.back() != u'-')
        m_out << ' ';
    }
}

void PDF2RTFOrMSWordAutoSimple::Table(const std::vector<std::vector<Token*>>& rows, size_t first, size_t end) {
  namespace D = PDF2RTFOrMSWordAutoSimpleDetail;
  int columns = 1;
  for (size_t r = first; r < end; ++r)
    for (const Token* t : rows[r])
      columns = std::max(columns, std::min(D::kMaxColumns, t->column));
  std::string definition = "\n{\\trowd\\trautofit1\\intbl";
  for (int j = 1; j <= columns; ++j)
    definition += "\n\\cltxlrtb\\clftsWidth1\\cellx" + std::to_string(D::kTableTwips * j / columns);
  definition += "\n\\row}";
  m_out << "\\par\\pard{";
  for (size_t r = first; r < end; ++r) {
    // Tokens sharing a column share its cell.
    std::vector<std::string> cells(static_cast<size_t>(columns));
    for (const Token* t : rows[r]) {
      std::string& cell = cells[static_cast<size_t>(std::max(1, std::min(D::kMaxColumns, t->column)) - 1)];
      if (!cell.empty())
        cell += ' ';
      cell += TokenText(*t, true);
    }
    m_out << "\n\n\\trowd\\trautofit1\\intbl";
    for (const std::string& cell : cells)
      m_out << "\n{" << cell << "}\\cell";
    m_out << definition;
  }
  m_out << "\n\n}";
  // The groups ended: the font set inside them no longer holds.
  m_font = 0;
}

} // namespace WRT
} // namespace Brevanteclor
