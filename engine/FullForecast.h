#pragma once
// The multi-page table-structure forecast of template mode: draws and
// tokenises the pages, runs the structure calculator over them and writes
// each page's page-group data (ranges, sections, table rows). The object
// lives for one call of Forecast; the engine document keeps its four result
// lists for the spreadsheet writer.
#include "engine/ConversionPages.h"
#include "engine/forecast/ForecastStructCalc.h"
#include "engine/page/Spaces.h"
#include "engine/tokens/ColumnData.h"
#include "engine/tokens/TableSegment.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class AsyncPageDrawer;
class Draw;
class BandTally;
class ForecastPassObserver;
class FontTrackers;
class Options;
class Page;
class ProgressMonitor;
class ProgressReporter;
class Token;
class Tokenizer;
struct ColumnRow;
struct DrawParams;
struct VertLine;

class FullForecast {
public:
  // A table the user marked: the forecast builds the structure around its
  // band (whole points, truncated toward zero).
  typedef TableSearchTarget SearchedTable;

  // The four result lists of a run, in the order the forecast makes them.
  struct Results {
    std::vector<TableSegment> first;
    std::vector<ColumnData> second;
    std::vector<TableSegment> third;
    std::vector<ColumnData> fourth;
  };

  // Pages a whole-range forecast holds at most; a table search refuses more.
  static constexpr size_t maxWholeRangePages = 500;

  explicit FullForecast(const WRT::Options& options);

  // The drawing parameters of every page a forecast draws: the converters'
  // own, but in table mode, without large images or vector graphics, and
  // without each glyph's geometry on the text tokens.
  static void InitForecastDrawParams(DrawParams& params, const WRT::Options& options);
  FullForecast(const FullForecast&) = delete;
  FullForecast& operator=(const FullForecast&) = delete;

  // separatePages: one range per page. Fails with "WRT::wrongParam" for an
  // empty page list or a target section bound to a named structure, with
  // "WRT::outOfRange" for a target over more than 500 pages (both before
  // anything is drawn); passes on drawing errors and "KOB::aborted". Pages
  // written before a failure keep their data.
  void Forecast(const ConversionPages& pages, bool separatePages, ProgressMonitor* monitor, bool raiseTableTops,
                bool wholeRange, const TableSearchTarget* target);
  // The result lists as the engine document keeps them.
  void GetResults(Results& results) const;

  // --- The forecast's passes around its page loops. ---
  typedef std::vector<std::shared_ptr<Page>> PageList;
  typedef std::vector<std::shared_ptr<Tokenizer>> TokenizerList;

  // Header (footerTop 0) or footer band of the run first..end - 1 whose
  // lines repeat from page to page (unchanged or by a page number): its
  // depth in points (header: the lowest band line's y; footer: the
  // distance from the page bottom to the band's top), -1 for none. Marks
  // the band tokens, reports the x extent (grid units), may cut end back
  // and gives the y of a "Page N" line. "WRT::wrongParam" for lists of
  // different lengths, no pages or a negative footerTop.
  int CalcHeaderOrFooterCustE(int footerTop, const PageList& pages, const TokenizerList& tokenizers, int& left,
                              int& right, int first, int& end, int& pageNoRowY, bool mayShortenRange,
                              const std::vector<int>* headerLimits);
  // Joins "Page" labels with the number after them on line rowY of pages
  // first..last.
  void MergePageNumberLabels(int first, int last, int rowY, const TokenizerList& tokenizers);
  // The first (top) or last text token with text of the reading order.
  static Token* GetEdgeTextToken(const Tokenizer& tokenizer, bool top);

  // Page preparation: draws page index through the drawer (draw) and runs
  // the table preparation on its tokenizer (PreparePageTokens).
  void PreparePage(bool draw, const ConversionPages& pages, int index, AsyncPageDrawer* drawer,
                   PageList& drawnPages, TokenizerList& tokenizers, ProgressMonitor* monitor);
  // The table preparation of page index's tokens; the run tokenizer, drawn
  // apart from the page list, is prepared through it too. Touches nothing
  // else, so drawers may run it on their threads.
  void PreparePageTokens(const ConversionPages& pages, size_t index, Tokenizer& tokenizer) const;
  // Draws the next page on the calling thread; false past the drawn pages.
  // The device the page is drawn through is left in the caller's slot.
  bool DrawPageNow(int index, const ConversionPages& pages, const std::shared_ptr<FontTrackers>& trackers,
                   std::shared_ptr<Draw>& device, PageList& drawnPages, TokenizerList& tokenizers,
                   ProgressMonitor* monitor);
  // Clones of the text tokens of lines fromY < y <= toY, moved down by
  // yShift and renumbered by lineShift, appended to head..tail.
  void CopyLineRange(Token*& head, const Tokenizer& tokenizer, int fromY, int toY, int yShift, int lineShift,
                     int& lastLineNo, Token*& tail);
  bool AcceptsHeaderRows(int headerDepth, const Token* headerTokens, const std::vector<ColumnRow>& headerRows,
                         const Tokenizer* tokenizer, const Token* first, const Token* lastHeader);
  bool IsUniformShift(const std::vector<int32_t>& a, const std::vector<int32_t>& b, int& shift);
  void WidenRowsToSpan(std::vector<ColumnRow>& rows, int left, int right);

  // Layout tests of a column set that describes running text.
  static bool IsTwoColumnPageLayout(const ColumnData& set);
  static bool IsLabelTextLayout(const ColumnData& set);
  static bool IsRunningTextLayout(const ColumnData& set);
  // A row of n empty columns (Tag all ones, Top -1).
  static ColumnRow MakeColumnRow(size_t n);

  // The band state of the sequential page loop.
  struct PageBandState {
    int lastBandPage = -1;
    int headerDepth = -1;
    int footerDepth = -1;
    std::vector<ColumnRow> headerRows;
    std::vector<ColumnRow> footerRows;
    int headerRowsPage = -1;
    int footerRowsPage = -1;
    Token* headerTokens = nullptr;
    Token* headerTail = nullptr;
    int headerLeft = -1, headerRight = -1;
    int footerLeft = -1, footerRight = -1;
    bool changed = false;
    PageBandState() = default;
    PageBandState(const PageBandState&) = delete;
    PageBandState& operator=(const PageBandState&) = delete;
    ~PageBandState();
    void SetHeaderTokens(Token* head, Token* tail);
  };
  bool DetectPageBands(int p, int window, const PageList& pages, const TokenizerList& tokenizers,
                       PageBandState& state, bool mayShortenRange);
  void ForecastPageBody(int top, int bottom, int p, const TokenizerList& tokenizers, bool useTokenBoxWidths,
                        bool giveBack, std::vector<ColumnData>& sets, std::vector<TableSegment>& segments);
  void CollectBandColSets(const std::vector<TableSegment>& bands, std::vector<TableSegment>& destBands,
                          std::vector<ColumnData>& destSets, const std::vector<ColumnData>& sets,
                          const std::vector<TableSegment>& segments);

  // Header rows: the band rows of a page (0 when not built); fitting the
  // band's lowest rows into the table's first row.
  int BuildBandRows(const Tokenizer& reference, std::vector<ColumnRow>& out, int start, int bottomY,
                    const PageList& pages, const TokenizerList& tokenizers, Token* tokens);
  // bodyTokens: the list the caller's header-row test read (the page's, or
  // the run's stacked one); a heading may widen a column only into a gap
  // that none of its selected tokens stands in.
  void FitHeaderRows(Tokenizer& tokenizer, std::vector<ColumnRow>& headerRows, Token* bodyTokens, Token* headerTail,
                     int& headerDepth, int headerRowsPage, int pageIndex, const PageList& pages,
                     const TokenizerList& tokenizers, int evenShift, Token* headerTokens);

  // Writes the page-group data and sections of the run [first, end).
  void WriteSections(const std::shared_ptr<Tokenizer>& tokenizer, Token*& tokens, Token* headerTokens, int first,
                     int end, int runHeight, int pageHeight, int headerDepth, int footerDepth,
                     const std::vector<ColumnRow>& headerRows, const std::vector<ColumnRow>& footerRows,
                     const PageList& pages, int evenShift, int templateMode, const std::vector<VertLine>* templateLines,
                     const TableSearchTarget* target);
  // Combines the run's column edges with those of a page that continues it
  // (keeping neighbouring columns apart) into the run tokenizer's first
  // row: 1 written, 0 the columns cannot be kept apart.
  int SeparateTouchingColumns(const std::shared_ptr<Tokenizer>& runTokenizer, int yShift, int height,
                              std::vector<int32_t>& lefts, std::vector<int32_t>& rights,
                              const std::vector<int32_t>& pageLefts, const std::vector<int32_t>& pageRights,
                              Token* first);

  // The dominant table of page `page` differs from the dominant table of
  // the run's pages firstPage .. page - 1 (page numbers of the calculator's
  // segments): their columns overlap too little. False when either side
  // has no clearly dominant set. Changes nothing.
  bool DiffersFromRun(const std::shared_ptr<Tokenizer>& runTokenizer, int firstPage, int page,
                      const ForecastStructCalc& calc) const;
  // A partial overlap of run column ia (of na, set setA) and page column
  // ib (of nb, set setB) counts more when both stand apart from their
  // neighbours by more than twice their width.
  static void RaiseIsolatedOverlap(double& ratio, const ForecastStructCalc& calc, int ia, int ib, int na, int nb,
                                   int setA, int setB, int leftA, int rightA, int leftB, int rightB);

  // Band passes of a chunk over its segments and column sets. Groups no
  // band carries any more are dropped (the number of groups left).
  int CompactBandGroups(std::vector<int>& groups, std::vector<TableSegment>& bands);
  // Bands that are rows of a data table go.
  void PruneBands(std::vector<int>& groups, std::vector<TableSegment>& bands, int gridFactor,
                  const std::vector<TableSegment>& segments, const std::vector<ColumnData>& sets);
  // Two sets of one column count that one band group puts on different
  // segments become one (true when it merged a pair).
  bool MergeBandSets(std::vector<TableSegment>& bands, std::vector<int>& groups, std::vector<ColumnData>& sets,
                     std::vector<TableSegment>& segments);
  // A lone two-column line right under a long table of the last page joins it.
  void AbsorbSingleLineSegments(std::vector<TableSegment>& segments, std::vector<ColumnData>& sets,
                                std::vector<TableSegment>& bands, std::vector<int>& groups);

  // Repeated lines: the band at (pageA, yA) gives its group (a new group
  // and band are made when there is none and group was negative); true
  // when a band at (pageB, yB) exists.
  static bool FindOrAddBand(int& group, int pageA, int pageB, int yA, int yB, int height,
                            std::vector<TableSegment>& bands, std::vector<int>& groups);
  // The repeated lines of pages first .. count - 1: bands and their groups,
  // rule-line bands and theirs, and the lines whose headings are each
  // underlined by a rule of their own with the column sets of those rules.
  void FindRepeatedLines(int first, int count, bool targetGiven, const PageList& pages,
                         const TokenizerList& tokenizers, ProgressReporter* progress, int progressBase,
                         std::vector<TableSegment>& bands, std::vector<int>& groups,
                         std::vector<TableSegment>& bands2, std::vector<int>& groups2,
                         std::vector<TableSegment>& headers, std::vector<ColumnData>& headerSets);
  // The most recent group goes when its band on the previous line sits
  // right under a line of a group seen more often.
  // The bands' counts and places are read from tally, which follows bands.
  void DropWeakerSecondLine(int pageNo, const Token* previous, std::vector<int>& drops,
                            const std::vector<TableSegment>& bands, BandTally& tally) const;
  void AddUnderlinedHeaderSegment(int page, const TokenizerList& tokenizers, const Token* first, int setIndex,
                                  std::vector<TableSegment>& headers, std::vector<ColumnData>& headerSets) const;
  // The long text is the short one, a few blanks and the text of the token
  // after the short one; with split the long token is cut there.
  static bool MatchSplitToken(const std::u16string& shortText, const std::u16string& longText, Token* shortTok,
                              Token* longTok, int page, int lineNo, const TokenizerList& tokenizers, bool split,
                              int minBlanks);
  bool RepeatsLineAbove(const Token* token, const Token* other, int lineNo, double factor) const;
  void CountAlignedLines(const Token* al, const Token* am, int& pairs, int& singles, int& blanks, int& texts,
                         double factor, bool down) const;

  // The working state of one call, shared by the page loops.
  struct CallState;
  // The page loop of sequential mode and the chunk loop of whole-range mode.
  void ForecastPageRuns(CallState& state);
  void ForecastChunks(CallState& state);
  // --- The chunk loop of whole-range mode and its finishing step. ---
  struct ChunkState;
  // A run of pages (positions in the page list) under one header depth.
  struct BandRun {
    int first = 0;
    int last = 0;
    int depth = 0;
  };
  // A run of pages (page numbers) written as one, with its deepest bottom.
  struct TableRun {
    int first = 0;
    int last = 0;
    int bottom = 0;
  };
  // Places a newly detected run against the last stored one, keeping the
  // runs in page order without overlaps.
  static void PlaceBandRun(std::vector<BandRun>& runs, const BandRun& run);
  // The bands of a group that lie both in page p's header band and in its
  // body move the header depth up above them (and the depth of the run
  // holding p with it); bands reaching into the footer band move its top
  // down below them. A band ending on the footer top is still body.
  static void SettleBandClash(const std::vector<TableSegment>& bands, size_t groups, int p, int& headerDepth,
                              int& footerTop, std::vector<BandRun>& runs);
  // The final segments of a chunk (page and top order) grouped into runs of
  // pages whose tables go on from one page to the next: every page from
  // firstPage to lastPage ends up in exactly one run. runTables takes one
  // record per table of each run's first page; a single-column table that
  // only goes on under wider column sets has its set's column widened.
  // pageHeights holds the whole-point height of each page of the chunk.
  static void GroupTableRuns(const std::vector<TableSegment>& segments, std::vector<ColumnData>& sets,
                             int firstPage, int lastPage, const std::vector<int>& pageHeights,
                             std::vector<TableRun>& runs, std::vector<TableSegment>& runTables);
  // Tags of the final sets: a set used by more than one segment gets the
  // call's next number (the counter runs on), others -1.
  static std::vector<int> TagColumnSets(const std::vector<ColumnData>& sets, const std::vector<TableSegment>& segments,
                                        int& counter);
  // Raised tops: a table close under another of its page starts higher
  // the wider the gap above it is.
  static void RaiseSegmentTops(std::vector<TableSegment>& segments, const std::vector<ColumnData>& sets,
                               int gridFactor);
  // Only the column sets of tables that overlap the target on its page
  // stay, with their tables widened to 1.1 line heights above their first
  // lines.
  static void KeepTargetTables(std::vector<TableSegment>& segments, std::vector<ColumnData>& sets,
                               const TableSearchTarget& target, int gridFactor);
  // Consecutive tables of the target area whose column sets line up (fully
  // or in part) take one set and are joined.
  static void MergeAlignedTargetTables(Tokenizer& tokenizer, const WRT::Options& options, const TableSearchTarget& target,
                                       std::vector<ColumnData>& sets, std::vector<TableSegment>& segments);
  void FinishChunk(CallState& state, ChunkState& chunk);
  static void RunBands(const ChunkState& chunk, int a, int b, int pageHeight, int& headerDepth, int& footerDepth);
  // A header depth that reaches down onto a line that other pages print as
  // their body's first line is cut back above it: the header sets there
  // become body sets, depths of at least the new top are lowered and runs of
  // equal depth joined. Runs hold page positions; a segment's page position
  // is its PageNo - 1. True when it trimmed (set merges may then be due).
  bool TrimHeaderBands(const PageList& pages, const TokenizerList& tokenizers, const std::vector<TableSegment>& segments,
                       std::vector<ColumnData>& sets, const std::vector<TableSegment>& bands,
                       const std::vector<int>& groups, std::vector<BandRun>& runs, int chunkStart,
                       std::vector<int>& pageDepths);
  // Header and footer sets that hold a repeated line other pages print at
  // the same place under a shallower band become body sets, their runs'
  // depths cut back above the line; groups the header and footer bands
  // absorb are removed. bands2 is the separator band list.
  void SettleBandZones(const PageList& pages, const TokenizerList& tokenizers, std::vector<TableSegment>& segments,
                       std::vector<ColumnData>& sets, std::vector<TableSegment>& bands, std::vector<int>& groups,
                       const std::vector<TableSegment>& bands2, const std::vector<int>& groups2,
                       std::vector<BandRun>& runs, int chunkStart, std::vector<int>& pageDepths);
  // Whether the header band of pages first..last (segments of header-zone
  // sets above depth) stands on the page before first (direction -1) or
  // after last (+1): 1 all of it, a y above 1 down to that y, 0 none. The
  // neighbour's matching sets are marked header zone.
  int CheckBandOnNeighbour(int first, int last, int direction, int depth, const TokenizerList& tokenizers,
                           std::vector<ColumnData>& sets, std::vector<TableSegment>& segments) const;
  // The band runs grow onto neighbouring pages that carry their band, a
  // deeper run taking pages from the shallower runs beside it; pageDepths
  // (from chunkStart) follow. check answers as CheckBandOnNeighbour.
  static void GrowBandRuns(std::vector<BandRun>& runs, std::vector<int>& pageDepths, int chunkStart, int chunkEnd,
                           const std::function<int(int first, int last, int direction, int depth)>& check);
  // --- end of the passes around the page loops ---

  const WRT::Options* Options;
  unsigned OCRMode = 0;
  bool EuropNumbers = false;
  bool TrailMinusesExcel = false;
  int GridFactor = 10;
  bool WholeRange = true;
  bool RaiseTableTops = false;
  bool NoTableRows = true;
  std::vector<TableSegment> Bands;
  std::vector<ColumnData> BandColSets;
  std::vector<TableSegment> Bands2;
  std::vector<ColumnData> BandColSets2;
  // Set by a caller that watches the page loops; not owned.
  ForecastPassObserver* Observer = nullptr;
};

// The page of tokenizer b does not follow that of tokenizer a (numbers,
// rotation, height within the tolerance in points); a tokenizer without a
// page follows nothing.
bool IsPageOutOfSequence(const Tokenizer& a, const Tokenizer& b, int indexB, int indexA, int heightTolerance);

// Four characters reading as a year from 1991 to 2029.
bool IsYearText(const std::u16string& text);

} // namespace WRT
} // namespace Brevanteclor
