// Template mode of the spreadsheet converter: the tokens of a page's tables
// placed by the tables' column lines, cut to the range's header and footer
// bands, in rows of the token rows or of the page's row lines (a row then
// collects every token between two lines, one cell per column), and the
// database rows of those cells.
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"

#include "common/StringConversions.h"

#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "engine/templates/VertLine.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/spreadsheet/AsyncDBWriter.h"
#include "engine/writers/spreadsheet/CMiniExcel.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

// The word doubles as a cell format: "@" forces text, while WriteTemplateSlot turns "D" into an
// empty format. A value outside the three types throws wrongParam, so a new line type needs its
// case here.
std::string ColumnTypeEnumToStr(VertLine::Type type) {
  switch (type) {
  case VertLine::automatic: return "D";
  case VertLine::text: return "@";
  case VertLine::skipped: return "-";
  }
  WRT_THROW(wrongParam, static_cast<int>(type));
}

// Working state of one PlaceTemplateCells call: the output row being collected and the page's
// running row corrections. A new page starts with a new state, so nothing collected is carried
// across pages.
struct PDF2Spreadsheet::TemplatePageState {
  std::vector<TemplateSlot> slots = std::vector<TemplateSlot>(kSlots);
  std::shared_ptr<Section> section;
  // Counted in the table's own columns, skipped ones included, because FlushTemplateRow compares
  // it with indexes into the line list.
  int32_t largestColumn = 0;
  // The next row line not yet passed. It moves only forward, which relies on the tokens coming
  // from top to bottom.
  size_t lineIndex = 0;
  int32_t lastBufferedRow = 0;
  // Token rows that joined an already filled slot. Each one moves the later cell rows up by one,
  // and lastMergedRow keeps a token row from being counted twice.
  int32_t merged = 0;
  int32_t lastMergedRow = -1;
  int32_t previousColumn = 0;
  int32_t previousCellRow = 0;
  int32_t eliminated = 0;
  int32_t extra = 0;
  bool flushed = true;

  // A buffered row holds at most a hundred columns.
  static constexpr size_t kSlots = 100;
  bool Holds() const {
    return std::any_of(slots.begin(), slots.end(), [](const TemplateSlot& s) { return !s.text.empty(); });
  }
  // Empties the collected row but leaves the section, the line index and the row corrections,
  // which run on through the page.
  void Clear() {
    for (TemplateSlot& s : slots)
      s = TemplateSlot();
    largestColumn = 0;
  }
};

namespace PDF2SpreadsheetTemplateDetail {

// Skipped lines among the first count of the list.
int32_t SkippedBefore(const std::vector<VertLine>& lines, size_t count) {
  int32_t n = 0;
  for (size_t i = 0; i < std::min(count, lines.size()); ++i)
    if (lines[i].GetType() == VertLine::skipped)
      ++n;
  return n;
}

// Whether the text is a number written with blanks between its digit groups.
bool BlankGrouped(const std::u16string& text) { return GetSpaceGroupedNumberType(text, false) == 1; }

// The raised runs of a token's text.
size_t RaisedRuns(const TextToken& text) {
  return static_cast<size_t>(
      std::count_if(text.scriptRuns.begin(), text.scriptRuns.end(), [](const ScriptRun& r) { return r.superscript; }));
}

} // namespace PDF2SpreadsheetTemplateDetail

// Walks the page's tokens once. A token of a table with plain token rows is written at once
// through WriteCell or DBCell; one of a table with row lines goes into a slot of the state, and
// FlushTemplateRow writes the slots when the next row begins or the page ends. Both ways keep
// m_rowCursor on the next free row, so a page may mix the two kinds of table.
void PDF2Spreadsheet::PlaceTemplateCells(Token* first, size_t index, const std::shared_ptr<Page>& page,
                                         PreviewTable& preview, CMiniExcel* store) {
  namespace D = PDF2SpreadsheetTemplateDetail;
  TemplatePageState state;
  m_bufferedRows = false;
  // Rows left free between pages have to move the cursor as well: with an offset of 12 and a
  // counter of 10 it goes down by two.
  if (index > 0)
    m_rowCursor += m_pageRowOffset - m_rowCounter;
  const std::vector<std::shared_ptr<Section>>& sections = page->GetCSData()->GetTables();
  const bool lastPage = index + 1 == m_pages.size();
  const bool customRows = page->IsCustHorLinesEnabled();
  const size_t rowLines = page->GetHLsNum(nullptr);
  // Zero stands for "no row yet": the first token that passes the filters below sets firstRow, and
  // the page's cell rows count from there.
  int32_t firstRow = 0, lastRow = 0;
  bool placed = false;
  const Token* previous = nullptr;
  for (Token* t = first; t; t = t->next) {
    m_europNumbers = m_options.GetEuropNumbers();
    if (t->GetKind() != Token::Text || !t->selected)
      continue;
    const int s = Tokenizer::GetTableIndex(page, t, true);
    if (s < 0 || static_cast<size_t>(s) >= sections.size() || !sections[static_cast<size_t>(s)]->GetTS())
      continue;
    const std::shared_ptr<Section>& section = sections[static_cast<size_t>(s)];
    const std::vector<VertLine>& lines = section->GetTS()->GetCols();
    // The range's header and footer bands are cut away.
    if (page->GetUseHeader() && (!page->GetKeepFirstHeader() || index > 0) && t->top <= page->GetHeaderPos())
      continue;
    // The test point lies four fifths of the way down the token. With top 100 and bottom 110 it is
    // 108: a footer line at 107 cuts the token away, one at 109 keeps it.
    if (page->GetUseFooter() && !(page->GetKeepLastFooter() && lastPage) &&
        page->GetFooterPos() <= 0.8 * t->bottom + 0.2 * t->top)
      continue;
    if (t->column <= 0 || static_cast<size_t>(t->column) > lines.size() ||
        lines[static_cast<size_t>(t->column - 1)].GetType() == VertLine::skipped)
      continue;
    TextToken& text = t->AsText();
    // The blanks are removed from the token itself. A token of blanks alone drops out before it
    // can set firstRow or lastRow.
    while (!text.GetText().empty() && text.GetText().back() == u' ')
      text.RemoveCharBack();
    if (text.GetText().empty())
      continue;
    const int32_t r = t->row;
    if (firstRow == 0)
      firstRow = r;
    // Updated before the column limit below, so a token beyond column 255 is not written but its
    // row still counts in the page's height.
    lastRow = std::max(lastRow, r);
    placed = true;
    if (t->column > 255)
      continue;
    // Rows removed as empty count like rows merged into one.
    int32_t cellRow = m_pageRowOffset + r - firstRow + 1 - state.merged - state.eliminated;
    // Either the page's own row lines or a non-standard row setting of this template switches the
    // table to collected rows.
    const HLsCalcParams& params = section->GetTS()->GetHLsCalcParams();
    const bool byLines = customRows || params.GetMode() != HLsCalcParams::modeStd || params.GetShift() != 0;
    if (byLines) {
      m_bufferedRows = true;
      // Joined texts hold line breaks, which a workbook cell shows as lines only when its text
      // wraps.
      if (m_type == XLSX)
        m_wrapText = true;
      // The row lines are checked once per token row; further tokens of the same row go into the
      // same collected row.
      if (r > state.lastBufferedRow) {
        size_t crossed = 0;
        while (state.lineIndex < rowLines &&
               std::trunc(page->GetHorLinePos(state.lineIndex)) < static_cast<double>(t->lineY) - 2) {
          // A line counts as crossed when it lies more than two units above the token's line. With
          // lines at 100.7 and 150 and a token at 120, 100 is below 118 and is crossed, 150 is
          // not.
          ++crossed;
          ++state.lineIndex;
        }
        // Once all row lines are behind, every new token row starts an output row of its own. A
        // change of table also ends the row, since the slots are written by the lines of one
        // section.
        if (crossed > 0 || state.lineIndex >= rowLines || section != state.section) {
          if (state.Holds()) {
            FlushTemplateRow(state, false, preview, store);
            ++m_rowCursor;
            // An empty band between two lines keeps its empty row.
            if (m_options.GetKeepEmptyHLRowsExcel() && crossed >= 2)
              m_rowCursor += static_cast<int32_t>(std::min<size_t>(crossed - 1, 1000000));
          }
          state.flushed = true;
          state.Clear();
        }
        state.lastBufferedRow = r;
      } else {
        state.flushed = false;
      }
    } else {
      if (!state.flushed) {
        if (state.Holds()) {
          FlushTemplateRow(state, false, preview, store);
          ++m_rowCursor;
        }
        state.Clear();
        state.flushed = true;
      }
      m_bufferedRows = false;
    }
    const int32_t column = t->column;
    // Skipped columns close up in the output. With lines skipped, automatic, skipped, automatic, a
    // token in column 4 has two skipped lines before it and lands in column 2.
    const int32_t outColumn = column - D::SkippedBefore(lines, static_cast<size_t>(std::min(column, 250)));
    // A downward jump of more than 20 between tokens adds a row to the page's height at the end;
    // the cell rows themselves do not move.
    if (m_options.GetExtraRowsExcel() && previous && previous->top < t->top - 20 && t->top > 100)
      ++state.extra;
    // A column that does not advance marks a new row. After cell row 5, a token due at row 9 goes
    // to row 6, and the 3 removed rows are taken off all later rows of the page.
    if (m_options.GetEliminateEmptyRows() && outColumn <= state.previousColumn && cellRow > state.previousCellRow + 1) {
      state.eliminated += cellRow - state.previousCellRow - 1;
      cellRow = state.previousCellRow + 1;
    }
    previous = t;
    if (m_options.GetExcelTableUnfold() && cellRow > 255)
      continue;
    state.previousColumn = outColumn;
    state.previousCellRow = cellRow;
    // Must come before the copy below, so that the copy has the minus already moved.
    if (m_options.GetTrailMinusesExcel())
      MoveTrailingMinus(*t);
    // The text as the page has it, before its European notation is swapped:
    // the cell a row buffer joins keeps it.
    const std::u16string original = text.GetText();
    std::u16string cell = original;
    const int numberKind = CellNumberKind(cell);
    text.isNumber = numberKind != 0;
    const bool grouped = D::BlankGrouped(cell);
    if (grouped)
      cell.erase(std::remove(cell.begin(), cell.end(), u' '), cell.end());
    const std::string columnWord = ColumnTypeEnumToStr(lines[static_cast<size_t>(column - 1)].GetType());
    if (!m_bufferedRows) {
      if (m_type == DB)
        DBCell(cellRow, outColumn, section, static_cast<size_t>(column - 1), KOB::U16ToWStr(cell));
      else
        WriteCell(cellRow, outColumn, cell, t, columnWord, preview, store, numberKind, grouped);
      // Leaves the cursor below this row, where a collected row that follows will be written.
      m_rowCursor = cellRow + 1;
      continue;
    }
    // Into the row buffer.
    if (column > static_cast<int32_t>(TemplatePageState::kSlots))
      WRT_THROW(outDocCannotFitData, std::to_wstring(column));
    TemplateSlot& slot = state.slots[static_cast<size_t>(outColumn - 1)];
    std::string code;
    {
      // A workbook cell of one raised run is text, as a cell of its own is (a
      // footnote mark is no digit of its value).
      const bool raised = m_type == XLSX && !grouped && D::RaisedRuns(text) == 1;
      // The format is worked out on a copy, so that the cell's text stays as it is.
      std::u16string probe = cell;
      CalcCellNumFormat(probe, text.dateSerial != 0, columnWord, &code, numberKind != 0 && !raised);
    }
    const bool europ = m_options.GetEuropNumbers();
    const bool filled = !slot.text.empty();
    if (filled) {
      // Joined text is no longer a number, so the first piece goes back to the page's own notation
      // before the next is added.
      if (europ && !slot.alternative.empty()) {
        slot.text = slot.alternative;
        slot.alternative.clear();
      }
      slot.text += u'\n';
      slot.format = "@";
      if (r != state.lastMergedRow) {
        ++state.merged;
        state.lastMergedRow = r;
      }
    } else {
      slot.format = code;
    }
    // Zero means no font yet: the first piece that has one sets the font of the whole cell.
    if (slot.font == 0 && !text.GetFontIDs().empty())
      slot.font = text.GetFontIDs().front();
    // In an Excel 2.1 cell a piece that would pass the limit is left out whole: 200 characters
    // held take a piece of 53, but not one of 54.
    if (m_type != MSExcel21 || slot.text.size() + text.GetText().size() + 1 <= 254) {
      if (!filled) {
        slot.text = cell;
        if (europ)
          slot.alternative = original;
      } else {
        slot.text += original;
      }
    }
    state.largestColumn = std::max(state.largestColumn, column);
    state.section = section;
  }
  // The last row has no following token to push it out, so it is written here.
  if (m_bufferedRows && state.Holds()) {
    FlushTemplateRow(state, true, preview, store);
    ++m_rowCursor;
  }
  if (!placed)
    return;
  // Height of the page in output rows. With token rows 4 to 10, two of them merged, L is 8 and the
  // plain case adds 8 - 4 + 1 = 5, plus the gap before the page.
  const int32_t L = lastRow - state.merged;
  const int32_t between = index > 0 ? m_pageRowOffset - m_rowCounter : 0;
  if (m_options.GetExtraRowsExcel())
    m_rowCounter += L + state.extra - firstRow + 2;
  else if (m_options.GetEliminateEmptyRows())
    m_rowCounter += L - firstRow - state.eliminated + 2;
  else
    m_rowCounter += L - firstRow + 1 + between;
}

// Writes the collected row at m_rowCursor without moving the cursor or emptying the slots; both
// are left to the caller. The section is that of the last token collected, not of the token that
// ended the row.
void PDF2Spreadsheet::FlushTemplateRow(TemplatePageState& state, bool pageEnd, PreviewTable& preview,
                                       CMiniExcel* store) {
  if (!state.section || !state.section->GetTS())
    return;
  // The k-th line that is not skipped holds slot k, written to column k + 1;
  // the end of a page walks the same way, so that a slot never meets a
  // skipped line.
  const std::vector<VertLine>& lines = state.section->GetTS()->GetCols();
  size_t slot = 0;
  for (size_t i = 0; i < lines.size() && static_cast<int32_t>(i) < state.largestColumn; ++i) {
    if (lines[i].GetType() == VertLine::skipped)
      continue;
    if (slot >= state.slots.size())
      break;
    if (!state.slots[slot].text.empty()) {
      if (lines[i].GetType() == VertLine::text && !pageEnd)
        state.slots[slot].format = "@";
      // Both positions are passed on: the output column for the cell, and the line index from
      // which DBCell finds the field.
      WriteTemplateSlot(state, slot, static_cast<int32_t>(slot + 1), i, pageEnd, preview, store);
    }
    ++slot;
  }
}

void PDF2Spreadsheet::WriteTemplateSlot(TemplatePageState& state, size_t index, int32_t column, size_t lineIndex,
                                        bool pageEnd, PreviewTable& preview, CMiniExcel* store) {
  TemplateSlot& slot = state.slots[index];
  const int32_t row = m_rowCursor;
  if (m_type == DSV) {
    DSVCell(row, column, slot.text, true);
  } else if (m_type == StructPreview) {
    PreviewCell(preview.back(), row, column, slot.text);
  } else if (m_type == DB) {
    DBCell(row, column, state.section, lineIndex, KOB::U16ToWStr(slot.text));
  } else if (store) {
    if (m_type == MSExcel21 && row > static_cast<int32_t>(CMiniExcel::kMaxRow) + 1)
      WRT_THROW(outDocCannotFitData, std::to_wstring(row));
    std::u16string text = slot.text;
    if (!pageEnd && m_options.GetEuropNumbers() && !slot.alternative.empty() && slot.format == "@")
      text = slot.alternative;
    const size_t percent = slot.format.find('%');
    // A percent sign at the very start does not count as a percent format.
    if (percent != std::string::npos && percent > 0) {
      std::u16string fraction;
      PercentTextToNumber(fraction, text, slot.format);
      text = fraction;
    } else if (slot.format.find('$') != std::string::npos || slot.format.find('\xA3') != std::string::npos) {
      CalcCellNumFormat(text, false, slot.format, nullptr, true);
    }
    const int unit = 20;
    const int32_t c = std::min<int32_t>(column, 256);
    // Widths are 20 units per character plus one character, at most 600: 9 characters give 200, 29
    // or more give 600. Columns beyond 256 share entry 256, so m_widths needs at least 257
    // entries.
    m_widestColumn = std::max(m_widestColumn, c);
    m_widths[static_cast<size_t>(c)] =
        std::max(m_widths[static_cast<size_t>(c)], std::min(unit * 30, unit * (static_cast<int>(text.size()) + 1)));
    ExcelCell(*store, row, column, text, slot.format == "D" ? std::string() : slot.format, unit, 0, nullptr);
  }
}

// Gathers the cells of one row into m_dbRecord. A record goes out when a cell of another row
// arrives, so the last one needs a closing FlushDBRecord.
void PDF2Spreadsheet::DBCell(int32_t row, int32_t column, const std::shared_ptr<const Section>& section, size_t index,
                             const std::wstring& text) {
  if (!section || !section->GetTS())
    WRT_THROW(wrongParam);
  const TableStructure& ts = *section->GetTS();
  const std::vector<VertLine>& lines = ts.GetCols();
  if (index >= lines.size())
    WRT_THROW(wrongParam, std::to_wstring(index), std::to_wstring(lines.size()));
  if (lines[index].GetType() == VertLine::skipped)
    WRT_THROW(inconsistency, std::to_wstring(index));
  // Returns before the row is compared, so an empty cell neither starts a record nor ends the
  // current one.
  if (text.empty())
    return;
  if (row == m_dbRow) {
    // One record has the fields of one table, so two tables cannot share a row.
    if (section != m_dbSection)
      WRT_THROW(inconsistency);
  } else {
    FlushDBRecord();
    m_dbSection = section;
    m_dbRecord.name = ts.GetName();
    // All fields are created at once, so a column without a cell goes out as an empty string and
    // the field order is that of the lines.
    for (const VertLine& line : lines)
      if (line.GetType() != VertLine::skipped)
        m_dbRecord.fields.emplace_back(line.GetName(), std::wstring());
  }
  // Skipped lines have no field. With the first of three lines skipped, index 2 steps over one
  // field and fills the second.
  auto field = m_dbRecord.fields.begin();
  for (size_t i = 0; i < index; ++i)
    if (lines[i].GetType() != VertLine::skipped)
      ++field;
  // A second text for the same field replaces the first.
  field->second = text;
  m_dbRow = row;
  m_dbColumn = column;
}

// A record without any text is dropped, not written. m_dbRow stays as it was, so a further DBCell
// for the same row finds no section and throws inconsistency.
void PDF2Spreadsheet::FlushDBRecord() {
  const bool any =
      std::any_of(m_dbRecord.fields.begin(), m_dbRecord.fields.end(), [](const auto& f) { return !f.second.empty(); });
  if (any && m_dbWriter)
    m_dbWriter->Write(m_dbRecord);
  m_dbSection.reset();
  m_dbRecord = DBRecord();
}

} // namespace WRT
} // namespace Brevanteclor
