#include "engine/PDF2Text.h"

#include "common/FileSystem.h"
#include "common/StringConversions.h"
#include "engine/File.h"
#include "engine/Raise.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/input/AsyncPageDrawer.h"
#include "engine/input/Draw.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/tokens/Tokenizer.h"

namespace Brevanteclor {
namespace WRT {

PDF2Text::PDF2Text(const ConversionPages& pages, const ConversionPages& otherPages, const Options& options,
                   const std::wstring& path, std::wstring& out, ProgressMonitor* monitor)
    : m_pages(pages), m_otherPages(otherPages), m_options(options), m_fontTrackers(std::make_shared<FontTrackers>()),
      m_out(&out) {
  const size_t n = m_pages.size();
  if (n == 0)
    WRT_THROW(operationNotAvailable);
  m_newLine = options.GetConv2TextNewLineFormat() == Options::crLF ? L"\r\n" : L"\n";
  if (!path.empty()) {
    if (KOB::FileDirExists(path))
      WRT_THROW(fileSave, path);
    m_outFile = std::make_shared<File>(path, true, false, true, true);
  }
  ProgressReporter progress(n >= 2 ? monitor : nullptr, 0, static_cast<int64_t>(n), ProgressMonitor::generic);
  DrawParams params;
  InitDrawParams(params, options);
  params.images = false;
  params.vectors = false;
  params.formFieldMode = 0;
  AsyncPageDrawer drawer(options, params, m_fontTrackers, m_pages, monitor);
  bool written = false;
  for (size_t k = 0; k < n; ++k) {
    std::shared_ptr<Tokenizer> tokenizer;
    std::shared_ptr<Draw> draw;
    drawer.Draw(m_pages[k].page, tokenizer, draw);
    tokenizer->MarkSelectedTokens(m_pages[k].selections);
    tokenizer->CalcLayout(false, static_cast<int>(options.GetOCR().GetMode()), 0);
    Token* token = tokenizer->SortTokensForSequentialAccess(m_pages[k].page, 0, 0);
    if (written)
      WriteNewLines(2);
    written = false;
    const std::vector<int32_t>& widths = tokenizer->GetColumnTextWidths();
    int64_t column = 0;
    bool haveRow = false;
    int32_t row = 0;
    for (; token; token = token->next) {
      if (!token->selected || token->GetKind() != Token::text)
        continue;
      const TextToken& t = token->AsText();
      if (haveRow && t.rowNo != row) {
        WriteNewLines(1);
        column = 0;
      }
      // Column c (from 1) starts after the widths of the columns before it,
      // three blanks apart; column 1 starts at 0.
      int64_t start = 0;
      for (int32_t c = 1; c < t.columnNo; ++c)
        start += (static_cast<size_t>(c - 1) < widths.size() ? widths[c - 1] : 0) + 3;
      // A layout's widths are page-sized; a hostile one must not make a line
      // of gigabytes.
      if (start > 100000)
        start = 100000;
      if (column < start) {
        Write(std::wstring(static_cast<size_t>(start - column), L' '));
        column = start;
      }
      std::wstring text;
      try {
        text = KOB::U16ToWStr(t.GetText());
      } catch (const KOB::Errors&) {
        // An unpaired surrogate unit: the text as far as it converts, unit by unit.
        for (char16_t u : t.GetText())
          text += (u >= 0xD800 && u <= 0xDFFF) ? L'\xFFFD' : static_cast<wchar_t>(u);
      }
      Write(text);
      column += static_cast<int64_t>(text.size());
      row = t.rowNo;
      haveRow = true;
      written = true;
    }
    progress.SetProgress(static_cast<int64_t>(k + 1));
  }
  WriteNewLines(1);
  if (m_outFile)
    m_outFile->Close();
}

PDF2Text::~PDF2Text() {}

void PDF2Text::Write(const std::wstring& text) {
  if (!m_outFile) {
    m_out->append(text);
    return;
  }
  std::string bytes;
  switch (m_options.GetConv2TextFileEncoding()) {
  case Options::ascii:
  case Options::asciiExtended: {
    KOB::WStrToStr(text, bytes, '?');
    if (m_options.GetConv2TextFileEncoding() == Options::ascii)
      for (char& c : bytes)
        if (static_cast<unsigned char>(c) & 0x80)
          c = '?';
    break;
  }
  case Options::utf8: {
    if (!m_bomWritten)
      bytes = "\xEF\xBB\xBF";
    const KOB::U8String u8 = KOB::WStrToU8(text);
    bytes.append(u8.begin(), u8.end());
    break;
  }
  case Options::utf16LE:
  case Options::utf16BE: {
    const bool little = m_options.GetConv2TextFileEncoding() == Options::utf16LE;
    if (!m_bomWritten)
      bytes = little ? std::string("\xFF\xFE", 2) : std::string("\xFE\xFF", 2);
    for (char16_t u : KOB::WStrToU16(text)) {
      const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
      bytes += little ? lo : hi;
      bytes += little ? hi : lo;
    }
    break;
  }
  }
  m_bomWritten = true;
  if (!bytes.empty())
    m_outFile->Write(bytes.data(), bytes.size());
}

void PDF2Text::WriteNewLines(int n) {
  for (int i = 0; i < n; ++i)
    Write(m_newLine);
}

} // namespace WRT
} // namespace Brevanteclor
