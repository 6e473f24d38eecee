// The direct SpreadsheetML 2003 converter of PDF2Spreadsheet: tokens straight
// into String cells, streamed into a new file beside the target.
#include "common/FileSystem.h"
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
#include "engine/writers/document/MarkupText.h"
#include "engine/writers/spreadsheet/AsyncDBWriter.h"
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"

#include <algorithm>
#include <cstring>

namespace Brevanteclor {
namespace WRT {

constexpr PDF2Spreadsheet::ConvertToMSExcel2003XMLTag PDF2Spreadsheet::ConvertToMSExcel2003XML;

PDF2Spreadsheet::PDF2Spreadsheet(const DocInfo& info, const ConversionPages& pages, const Options& options,
                                 ConvertToMSExcel2003XMLTag, const std::wstring& path, ProgressMonitor* monitor)
    : PDF2Spreadsheet(info, pages, options, DirectTag{}, path) {
  std::unique_ptr<OutputBeside> opened;
  try {
    opened = std::make_unique<OutputBeside>(path, true);
    m_xmlStream = opened->Stream();
  } catch (const KOB::Errors&) {
    WRT_THROW(fileOpen);
  }
  OutputBeside& file = *opened;
  m_rowCounter = 0;
  m_pageRowOffset = 0;
  xmlLastRow = 0;
  m_xmlRowOpen = false;
  m_xmlText.clear();
  PutXML("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
         "<?mso-application progid=\"Excel.Sheet\"?>\n"
         "<Workbook\n"
         "\txmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
         "\txmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
         "<Worksheet ss:Name=\"Sheet1\">\n"
         "<Table>\n"
         "<Row></Row>");

  const size_t n = m_pages.size();
  ProgressReporter progress(n >= 2 ? monitor : nullptr, 0, static_cast<int64_t>(n), ProgressMonitor::Generic);
  DrawParams params;
  InitDrawParams(params, m_options);
  params.images = false;
  params.vectors = false;
  params.formFieldMode = 0;
  AsyncPageDrawer drawer(m_options, params, m_fontTrackers, m_pages, monitor);
  for (size_t k = 0; k < n; ++k) {
    std::shared_ptr<Tokenizer> tokenizer;
    std::shared_ptr<Draw> draw;
    drawer.Draw(m_pages[k].page, tokenizer, draw);
    tokenizer->MarkSelectedTokens(m_pages[k].selections);
    tokenizer->CalcLayout(true, m_options.GetOCR().GetMode(), 2);
    Token* first = tokenizer->SortTokensForSequentialAccess(std::shared_ptr<Page>(), true, 0);
    m_pageRowOffset = m_rowCounter + 1;
    bool any = false;
    int32_t largestRow = 0;
    for (Token* t = first; t; t = t->next) {
      if (t->GetKind() != Token::Text || !t->selected)
        continue;
      largestRow = any ? std::max(largestRow, t->row) : t->row;
      any = true;
      if (t->row < 0 || t->column < 0)
        continue;
      WriteXMLCell(m_pageRowOffset + t->row, t->column, t->AsText().GetText());
    }
    if (any) {
      FlushXMLCell();
      m_rowCounter += largestRow + 1;
      // An empty row after each page with cells.
      PutXML("\n</Row><Row>\n");
    }
    progress.SetProgress(static_cast<int64_t>(k + 1));
  }
  FlushXMLCell();
  // Without any cell no row is open: the frame's first row is closed.
  PutXML(m_xmlRowOpen ? "\n</Row>\n\n" : "\n\n");
  PutXML("</Table>\n</Worksheet>\n</Workbook>\n");
  m_xmlStream = nullptr;
  file.Commit();
}

void PDF2Spreadsheet::PutXML(const char* text, size_t size) {
  if (!m_xmlStream || fwrite(text, 1, size, m_xmlStream) != size)
    WRT_THROW(fileIO);
}

void PDF2Spreadsheet::WriteXMLCell(int32_t row, int32_t column, const std::u16string& text) {
  if (!m_xmlText.empty() && row == xmlLastRow && column <= m_xmlColumn) {
    // ss:Index may only rise within a row: the text joins the cell before.
    m_xmlText += u' ';
    m_xmlText += text;
    return;
  }
  FlushXMLCell();
  if (row != xmlLastRow) {
    if (xmlLastRow != 0)
      PutXML("\n</Row>\n");
    PutXML("\n<Row>\n");
    m_xmlRowOpen = true;
  }
  xmlLastRow = row;
  m_xmlColumn = column;
  m_xmlText = text;
}

void PDF2Spreadsheet::FlushXMLCell() {
  if (m_xmlText.empty())
    return;
  // A lone surrogate has no UTF-8 form: "KOB::wrongFormat", and the file
  // beside the target is dropped. Characters XML 1.0 cannot carry at all are
  // left out by the escaping.
  KOB::U8StringSys bytes;
  KOB::U16ToU8Sys(m_xmlText, bytes);
  PutXML("<Cell ss:Index=\"" + std::to_string(m_xmlColumn) + "\"><Data ss:Type=\"String\">" +
         MarkupText::XML(m_xmlText) + "</Data></Cell>");
  m_xmlText.clear();
}

} // namespace WRT
} // namespace Brevanteclor
