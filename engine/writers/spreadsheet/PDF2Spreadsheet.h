#pragma once
// The spreadsheet converter: the tables of the selected pages as rows and
// cells. One object performs one whole conversion in its constructor.
// Delimiter-separated text (into a new file or appended to a string, the road
// of copying a selection as a table) and the structure preview are written
// here, and Excel 2.1, XLSX and ODS workbooks through the cell store. In
// template mode the tokens are placed by the page's tables and column lines,
// and the rows of a database conversion go to the caller's sink.
#include "engine/ConversionPages.h"
#include "engine/DBConversionSink.h"
#include "engine/DocInfo.h"
#include "engine/ProgressMonitor.h"
#include "engine/templates/VertLine.h"
#include "engine/writers/spreadsheet/OOoCalcHelper.h"

#include "common/StringTypes.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

class CMiniExcel;

namespace Brevanteclor {
namespace WRT {

class DBConversionSink;
class File;
class FontTrackers;
class Options;
class Page;
class Section;
class TableStructure;
class Token;
class Tokenizer;
// The cell placement's test reaches the placement of one page and its state.
struct PlaceCellsProbe;

// The number-format word of a template column type: "D" automatic, "@" text,
// "-" skipped; "WRT::wrongParam" (the value) for any other.
std::string ColumnTypeEnumToStr(VertLine::Type type);
// The fraction a percent text stands for, as text with the precision its
// format code gives ("12.5%" with "0.0%" is "0.125").
void PercentTextToNumber(std::u16string& out, const std::u16string& text, const std::string& code);

class PDF2Spreadsheet {
public:
  enum ConversionType : int32_t { MSExcel21 = 0, DSV = 1, ODS = 2, XLSX = 4, StructPreview = 6, DB = 7 };
  // The column-line calculation: the structures it rewrites (empty: every
  // one) and whether the present lines give no x range.
  struct CSCalcParams {
    std::set<const TableStructure*> keys;
    bool reset = false;
  };
  typedef std::vector<std::vector<std::vector<std::wstring>>> PreviewTable;

  // path empty: DSV text is appended to out (no byte-order mark); otherwise a
  // new UTF-8 file with a byte-order mark (an existing path: "WRT::fileSave",
  // the file untouched). A failure or abort leaves out and the disk as they
  // were.
  PDF2Spreadsheet(const DocInfo& info, const ConversionPages& pages, const Options& options, ProgressMonitor* monitor,
                  ConversionType type, bool templateMode, const CSCalcParams& params, bool calculate,
                  const std::wstring& path, KOB::U8String& out, PreviewTable& preview, DBConversionSink* sink);
  // The direct SpreadsheetML 2003 converter: every selected text token of
  // every page one String cell at its layout row and column, into a new file
  // at path (an existing path: "WRT::fileSave", untouched; no page:
  // "WRT::operationNotAvailable"). A failure or abort leaves no file.
  struct ConvertToMSExcel2003XMLTag {};
  static constexpr ConvertToMSExcel2003XMLTag ConvertToMSExcel2003XML{};
  PDF2Spreadsheet(const DocInfo& info, const ConversionPages& pages, const Options& options, ConvertToMSExcel2003XMLTag,
                  const std::wstring& path, ProgressMonitor* monitor);
  // The direct delimiter-separated and Excel 2.1 converters: every selected
  // text token of every page one cell at its layout row and column, the
  // pages five rows apart, into a new file at path (an existing path:
  // "WRT::fileSave", untouched; no page: "WRT::operationNotAvailable"; no
  // path: "WRT::wrongParam"). A failure or abort leaves no file.
  struct ConvertToDSVTag {};
  static constexpr ConvertToDSVTag ConvertToDSV{};
  PDF2Spreadsheet(const DocInfo& info, const ConversionPages& pages, const Options& options, ConvertToDSVTag,
                  const std::wstring& path, ProgressMonitor* monitor);
  struct ConvertToMSExcel21Tag {};
  static constexpr ConvertToMSExcel21Tag ConvertToMSExcel21{};
  PDF2Spreadsheet(const DocInfo& info, const ConversionPages& pages, const Options& options, ConvertToMSExcel21Tag,
                  const std::wstring& path, ProgressMonitor* monitor);
  // The column lines of the template tables of each listed page's range,
  // computed from the first page of the range; no output is written. shift:
  // the range's second page is measured against its first and the range's
  // even-page shift is set.
  PDF2Spreadsheet(const ConversionPages& pages, const Options& options, const CSCalcParams& params, bool calculate,
                  bool shift, ProgressMonitor* monitor);
  ~PDF2Spreadsheet();
  PDF2Spreadsheet(const PDF2Spreadsheet&) = delete;
  PDF2Spreadsheet& operator=(const PDF2Spreadsheet&) = delete;

  // The number-format code of a cell text (UTF-8; "" for General, "@" for
  // text); with automatic detection currency signs and blanks leave the text.
  void CalcCellNumFormat(std::u16string& text, bool date, const std::string& column, std::string* out, bool automatic);
  // The fraction a percent text stands for, as text ("12.5%" gives 0.125).
  // One cell into the store at (row - 1, column - 1): a number when the code
  // allows and the text reads as one, else the text. A text cell's store
  // row and column (0-based) go to textRow and textColumn when both are given.
  void ExcelCell(CMiniExcel& store, int32_t row, int32_t column, std::u16string& text, const std::string& code,
                 int sizeHint, int style, const Token* token, int32_t* textRow = nullptr,
                 int32_t* textColumn = nullptr);

  // The narrow output every writer of delimiter-separated text writes to:
  // the output file's stream while it is open, else the in-memory stream.
  std::ostream& GetDSVStream();
  // Appends one cell at (row, column), both from 1, after the last one
  // written: line feeds for the rows skipped, delimiters (DSVDelimiter) for
  // the columns. A row below the last starts a new field count on the current
  // line; a column not past the last one joins the field written before. The
  // text is quoted when it holds the delimiter, a double quote or a kept line
  // break (lineBreaks; otherwise CR and LF are dropped). With the delimiter
  // "," a number's commas are dropped (1,234 becomes 1234). A lone surrogate:
  // "KOB::wrongFormat" from the UTF-8 conversion.
  void DSVCell(int32_t row, int32_t column, const std::u16string& text, bool lineBreaks);
  // The same placement into the structure preview's table (rows of wide
  // strings, one per column from 1).
  void PreviewCell(std::vector<std::vector<std::wstring>>& table, int32_t row, int32_t column,
                   const std::u16string& text);
  // The direct Excel 2.1 cell: a number where the text reads as one (its
  // currency signs, blanks and ")" dropped, "(" a minus, a decimal comma a
  // point, grouping commas dropped), else the text, at (row, column - 1).
  // A row past 65,534 first saves the cells so far into the output file and
  // closes it: a later save there fails with "WRT::operationNotAvailable".
  void Excel21Cell(CMiniExcel& store, int32_t row, int32_t column, const std::u16string& text);

  // Database rows: one cell of the pending record (index: the column line
  // in the section's structure); a new row passes the pending record on.
  void DBCell(int32_t row, int32_t column, const std::shared_ptr<const Section>& section, size_t index,
              const std::wstring& text);
  void FlushDBRecord();

  class AsyncDBWriter;

  // --- Column lines and token clean-up (the page loop's current page). ---
  // The page and tokenizer the operations below read.
  void SetCurrentPage(const std::shared_ptr<Page>& page, Tokenizer* tokenizer) {
    m_currentPage = page;
    m_currentTokenizer = tokenizer;
  }
  // The line between each two neighbouring columns of the first set (left
  // edges a, right edges b, n columns): the middle of their gap, moved right
  // while it cuts words of the rows firstRow..lastRow, or onto the one long
  // ruling line in the gap. The lines replace those of the section's
  // structure (when a section is given). returnOnly: only the first line is
  // computed, returned, and nothing is changed; else the result is 0.
  int32_t CalcColumnSeparators(const std::vector<float>& a, const std::vector<float>& b, int n,
                               const std::vector<float>& c, const std::vector<float>& d, int m, int32_t firstRow,
                               int32_t lastRow, Token* first, Section* section, bool returnOnly);
  // Skipped columns over the empty margins left and right of table t's
  // content (or of the given left and right x). "WRT::inconsistency" for a
  // right margin of a structure without lines.
  void CalcOrAddPaddingColumns(size_t t, bool givenEdges, double left, double right) const;
  // Dot leaders at the front of text tokens go.
  void RemoveLeaderDots(Token* first);
  // A lone punctuation character glued to the next word is no cell.
  void DropGluedPunctuation(Token* first);
  // Whether the values of text and choice fields become the page's text:
  // where the word processors' files show them (the fields' looks taken as
  // pictures; a method of controls falls back on the second one).
  static bool FieldValuesAsText(const Options& options);
  // Whether table text lies in the band a..b (b below 0: the whole page).
  static bool HasTextInBand(const Token* first, int32_t a, int32_t b);
  // x becomes the position of the long ruling lines between from and to
  // when they agree on one; else it stays.
  void FindVerticalLineBetween(int32_t& x, float from, float to) const;

  // --- Column operations on a page's laid-out tokens. ---
  // The selected byte of every rotated text token becomes value; true when
  // the list holds one.
  static bool MarkRotatedTextTokens(Token* first, bool value);
  // Two neighbouring columns whose extents overlap are split again at the
  // clean gap between their tokens, when there is one.
  static void SeparateOverlappingColumns(Token* first);
  // A first-column token alone in its row moves under the column of the row
  // above that it lines up with.
  static void AlignSingleTokenRows(Token* first);
  // Text tokens crossed over their whole height by a vertical ruling line
  // are split there (with UseVertGraphicLines).
  void SplitTokensAtVerticalLines(Token* first);
  // Whether the current column set (left edges cl, right edges cr, k
  // columns) matches the kept one (kl, kr, m), allowing merged neighbours;
  // on a match, or with an empty current set, one set takes the other.
  static bool MatchColumnSets(std::vector<float>& kl, std::vector<float>& kr, int& m, std::vector<float>& cl,
                              std::vector<float>& cr, int& k);
  // The A1 reference of a cell, after the converter's offsets.
  std::wstring MakeWideCellReference(int32_t column, int32_t row) const;

private:
  friend struct PlaceCellsProbe;
  friend struct DSVCellsProbe;
  friend struct Excel21CellProbe;
  // What the direct converters share: the members set up and the refusals of
  // no page, no path and an existing path made before anything is written.
  struct DirectTag {};
  PDF2Spreadsheet(const DocInfo& info, const ConversionPages& pages, const Options& options, DirectTag,
                  const std::wstring& path);
  // One column of the template row buffer.
  struct TemplateSlot {
    std::u16string text;
    std::u16string alternative;
    std::string format = "D";
    uint32_t font = 0;
  };
  // The template row buffer and the placement state of one page.
  struct TemplatePageState;

  void Conversion_Excel_Auto21(ProgressMonitor* monitor, bool templateMode, const std::wstring& path,
                               KOB::U8String& out, PreviewTable& preview, DBConversionSink* sink,
                               bool vertLineMode, const CSCalcParams& calcParams, bool calculate, bool shift);
  // The vertical-line mode's page loop.
  void CalcTemplateVertLines(ProgressMonitor* monitor, const CSCalcParams& params, bool calculate, bool shift);
  // Calculate form: the page's tables rebuilt from the table structure
  // forecast's column sets.
  void CalcForecastSections(const std::shared_ptr<Tokenizer>& tokenizer, Token* first);
  // The column lines of one section of the current page from its band.
  // False: the shift was measured and the page's walk ends.
  bool CalcSectionVertLines(size_t t, Token* first, const CSCalcParams& params, bool measureShift, bool& changed);
  // The spreadsheet preparation of a page's token list.
  void PrepareTokens(Tokenizer& tokenizer);
  // Places the page's tokens, in reading order from first, into cells from
  // the page row offset on; between: the empty rows kept before the page.
  void PlaceCells(Token* first, int32_t between, PreviewTable& preview, CMiniExcel* store);
  // One placed token's cell: delimited text, preview, or typed store cell.
  // numberKind: whether the cell's number format is detected from its text;
  // -1 lets the text decide under the EuropNumbers byte. grouped: the cell is
  // a blank-grouped number with its blanks dropped.
  void WriteCell(int32_t row, int32_t column, std::u16string& cell, Token* t, const std::string& columnWord,
                 PreviewTable& preview, CMiniExcel* store, int numberKind = -1, bool grouped = false);
  // A cell text written the European way ("1.234,56") in the notation the
  // sheets read ("1,234.56", blanks dropped); false leaves it as it is.
  static bool SwapEuropeanNotation(std::u16string& text);
  // A cell font name for the workbooks from its locale conversion and its wide form.
  static std::string WorkbookFontName(const std::string& converted, const std::wstring& name);
  // The number kind of a cell text (1: a number), its European notation
  // swapped first where the sheets read it (the EuropNumbers byte then
  // cleared for the rest of the token).
  int CellNumberKind(std::u16string& cell);
  // Template mode: tokens kept by the page's tables, header and footer bands
  // and column types, in rows of the token rows or of the row lines.
  void PlaceTemplateCells(Token* first, size_t index, const std::shared_ptr<Page>& page, PreviewTable& preview,
                          CMiniExcel* store);
  void FlushTemplateRow(TemplatePageState& state, bool pageEnd, PreviewTable& preview, CMiniExcel* store);
  void WriteTemplateSlot(TemplatePageState& state, size_t slot, int32_t column, size_t lineIndex, bool pageEnd,
                         PreviewTable& preview, CMiniExcel* store);
  // SpreadsheetML: one cell of the open row (a new row when the number
  // changes). A cell at or left of the row's last column joins that cell, so
  // that ss:Index rises within a row; the last cell is held until the next
  // one (or Flush) decides.
  void WriteXMLCell(int32_t row, int32_t column, const std::u16string& text);
  // From now on delimiter-separated cells go to file, written through its
  // own buffer (null: back to memory). The caller keeps the file open while
  // it is set.
  void SetDSVFile(FILE* file);
  void FlushXMLCell();
  void PutXML(const char* text, size_t size);
  void PutXML(const std::string& text) { PutXML(text.data(), text.size()); }

  // Moves a trailing minus of a number to its front ("123-" to "-123").
  void MoveTrailingMinus(Token& token);

  DocInfo m_info;
  ConversionPages m_pages;
  const Options& m_options;
  std::shared_ptr<FontTrackers> m_fontTrackers;
  ConversionType m_type;
  bool m_europNumbers;
  int32_t m_rowCounter = 0;
  int32_t m_pageRowOffset = 0;
  // The position of the last cell written by DSVCell or PreviewCell (row 0:
  // none yet this run).
  int32_t m_lastRow = 0;
  int32_t m_lastColumn = 0;
  // Delimiter-separated text: the in-memory stream, and the output file's
  // stream while one is set (SetDSVFile).
  std::ostringstream m_dsvMemory;
  std::unique_ptr<std::streambuf> m_dsvFileBuffer;
  std::unique_ptr<std::ostream> m_dsvFile;
  // Column widths of the workbook outputs (1 to 256), and the widest used.
  std::vector<int> m_widths;
  int32_t m_widestColumn = 0;
  std::vector<OOoCalcHelper::Superscript> m_superscripts;
  // The direct Excel 2.1 converter's output file (the file beside the path
  // until the workbook is complete).
  std::shared_ptr<File> m_excel21File;
  // SpreadsheetML state: the output file, the row of the last cell (0 before
  // the first), whether a row element is open, and the held cell.
  FILE* m_xmlStream = nullptr;
  int32_t xmlLastRow = 0;
  bool m_xmlRowOpen = false;
  int32_t m_xmlColumn = 0;
  std::u16string m_xmlText;
  // Template mode: the output row of the next buffered row.
  int32_t m_rowCursor = 1;
  bool m_bufferedRows = false;
  // A workbook cell of several text lines shows them as lines only when its
  // style wraps: set once any row of the run is made of row lines.
  bool m_wrapText = false;
  // The pending database row and the writer thread.
  int32_t m_dbRow = 0;
  int32_t m_dbColumn = 0;
  std::shared_ptr<const Section> m_dbSection;
  DBRecord m_dbRecord;
  std::unique_ptr<AsyncDBWriter> m_dbWriter;
  // The page the column operations work on.
  std::shared_ptr<Page> m_currentPage;
  Tokenizer* m_currentTokenizer = nullptr;
  // Added to the cell references of MakeWideCellReference.
  int32_t m_columnOffset = 0;
  int32_t m_rowOffset = 0;
};

} // namespace WRT
} // namespace Brevanteclor
