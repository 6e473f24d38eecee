// The direct delimiter-separated and Excel 2.1 converters of PDF2Spreadsheet:
// tokens straight into cells at their layout rows and columns, without the
// cell grid builder.
#include "common/FileSystem.h"
#include "common/NumberParsing.h"
#include "common/StringConversions.h"
#include "engine/NumberRecognition.h"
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
#include "engine/writers/OutputBeside.h"
#include "engine/writers/spreadsheet/AsyncDBWriter.h"
#include "engine/writers/spreadsheet/CMiniExcel.h"
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"

#include <algorithm>
#include <functional>
#include <locale>
#include <memory>

namespace Brevanteclor {
namespace WRT {

constexpr PDF2Spreadsheet::ConvertToDSVTag PDF2Spreadsheet::ConvertToDSV;
constexpr PDF2Spreadsheet::ConvertToMSExcel21Tag PDF2Spreadsheet::ConvertToMSExcel21;

namespace PDF2SpreadsheetDirectDetail {

// Every selected text token of every page, in reading order, with the row
// it lands on: the pages follow each other five rows apart.
void WalkCells(const ConversionPages& pages, const Options& options, const std::shared_ptr<FontTrackers>& fonts,
               ProgressMonitor* monitor, int32_t& rowCounter,
               const std::function<void(int32_t row, int32_t column, const std::u16string& text)>& cell) {
  const size_t n = pages.size();
  ProgressReporter progress(n >= 2 ? monitor : nullptr, 0, static_cast<int64_t>(n), ProgressMonitor::Generic);
  DrawParams params;
  InitDrawParams(params, options);
  params.images = false;
  params.vectors = false;
  AsyncPageDrawer drawer(options, params, fonts, pages, monitor);
  for (size_t k = 0; k < n; ++k) {
    std::shared_ptr<Tokenizer> tokenizer;
    std::shared_ptr<Draw> draw;
    drawer.Draw(pages[k].page, tokenizer, draw);
    tokenizer->MarkSelectedTokens(pages[k].selections);
    tokenizer->CalcLayout(true, options.GetOCR().GetMode(), 2);
    Token* first = tokenizer->SortTokensForSequentialAccess(std::shared_ptr<Page>(), true, 0);
    const int32_t offset = rowCounter + 1;
    bool any = false;
    int32_t largestRow = 0;
    for (Token* t = first; t; t = t->next) {
      if (t->GetKind() != Token::Text || !t->selected)
        continue;
      const std::u16string& text = t->AsText().GetText();
      largestRow = any ? std::max(largestRow, t->row) : t->row;
      any = true;
      cell(offset + t->row, t->column, text);
    }
    if (any)
      rowCounter += largestRow + 5;
    progress.SetProgress(static_cast<int64_t>(k + 1));
  }
}

// The direct converters' cell text: "=" guarded by "'", a decimal comma
// made a point and the blanks of a blank-grouped number dropped.
std::u16string DirectCellText(const std::u16string& text) {
  if (!text.empty() && text[0] == u'=')
    return u"'" + text;
  if (!HasCommaDecimalSeparator(text))
    return text;
  std::u16string out = text;
  std::replace(out.begin(), out.end(), u',', u'.');
  // A number grouped by blanks before its thousands ("1 234.5") loses
  // its blanks.
  if (GetSpaceGroupedNumberType(out, false) == 1)
    out.erase(std::remove(out.begin(), out.end(), u' '), out.end());
  return out;
}

} // namespace PDF2SpreadsheetDirectDetail

void PDF2Spreadsheet::Excel21Cell(CMiniExcel& store, int32_t row, int32_t column, const std::u16string& text) {
  // A sheet holds rows up to 65,535: the cells so far go out at the limit
  // and the file is closed, so that any later save into it fails and ends
  // the conversion.
  if (row > 65534) {
    store.SaveToExcel21(m_excel21File);
    m_excel21File->Close();
  }
  excelCell& cell = store.GetCell(static_cast<uint32_t>(row), static_cast<uint32_t>(column - 1));
  if (!IsNumber(text, false, 0, m_options.GetEuropNumbers())) {
    cell.SetText(text);
    return;
  }
  const bool decimalComma = HasCommaDecimalSeparator(text);
  std::wstring number;
  for (char16_t c : text) {
    if (IsCurrencySymbol(c) || c == u' ' || c == u')')
      continue;
    if (c == u'(')
      number += L'-';
    else if (c == u',') {
      if (decimalComma)
        number += L'.';
    } else
      number += static_cast<wchar_t>(c);
  }
  double value = 0;
  if (!number.empty() && KOB::Str2Double(number, true, value))
    cell.SetNumber(value);
  else
    cell.SetText(text);
}

PDF2Spreadsheet::PDF2Spreadsheet(const DocInfo& info, const ConversionPages& pages, const Options& options, DirectTag,
                                 const std::wstring& path)
    : m_info(info), m_pages(pages), m_options(options), m_fontTrackers(std::make_shared<FontTrackers>()),
      m_type(MSExcel21), m_europNumbers(options.GetEuropNumbers()) {
  if (m_pages.empty())
    WRT_THROW(operationNotAvailable);
  if (path.empty())
    WRT_THROW(wrongParam);
  // An existing file is replaced only by a complete new one; anything else
  // there is refused before anything is drawn.
  if (KOB::FileDirExists(path) && !KOB::IsFile(path))
    WRT_THROW(fileSave);
}

PDF2Spreadsheet::PDF2Spreadsheet(const DocInfo& info, const ConversionPages& pages, const Options& options,
                                 ConvertToDSVTag, const std::wstring& path, ProgressMonitor* monitor)
    : PDF2Spreadsheet(info, pages, options, DirectTag{}, path) {
  std::unique_ptr<OutputBeside> opened;
  FILE* stream = nullptr;
  try {
    opened = std::make_unique<OutputBeside>(path, true);
    stream = opened->Stream();
  } catch (const KOB::Errors&) {
    WRT_THROW(fileOpen);
  }
  OutputBeside& file = *opened;
  // No byte-order mark: the file is the cells' text alone.
  SetDSVFile(stream);
  GetDSVStream().imbue(std::locale::classic());
  struct Detach {
    PDF2Spreadsheet& converter;
    ~Detach() { converter.SetDSVFile(nullptr); }
  } detach{*this};
  m_rowCounter = 0;
  m_lastRow = m_lastColumn = 0;
  PDF2SpreadsheetDirectDetail::WalkCells(
      m_pages, m_options, m_fontTrackers, monitor, m_rowCounter,
      [this](int32_t row, int32_t column, const std::u16string& text) {
        DSVCell(row, column, PDF2SpreadsheetDirectDetail::DirectCellText(text), false);
      });
  if (!GetDSVStream().flush())
    WRT_THROW(fileIO, path);
  SetDSVFile(nullptr);
  file.Commit();
}

PDF2Spreadsheet::PDF2Spreadsheet(const DocInfo& info, const ConversionPages& pages, const Options& options,
                                 ConvertToMSExcel21Tag, const std::wstring& path, ProgressMonitor* monitor)
    : PDF2Spreadsheet(info, pages, options, DirectTag{}, path) {
  CMiniExcel store(false);
  // The cells alone, into a complete new file that replaces the path's
  // once it is written.
  OutputBeside output(path, true);
  m_excel21File = std::make_shared<File>(output.GetPath(), false, false, true, true);
  m_rowCounter = 0;
  PDF2SpreadsheetDirectDetail::WalkCells(
      m_pages, m_options, m_fontTrackers, monitor, m_rowCounter,
      [this, &store](int32_t row, int32_t column, const std::u16string& text) {
        Excel21Cell(store, row, column, PDF2SpreadsheetDirectDetail::DirectCellText(text));
      });
  store.SaveToExcel21(m_excel21File);
  m_excel21File->Close();
  output.Commit();
}

} // namespace WRT
} // namespace Brevanteclor
