#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"

#include "common/FileSystem.h"
#include "engine/Document.h"
#include "engine/NumberRecognition.h"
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
#include "engine/writers/spreadsheet/AsyncDBWriter.h"
#include "engine/writers/spreadsheet/CMiniExcel.h"
#include "engine/writers/spreadsheet/OOoCalcHelper.h"

#include <algorithm>
#include <cwctype>

#include <functional>

namespace Brevanteclor {
namespace WRT {

namespace PDF2SpreadsheetDetail {

// The cells go to the output file only while it is open.
struct DSVFileGuard {
  std::function<void()> detach;
  ~DSVFileGuard() { detach(); }
};

} // namespace PDF2SpreadsheetDetail

PDF2Spreadsheet::PDF2Spreadsheet(const DocInfo& info, const ConversionPages& pages, const Options& options,
                                 ProgressMonitor* monitor, ConversionType type, bool templateMode,
                                 const CSCalcParams& calcParams, bool calculate, const std::wstring& path, KOB::U8String& out, PreviewTable& preview,
                                 DBConversionSink* sink)
    : m_info(info), m_pages(pages), m_options(options), m_fontTrackers(std::make_shared<FontTrackers>()), m_type(type),
      m_europNumbers(options.GetEuropNumbers()) {
  if (!templateMode && (type == DB || sink))
    WRT_THROW(wrongParam);
  if (type == DB && !sink)
    WRT_THROW(wrongParam);
  Conversion_Excel_Auto21(monitor, templateMode, path, out, preview, sink, false, calcParams, calculate, false);
}

PDF2Spreadsheet::~PDF2Spreadsheet() = default;

void PDF2Spreadsheet::Conversion_Excel_Auto21(ProgressMonitor* monitor, bool templateMode, const std::wstring& path,
                                              KOB::U8String& out, PreviewTable& preview, DBConversionSink* sink,
                                              bool vertLineMode, const CSCalcParams& calcParams, bool calculate,
                                              bool shift) {
  if (vertLineMode) {
    CalcTemplateVertLines(monitor, calcParams, calculate, shift);
    return;
  }
  // An existing file is replaced only by a complete new one (the writers
  // put theirs beside it and over it at the end); a folder or other kind of
  // file there is refused before anything is drawn.
  if (!path.empty() && KOB::FileDirExists(path) && !KOB::IsFile(path))
    WRT_THROW(fileSave, path);
  if (m_type != DSV && m_type != StructPreview && m_type != MSExcel21 && m_type != ODS && m_type != XLSX &&
      m_type != DB)
    WRT_THROW(featureNotAvailable);
  if (m_type == DB && (!templateMode || !sink))
    WRT_THROW(wrongParam);
  if (!templateMode && sink)
    WRT_THROW(wrongParam);
  m_lastRow = m_lastColumn = 0;
  m_pageRowOffset = 0;
  if (m_pages.empty()) {
    if (templateMode)
      return;
    WRT_THROW(operationNotAvailable);
  }
  std::unique_ptr<CMiniExcel> store;
  std::unique_ptr<OOoCalcHelper> helper;
  const bool workbook = m_type == MSExcel21 || m_type == XLSX || m_type == ODS;
  if (workbook)
    store.reset(new CMiniExcel(m_type != MSExcel21));
  if (m_type == XLSX || m_type == ODS) {
    store->maxEntries = 5000;
    helper.reset(new OOoCalcHelper(m_info, store.get()));
  }
  m_superscripts.clear();
  m_wrapText = false;
  m_widths.assign(257, 160);
  m_widestColumn = 0;
  if (workbook && path.empty())
    WRT_THROW(wrongParam);
  std::unique_ptr<OutputBeside> file;
  PDF2SpreadsheetDetail::DSVFileGuard dsvFile{[this] { SetDSVFile(nullptr); }};
  if (m_type == DSV && !path.empty()) {
    file.reset(new OutputBeside(path, true));
    static const char kBOM[] = "\xEF\xBB\xBF";
    FILE* stream = file->Stream();
    if (fwrite(kBOM, 1, 3, stream) != 3)
      WRT_THROW(fileIO, path);
    SetDSVFile(stream);
  }
  m_fontTrackers = std::make_shared<FontTrackers>();
  m_rowCounter = 0;
  m_rowCursor = 1;
  m_dbRow = m_dbColumn = 0;
  m_dbSection.reset();
  m_dbRecord = DBRecord();
  m_dbWriter.reset();
  if (m_type == DB)
    m_dbWriter.reset(new AsyncDBWriter(sink, monitor));
  PreviewTable pagesPreview;
  if (m_type == StructPreview)
    pagesPreview.reserve(m_pages.size());

  const size_t n = m_pages.size();
  ProgressReporter progress(n >= 2 ? monitor : nullptr, 0, static_cast<int64_t>(n), ProgressMonitor::Generic);
  DrawParams params;
  InitDrawParams(params, m_options);
  params.images = false;
  params.formFieldMode = 0;
  // The values of text and choice fields are cells' text where a word
  // processor's file would show them (the fields' looks, which a sheet
  // has no place for, go unwritten).
  params.FieldValuesAsText = FieldValuesAsText(m_options);
  params.forSpreadsheet = true;
  params.templateColumns = templateMode;
  params.Flag10 = false;
  AsyncPageDrawer drawer(m_options, params, m_fontTrackers, m_pages, monitor);
  // The document forecast's repeated bands and their column sets, applied
  // page by page in template mode; the band counter runs over the pages.
  std::vector<TableSegment> bands, rowBands;
  std::vector<ColumnData> bandSets, rowSets;
  if (templateMode && m_pages.front().page)
    if (Document* document = m_pages.front().page->GetDocument())
      document->GetFFResults(bands, bandSets, rowBands, rowSets);
  int bandCounter = 2;
  for (size_t k = 0; k < n; ++k) {
    if (m_type == StructPreview)
      pagesPreview.emplace_back();
    // An Excel 2.1 sheet holds 65536 rows: a page that starts this far down
    // would not fit, and its rows must not wrap onto the top of the sheet.
    if (m_type == MSExcel21 && m_rowCounter > 65000)
      WRT_THROW(outDocCannotFitData);
    std::shared_ptr<Tokenizer> tokenizer;
    std::shared_ptr<Draw> draw;
    drawer.Draw(m_pages[k].page, tokenizer, draw);
    tokenizer->MarkSelectedTokens(m_pages[k].selections);
    PrepareTokens(*tokenizer);
    // Rotated text takes part in the layout only for this pass; it leaves the
    // conversion again once the reading order is known.
    const bool rotated =
        m_options.GetRotTokensToExcel() && MarkRotatedTextTokens(tokenizer->GetFirstContentToken(), true);
    if (rotated)
      tokenizer->RotatedText = true;
    tokenizer->CalcLayout(true, m_options.GetOCR().GetMode(), 2);
    const std::shared_ptr<Page>& page = m_pages[k].page;
    Token* first = templateMode ? tokenizer->SortTokensForSequentialAccess(page, false, 2)
                                : tokenizer->SortTokensForSequentialAccess(std::shared_ptr<Page>(), false, 0);
    if (rotated) {
      MarkRotatedTextTokens(first, false);
      tokenizer->RotatedText = false;
    }
    // Right-to-left text drawn glyph by glyph reaches the tokens back to
    // front; cells and delimited text hold it in reading order. Only the
    // runs the page drew glyph by glyph are turned: a text the page gives in
    // reading order already (one glyph for a whole word) stays as it is,
    // where reversing every cell's text would put its words back to front.
    if (m_options.GetReverseArabicInExcel())
      ReorderDrawnRightToLeft(first, *tokenizer);
    // Row 1 of this page; the pages after the first keep the option's
    // number of empty rows before them.
    const int32_t between =
        k > 0 ? static_cast<int32_t>(std::min<uint32_t>(m_options.GetNumOfRowsBetweenPagesExcel(), 1000000)) : 0;
    m_pageRowOffset = m_rowCounter + between;
    if (first) {
      RemoveLeaderDots(first);
      tokenizer->MakeRowsMonotonic(first);
      if (!templateMode) {
        SeparateOverlappingColumns(first);
        if (m_options.GetImpove1TokRowPosExcel())
          AlignSingleTokenRows(first);
      }
    }
    if (templateMode && first && (!bandSets.empty() || !rowSets.empty())) {
      // The passes find the page's bands by its number and its column lines
      // through it; the page's drawing left the tokenizer without it.
      const std::shared_ptr<Page> drawnFor = tokenizer->Page;
      tokenizer->Page = page;
      if (!bandSets.empty()) {
        const int last = tokenizer->ApplyDocumentColumnSets(bands, bandSets, bandCounter);
        if (last == 0) {
          tokenizer->ApplyDefaultColumnSets(bands, bandSets);
          bandCounter = 2;
        } else {
          bandCounter = last + 1;
        }
      }
      if (!rowSets.empty())
        tokenizer->ApplyDocumentRowSets(rowBands, rowSets);
      tokenizer->Page = drawnFor;
      first = tokenizer->sequentialTokens;
    }
    if (templateMode) {
      // The row lines follow this drawing of the page unless the user's own
      // lines are in force.
      if (!page->IsCustHorLinesEnabled()) {
        page->ClearHorLinesAutoPage();
        page->CalcHLsAuto(false, {std::const_pointer_cast<const Tokenizer>(tokenizer)}, false, nullptr);
      }
      PlaceTemplateCells(first, k, page, pagesPreview, store.get());
    } else {
      PlaceCells(first, between, pagesPreview, store.get());
    }
    tokenizer->CommitTokens(true);
    progress.SetProgress(static_cast<int64_t>(k + 1));
  }

  if (store) {
    if (store->IsEmpty()) {
      excelCell& cell = store->GetCell(static_cast<uint32_t>(m_pageRowOffset + 1), 0);
      cell.SetText(u"No conversion content found in the original document.");
      store->SetCellFormat(static_cast<uint32_t>(m_pageRowOffset + 1), 0, "@");
    }
    std::vector<int> widths;
    for (int32_t c = 1; c <= m_widestColumn; ++c)
      widths.push_back(m_widths[static_cast<size_t>(c)] * 13);
    store->SetColumnWidths(static_cast<int>(widths.size()), widths.data());
    if (helper && m_type == ODS) {
      helper->WriteODS(path);
    } else if (helper) {
      helper->superscripts = m_superscripts;
      helper->wrapText = m_wrapText;
      helper->WriteToExcel2007(path);
    } else {
      store->SaveToExcel21File(path, true);
    }
    return;
  }
  if (m_type == DB) {
    FlushDBRecord();
    m_dbWriter->Finish();
    m_dbWriter.reset();
    return;
  }
  if (m_type == StructPreview) {
    preview.insert(preview.end(), pagesPreview.begin(), pagesPreview.end());
    return;
  }
  if (file) {
    if (!GetDSVStream().flush())
      WRT_THROW(fileIO, path);
    SetDSVFile(nullptr);
    file->Commit();
    return;
  }
  const std::string text = m_dsvMemory.str();
  out.append(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

bool PDF2Spreadsheet::FieldValuesAsText(const Options& options) {
  Options::FormConversionMethod method = options.GetFormConversionMethod1();
  if (method == Options::asControl)
    method = options.GetFormConversionMethod2();
  return method == Options::asBitmap;
}

void PDF2Spreadsheet::PrepareTokens(Tokenizer& tokenizer) {
  // The tokenizer's spreadsheet preparation, in the order that lets each
  // pass see the pieces the one before made.
  Token* first = tokenizer.GetFirstContentToken();
  if (!first)
    return;
  tokenizer.SplitAtSpaceRuns(first, false);
  first = tokenizer.GetFirstContentToken();
  tokenizer.SplitCodesAfterNumbers(first, m_europNumbers);
  first = tokenizer.GetFirstContentToken();
  tokenizer.SplitBeforeCurrency(first, m_europNumbers);
  first = tokenizer.GetFirstContentToken();
  tokenizer.NormalizeNumberTokens(first);
  if (!m_options.GetKeepSeparateUSD()) {
    first = tokenizer.GetFirstContentToken();
    tokenizer.JoinCurrencySymbols(first, m_europNumbers, false);
  }
  first = tokenizer.GetFirstContentToken();
  tokenizer.JoinParenthesizedNumbers(first, m_europNumbers, false);
  if (m_options.GetEliminateRepeatedChars() && m_options.GetEliminateRepeatedForExcelOnly())
    tokenizer.DeselectRepeatedChars(false);
}

void PDF2Spreadsheet::MoveTrailingMinus(Token& token) {
  TextToken& t = token.AsText();
  const std::u16string text = t.GetText();
  if (text.size() < 2)
    return;
  for (size_t p = text.size() - 1; p >= 1; --p) {
    const char16_t c = text[p];
    if (c == u'-') {
      const std::u16string before = text.substr(0, p);
      const bool number = GetNumberType(before, false, 0, m_europNumbers) == 1 ||
                          GetSpaceGroupedNumberType(before, false) == 1 ||
                          (m_europNumbers && GetCommaDecimalNumberType(before) != 0);
      if (!number)
        return;
      size_t start = 0;
      while (start < p && text[start] == u' ')
        ++start;
      for (size_t i = p; i > start; --i)
        t.SetCharCode(i, text[i - 1]);
      t.SetCharCode(start, u'-');
      return;
    }
    if (c == u' ' || !(std::iswalnum(static_cast<wint_t>(c))))
      continue;
    return;
  }
}

void PDF2Spreadsheet::PlaceCells(Token* first, int32_t between, PreviewTable& preview, CMiniExcel* store) {
  int32_t firstRow = 0, lastRow = 0;
  bool placed = false;
  for (Token* t = first; t; t = t->next) {
    Token* const next = t->next;
    m_europNumbers = m_options.GetEuropNumbers();
    if (t->GetKind() == Token::Text && t->selected && !t->AsText().GetText().empty()) {
      TextToken& text = t->AsText();
      while (!text.GetText().empty() && text.GetText().back() == u' ')
        text.RemoveCharBack();
      const int32_t r = t->row;
      const int32_t c = t->column;
      if (firstRow == 0)
        firstRow = r;
      lastRow = std::max(lastRow, r);
      placed = true;
      if (c <= 255) {
        const int32_t row = m_pageRowOffset + r - firstRow + 1;
        if (m_options.GetTrailMinusesExcel())
          MoveTrailingMinus(*t);
        std::u16string cell = text.GetText();
        const int numberKind = CellNumberKind(cell);
        text.isNumber = numberKind != 0;
        // Digits grouped by blanks ("1 234") are one number.
        const bool grouped = GetSpaceGroupedNumberType(cell, false) == 1;
        if (grouped)
          cell.erase(std::remove(cell.begin(), cell.end(), u' '), cell.end());
        WriteCell(row, c, cell, t, std::string(), preview, store, numberKind, grouped);
      }
    }
    // A wide gap between two regions keeps an empty row in the sheet.
    if (next && (next->paragraph != t->paragraph || next->table != t->table) && t->lineY > 0) {
      const double gap = static_cast<double>(next->lineY) - t->lineY;
      const double a = t->GetKind() == Token::Text ? t->AsText().fontSize : 0;
      const double b = next->GetKind() == Token::Text ? next->AsText().fontSize : 0;
      if (gap > 1.5 * std::max(a, b)) {
        ++m_pageRowOffset;
        ++m_rowCounter;
      }
    }
  }
  if (!placed)
    return;
  m_rowCounter += lastRow + between;
}

int PDF2Spreadsheet::CellNumberKind(std::u16string& cell) {
  // The sheets read numbers with a decimal point: a European amount changes
  // notation, and for the rest of this token the byte no longer asks for
  // European numbers (the next token refreshes it).
  if (m_europNumbers && m_type != DSV && m_type != DB) {
    if (!SwapEuropeanNotation(cell))
      return 0;
    m_europNumbers = false;
    return IsNumber(cell, false, 0, true) ? 1 : 0;
  }
  return IsNumber(cell, false, 0, false) ? 1 : 0;
}

bool PDF2Spreadsheet::SwapEuropeanNotation(std::u16string& text) {
  if (GetCommaDecimalNumberType(text) == 0)
    return false;
  // One walk: the character that moves into a dropped blank's place is
  // passed over, as the walk goes on after it.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'.')
      text[i] = u',';
    else if (text[i] == u',')
      text[i] = u'.';
    else if (text[i] == u' ')
      text.erase(i, 1);
  }
  return true;
}

void PDF2Spreadsheet::WriteCell(int32_t row, int32_t c, std::u16string& cell, Token* t, const std::string& columnWord,
                                PreviewTable& preview, CMiniExcel* store, int numberKind, bool grouped) {
  TextToken& text = t->AsText();
  if (m_type == DSV) {
    DSVCell(row, c, cell, false);
  } else if (m_type == StructPreview) {
    PreviewCell(preview.back(), row, c, cell);
  } else if (store) {
    const double size = text.fontSize;
    const int unit = size < 40 ? static_cast<int>(2 * size + 0.5) : 80;
    m_widestColumn = std::max(m_widestColumn, std::min<int32_t>(c, 256));
    const int width = std::min(unit * 30, unit * (static_cast<int>(text.GetText().size()) + 1));
    if (c >= 1)
      m_widths[static_cast<size_t>(c)] = std::max(m_widths[static_cast<size_t>(c)], width);
    int style = 0;
    if (!text.GetFontIDs().empty())
      if (auto tracker = m_fontTrackers->Get(text.GetFontIDs().front())) {
        const std::wstring name = tracker->GetName();
        const bool bold = name.find(L"Bold") != std::wstring::npos;
        style = bold ? 1 : 0;
        if (m_type == ODS && name.find(L"Italic") != std::wstring::npos)
          style = bold ? 3 : 2;
      }
    // One raised run in a text cell keeps its raising in the workbook, and
    // such a cell is no number (a footnote mark is no digit of its value).
    const ScriptRun* raised = nullptr;
    int runs = 0;
    for (const ScriptRun& run : text.scriptRuns)
      if (run.superscript) {
        raised = &run;
        ++runs;
      }
    const bool superscript = m_type == XLSX && !grouped && runs == 1;
    if (superscript)
      numberKind = 0;
    std::string code;
    const bool automatic = numberKind >= 0 ? numberKind != 0 : IsNumber(cell, false, 0, m_europNumbers);
    CalcCellNumFormat(cell, text.dateSerial != 0, columnWord, &code, automatic);
    if (code.find('%') != std::string::npos && code.find('%') > 0) {
      std::u16string fraction;
      PercentTextToNumber(fraction, cell, code);
      cell = fraction;
    }
    int32_t storeRow = -1, storeColumn = -1;
    if (grouped) {
      ExcelCell(*store, row, c, cell, code, unit, style, t);
    } else {
      ExcelCell(*store, row, c, cell, code, unit, style, t, &storeRow, &storeColumn);
    }
    if (superscript && storeRow >= 0 && storeColumn >= 0)
      m_superscripts.push_back(OOoCalcHelper::Superscript{static_cast<uint32_t>(storeRow),
                                                          static_cast<uint32_t>(storeColumn),
                                                          static_cast<uint32_t>(raised->first),
                                                          static_cast<uint32_t>(raised->last)});
  }
}

} // namespace WRT
} // namespace Brevanteclor
