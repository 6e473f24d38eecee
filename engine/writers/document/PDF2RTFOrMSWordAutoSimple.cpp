#include "engine/writers/document/PDF2RTFOrMSWordAutoSimple.h"

#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/input/Draw.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/tokens/TokenRegions.h"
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

// The table width in twips, shared equally by the columns.
constexpr int kTableTwips = 8640;

// A page's largest side in points.
constexpr double kMaxPageSide = 1582.0;

int Twips(double points) {
  return static_cast<int>(std::min(31680.0, std::max(0.0, std::floor(std::isfinite(points) ? points : 0)) * 20));
}

bool EndsWith(const Token& t, char16_t c) {
  const std::u16string& s = t.AsText().GetText();
  return !s.empty() && s.back() == c;
}

// Alignment none, left or justified: an indented line is a tab stop.
bool FlowAligned(const Token& t) {
  const int a = t.GetKind() == Token::Text ? t.AsText().paragraphAlignment : 0;
  return t.GetKind() != Token::Text || a == 0 || a == 1 || a == 4;
}

} // namespace PDF2RTFOrMSWordAutoSimpleDetail

PDF2RTFOrMSWordAutoSimple::PDF2RTFOrMSWordAutoSimple(std::shared_ptr<FontTrackers> fontTrackers, bool wordLineSpacing)
    : m_fontTrackers(std::move(fontTrackers)), m_wordLineSpacing(wordLineSpacing) {
  m_out.imbue(std::locale::classic());
}

PDF2RTFOrMSWordAutoSimple::PDF2RTFOrMSWordAutoSimple(const ConversionPages& pages, const Options& options,
                                                     ConversionType type, const std::wstring& path,
                                                     ProgressMonitor* monitor)
    : m_fontTrackers(std::make_shared<FontTrackers>()), m_wordLineSpacing(options.GetWordLineSpacingForFrames()) {
  namespace D = PDF2RTFOrMSWordAutoSimpleDetail;
  if (pages.empty())
    WRT_THROW(operationNotAvailable);
  if (path.empty())
    WRT_THROW(wrongParam);
  if (type != RTF)
    WRT_THROW(featureNotAvailable);
  for (const ConversionPage& p : pages)
    if (!p.page)
      WRT_THROW(wrongParam);
  m_out.imbue(std::locale::classic());
  OutputBeside file(path, true);

  // Every page is drawn and tokenized first, so that the font table names
  // every font the body uses.
  const size_t n = pages.size();
  std::vector<std::shared_ptr<Tokenizer>> tokenizers(n);
  std::vector<Token*> firsts(n, nullptr);
  {
    ProgressReporter progress(n >= 2 ? monitor : nullptr, 0, static_cast<int64_t>(n), ProgressMonitor::PreConversion);
    DrawParams params;
    InitDrawParams(params, options);
    params.images = false;
    params.vectors = false;
    // A field is drawn into the page only when it is to be a picture; a
    // field meant as a control follows the second choice.
    Options::FormConversionMethod method = options.GetFormConversionMethod1();
    if (method == Options::asControl)
      method = options.GetFormConversionMethod2();
    params.formFieldMode = method == Options::asBitmap ? 2 : 0;
    // One page after another, on this thread: the font table's FontIDs
    // follow the pages' order.
    for (size_t k = 0; k < n; ++k) {
      tokenizers[k] = Draw::DrawAndTokenize(pages[k].page->CreateDraw(), options, m_fontTrackers, params, monitor);
      tokenizers[k]->MarkSelectedTokens(pages[k].selections);
      progress.SetProgress(static_cast<int64_t>(k + 1));
    }
  }
  ProgressReporter progress(n >= 2 ? monitor : nullptr, 0, static_cast<int64_t>(4 * n), ProgressMonitor::Generic);
  for (size_t k = 0; k < n; ++k) {
    // Word processors place a page within 31680 twips a side; the file
    // begun beside the target goes with the error.
    if (!(pages[k].page->GetWidth() <= D::kMaxPageSide) || !(pages[k].page->GetHeight() <= D::kMaxPageSide))
      WRT_THROW(outDocCannotFitData);
    firsts[k] =
        TokenRegions::LayOut(*tokenizers[k], static_cast<int>(options.GetOCR().GetMode()), !options.GetNoColPars());
    progress.SetProgress(static_cast<int64_t>(k + 1));
  }

  // Fonts from FontID 2 (the first a tracker has) while trackers follow;
  // colour entry k belongs to FontID k + 1.
  m_out << "{\\rtf1{\\fonttbl";
  FontID end = 2;
  while (m_fontTrackers->Get(end))
    ++end;
  for (FontID f = 2; f < end; ++f)
    m_out << "\n{\\f" << f << " " << MarkupText::RTFSystemName(m_fontTrackers->Get(f)->GetName()) << ";}";
  m_out << "\n{\\f1000000 Times New Roman;}\n}{\\colortbl;";
  for (FontID f = 2; f < end; ++f) {
    uint32_t c = static_cast<uint32_t>(m_fontTrackers->Get(f)->GetColor()) & 0xFFFFFF;
    if (c == 0xFFFFFF)
      c = 0; // white text would vanish on the page
    m_out << "\n\\red" << (c >> 16) << "\\green" << ((c >> 8) & 0xFF) << "\\blue" << (c & 0xFF) << ";";
  }
  m_out << "\n}\\viewkind1\\viewscale100\\ul0\\nosupersub\\cf2\\f3\\fs20";
  Flush(file.Stream(), path);

  for (size_t k = 0; k < n; ++k) {
    m_font = 0;
    m_tokenizer = tokenizers[k].get();
    progress.SetProgress(static_cast<int64_t>(3 * k + n + 1));
    const double w = std::floor(pages[k].page->GetWidth()), h = std::floor(pages[k].page->GetHeight());
    if (options.GetLandscape() && w > h)
      m_out << "\\landscape";
    m_out << "\\paperw" << D::Twips(w) << "\\paperh" << D::Twips(h);
    progress.SetProgress(static_cast<int64_t>(3 * k + n + 2));
    for (Token* t = firsts[k]; t;) {
      Token* last = t;
      if (TokenRegions::IsSelectedText(t)) {
        switch (TokenRegions::KindOf(*t)) {
        case TokenRegions::paragraphRegion: last = Word_RTF_Paragraph(t); break;
        case TokenRegions::columnRegion: last = Word_RTF_ColumnParagraphs(t); break;
        default: last = Word_RTF_Table(t);
        }
      }
      // The line feed ends the control word: a column region whose text
      // keeps the font in force writes that text next, and a reader would
      // take its first letters or digits as part of "\pard".
      m_out << "\\par\\pard\n";
      Flush(file.Stream(), path);
      t = last ? last->next : nullptr;
    }
    progress.SetProgress(static_cast<int64_t>(3 * k + n + 3));
  }
  m_out << "}\n";
  Flush(file.Stream(), path);
  file.Commit();
}

void PDF2RTFOrMSWordAutoSimple::Flush(FILE* file, const std::wstring& path) {
  const std::string text = TakeOutput();
  if (fwrite(text.data(), 1, text.size(), file) != text.size())
    WRT_THROW(fileIO, path);
}

std::string PDF2RTFOrMSWordAutoSimple::TakeOutput() {
  std::string text = m_out.str();
  m_out.str(std::string());
  return text;
}

void PDF2RTFOrMSWordAutoSimple::SetFont(FontID font) {
  if (font == m_font)
    return;
  m_font = font;
  auto tracker = m_fontTrackers->Get(font);
  std::ostream& out = m_out;
  const double size = tracker ? tracker->GetSize() : 10;
  // An RTF control word's number is a signed 16-bit value: a larger size
  // would be read as another one.
  const int half = size > 9.0 && std::isfinite(size) ? static_cast<int>(std::min(32767.0, 2 * size)) : 18;
  out << "\\ul0\\nosupersub\\cf" << (font > 0 ? font - 1 : 0) << "\\f" << font << "\\fs" << half;
  out << (tracker && tracker->IsUnderline() ? "\\ul " : " ");
  // "\\i0" keeps a blank: the text follows it, and a digit there would
  // continue the control word's number, a leading blank would be taken as
  // its delimiter.
  out << (tracker && tracker->IsBold() ? "\\b " : "\\b0");
  out << (tracker && tracker->IsItalic() ? "\\i " : "\\i0 ");
}

void PDF2RTFOrMSWordAutoSimple::SetParagraphAlignment(const Token& token) {
  if (token.GetKind() != Token::Text)
    return;
  switch (token.AsText().paragraphAlignment) {
  case 1: m_out << "\\ql "; break;
  case 2: m_out << "\\qc "; break;
  case 3: m_out << "\\qr "; break;
  case 4: m_out << "\\qj "; break;
  default: break;
  }
}

void PDF2RTFOrMSWordAutoSimple::GetTokenFontPaddedText_Word_RTF(const Token& token, bool braced) {
  std::u16string chars;
  FontIDs fonts;
  if (token.GetKind() == Token::Text) {
    chars = token.AsText().GetText();
    fonts = token.AsText().GetFontIDs();
  }
  if (!braced && !chars.empty() && chars.back() == u'-')
    chars.pop_back();
  std::ostream& out = m_out;
  if (braced) {
    out << '{';
    m_font = 0;
  }
  for (size_t i = 0; i < chars.size(); ++i) {
    const FontID font = i < fonts.size() ? fonts[i] : (fonts.empty() ? 0 : fonts.back());
    if (font != 0)
      SetFont(font);
    // One code unit at a time: the bytes below 255 as they are, the others
    // as signed 16-bit numbers (each half of a surrogate pair its own).
    const char16_t c = chars[i];
    if (c == u'{' || c == u'}' || c == u'\\')
      out << '\\';
    if (c == 0)
      out << 'X';
    else if (c < 255)
      out << static_cast<char>(c);
    else
      out << "\\u" << static_cast<int16_t>(c) << '?';
  }
  if (braced)
    out << '}';
}

const RegionExtent& PDF2RTFOrMSWordAutoSimple::RegionExtentOf(const Token* first) {
  // The page's tokenizer keeps the measure; a writer that was handed
  // regions alone measures them itself.
  if (m_tokenizer) {
    m_tokenizer->CalcLineSpacing(first, true);
    return m_tokenizer->regionExtent;
  }
  m_regionExtent = Tokenizer::MeasureRegion(first, true);
  return m_regionExtent;
}

Token* PDF2RTFOrMSWordAutoSimple::Word_RTF_Paragraph(Token* first) {
  namespace D = PDF2RTFOrMSWordAutoSimpleDetail;
  Token* last = first;
  std::vector<Token*> tokens;
  const bool gathered = TokenRegions::Gather(last, tokens);
  // The line feed ends the control words before the text.
  m_out << "\\par\\pard";
  SetParagraphAlignment(*first);
  m_out << "\n";
  if (!gathered)
    return last;
  const float regionLeft = RegionExtentOf(first).minLeft;
  bool pending = false, tabbed = false;
  for (Token* t : tokens) {
    // A number closing the page is its page number, left out unless it
    // has a decimal comma and its digits are grouped by blanks.
    if (!t->next && t->AsText().isNumber) {
      const std::u16string& s = t->AsText().GetText();
      if (!(HasCommaDecimalSeparator(s) && GetSpaceGroupedNumberType(s, false) != 0))
        return nullptr;
    }
    if (t->column == 1) {
      const double indent = static_cast<double>(t->left) - regionLeft;
      if (indent > 0) {
        if (tabbed) {
          pending = true;
        } else if (!D::FlowAligned(*first)) {
          pending = false;
          tabbed = true;
        } else {
          const long tab = std::lround(std::min(indent, 1e6) * 20.0);
          if (t == first)
            m_out << "\t";
          else if (m_wordLineSpacing)
            m_out << "\\par\\tx" << tab << "\\tab ";
          else
            m_out << "\\par\t";
          pending = false;
          tabbed = true;
        }
      } else {
        if (pending && D::FlowAligned(*first))
          m_out << "\\par ";
        pending = tabbed = false;
      }
    } else {
      pending = tabbed = false;
    }
    GetTokenFontPaddedText_Word_RTF(*t, false);
    if (!D::EndsWith(*t, u' ') && !D::EndsWith(*t, u'-'))
      m_out << ' ';
  }
  return last;
}

Token* PDF2RTFOrMSWordAutoSimple::Word_RTF_Table(Token* first) {
  namespace D = PDF2RTFOrMSWordAutoSimpleDetail;
  Token* last = first;
  std::vector<Token*> tokens;
  TokenRegions::Gather(last, tokens);
  const int columns = std::max(1, RegionExtentOf(first).maxColumn);
  std::string definition = "\n{\\trowd\\trautofit1\\intbl";
  for (int j = 1; j <= columns; ++j)
    definition += "\n\\cltxlrtb\\clftsWidth1\\cellx" + std::to_string(D::kTableTwips * j / columns);
  definition += "\n\\row}";
  m_out << "\\par\\pard{";
  bool open = false;
  int row = 0, cell = 0;
  for (const Token* t : tokens) {
    if (!open || t->row != row) {
      if (open) {
        for (; cell < columns; ++cell)
          m_out << "\n\\cell\n";
        m_out << definition;
      }
      m_out << "\n\n\\trowd\\trautofit1\\intbl";
      open = true;
      row = t->row;
      cell = 0;
    }
    const int column = std::max(1, std::min(t->column, columns));
    for (; cell + 1 < column; ++cell)
      m_out << "\n{}\\cell";
    GetTokenFontPaddedText_Word_RTF(*t, true);
    m_out << "\\cell";
    // A second token of the same column is a further cell.
    cell = std::max(cell + 1, column);
  }
  for (; cell < columns; ++cell)
    m_out << "\n{}\\cell";
  m_out << definition << "\n\n}";
  // The groups ended: the font set inside them no longer holds.
  m_font = 0;
  return last;
}

Token* PDF2RTFOrMSWordAutoSimple::Word_RTF_ColumnParagraphs(Token* first) {
  namespace D = PDF2RTFOrMSWordAutoSimpleDetail;
  Token* last = first;
  std::vector<Token*> tokens;
  if (!TokenRegions::Gather(last, tokens))
    return last;
  const int columns = TokenRegions::ColumnCount(tokens, nullptr);
  const std::vector<std::pair<int, int>> groups = TokenRegions::ColumnGroups(tokens, columns);
  for (const std::pair<int, int>& group : groups) {
    BreakColumnParagraphs(tokens.front(), group.first);
    // The column's measure: its usual left edge and a short line's right.
    std::vector<int> lefts, rights;
    lefts.reserve(1000);
    rights.reserve(1000);
    float columnLeft = 1e9f;
    for (const Token* t : tokens)
      if (TokenRegions::InGroup(*t, group)) {
        lefts.push_back(static_cast<int>(std::max(-1e9f, std::min(1e9f, t->left))));
        rights.push_back(static_cast<int>(std::max(-1e9f, std::min(1e9f, t->right))));
        if (t->colParColumn == group.first)
          columnLeft = std::min(columnLeft, t->left);
      }
    if (lefts.empty())
      continue;
    std::sort(lefts.begin(), lefts.end());
    std::sort(rights.begin(), rights.end());
    const double width = static_cast<double>(rights[static_cast<size_t>(0.4 * static_cast<double>(rights.size()))]) -
                         lefts[static_cast<size_t>(0.8 * static_cast<double>(lefts.size()))];
    const double indentFrom = std::trunc(static_cast<double>(columnLeft)) + width * 0.037;
    bool pending = false, tabbed = false, broken = false, firstOfGroup = true;
    for (const Token* t : tokens) {
      if (!TokenRegions::InGroup(*t, group))
        continue;
      if (t->colParColumn == group.first) {
        if (static_cast<double>(t->left) > indentFrom) {
          if (tabbed) {
            pending = true;
          } else {
            if (firstOfGroup)
              m_out << "\t";
            else if (!broken)
              m_out << "\\par\t";
            pending = false;
            tabbed = true;
          }
        } else {
          if (pending && !broken)
            m_out << "\\par ";
          pending = tabbed = false;
        }
      }
      firstOfGroup = false;
      GetTokenFontPaddedText_Word_RTF(*t, false);
      if (t->paragraphEnd) {
        m_out << "\\par\\par ";
        broken = true;
      } else {
        broken = false;
        if (!D::EndsWith(*t, u' ') && !D::EndsWith(*t, u'-'))
          m_out << ' ';
      }
    }
  }
  return last;
}

void PDF2RTFOrMSWordAutoSimple::BreakColumnParagraphs(Token* first, int column) {
  TokenRegions::BreakColumnParagraphs(first, column);
}

} // namespace WRT
} // namespace Brevanteclor
