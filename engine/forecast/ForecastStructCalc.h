#pragma once
// The table structure calculator: everything the table passes of one
// tokenised page (or of a tokenizer onto which several page bodies were
// stacked) read and produce. Its column sets, segments and bands are plain
// lists that callers fill and read directly; its operations take the lists
// they work on as arguments, so one operation serves the calculator's own
// lists and a caller's working copies.
//
// Units: x positions, widths and column edges are ints on a grid of
// GridUnitsPerPoint (10) units per point; line positions are whole points
// growing downward (a line belongs to a segment when Top < y <= Bottom).
#include "engine/forecast/BandList.h"
#include "engine/tokens/ColumnData.h"
#include "engine/tokens/ColumnRow.h"
#include "engine/tokens/TableSegment.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace KOB {
class ProgressReporter;
}
namespace WRT {

class Options;
class Token;
class Tokenizer;

// The table a search asks for (points).
struct TableSearchTarget {
  int32_t PageNo = 0;
  int32_t Top = 0;
  int32_t Bottom = 0;
};

// One table of an earlier page: the y of its first and last row.
struct TableExtent {
  int32_t PageNo = 0;
  int32_t Top = 0;
  int32_t Bottom = 0;
};

class ForecastStructCalc {
public:
  // A working column record of the row build: a column set with one more
  // per-column list that the widening keeps in step.
  struct WorkColumns {
    ColumnData Set;
    std::vector<int32_t> Extra;
    // Back to a fresh record, its lists keeping their room: the row build
    // empties its records at every line.
    void Reset() {
      std::vector<int32_t> lists[6] = {std::move(Set.Lefts), std::move(Set.Rights), std::move(Set.Aligns),
                                       std::move(Set.Flags),  std::move(Set.Lows),   std::move(Set.Highs)};
      Set = ColumnData();
      for (std::vector<int32_t>& l : lists)
        l.clear();
      Set.Lefts = std::move(lists[0]);
      Set.Rights = std::move(lists[1]);
      Set.Aligns = std::move(lists[2]);
      Set.Flags = std::move(lists[3]);
      Set.Lows = std::move(lists[4]);
      Set.Highs = std::move(lists[5]);
      Extra.clear();
    }
  };

  // "WRT::wrongParam" for a null tokenizer.
  ForecastStructCalc(Tokenizer* tokenizer, const Options& options);
  ~ForecastStructCalc();
  ForecastStructCalc(const ForecastStructCalc&) = delete;
  ForecastStructCalc& operator=(const ForecastStructCalc&) = delete;

  void SetTextLayout(int flag) { TextLayout = static_cast<uint8_t>(flag); }

  // --- Grid arithmetic: the only places where points become grid units. ---
  // (int)(x * 10.0f), the product in single precision, clamped into int
  // range first (a hostile coordinate never overflows).
  static int32_t GridX(float x);
  static int32_t GridX(double x) { return GridX(static_cast<float>(x)); }
  // Halving toward zero, in 64 bits.
  static int32_t Half(int64_t a);
  static int32_t Mid(int64_t a, int64_t b) { return Half(a + b); }
  // a in [lo, hi], the bounds in either order.
  static bool InRange(int64_t a, int64_t lo, int64_t hi);

  // --- References between sets: one renumbering for every removal. ---
  // Removes set `removed` from sets: every LinkedSet / TwinSet equal to it
  // becomes `replacement` (or -1), larger ones drop by one; the same for the
  // ColSet of every listed segment list (segments of the removed set take
  // `replacement`, adjusted, or are erased when replacement is -1) and for
  // every tried pair.
  static void RemoveColSet(std::vector<ColumnData>& sets, int removed, int replacement,
                           const std::vector<std::vector<TableSegment>*>& segmentLists,
                           std::vector<std::pair<int, int>>* triedPairs = nullptr);
  // Empty when the lists hold together (six lists of one length, references
  // valid or -1, segments in page and top order), else what is wrong.
  static std::string CheckLists(const std::vector<ColumnData>& sets, const std::vector<TableSegment>& segments);
  // The check after a pass: "WRT::inconsistency" naming the pass in debug
  // builds, nothing in release builds.
  void VerifyLists(const char* pass) const;
  static void VerifyLists(const char* pass, const std::vector<ColumnData>& sets,
                          const std::vector<TableSegment>& segments);

  // --- Column set editing. ---
  static void InsertColumn(ColumnData& set, size_t index, int32_t left, int32_t right, int32_t low, int32_t high,
                           int32_t flag);
  static void AddOrWidenColumn(ColumnData& set, size_t index, int32_t left, int32_t right, int32_t low, int32_t high,
                               int32_t align, int32_t flag, bool insert);
  static void AddOrWidenColumnEx(WorkColumns& record, size_t index, int32_t left, int32_t right, int32_t low,
                                 int32_t high, int32_t align, int32_t flag, bool insert);
  static void InsertColumnAttributes(ColumnData& target, const ColumnData& source, size_t targetIndex,
                                     size_t sourceIndex);
  // 2 inserted in front, 1 merged, 0 nothing agrees, -1 conflict.
  int FoldColumnIntoSet(const ColumnData& source, ColumnData& target, size_t s, int& p, int& merges, int& rightMerges,
                        int gap, int tolerance, bool skipDistanceCheck, bool acceptFlagMismatch) const;
  // Set b goes into set a (a != b): links of refs to b point at a, the
  // segments of b take a and those above b drop by one. Links above b are
  // left for the caller, which knows what its reference list indexes.
  static void MergeColSets(int a, int b, std::vector<ColumnData>& refs, std::vector<TableSegment>& segments,
                           std::vector<ColumnData>& sets);

  // --- Column set comparisons used by the folding. ---
  static int FindColumnOrderError(const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights);
  bool DiffersByOneSplit(size_t i, size_t j, int target, const ColumnData& S, const ColumnData& T,
                         const std::vector<TableSegment>& segments) const;

  // More than two right-aligned number columns of A end near (A's line
  // height) a right-aligned number column of B, and at most one does not.
  static bool NumberColumnsAgree(const ColumnData& A, const ColumnData& B);
  // B's right-aligned number columns cut into A's: more than two start
  // inside one of A's without ending near it, or one spans two of A's.
  static bool NumberColumnsCross(const ColumnData& A, const ColumnData& B);
  static bool NumberColumnsCross(const std::vector<ColumnData>& listA, int a, const std::vector<ColumnData>& listB,
                                 int b);
  static bool HasNoNumberColumns(const ColumnData& set);
  // More than two number columns, and more than half of the columns.
  static bool IsMostlyNumbers(const ColumnData& set);
  // Columns of B after its first whose right edge is near (t) the right
  // edge of a plain number column of listed set s.
  static int CountEdgesOnNumberColumns(const std::vector<ColumnData>& sets, const ColumnData& B, int s, int t);
  // The column of listed set a that decides at x (the first starting right
  // of x, at most the last but one) has a column of listed set b aligned
  // with it by its edges (tolerance t).
  bool ColumnAlignsAfter(int x, int a, int b, int t) const;
  // Layout column c of X holds the middles of n (two or more) consecutive
  // columns of Y.
  static bool CoversColumnMiddles(const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights, int c, int n,
                                  const ColumnData& Y);
  // Listed set a is one column wider than f times the span of listed set m
  // (of three columns or more).
  static bool IsWideSingleColumn(int a, int m, const std::vector<ColumnData>& sets, double f);
  // --- Folding and shared-column counts. ---
  bool FoldColSetIntoSet(bool strict, int b, int& shared, int& rightMerges, int n, int headerLimit, int footerLimit,
                         int gap, int layoutBound, std::vector<bool>& tried, const std::vector<ColumnData>& sets,
                         const std::vector<TableSegment>& segments, const TableSegment& segment, ColumnData& S,
                         ColumnData& T, bool severalInsertions, bool acceptFlagMismatch, bool loneAcceptance,
                         int minimum) const;
  int CountSharedColumns(int a, int headerLimit, int footerLimit, int gap, const ColumnData& candidate,
                         const TableSegment& segment, const std::vector<ColumnData>& sets,
                         const std::vector<TableSegment>& segments, bool severalInsertions, bool loneAcceptance) const;
  int CountSegmentSharedColumns(int a, int s, int headerLimit, int footerLimit, int gap,
                                const std::vector<ColumnData>& sets, const std::vector<TableSegment>& segments,
                                bool severalInsertions, bool loneAcceptance) const;

  // --- Sets of the page ends. ---
  // The segments below y that each end their page right under a wider
  // table of one set: their set joins that table's when its first column
  // lies inside one of the table's columns.
  void MergePageEndColSets(int y, std::vector<ColumnData>& refs, std::vector<ColumnData>& sets,
                           std::vector<TableSegment>& segments) const;
  // The segments below y with sets of one column count, column for column
  // apart, take one set spanning all their columns.
  void MergeColSetsBelow(int y, std::vector<ColumnData>& refs, std::vector<ColumnData>& sets,
                         std::vector<TableSegment>& segments) const;

  // --- Uniting the sets of neighbouring segments. ---
  // Segment a's set, when no near neighbour confirms it, is merged with the
  // set of an earlier segment (at most two pages back) it folds into: the
  // lower index keeps the folded set, ColSet values are renumbered.
  void UniteSegmentColSet(int headerLimit, int footerLimit, int gap, int a, std::vector<ColumnData>& sets,
                          std::vector<TableSegment>& segments) const;
  // From the second segment on, segments of this page or later outside
  // every band.
  void UniteColSetsFromPage(int headerLimit, int footerLimit, int gap, std::vector<ColumnData>& sets,
                            std::vector<TableSegment>& segments) const;
  // Every segment outside the bands, with the header and footer limit of
  // its page's ordinal; stops at the first page without limits.
  void UniteColSetsByPage(const std::vector<int>& headerLimits, const std::vector<int>& footerLimits, int gap,
                          std::vector<ColumnData>& sets, std::vector<TableSegment>& segments) const;
  // Two columns that split the page's text in halves, or a narrow label
  // column beside a column of most of the text.
  static bool IsTextLikeSet(const ColumnData& set);

  // --- Segment registration. ---
  // Index of the band on page holding y (Top..Bottom inclusive), or -1.
  int FindBandAtLine(int pageNo, int y) const;
  // Removes band group g from Bands and BandGroups, renumbering the rest.
  void RemoveBandGroup(int g);
  int RegisterSegment(std::vector<ColumnData>& sets, ColumnData N, std::vector<TableSegment>& segments, int gap,
                      int layoutBound, TableSegment t, int headerLimit, int footerLimit, bool queryOnly);
  void CloseSegment(std::vector<ColumnData>& sets, std::vector<TableSegment>& segments, WorkColumns& current,
                    WorkColumns& pending, TableSegment& segment, int gap, bool takePending, int layoutBound,
                    int headerLimit, int footerLimit);
  static TableSegment FreshSegment();
  // Grid width of the page's text (largest right minus smallest left).
  int32_t PageTextWidth() const;

  // --- Column placement: one set's columns into another, under a mode. ---
  struct PlacementCounts {
    int Matched = 0;     // merged by an alignment rule
    int FlagMatched = 0; // of those, both columns flagged
    int Contained = 0;   // merged loosely, inside the widened target
    int Unmatched = 0;   // without a partner on either side
    int Centred = 0;     // merged by centre
    int FlagLoose = 0;   // loose merges of two flagged columns
    int Adjusted = 0;    // edges moved (modes 10 and 12)
    int Shrunk = 0;      // merged after the source was cut back
  };
  // Source column s into T from position p (moved on): -1 conflict, 0
  // placed without an alignment (inserted, or merged loosely outside), 1
  // merged by an edge rule, 2 by centre, 4 loosely inside the target, 5
  // after the source was cut back. Changes T and, in modes 9, 10 and 12, S.
  int PlaceColumn(int mode, ColumnData& S, ColumnData& T, size_t s, int& p, int g, int t, int& adjusted) const;
  // Every column of S into T (tolerance: T's line height); false at the
  // first conflict, or when the line heights differ by 35 % of T's or more,
  // or S has no columns.
  bool PlaceColumns(int mode, ColumnData& S, ColumnData& T, int g, PlacementCounts& counts) const;

  // --- Segment lists in order. ---
  // Segment a's lines into the tally of its set (sets ascending) and total.
  void AddSegmentLines(std::vector<int>& tallySets, std::vector<int>& tallyLines, int a, int& total) const;
  // Set a's segments of S (with runOnly: the run through position k only)
  // into out in page and top order as set v, removed from S; with collect,
  // also into CollectedSegments (page and bottom order) as they were. The
  // output index of the segment at position k, or -1.
  int MoveSetSegments(std::vector<TableSegment>& out, std::vector<TableSegment>& S, int a, int v, int k, bool runOnly,
                      bool collect);
  // Segment a's set of SA carried on as a new set of SB with a's line
  // count (SA's set links to it); every segment of the set moves from GA to
  // GB (and into CollectedSegments).
  void CarrySegmentColSet(int a, std::vector<ColumnData>& SA, std::vector<TableSegment>& GA,
                          std::vector<ColumnData>& SB, std::vector<TableSegment>& GB);
  // A copy of X into L with g, a segment of one or more lines, into G (page
  // and bottom order; g starts below a predecessor on its page it overlaps).
  void AddColSetWithSegment(std::vector<ColumnData>& L, std::vector<TableSegment>& G, const ColumnData& X,
                            TableSegment& g) const;
  // A one-line segment of a two-column set close under a table of the same
  // line height, starting in one of its left-aligned text columns, joins
  // that table (its set goes) unless another segment uses its set.
  void AbsorbOneLineSegments(std::vector<ColumnData>& sets, std::vector<TableSegment>& segs) const;
  // Columns of layout A paired one to one with columns of B, walking both
  // left to right; the columns passed over on each side where asked.
  static int CountPairedColumns(const std::vector<int32_t>& aLefts, const std::vector<int32_t>& aRights,
                                const std::vector<int32_t>& bLefts, const std::vector<int32_t>& bRights,
                                int* skippedA = nullptr, int* skippedB = nullptr);
  // On page q: a set of b lines and c columns or more that a neighbouring
  // segment's other set repeats (columns within a fifth, four fifths of
  // them paired) is dropped, then every set of a segment with fewer lines
  // or columns; each with all its segments.
  static void DropDuplicateAndSmallColSets(int q, int b, int c, std::vector<ColumnData>& sets,
                                           std::vector<TableSegment>& segs);
  // Segments of page q over which the second segmentation (sets2, segs2)
  // holds fewer cells than (b - 1) x their lines lose their set, with every
  // segment of it.
  static void DropSparseSegments(int q, int b, std::vector<ColumnData>& sets, std::vector<TableSegment>& segs,
                                 const std::vector<ColumnData>& sets2, const std::vector<TableSegment>& segs2);
  // For A[a] on the tokenizer's page: out takes the set of the first
  // segment of B on the page that ends at or below A[a]'s first line
  // (cache: the page's first segment in B, found once); found, when
  // given, takes that set's index.
  void FindColSetForSegment(int& cache, int a, ColumnData& out, const std::vector<TableSegment>& A,
                            const std::vector<ColumnData>& sets, const std::vector<TableSegment>& B,
                            int* found = nullptr) const;

  // --- Column set matching. ---
  // The mode's rule over the counts of a placement into a target of e
  // columns (after the placement) from a source of sourceColumns.
  static bool AcceptPlacement(int mode, const PlacementCounts& counts, int e, int sourceColumns);
  // S placed into T (both changed) under the mode's placement mode and
  // judged by its rule; with checkHeights, line heights more than a
  // quarter of the larger apart never match.
  bool MatchColSets(int mode, ColumnData& S, ColumnData& T, int g, bool checkHeights) const;
  // The line-height test of MatchColSets alone: the heights differ by at most
  // a quarter of the larger.
  static bool LineHeightsAgree(const ColumnData& S, const ColumnData& T);
  // Set b (source) into set a (target) on copies, written back only on a
  // match.
  bool MatchColSetsInList(int mode, std::vector<ColumnData>& sets, int a, int b, int g, bool checkHeights) const;
  // S fits T1 better than T2 (both targets changed).
  bool FitsFirstSetBetter(int mode, ColumnData& S, ColumnData& T1, ColumnData& T2, int g) const;
  // Sets of two or more columns, with at least three columns to spare
  // under the limit c, that do not match in mode 16.
  bool AreColSetsDistinct(int c, ColumnData& S, ColumnData& T, int g) const;
  // Segment i's set is small (its segments around page q hold at most nine
  // lines) and matches set k in mode 11; true at once when segment i's
  // first line lies in no band of page q.
  bool MatchSmallSegmentSet(int q, int i, int k, int g, const std::vector<TableSegment>& segments,
                            const std::vector<ColumnData>& sets) const;

  // --- Segment list lookups (lists ordered by page, then top). Where three
  // lists are taken, R holds the reference index, L is searched and S is
  // indexed by ColSet. ---
  // index: the last segment of page with Top < y before the first with
  // Top >= y; -1 when the page's first already starts at or below y;
  // unchanged without a segment on the page.
  static void FindSegmentAboveLine(int y, int& index, int page, const std::vector<TableSegment>& list);
  // position: the first segment of page with Bottom > y, else the index
  // after the page's last; unchanged without a segment on the page.
  static void FindSegmentInsertPos(int y, int& position, int page, const std::vector<TableSegment>& list);
  // The next segment of L on page starting below y (r: a reference segment
  // of R that must not lie between), in set s's zone (s < 0: any; a
  // header-zone s takes any); -1 when none.
  static int FindNextSegment(int r, int y, int page, int s, const std::vector<TableSegment>& R,
                             const std::vector<TableSegment>& L, const std::vector<ColumnData>& S);
  // The previous segment of L on page starting above y (and not above the
  // reference segment), in set s's zone; -1 when none.
  static int FindPrevSegment(int r, int y, int page, int s, const std::vector<TableSegment>& R,
                             const std::vector<TableSegment>& L, const std::vector<ColumnData>& S);
  // The nearest bottom above y: the reference's or the previous segment's
  // (index: that segment, -1 for the reference).
  static int GetPrevBottom(int y, int r, int page, int s, int* index, const std::vector<TableSegment>& R,
                           const std::vector<TableSegment>& L, const std::vector<ColumnData>& S);
  // The nearest first line below y: the reference's or the next segment's.
  static int GetNextFirstLine(int y, int r, int page, int s, int* index, const std::vector<TableSegment>& R,
                              const std::vector<TableSegment>& L, const std::vector<ColumnData>& S);
  // The segments of R around the band a..b and the next first line below it.
  static int GetBandNeighbours(int a, int b, int s, int& position, int& prev, int& prevOut, int& next, int& nextOut,
                               int page, const std::vector<TableSegment>& R, const std::vector<ColumnData>& S,
                               const std::vector<TableSegment>& L);
  // The segment after (before) R[k] on page has set s and lies within five
  // of its line heights, with no segment of L2 between.
  bool NextSegmentContinues(int page, int s, int k, const std::vector<ColumnData>& S,
                            const std::vector<TableSegment>& R, const std::vector<ColumnData>& S2,
                            const std::vector<TableSegment>& L2) const;
  bool PrevSegmentContinues(int page, int s, int k, const std::vector<ColumnData>& S,
                            const std::vector<TableSegment>& R, const std::vector<ColumnData>& S2,
                            const std::vector<TableSegment>& L2) const;
  // Set a merged into b: LinkedSet a becomes b, larger ones drop by one.
  static void RenumberLinkedSets(int a, int b, std::vector<ColumnData>& sets);
  // Sets u and v merged: TwinSet max(u, v) becomes min(u, v), larger ones
  // drop by one.
  static void RenumberTwinSets(int u, int v, std::vector<ColumnData>& sets);
  // A totals row (with both, a loose one too) ends at list[k]'s bottom or
  // first line.
  bool EndsAtTotalsRow(int k, const std::vector<TableSegment>& list, bool both) const;
  // A record of Bands2 on page has its first line in the next segment of L
  // (after i, or below a).
  bool Bands2InNextSegment(int a, int b, int i, int page, const std::vector<TableSegment>& R,
                           const std::vector<ColumnData>& S, const std::vector<TableSegment>& L) const;
  // Over the segments whose first line lies in the search target: 1 when
  // only set u occurs, 2 when only v, else 0 (0 without a target).
  int WhichSetInSearchTarget(int u, int v, const std::vector<TableSegment>& list) const;
  // The first (when first < 0) and last of those segments.
  void SegmentsInSearchTarget(int& first, int& last, const std::vector<TableSegment>& list) const;
  // Segments first..last (those of the search target) hold one of the two
  // sets while the segment just before or after them on that page holds
  // the other: joining the sets would carry the table across the target's
  // edge. False for an empty or out-of-range span.
  static bool JoinsAcrossAreaEdge(int first, int last, int set, int other, const std::vector<TableSegment>& ranges);
  // A table of an earlier page's extents on page holds y, starts below t
  // and is more than half a page high.
  bool InLongTableExtent(int page, int y, int t) const;
  // From start up to the pages after page: set s's segments removed; in the
  // whole list larger sets drop by one and set s's remaining segments (before
  // start or after page) keep no set (-1).
  static void RemoveSetSegments(int start, int page, int s, std::vector<TableSegment>& list);
  // From i: the segment of page whose first line..bottom holds y; -1 once a
  // segment of the page starts below y, the page ends or the list does.
  static int FindSegmentFromFirstLine(int i, int page, int y, const std::vector<TableSegment>& list);

  // --- Token column lookups. ---
  int LocateTokenColumn(const Token* token, int& column, int& filter, int* cursor) const;
  bool FindTokenInColumn(const Token* start, int top, int bottom, int set, int column, int window, bool forward) const;
  bool FindSegmentAtLine(int& cursor, int y) const;
  void SnapToNumberColumn(int& cursor, int& x0, int& x1, int& low, int lineY, int& set, int& column) const;
  void SnapToNumberColumn(int& cursor, int& x0, int& x1, int& low, int lineY) const;
  void SnapToNumberColumn(int& cursor, float& left, float& right, int lineY) const;
  // The template forecast asks the two lookups above under these names:
  // the segment of the current page holding line y, and a point extent
  // snapped to the number column of its segment's set.
  bool FindColumnSet(int& cursor, int y) const { return FindSegmentAtLine(cursor, y); }
  void SnapToColumnSet(int& cursor, float& x1, float& x2, int y) const { SnapToNumberColumn(cursor, x1, x2, y); }
  static bool SpansThreeColumns(const Token* token, const std::vector<int32_t>& lefts,
                                const std::vector<int32_t>& rights);
  bool PullBoundaryToNumbers(const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights, int& boundary,
                             size_t k, int a, int e, int top, int bottom) const;
  int ColumnIndexOfToken(const std::vector<int32_t>& starts, const Token* token) const;
  int CheckTextAcrossBoundary(int minimum, int top, int bottom, int low, int boundary, int high) const;
  static int FindPositionNearToken(const Token* token, const std::vector<float>& xs);

  // --- Line and column tests. ---
  bool IsClearOfGap(int a, int b, int c, int d) const;
  bool IsClearOfHalfGap(int a, int b, int c, int d) const;
  bool IsClearOfWideGap(int a, int b, int c, int d) const;
  bool IsInRightAlignedColumn(const Token* token, int basePageNo, int h, int& cache, float x) const;
  static int CountCentredColumns(const std::vector<int32_t>& lefts1, const std::vector<int32_t>& rights1,
                                 const std::vector<int32_t>& lefts2, const std::vector<int32_t>& rights2);
  static int ClassifyLineInWindow(bool forward, const Token* token, const Token* start, int low, int high, int limit);
  bool IsMultiItemColumn(bool forward, const Token* start, int low, int high, const std::vector<int32_t>& lefts,
                         const std::vector<int32_t>& rights, size_t c) const;
  bool IsPlainTextPage(const std::vector<int32_t>& pubLefts, const std::vector<int32_t>& pubRights,
                       const std::vector<int32_t>& newLefts, const std::vector<int32_t>& newRights, int a, int b, int c,
                       int d, const Token* start) const;
  bool IsNarrowSplitInSegment(size_t k, const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights, int s,
                              int a, double w, int b) const;
  int CollectNumberColumns(std::vector<int32_t>& out, int low, int high) const;
  // A column of postal addresses over the lines top < y < bottom: each house
  // number is merged with the street text after it on its line. positions
  // brings the address column's x from the previous page and takes this
  // page's (one entry once address lines were counted). The number of
  // merges.
  int JoinAddressNumbers(int top, int bottom, std::vector<float>& positions);

  // --- Heading and recurrence tests of two bands' columns. ---
  // token lies over columns k and k + 1 (the last such pair) and stands as
  // their common heading: both columns hold two or more tokens within the
  // next ten lines of the band top < y <= bottom, the heading's middle lies
  // between the left column's text end and the right column's text start,
  // or it is wider than 80 % of the two columns.
  bool IsTwoColumnHeading(const Token* token, const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights,
                          int top, int bottom) const;
  // Another token of the band, in token's place (2 pt) with its text, is
  // such a heading.
  bool IsRepeatedTwoColumnHeading(const Token* token, const std::vector<int32_t>& lefts,
                                  const std::vector<int32_t>& rights, int top, int bottom) const;
  // Around token (five lines up, up to ten lines in all) more than four
  // lines pair a token of its column with one of the next column; token's
  // start must lie strictly between lo and hi.
  bool IsPairedColumnRun(const Token* token, const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights,
                         int hi, int lo) const;
  // Boxes within 1 pt and equal texts (a token without text has the empty
  // one).
  static bool IsSameTokenText(const Token* a, const Token* b);
  // A selected text token of the band top < y <= bottom repeats token
  // (token itself counts).
  bool FindTokenRepeat(const Token* token, int top, int bottom) const;
  // Every token of column k in the band ownTop < y <= ownBottom recurs in
  // the band top < y <= bottom: in the same set and column where it has
  // one, else as the same text in the same place. An empty page, or k
  // outside the layout, gives true.
  bool ColumnTokensRecur(const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights, int k, int top,
                         int bottom, int ownTop, int ownBottom, const Token* start) const;

  // --- Whether pending lines continue the last row structure. ---
  // Per column of a layout: the most populated group of number right edges
  // and of text left edges (count and value, grid units) and the average
  // text width per line.
  struct ColumnEdgeModes {
    std::vector<int> RightCounts, RightValues, LeftCounts, LeftValues;
    std::vector<double> AverageWidths;
  };
  // The pending layout L/R under the last row (its columns RL/RR) goes on
  // with that row: the upper band is from < y <= a, the lower b < y <= c, d
  // the line unit; textTest (with a start token) looks at the tokens.
  bool ContinuesLastRow(const std::vector<int32_t>& L, const std::vector<int32_t>& R, const std::vector<int32_t>& RL,
                        const std::vector<int32_t>& RR, int from, int a, int b, int c, int d, bool textTest,
                        const Token* start) const;
  // Edge statistics of the window top < y <= bottom walked from start (10
  // lines): lines spanned, tokens seen, and the sum of the columns' mode
  // counts.
  void ColumnEdgeStatistics(bool forward, const Token* start, int top, int bottom, int& lines, int& tokens,
                            int& aligned, const std::vector<int32_t>& L, const std::vector<int32_t>& R,
                            ColumnEdgeModes& modes) const;
  // The tokens of layout A's columns (5 lines from start) do not line up
  // with layout B's edge modes; f the upper window's lines, g a same-set
  // table below on the page.
  bool LayoutTokensDisagree(bool forward, const Token* start, int top, int bottom, int d, bool textTest,
                            const std::vector<int32_t>& AL, const std::vector<int32_t>& AR,
                            const std::vector<int32_t>& BL, const std::vector<int32_t>& BR, const ColumnEdgeModes& B,
                            int f, bool g) const;
  // Numbers of the upper band a < y <= b against those of the lower band
  // c < y <= d: 0 none, 1 misaligned, 2 shared decimal separators.
  int NumberAlignmentConflict(int a, int b, int c, int d, const Token* start) const;
  // The same test with the listed sets' number columns standing for the
  // upper band: 0 or 1.
  int NumberAlignmentConflictFrom(int a, int b, int c, int d, const Token* start) const;
  // Each token reaches past the other's start plus a reach of x font sizes.
  bool TokensOverlap(const Token* A, const Token* B, double x) const;
  // T's effective right passes column left g plus a reach (right c, low
  // bound d, points); whole: T starts left of c, else of the column middle.
  bool TokenReachesBeyond(const Token* T, bool whole, double g, double c, double d, double e) const;

  // --- Column anchors and gap tests. ---
  // Column k's text over the band top < y <= bottom: mid, the average middle
  // of its tokens (the nominal middle without any); numberRight, the common
  // right edge of two or more numbers that end within two font sizes of
  // each other, else -1.
  void ColumnAnchor(int& mid, int& numberRight, const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights,
                    int k, int top, int bottom) const;
  // Columns of the tokenizer's column row `row` whose number anchor (over
  // the row's band) is met within a fifth of the narrower column by a
  // number anchor of the layout over top < y <= bottom, the layout columns
  // taken left to right; 0 for a row that does not exist.
  int CountLinedUpNumberColumns(int row, const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights, int top,
                                int bottom) const;
  // The text starting left of c (between a and c) ends far enough from the
  // text starting right of it (between c and b; d when there is none and d
  // is positive) for a column gap of g units.
  bool IsGapClearAround(int a, int b, int c, int d, int top, int bottom, int g, const Token* start) const;
  // No token of the band starting at or left of limit conflicts with a
  // boundary at x: numbers neither cross x - 2 nor start between it and
  // limit; other text starts left of x - 1 (with textTest: or does not
  // cross x - 2).
  bool IsBoundaryFree(int x, int top, int bottom, bool textTest, int limit, const Token* start) const;

  // --- Tokens cut and joined by listed column sets. ---
  // For each segment of A, the set of B's first segment on the page that
  // ends at or below its first line splits the tokens below the segment at
  // the set's column gaps; the InBands form takes the segments of this page
  // only and splits inside the bands, and gives back the segments it split
  // under, each with the index of the set it used (for MergeTokensForBands).
  void SplitTokensBySegmentSets(const std::vector<TableSegment>& A, const std::vector<ColumnData>& sets,
                                const std::vector<TableSegment>& B);
  std::vector<TableSegment> SplitTokensBySegmentSetsInBands(const std::vector<TableSegment>& A,
                                                            const std::vector<TableSegment>& bands,
                                                            const std::vector<ColumnData>& sets,
                                                            const std::vector<TableSegment>& B);
  // Below each band of this page, the tokens inside one column of the
  // band's set are merged (up to the next record of passOn).
  void MergeTokensForBands(const std::vector<TableSegment>& bands, const std::vector<ColumnData>& sets,
                           const std::vector<TableSegment>& passOn);
  // --- Linking sets between two list pairs (SA/GA walked back over, SB/GB
  // gathering linked sets). ---
  // Set s of SA is the same table as set t of SB in the sense of the mode:
  // both take the matched columns, t counts s's lines, s links to t and its
  // segments move from GA to GB. With numbers, a set without number columns
  // does not link to a mostly-numbers one; with crossing, another table on
  // segment f's page that cuts t's column where s cuts it vetoes. Non-zero
  // when linked.
  int LinkColSets(int mode, std::vector<ColumnData>& SA, std::vector<TableSegment>& GA, std::vector<ColumnData>& SB,
                  std::vector<TableSegment>& GB, int t, int s, int gap, bool numbers, bool crossing, int f);
  // The tests of LinkColSets alone: true when it would link, with X and
  // Y2 the sets t and s as the link would leave them. Changes nothing.
  bool LinkColSetsAccepts(int mode, const std::vector<ColumnData>& SA, const std::vector<TableSegment>& GA,
                          const std::vector<ColumnData>& SB, int t, int s, int gap, bool numbers, bool crossing,
                          int f, ColumnData& X, ColumnData& Y2) const;
  // The link as LinkColSets makes it once its tests have accepted, from the
  // sets X and Y2 they left.
  void CommitLink(std::vector<ColumnData>& SA, std::vector<TableSegment>& GA, std::vector<ColumnData>& SB,
                  std::vector<TableSegment>& GB, int t, int s, const ColumnData& X, const ColumnData& Y2);
  // Segment a's set is linked to set t unless a table right above or below
  // it on its page (or behind a caption) claims it; the references above and
  // below (GA or GB indices, -1 none) may release such a neighbour. Each set
  // of SA is tried once (tried bits). True when linked.
  bool TryLinkSegment(int a, int t, std::vector<bool>& tried, int gap, int aboveA, int aboveB, int belowA, int belowB,
                      std::vector<ColumnData>& SA, std::vector<TableSegment>& GA, std::vector<ColumnData>& SB,
                      std::vector<TableSegment>& GB);
  // --- Joining segments of one table. ---
  // Neighbouring segments of a page join when they share a set, or when
  // their sets agree at a close (or, allowed, a loose) gap: the sets merge
  // into the upper one, references in sets and linked renumbered. With
  // guardTarget the search target's sets are left alone. One past the last
  // pair examined.
  int JoinNeighbourSegments(std::vector<TableSegment>& segments, std::vector<ColumnData>& sets,
                            std::vector<ColumnData>& linked, int gap, bool allowLooseGap, bool sameSetOnly,
                            bool checkHeights, bool guardTarget) const;
  // A two-column header-zone set over the same two-column body set on
  // every page of the run merges into it.
  void JoinHeaderZoneSets(std::vector<ColumnData>& sets, std::vector<TableSegment>& segments,
                          std::vector<ColumnData>& linked, int gap) const;
  // A footer-zone set right under the body table at its pages' ends merges
  // into the body set when that set need not gain columns.
  void JoinFooterZoneSets(std::vector<ColumnData>& sets, std::vector<TableSegment>& segments,
                          std::vector<ColumnData>& linked) const;
  // The segment right below a loose totals row takes the set of the table
  // the row ends when its columns end at that table's number columns.
  bool JoinAcrossTotalsRows(std::vector<TableSegment>& segments, std::vector<ColumnData>& sets,
                            const std::vector<TableSegment>& otherSegments,
                            const std::vector<ColumnData>& otherSets) const;
  // Sets s and t align fully once one of them is split where the other's
  // column starts inside it (evidence from the page's segments): X and Y
  // take the aligned pair.
  bool SplitAtNeighbourColumn(int s, int t, int& status, bool growSecond, ColumnData& X, ColumnData& Y,
                              const std::vector<ColumnData>& sets, const std::vector<TableSegment>& segments) const;
  // --- A table starting in the header zone. ---
  // The weight (lines) with which set s of list 1 goes on from page a: a
  // following segment of the same zone close below, or at a page's end the
  // body set of list 2 below it when it matches s (directly, or through the
  // sets of list 3 over it). position: the list 1 segment; 0 when none.
  int ScoreSetContinuation(int& position, int s, int a, const std::vector<int>& weights,
                           const std::vector<int>& pageMarks, int t, const std::vector<ColumnData>& S1,
                           const std::vector<TableSegment>& G1, const std::vector<ColumnData>& S2,
                           const std::vector<TableSegment>& G2, const std::vector<ColumnData>& S3,
                           const std::vector<TableSegment>& G3) const;
  // The best header-zone start of a table on the open pages (page marks
  // below 0): a header-zone segment of list 1 closely over a body segment of
  // list 2, of the most columns, scored by its continuation. The last
  // scoring's weight; best position and set written on a positive one.
  int FindHeaderZoneTableSet(int& bestPosition, int& bestSet, int t, const std::vector<int>& pageMarks,
                             const std::vector<ColumnData>& S1, const std::vector<TableSegment>& G1,
                             const std::vector<ColumnData>& S2, const std::vector<TableSegment>& G2,
                             const std::vector<ColumnData>& S3, const std::vector<TableSegment>& G3) const;
  // --- Merging the sets of adjacent segments. ---
  // Two segments following each other on a page whose different sets are
  // one table (cut by a heading, a gap or a totals line) take one set, the
  // lower index; every reference follows and the scan starts again, until
  // no pair qualifies. The other segmentation is only read. Sets whose
  // columns cross each other's gaps stay apart unless rulings or their
  // alternation tie them. 0.
  int MergeAdjacentSegmentSets(std::vector<ColumnData>& sets, std::vector<TableSegment>& segs,
                               const std::vector<ColumnData>& otherSets, const std::vector<TableSegment>& otherSegs,
                               std::vector<ColumnData>& linked,
                               const std::vector<std::shared_ptr<Tokenizer>>& tokenizers, int t,
                               const std::vector<TableSegment>& markers) const;
  // --- Column set alignment. ---
  // Whether two column sets describe the same columns, lining them up
  // column for column on copies: status (1 on entry) 0 no match (nothing
  // written), 1 full match (both written with one structure), 2 partial
  // (each written with its own adjustments). growFirst / growSecond let a
  // column only the other set has be taken in; the reference set decides
  // otherwise (and takes such columns too when updateReference). pageNo and
  // segBottom (or -1) let the segments below confirm a wide column; lineGap
  // (points, 0 off) lets a single line join a column of many; containMode,
  // fillMode and trimMode allow containment, filler columns and the partial
  // state's trimming.
  void AlignColSets(ColumnData& first, ColumnData& second, int& status, bool growFirst, bool growSecond,
                    ColumnData& reference, bool updateReference, int pageNo, int segBottom, int lineGap,
                    int containMode, int fillMode, int trimMode) const;
  // --- Tidying after the main pass. ---
  // A one-line segment between two close parts of one table whose column
  // cores each lie in a column of that table takes the table's set.
  static bool AbsorbSandwichedLine(std::vector<TableSegment>& L, const std::vector<ColumnData>& S, int grid);
  // The same for up to four lines, each column wholly inside a table column.
  static bool AbsorbSandwichedLines(std::vector<TableSegment>& L, const std::vector<ColumnData>& S, int grid);
  // A column of T[r] whose core starts well inside a core of X while a
  // table of set v's records (M) has a column there ending left of it:
  // X's column j is split by T's column i.
  bool FindSplitEvidence(int v, int r, const ColumnData& X, int& j, int& i, const std::vector<ColumnData>& T,
                         const std::vector<TableSegment>& M) const;
  // Up to three lines of the calculator's Segments standing after a
  // paragraph gap right above a table of L (its segment C), at about the
  // table's pitch and inside its columns, are taken into it: the segments
  // of L there take C's set (or lose those lines to C). True when L changed.
  bool AbsorbShortSegmentsAbove(std::vector<TableSegment>& L, std::vector<ColumnData>& S) const;
  // Two columns of a set of three or more (behind a segment of R of ten
  // lines or more) that only a tiny gap parts are joined when the short
  // linked segments of CollectedSegments (sets in S2) show them as one.
  void JoinColumnsByShortSegments(std::vector<ColumnData>& S, const std::vector<TableSegment>& R,
                                  const std::vector<ColumnData>& S2) const;
  // Consumes the candidates of A of set r that fall inside a segment of B;
  // a one- or two-line segment that the candidates (or a band and a record
  // of C) show to continue gives the table's segment p and set w, with
  // state q = 1 and kind o = 2 (r may become the linked candidate's set).
  void PickSetFromCandidates(int& p, int& q, int& o, int& w, int& r, std::vector<TableSegment>& A,
                             const std::vector<TableSegment>& C, const std::vector<ColumnData>& S,
                             const std::vector<TableSegment>& B) const;
  // --- Choosing a page's main set and a segment's neighbour set. ---
  // Lines of the segments of sets of two or more columns into counters
  // (one per set): all with zone 2 or more, all but footer-zone sets with
  // -1, else the sets of that zone.
  static void CountLinesPerSet(const std::vector<ColumnData>& S, const std::vector<TableSegment>& R,
                               std::vector<int>& counters, int zone);
  // Lines of the small (under three columns) header-zone sets right after
  // segment k of a set of six or more columns on its page; 0 when a
  // header-zone set as wide follows. second: the last segment walked.
  static std::pair<int, int> SumSmallHeaderSets(int k, const std::vector<ColumnData>& S,
                                                const std::vector<TableSegment>& R);
  // The header zone goes on SegmentLookAhead segments after k on k's page.
  bool HeaderZoneRunsOn(int k, const std::vector<ColumnData>& S, const std::vector<TableSegment>& R) const;
  // Without neighbours: the longest segment of set v from page p on.
  // With them: the set whose segments touch v's most (above or below);
  // its lines, negative when above. The segment out is v's segment where
  // that neighbour first touches.
  int ChooseNeighbourSet(int& segment, int& set, int& lines, bool above, bool below, int v, int p,
                         const std::vector<int>& counters, const std::vector<ColumnData>& S,
                         const std::vector<TableSegment>& R) const;
  // The page's main set among the segments of zone z: the widest
  // segment's, else the longest multi-column one's, else the set of most
  // counted lines; a set of as many columns with more lines wins, and the
  // neighbour choice follows.
  int ChooseMainSet(int& mostLines, int& bestMulti, int& mostColumns, int& columnCount, int& chosen, bool neighbours,
                    const std::vector<ColumnData>& S, const std::vector<TableSegment>& R, std::vector<int>& counters,
                    int zone) const;
  // The free set of B whose records most often end right above (negative
  // count) or start right below the runs of set v in R.
  int ChooseAdjacentSet(int v, int& segment, const std::vector<TableSegment>& R, const std::vector<ColumnData>& S,
                        const std::vector<TableSegment>& B, const ColumnData& X, const std::vector<ColumnData>& S2,
                        bool above, bool below, const std::vector<int>* excluded = nullptr) const;
  // --- Arrangement of two sets' segments. ---
  // R[k]'s set is used on no page within two of p but p itself, or a record
  // of M of set v stands within two pages of p (not on p).
  static bool SetSeenOnNearPages(int k, int v, int p, const std::vector<TableSegment>& R,
                                 const std::vector<TableSegment>& M);
  // More than three vertical rulings of page p reach from the top of a run
  // of u (Ru) or v (Rv) down over both.
  bool RuledAcrossSets(int p, int u, int v, const std::vector<std::shared_ptr<Tokenizer>>& tokenizers,
                       const std::vector<ColumnData>& Su, const std::vector<ColumnData>& Sv,
                       const std::vector<TableSegment>& Ru, const std::vector<TableSegment>& Rv) const;
  // Within ten pages of p, runs of u in A and of v in B on the same pages
  // alternate (two or more of each), or a second run of v starts right
  // under a run of u.
  static bool SetsInterleave(int p, int u, int v, const std::vector<TableSegment>& A,
                             const std::vector<TableSegment>& B);
  // A marker of M stands in a segment of R after k where sets u and v meet.
  static bool PairHoldsMark(int k, int u, int v, const std::vector<TableSegment>& R,
                            const std::vector<TableSegment>& M);
  // A marker of M stands in R[k], and R[k + 1]'s set has more than three
  // columns more.
  static bool MarkBeforeWiderSet(int k, const std::vector<TableSegment>& M, const std::vector<TableSegment>& R,
                                 const std::vector<ColumnData>& S);
  // The range a..z holds the set (b or u) that its neighbours on its page
  // do not have, or either when they have both.
  static bool RangeHoldsNeighbourSet(int a, int z, int b, int u, const std::vector<TableSegment>& R);
  // A one-line segment of set s stands at the edge of the page next to
  // R[k]'s, with no marker of M between.
  static bool OneLineSetAtPageEdge(int k, int s, const std::vector<TableSegment>& M,
                                   const std::vector<TableSegment>& R);
  // --- Layout tests of candidate tables and column adoption. ---
  // No layout rule refuses line set r (a lines, of lineSets) together with
  // segment g of segments (its set of segmentSets): one column against a
  // wide layout, a narrow label column before running text and, with
  // RaiseTableTops, two equal halves of running text.
  bool AllowsTableLayout(int r, int a, int g, const std::vector<ColumnData>& lineSets,
                         const std::vector<ColumnData>& segmentSets, const std::vector<TableSegment>& segments) const;
  // The two sets look like lines of one list (a label, then its text).
  static bool IsListItemPair(const ColumnData& A, const ColumnData& B);
  // The one listed segment of two or more lines filling the band
  // top < y <= bottom (running line y) whose set holds every layout column:
  // the layout becomes that set and the segment's index is returned; -1
  // leaves the layout alone.
  int FitColumnsToSegmentSet(int& n, std::vector<int32_t>& lefts, std::vector<int32_t>& rights, int top,
                             int bottom) const;
  // The layout widened column by column to listed set s, unless a widened
  // column would touch its neighbour (then false, the layout unchanged).
  bool MergeLayoutWithSet(std::vector<int32_t>& lefts, std::vector<int32_t>& rights, int s) const;
  // The best and second set of four or more columns by count; wide counts
  // the entries of one column wider than 0.3 of the page width.
  void RankSetsByCount(const std::vector<int>& sets, const std::vector<int>& counts, int& best, int& bestCount,
                       int& second, int& secondCount, int& wide) const;
  // The counts of the sets (but the two excluded) whose every column lies
  // inside one layout column.
  void SumCountsOfNestedSets(const std::vector<int>& sets, const std::vector<int>& counts, int& sum, int excluded1,
                             int excluded2, const std::vector<int32_t>& lefts,
                             const std::vector<int32_t>& rights) const;
  // Blocks of the page's body lines (line y top .. bottom) grown from its
  // widest segments with sets made from each line's tokens go into the
  // block lists; the page's duplicate, small and sparse blocks then go.
  void BuildLineBlocks(std::vector<ColumnData>& blockSets, std::vector<TableSegment>& blocks,
                       const std::vector<ColumnData>& pageSets, const std::vector<TableSegment>& pageSegments,
                       int top, int bottom);
  // A channel of white space running down through spaces inside tokens
  // of several lines of one table (between line y top and bottom) splits
  // those tokens there, so that each side lands in its own column.
  void SplitTokensAtGlyphGaps(int top, int bottom, const std::vector<ColumnData>& sets,
                              const std::vector<TableSegment>& segments);
  // key goes into the sorted keys (token beside it) unless already there.
  static void InsertUniqueKey(int32_t key, Token* token, std::vector<int32_t>& keys, std::vector<Token*>& tokens);
  // The lines of top < y <= bottom from first whose tokens of more than
  // one character (two or more of them) all lie inside layout columns; the
  // band's last line is not counted.
  void CountFittingLines(const Token* first, int top, int bottom, int& count, const std::vector<int32_t>& lefts,
                         const std::vector<int32_t>& rights) const;
  // The column rows of one page from the final segments of that page (list
  // in page order), tagged by their set's tag (-1 none). With minBottom > 0
  // a row takes the extent of the run-table record of its page whose first
  // line to bottom holds the segment's Bottom, and the page's last row
  // reaches down to at least minBottom.
  static void BuildPageColumnRows(int pageNo, std::vector<ColumnRow>& rows, const std::vector<TableSegment>& segments,
                                  const std::vector<ColumnData>& sets, const std::vector<int>& tags,
                                  const std::vector<TableSegment>& runTables, int minBottom);
  // The tokenizer's only row simply reaches over the lines c < y <= d from
  // first (page pageOffset after the calculator's): each of their tokens
  // starts in a row column without a number straddling a row edge, lies in
  // a listed table (not the first) inside a column of its set, and that
  // column has text above within a < y <= b in an earlier table of the same
  // set (or a like left-aligned single column). With setLimit >= 0, a table
  // of that page of a later set gives false.
  bool RowAgreesWithSegments(int a, int b, int c, int d, const Token* first, int pageOffset, int setLimit) const;
  // --- Row structure refinement. ---
  // x0 + the hit tolerance of the token's text: where its text starts.
  int TokenStart(const Token* token) const;
  // Tokenizer row a into the sorted SavedRows (nothing while it is empty).
  void SaveRowCopy(int a);
  void SeparateTouchingTokens(float minGap);
  void WidenColumnsToListedSets(std::vector<int32_t>& lefts, std::vector<int32_t>& rights, int top, int bottom,
                                const Token* first) const;
  int FitTokenToRowColumn(const ColumnRow* row, int x0, int x1, const Token* token, std::vector<bool>* marks,
                          double& score) const;
  void MergeSpilledColumns(std::vector<int32_t>& lefts, std::vector<int32_t>& rights, int& out, int top, int bottom,
                           const Token* first) const;
  int FindEmptyColumn(std::vector<int32_t>& lefts, std::vector<int32_t>& rights, int top, int bottom, size_t start,
                      bool remove) const;
  int RemoveEmptyColumns(int& out, std::vector<int32_t>& lefts, std::vector<int32_t>& rights, int top, int bottom,
                         size_t start, bool remove) const;
  // Removes the layout's empty columns that the rematched rows from row a
  // upwards leave empty as well (strict: also one a neighbouring column off,
  // where the walk reaches the rows' first); the rows lose that column too.
  // dflt is the first row's top. True when a column was removed.
  bool RemoveEmptyColumnsWithRows(int& out, std::vector<int32_t>& lefts, std::vector<int32_t>& rights, int a,
                                  int dflt, int top, int bottom, bool strict);
  void MergeColumnsBelowRow(std::vector<ColumnRow::Column>& columns, const Token* first, int a, int b, int c) const;
  void ApplyCustomColumns(int& out, std::vector<int32_t>& lefts, std::vector<int32_t>& rights, int top, int bottom,
                          int c);
  // The template forecast's column search over the rows top..bottom of the
  // page (the layout given as its hint columns, c its mode): false when it
  // found no layout, else the count and the columns in points.
  bool CustomColumnSearch(const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights, int top, int bottom,
                          int c, std::vector<float>& foundLefts, std::vector<float>& foundRights, int& count);

  // --- The single-row column check. ---
  void CheckTokensAcrossVertLines(const std::shared_ptr<Tokenizer>& tokenizer, int from, int to);

  // --- The row build and the structure pass of the copy-table road. ---
  // The tables of the lines fromY < y <= toY, closed into sets and
  // segments; with totals given, totals lines are cut off the table above
  // and recorded there (amounts under its number columns) or in
  // rejectedTotals. A first line that cannot be laid out is dropped. True
  // when the scan ran to the band's end.
  bool CalcTotalsRows(int fromY, int toY, std::vector<ColumnData>& sets, std::vector<TableSegment>& segments,
                      int headerBottomY, int footerTopY, bool markCentred, bool skipRefine,
                      std::vector<TableSegment>* totals, std::vector<TableSegment>* rejectedTotals);
  // Number columns whose cells stand centred (three or more) get align 2.
  void MarkCentredColumns(int fromY, int toY, std::vector<ColumnData>& sets, std::vector<TableSegment>& segments) const;
  // The first band (forecast range) of the page holding y, or -1.
  int FindForecastRange(int pageNo, int y) const;
  // The first forecast range of range's page that ends inside range and
  // is not followed by one starting inside it lies less than within above
  // y; false when there is none.
  bool EndsWithForecastRange(const TableSegment& range, int y, int64_t within) const;
  // The row structures of lines topY < y <= bottomY into the tokenizer's
  // tableRows (limitY: no structure begins above it).
  void CalcColSetStructs(int topY, int bottomY, int limitY);
  // One finished layout into the tokenizer's rows; "WRT::inconsistency"
  // ("PageN=.. YBot=..") when its columns are out of order. Always -1.
  int SaveColSetStruct(int& count, std::vector<int32_t>& lefts, std::vector<int32_t>& rights, int minTopY, int topY,
                       int bottomY, bool atEnd);
  // A table of the row build, of two rows or more, that lies in top..bottom
  // and whose set holds every column of lefts/rights: its segment index,
  // with lefts/rights/count replaced by its set; else -1, nothing changed.
  int FindMergeCandidate(int& count, std::vector<int32_t>& lefts, std::vector<int32_t>& rights, int top,
                         int bottom) const;
  // A working set (count columns of lefts and rights) into a structure:
  // its columns resized to the count, each x the left and width the right
  // minus the left (held within 2e9).
  static void StoreColSet(int count, const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights,
                          ColSetStruct& structure);
  // Row index's columns from the layout; its Flag = flag; its Bottom when
  // bottomY > 0.
  void SetRowColumns(int index, const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights, uint8_t flag,
                     int bottomY);
  // dflt for index <= 0 (or past the rows), else the Bottom of row index-1.
  int GetPrevRowBottom(int index, int dflt) const;
  // a lies far right of the column b..c for font size d.
  bool IsFarRight(int64_t a, int64_t b, int64_t c, int64_t d) const;
  // Brings the layouts of an upper table (A) and a lower table (B) into one:
  // each receives the columns the other has and it lacks, columns that
  // belong together cover both. mode in: 1 merge, 2 match; out: 0 when they
  // cannot be brought together, else the mode it ends in. Bands are
  // (top, bottom]; fontSize in points (1 or less: no token evidence).
  // "WRT::inconsistency" ("PageN=..   YBotNew=..") when the walk does not
  // end within 500 + 4 x (|A| + |B|) steps.
  void MergeOrMatchTables(std::vector<int32_t>& upperLefts, std::vector<int32_t>& upperRights,
                          std::vector<int32_t>& lowerLefts, std::vector<int32_t>& lowerRights, int& mode, int upperTopY,
                          int upperBottomY, int lowerTopY, int lowerBottomY, bool lowerNotWider, bool noUpperInsert,
                          int fontSize, bool raiseMode, Token* lowerFirstToken);
  // Column k's words over the band top < y <= bottom (a word lies in the
  // column when its middle does): centre becomes their mean middle (left as
  // it was without any), numberAnchor the mean right edge of two or more
  // numbers whose right edges spread by less than two of their mean font
  // sizes, else -1.
  void ColumnTextAnchor(int& centre, int& numberAnchor, const std::vector<int32_t>& lefts,
                        const std::vector<int32_t>& rights, int k, int top, int bottom) const;
  // The places the lines top < y <= top + limit put their words at (word
  // middles within a point of each other are one place; a place of one line
  // only is none), left to right; returns their number.
  int CollectAnchors(std::vector<int>& list, int top, int limit) const;
  // 2 when the band has fewer lines than minLines; else 1 when in more than
  // 0.9 of its lines a word ending between x and left is followed by a word
  // starting inside left..right; else 0.
  int ClassifyBoundary(int minLines, int top, int bottom, int x, int left, int right) const;
  // The band's words of the column left..right (up to nextLeft when that is
  // right of x) keep to one side of x each, some on either side, a quarter
  // of a font size (at least a point) apart.
  bool ConfirmColumnSplit(int left, int right, int x, int nextLeft, int top, int bottom, int fontSize,
                          const Token* start) const;
  // The words from half a font size to four font sizes below bottom: ending
  // counts those whose right edge lies in endFrom..endTo, starting those
  // whose left edge lies in startFrom..startTo.
  void CountWordsBelowBand(int bottom, int fontSize, int endFrom, int endTo, int startFrom, int startTo, int& ending,
                           int& starting) const;
  // A word of the band top..bottom starts inside left..right: by its left
  // edge, or (numbers) a number by its left edge plus its hit tolerance.
  bool WordStartsIn(int left, int right, int top, int bottom, bool numbersOnly) const;
  // The row build's tables of this page that reach into the band
  // top < y <= bottom hold more than 4 rows in sets having a column that
  // covers left..right (more than 0.99 of it) and ends within half a font
  // size of the first such column.
  bool PageTablesHoldColumn(int left, int right, int top, int bottom, int fontSize) const;
  // Where a column's right edge goes before a lower column that starts at
  // left (and ends at right): 2 units before left, unless words of the
  // band lie across that place; then the middle of the first gap that the
  // band's words leave after them, wider than a point and ending more than
  // 5 points before right. False when words lie across and no such gap is
  // found (edge then stays 2 units before left).
  bool EdgeBeforeColumn(int left, int right, int top, int bottom, int32_t& edge) const;
  // Every lower-band word starting in left..right has an earlier word above
  // it (up to upperTop) starting within a tenth of a font size of it and
  // ending near it, or starting in the same column of the page's layout.
  bool LowerColumnsRepeatUpper(int left, int right, int upperTop, int lowerTop, int lowerBottom, int fontSize) const;
  // The votes that lower column i is one the upper layout lacks before its
  // column j: the upper columns' text anchors met by the lower band's, or
  // the words of upper column j starting where those of lower column i + 1
  // do.
  bool LowerColumnVotes(const std::vector<int32_t>& upperLefts, const std::vector<int32_t>& upperRights,
                        const std::vector<int32_t>& lowerLefts, const std::vector<int32_t>& lowerRights, size_t j,
                        size_t i, int upperTop, int upperBottom, int lowerTop, int lowerBottom, int fontSize) const;
  // Column j of A and column i of B when one list has more columns: the
  // column of the longer list that is not aligned with its neighbour in
  // the other (by text centres, number edges or, for B's column, a word
  // starting where one of A's does) is the longer list's own (extraLower
  // or extraUpper), and a column reaching into the other's is cut back
  // where no word lies across the new boundary.
  void CheckNeighbourColumns(std::vector<int32_t>& upperLefts, std::vector<int32_t>& upperRights,
                             std::vector<int32_t>& lowerLefts, std::vector<int32_t>& lowerRights, size_t j, size_t i,
                             int upperTop, int upperBottom, int lowerTop, int lowerBottom, int fontSize,
                             const Token* lowerFirst, bool& extraLower, bool& extraUpper) const;
  // A word of the band top..bottom starting in left..right starts within
  // the x tolerance of a word of the other band starting in
  // otherLeft..otherRight.
  bool StartsShared(int left, int right, int otherLeft, int otherRight, int top, int bottom, int otherTop,
                    int otherBottom) const;
  // The smallest left edge of the band's words that start (with their hit
  // tolerance) inside left..right; with numberAtOnce the first number's.
  bool FirstStartInColumn(int left, int right, int top, int bottom, bool numberAtOnce, int32_t& start) const;
  // A column for the gap before column k (k > 0): the gap's first 98
  // units when it is wider than 101, else the 98 units before the first
  // word at or right of column k's left when the band's text leaves 102
  // units from the previous column (and its last number); false otherwise.
  bool GapColumnBefore(const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights, size_t k, int top,
                       int bottom, int32_t& left, int32_t& right) const;
  // The left edge of lower column i inserted into the upper list before
  // column j: B's left, or in merge mode the start of an upper word of A's
  // column j that cuts no other word differently, in match mode the start
  // of an upper word up to 50 units left of it; giveUp when the edge lands
  // inside A's previous column (or, matching, inside an upper number's hit
  // range).
  int32_t InsertedLeftEdge(const std::vector<int32_t>& upperLefts, const std::vector<int32_t>& upperRights,
                           const std::vector<int32_t>& lowerLefts, const std::vector<int32_t>& lowerRights, size_t j,
                           size_t i, int mode, int upperTop, int upperBottom, int lowerTop, int lowerBottom,
                           bool& giveUp) const;
  // Columns k and k + 1 of the layout hold one number column: a lower-band
  // number that starts in k and ends at k + 1's right, or upper-band labels
  // in k above more than two amounts in k + 1.
  bool IsNumberColumnSplit(const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights, size_t k, int top,
                           int split, int bottom) const;
  // Column ix of X ends before column iy of Y ends, and Y's column reaches
  // into X's next column (X's band xTop..xBottom, Y's yTop..yBottom; start,
  // the lower band's first token, may be null). Y's column is split at X's
  // boundary or cut short, X's boundary moves, or X's two columns are joined
  // into Y's one: 1 when a set was edited, 2 when the place was accepted
  // with a lighter edit, 0 when the layouts cannot be reconciled here. On 1
  // and 2 both indices have advanced (iy onto the right part of a split).
  int ResolveColumnOverlap(std::vector<int32_t>& xLefts, std::vector<int32_t>& xRights, std::vector<int32_t>& yLefts,
                           std::vector<int32_t>& yRights, int& ix, int& iy, int xTop, int xBottom, int yTop,
                           int yBottom, bool widen, int state, Token* start);
  // ResolveColumnOverlap as one step of the merge: its result, edits and
  // index moves, except that a reconciled place whose new layouts cut a word
  // of their own bands (X's layout over X's band, Y's over Y's) gives 0 with
  // the lists and indices as they were.
  int ResolveColumnPair(std::vector<int32_t>& xLefts, std::vector<int32_t>& xRights, std::vector<int32_t>& yLefts,
                        std::vector<int32_t>& yRights, int& ix, int& iy, int xTop, int xBottom, int yTop, int yBottom,
                        bool widen, int state, Token* start);
  // A selected word of the band top < y <= bottom that the new layout cuts
  // and the old one did not: it reaches across a gap of the new layout (not
  // at one of its own spaces), or past a last column that now ends sooner.
  bool CutsNewWord(const std::vector<int32_t>& oldLefts, const std::vector<int32_t>& oldRights,
                   const std::vector<int32_t>& newLefts, const std::vector<int32_t>& newRights, int top,
                   int bottom) const;
  // The set (lines down to setBottom) continues the last structure (lines
  // structTop..structBottom) as one table: its first line within 2.5 font
  // sizes of the structure's last, and most columns of each list meeting
  // one cell of the other.
  bool IsTableContinuation(std::vector<int32_t>& setLefts, std::vector<int32_t>& setRights,
                           std::vector<int32_t>& structLefts, std::vector<int32_t>& structRights, int structTop,
                           int structBottom, int setTop, int setBottom, int fontSize, bool zoneMode,
                           Token* first) const;
  // b's first |a| columns widened to cover a's and taken when b is at least
  // as long as a, else a.
  static void MergeColSetLists(int& count, std::vector<int32_t>& lefts, std::vector<int32_t>& rights,
                               const std::vector<int32_t>& aLefts, const std::vector<int32_t>& aRights,
                               std::vector<int32_t>& bLefts, std::vector<int32_t>& bRights);
  // The save's extension of the structure above: true when the last
  // structure took the set (merged), false when the set is to be stored on
  // its own (the structure above may have taken matched columns).
  bool ExtendStructAbove(int& count, std::vector<int32_t>& lefts, std::vector<int32_t>& rights, int minTopY,
                         int bottomY, Token* first);
  // --- Column rows over bands. ---
  // Widens the accumulated bounds by a new layout of no more columns and
  // publishes them; a new layout of more columns is published as it is and
  // leaves the accumulated bounds alone.
  static void AccumulateColumnBounds(int& count, std::vector<int32_t>& publishedLefts,
                                     std::vector<int32_t>& publishedRights, const std::vector<int32_t>& newLefts,
                                     const std::vector<int32_t>& newRights, std::vector<int32_t>& accLefts,
                                     std::vector<int32_t>& accRights);
  // Takes the tokenizer's last row back to the saved row holding y: 0
  // nothing changed, 1 the last row removed (y at or above its top) or
  // replaced, 2 replaced and cut to end at y.
  int RestoreSavedRow(int y);
  // The new layout (one column more than the first n columns of the
  // current one) differs only by a column that one line of the window
  // low < y <= high split in two, while lines around it span both: the
  // line's two tokens are merged and the last row's two columns joined,
  // the row ending at newBottom. u: a character width in whole points.
  void JoinSplitColumn(int n, const std::vector<int32_t>& currentLefts, const std::vector<int32_t>& currentRights,
                       const std::vector<int32_t>& newLefts, const std::vector<int32_t>& newRights, int low, int high,
                       int newBottom, int u);

  // --- Growing a finished layout upwards before it is saved. ---
  struct UpwardGrowth {
    // The set's first selected text token (none when there is none).
    Token* First = nullptr;
    // Whether the token just before the first counts as selected.
    bool AboveSelected = true;
    // Rounded font size of the first token; -1 without one.
    int FontSize = -1;
    // The set went on with the page's only structure: the save ends.
    bool Done = false;
  };
  // Lines between the last structure and the set (lines down to bottomY)
  // that share the set's columns join it; the last structure is cut back
  // or removed to make room. WL/WR: the checked working copy of the set.
  UpwardGrowth GrowColSetUpwards(int& count, std::vector<int32_t>& lefts, std::vector<int32_t>& rights,
                                 std::vector<int32_t> WL, std::vector<int32_t> WR, int minTopY, int topY, int bottomY,
                                 bool atEnd);
  // Absorbs the lines above first, down to minY, one by one while the set
  // merges each without gaining columns (more allowed for the last with
  // allowMore); lineY follows the lines looked at, first moves to the
  // line above the last one taken. True when the walk reached minY on a
  // selected token.
  bool ExtendColSetUpwards(Token*& first, int& lineY, int& count, std::vector<int32_t>& lefts,
                           std::vector<int32_t>& rights, int minY, int bottomY, bool allowMore);
  // Cuts the last column row back to line b after the lines below b joined
  // the set below it (a: where the first row's lines start): 1 when that
  // removed it (the row before already reaches b), else 0.
  int CloseLastRow(int a, int b, Token* t);
  // With one structure on the page: the band top2 < y <= bottom belongs to
  // its table (the row build saw them as one table, and every text of the
  // band starts inside a structure column).
  bool IsTableBelow(int minY, int top, int top2, int bottom, Token* first, int, int, int limit) const;
  // A saved structure below the line above t that ends above ref: ref
  // becomes the one that ends highest; top is where the saved run starts.
  bool FindSavedRowAtLine(ColumnRow& ref, int topY, int& top, const Token* t) const;

  bool ZoneMode = false;
  // Set on entry to the structure pass: the first structure may begin no
  // higher than the first selected text.
  bool StartAtFirstToken = false;

  // --- Table assembly over a page run. ---
  // The run's segments (page and top order) and sets become tables: the
  // most important free set gets an output set, grows over its page's
  // neighbouring segments and takes in the sets of segments on other pages
  // that continue it; the joining passes end it. Output is appended to
  // outSets and outSegs; the inputs are only read. With progressRange > 0
  // progress runs from 60 % to 95 % of the range; samePageLinks keeps links
  // on the main segment's page within 10 line heights.
  void AssembleTables(const std::vector<ColumnData>& inSets, const std::vector<TableSegment>& inSegs,
                      std::vector<ColumnData>& outSets, std::vector<TableSegment>& outSegs,
                      KOB::ProgressReporter* reporter, int progressRange, bool samePageLinks);

  // --- The multi-page table pass. ---
  // Over the candidate column sets and groups (segments ordered by page and
  // top) of a run's pages: which groups form one table and which column set
  // each table has. Output sets are appended to colSets and their ranges to
  // tables (page and top order, ColSet naming the output set). In the pass
  // a candidate set's LinkedSet is the output set it went into (-1 while it
  // is free) and an output set's TwinSet its partner (the same table in a
  // second layout). The inputs are only read. Bands and BandGroups are
  // read as the run's forecast structures (ranges and weights), Bands2 as
  // break rows, TotalsSegments and LooseTotalsSegments as the rows that end
  // a table, TableExtents as tall spans; PageSeedRetries runs down over
  // the calculator's life.
  void ForecastTables(const std::vector<ColumnData>& candidateSets, const std::vector<TableSegment>& candidateGroups,
                      std::vector<ColumnData>& colSets, std::vector<TableSegment>& tables,
                      const std::vector<std::shared_ptr<Tokenizer>>& pageTokenizers);
  // The seed among the groups whose set lies in zone band (any zone when
  // band > 1): the group of the set with most rows over its columns, sets
  // of two or more columns first; rowSums takes each set's rows. False
  // when no group qualifies (group and set unchanged).
  bool PickSeedGroup(int& group, int& set, int band, const std::vector<ColumnData>& sets,
                     const std::vector<TableSegment>& groups, std::vector<int>& rowSums) const;
  // Every group of candidateSet leaves groups for tables (page and top
  // order) as output set outputSet, and goes into TablesByBottom (page and
  // bottom order); the output index of the group that stood at from, or -1.
  int MoveGroupsToTable(std::vector<TableSegment>& tables, std::vector<TableSegment>& groups, int candidateSet,
                        int outputSet, int from);
  // The first range of tables on page whose Top lies at or below y (-1 when
  // none, or when groups[startGroup] lies between y and it); with set >= 0
  // a range of an output set of another zone answers -1.
  static int FindTableBelow(int startGroup, int y, int page, int set, const std::vector<TableSegment>& groups,
                            const std::vector<TableSegment>& tables, const std::vector<ColumnData>& colSets);
  // The last range of tables on page whose Top lies above y, under the same
  // conditions.
  static int FindTableAbove(int startGroup, int y, int page, int set, const std::vector<TableSegment>& groups,
                            const std::vector<TableSegment>& tables, const std::vector<ColumnData>& colSets);
  // Neither side of more than one row is a single column wider than 0.7 of
  // the other side's width (the other having two or more columns).
  static bool ShapesCompatible(const ColumnData& a, int rowsA, const ColumnData& b, int rowsB);
  // Output set removed goes into kept: its ranges take kept (higher ones
  // drop by one, in TablesByBottom too), its rows are added, candidate
  // sets' LinkedSet and output sets' TwinSet follow.
  void FoldOutputColumnSet(int kept, int removed, std::vector<ColumnData>& sets,
                                  std::vector<TableSegment>& tables, std::vector<ColumnData>& colSets);
  // Tables on consecutive pages under different output sets whose sets
  // match (or whose candidate sets vote so) become one output set.
  // (With a search area, pairs of sets the forecast saw as two tables,
  // ForecastPairSeen over picked, stay apart.)
  void JoinTablesAcrossPages(std::vector<ColumnData>& sets, size_t callerSets,
                             std::vector<TableSegment>& tables, std::vector<ColumnData>& colSets,
                             const std::vector<TableSegment>& picked = {},
                             const std::vector<ColumnData>& candidateSets = {},
                             const std::vector<TableSegment>& candidateGroups = {});
  // Copies a and b merged, judged against the reference (read as it stood
  // on entry; it may be a itself). outcome (1 on entry; anything else
  // returns at once) stays 1 when they become one set (a the merged set, b
  // as placed), becomes 2 when they are two layouts of one table (allowed
  // only when one of the two is free of a partner; a and b take one outer
  // extent), 0 when neither (a and b unchanged). distance: the vertical gap
  // (points) between them; breakSign: a break row lies inside the table.
  void MergeColumnSets(ColumnData& a, ColumnData& b, int& outcome, bool firstFree, bool secondFree,
                       const ColumnData& reference, bool hasReference, int page, int y, int distance,
                       int breakSign) const;
  // Every candidate set (up to limit, blank single columns passed over)
  // whose groups overlap outputSet's ranges merged into columns in turn;
  // columns changes only when every merge keeps one set.
  bool MergeCandidatesInto(int limit, int outputSet, ColumnData& columns, const std::vector<ColumnData>& callerSets,
                           const std::vector<TableSegment>& callerGroups,
                           const std::vector<TableSegment>& tables) const;
  // A text column of one set whose cells start in two neighbouring columns
  // of the other (its lowest hit in the first, its highest in the second)
  // is cut at the other's gap, and the two sets are merged again (set's
  // side free of a partner, other's as otherFree says), each order in turn;
  // when that merge keeps one set, merged and mergedOther take its forms,
  // outcome becomes 1 and the answer is 1; otherwise 0 and nothing changes.
  int RetryMergeWithSplit(int set, int other, int& outcome, bool otherFree, ColumnData& merged,
                          ColumnData& mergedOther, const std::vector<ColumnData>& colSets,
                          const std::vector<TableSegment>& tables) const;
  // The column of s cut at the gap between columns j and j + 1 of t (see
  // RetryMergeWithSplit); -1 when no column of s holds cells of both.
  static int SplitColumnAtGap(ColumnData& s, const ColumnData& t, int tolerance);
  // More than three vertical rules of the page run from above the first
  // rows of neighbouring ranges of the two sets to below the middle of the
  // space between them.
  // (set's ranges are listed in setRanges, other's in otherRanges; the two
  // may be one list.)
  static bool SharedVerticalLines(int page, int set, int other,
                                  const std::vector<std::shared_ptr<Tokenizer>>& pageTokenizers,
                                  const std::vector<TableSegment>& setRanges,
                                  const std::vector<TableSegment>& otherRanges);
  // On the pages within ten of page the two sets take turns: one between
  // two ranges of the other, or the two next to each other on two pages.
  static bool AlternatesOnNearbyPages(int page, int set, int other, const std::vector<TableSegment>& setRanges,
                                      const std::vector<TableSegment>& otherRanges);
  // Exactly one of the two is a list (a narrow marker column before a wide
  // text column) and the other a table of two or more columns: they must
  // not be merged.
  static bool ListShapesDiffer(const ColumnData& a, const ColumnData& b);
  // From range from on: a picked forecast range has its first line in the
  // lower of two neighbouring ranges of one page whose sets are set and
  // other (either way round).
  static bool ForecastPairSeen(int from, int set, int other, const std::vector<TableSegment>& tables,
                               const std::vector<TableSegment>& picked);
  // --- The multi-page pass's names for the comparisons and lookups it
  // asks of the sets; each works on copies (or reads only) and answers. ---
  // b (source) placed into a (target) under the rule's count.
  bool ColumnSetsMatch(int rule, const ColumnData& a, const ColumnData& b, int tolerance, bool compareFonts) const {
    ColumnData target = a, source = b;
    return MatchColSets(rule, source, target, tolerance, compareFonts);
  }
  // Two layouts of two or more columns each, with at least three columns
  // to spare under columns, that do not match under rule 16.
  bool ColumnSetsDiffer(int columns, const ColumnData& a, const ColumnData& b, int tolerance) const {
    ColumnData first = a, second = b;
    return AreColSetsDistinct(columns, first, second, tolerance);
  }
  // Candidate sets set (target) and other (source) of the caller's list
  // compared as ColumnSetsMatch does; false for an index outside the list.
  // The caller's groups are part of the question's form; the answer reads
  // the sets alone.
  bool CandidateSetsMatch(int rule, const std::vector<ColumnData>& callerSets,
                          const std::vector<TableSegment>& callerGroups, int set, int other, int tolerance,
                          bool compareFonts) const;
  // The caller's candidate sets over outputSet's ranges, into list.
  static int CandidateSetsOf(int limit, int outputSet, std::vector<int>& list,
                             const std::vector<ColumnData>& callerSets, const std::vector<TableSegment>& callerGroups,
                             const std::vector<TableSegment>& ranges, int columns) {
    return FindOverlappingColSets(limit, outputSet, list, callerSets, callerGroups, ranges, columns);
  }
  // Every caller's candidate set over group (single blank columns left
  // out) also lies behind outputSet's ranges.
  bool GroupSharesCandidates(int group, int outputSet, const std::vector<TableSegment>& groups,
                             const std::vector<ColumnData>& callerSets, const std::vector<TableSegment>& callerGroups,
                             const std::vector<TableSegment>& tables) const {
    return AreOverlapSetsShared(group, outputSet, groups, callerSets, callerGroups, tables);
  }
  // The candidate set rebuilt from the calculator's own page tables.
  bool RefitToPageTables(int set, std::vector<ColumnData>& sets, const std::vector<TableSegment>& groups) const {
    return RefitColSetToPage(set, sets, groups);
  }
  // Set k of L takes, column by column, the columns of the calculator's
  // own tables (Segments, ColSets) that lie within its tolerant bounds over
  // the segments of S that use it; columns nothing fell into go. False
  // (L[k] unchanged) when no column is left or two would come within 2
  // units.
  bool RefitColSetToPage(int k, std::vector<ColumnData>& L, const std::vector<TableSegment>& S) const;
  // --- Closing reviews of the multi-page table pass (sets: the pass's
  // candidate sets, whose LinkedSet follows every fold). ---
  // From index from on, the first neighbouring pair of ranges (upper at the
  // index returned, lower after it) of distinct output sets that accept
  // takes and that, on one page, does not lie over a long span of a table
  // of an earlier page; -1 when none. accept(upper, lower) -> bool.
  template <class Accept>
  int NextAcceptedNeighbour(size_t from, const std::vector<TableSegment>& tables,
                            const std::vector<ColumnData>& colSets, Accept&& accept) const;
  // Every lower range of a pair that accept takes (see
  // NextAcceptedNeighbour) moves to the upper one's set. True when a range
  // moved.
  template <class Accept>
  bool MoveAcceptedNeighbours(std::vector<TableSegment>& tables, std::vector<ColumnData>& colSets,
                              std::vector<ColumnData>& sets, Accept&& accept);
  // Range index takes output set `set` (rows moved with it); a set left
  // without a range is folded into `set`.
  void MoveRangeToOutputSet(size_t index, int set, std::vector<TableSegment>& tables,
                            std::vector<ColumnData>& colSets, std::vector<ColumnData>& sets);
  // A short range (at most three rows) of another set that follows a table
  // of more than two rows within 1.8 of its font sizes, its first row no
  // further than 1.7 row pitches below and its rows no wider apart than
  // 1.5 pitches, takes the table's set. True when a range changed.
  bool ReviewTailTables(std::vector<TableSegment>& tables, std::vector<ColumnData>& colSets,
                        std::vector<ColumnData>& sets);
  // A one-row range on a loose totals row (LooseTotalsSegments) within two
  // font sizes under a table of another set takes that set. True when a
  // range changed.
  bool ReviewBoundaryTables(std::vector<TableSegment>& tables, std::vector<ColumnData>& colSets,
                            const std::vector<TableSegment>& candidateGroups,
                            const std::vector<ColumnData>& candidateSets, std::vector<ColumnData>& sets);
  // Adjacent ranges of one page whose sets are one table first take one set
  // (MergeAdjacentSegmentSets over the output lists, the candidate lists as
  // the other segmentation, the picked ranges as markers). Then, page by
  // page, every output range is fitted to the text it holds: its
  // first row and bottom to the rows of text inside it, its row count to
  // theirs; a set's columns that no token of its rows touches go; a range
  // without text, and a set left without a range or a column, go. Pages
  // without a tokenizer are left alone.
  void ReviewTables(std::vector<ColumnData>& colSets, std::vector<TableSegment>& tables,
                    const std::vector<ColumnData>& candidateSets, const std::vector<TableSegment>& candidateGroups,
                    std::vector<ColumnData>& sets, const std::vector<std::shared_ptr<Tokenizer>>& pageTokenizers,
                    int tolerance, const std::vector<TableSegment>& pickedRanges);
  // For every output set of at least ten rows and three columns (each set
  // once, its ranges read from TablesByBottom), the boundary between two
  // neighbouring columns more than a font size apart moves into the middle
  // of the white its rows leave there: the left column ends at its text's
  // right edge, the right one starts at its text's left edge. Left alone
  // when a token lies across the middle or the rows leave no white.
  void ReviewColumnGaps(std::vector<ColumnData>& colSets, std::vector<TableSegment>& tables,
                        std::vector<ColumnData>& sets, const std::vector<std::shared_ptr<Tokenizer>>& pageTokenizers);
  // Removes an output set that no range names any more, renumbering the
  // references to the sets after it.
  // After a pass that changed the output ranges (before: as they were) in
  // place: TablesByBottom follows them, and sets left without a range go.
  void FollowOutputRanges(const std::vector<TableSegment>& before, std::vector<TableSegment>& tables,
                          std::vector<ColumnData>& colSets, std::vector<ColumnData>& sets);
  void DropOutputColumnSet(int removed, std::vector<ColumnData>& sets, std::vector<TableSegment>& tables,
                           std::vector<ColumnData>& colSets);
  // A table interrupted on its page by a range of another set (both gaps
  // under three font sizes) takes that set in when the two merge into one.
  void ReviewColumnSetGaps(std::vector<ColumnData>& colSets, std::vector<TableSegment>& tables,
                           std::vector<ColumnData>& sets);
  // Output sets whose ranges meet (on a page, or over a page break) and
  // match (two-column sets over long tables in every column) become one
  // when they merge into one.
  void ReviewColumnSetPairs(std::vector<ColumnData>& colSets, std::vector<TableSegment>& tables,
                            std::vector<ColumnData>& sets, int tolerance);
  std::vector<TableSegment> TablesByBottom;
  // The first free group of a page that holds the Bottom of one of the
  // structure's forecast ranges (Bands) seeds the cycle: group and set name
  // it, found = 2, templateState = 1 and the range leaves forecast. Nothing
  // changes when there is none.
  void PickForecastSeed(int& group, int& templateState, int& found, int& set, int& structure,
                        std::vector<TableSegment>& forecast, const std::vector<TableSegment>& tables,
                        const std::vector<ColumnData>& sets, const std::vector<TableSegment>& groups) const;
  // A free candidate set (LinkedSet -1, not marked in skipMarks, of
  // outputColumns' zone) whose groups touch a run of outputSet's ranges
  // (touching: one point apart), within 4 of its font sizes: minus the
  // count of touching groups above, or the count below, with startRange the
  // run's first range; 0 when none or no direction is allowed.
  int FindTableContinuation(int outputSet, int& startRange, const std::vector<TableSegment>& tables,
                            const std::vector<ColumnData>& sets, const std::vector<TableSegment>& groups,
                            const ColumnData& outputColumns, const std::vector<int>& rowSums, bool upAllowed,
                            bool downAllowed, const std::vector<int>& skipMarks) const;
  // On the pages whose mark (index page - 1) is negative: the first free
  // header-zone group that stands within two font sizes above a body table
  // of the output whose columns it matches. Pages looked at without a seed
  // are marked 1, the seed's page 0. 1 when found (group and set name it),
  // else 0.
  int PickPageSeed(int& group, int& set, int tolerance, std::vector<int>& pageMarks,
                   const std::vector<ColumnData>& sets, const std::vector<TableSegment>& groups,
                   const std::vector<ColumnData>& colSets, const std::vector<TableSegment>& tables,
                   const std::vector<ColumnData>& callerSets, const std::vector<TableSegment>& callerGroups) const;
  // The range's Bottom or FirstLineY is the Bottom of a totals row of its
  // page (TotalsSegments; with both, LooseTotalsSegments too).
  bool TouchesBoundaryRow(const TableSegment& range, bool both) const;
  // 1 when a break row (Bands2) of the page has its first line in
  // top..bottom, else 0.
  int BreakRowInTable(int top, int bottom, int page) const;
  // True when no other group of the group's set lies on the pages within
  // two of page, or when a range of output set `set` lies on one of them
  // (SetSeenOnNearPages over the groups and the output ranges).
  static bool ColumnSetRecursNearby(int group, int set, int page, const std::vector<TableSegment>& groups,
                                    const std::vector<TableSegment>& tables);
  // Group (one row, set b) right under a table of tableSet whose run on the
  // page holds a picked forecast range is no row of it: when exactly one of
  // b and tableSet is of the footer zone, or when the group ends its page
  // and the last group of the next page, or the last one before it on an
  // earlier page, is a lone row of b with no range below it.
  static bool RefusesRowUnderPickedTable(int group, int tableSet, const std::vector<ColumnData>& sets,
                                         const std::vector<TableSegment>& groups,
                                         const std::vector<TableSegment>& tables,
                                         const std::vector<ColumnData>& colSets,
                                         const std::vector<TableSegment>& picked);
  // Set single is one column wider than ratio times the whole width of
  // set wide, which has more than two columns.
  static bool SpanningSingleColumn(int single, int wide, const std::vector<ColumnData>& sets, double ratio);
  // The group right after (SetFollowsBelow) or before (SetPrecedesAbove)
  // group on page, with no output range between and not the first group of
  // the list, belongs to set and lies less than five of set's font sizes
  // from it.
  // No group is left below the range after range on its page, and set's
  // one-row range on the next or the previous page has no group after it
  // on its page.
  static bool OneRowPartsAtPageEnds(int range, int set, const std::vector<TableSegment>& groups,
                                    const std::vector<TableSegment>& tables);
  bool SetFollowsBelow(int page, int set, int group, const std::vector<ColumnData>& sets,
                       const std::vector<TableSegment>& groups, const std::vector<TableSegment>& tables,
                       const std::vector<ColumnData>& colSets) const;
  bool SetPrecedesAbove(int page, int set, int group, const std::vector<ColumnData>& sets,
                        const std::vector<TableSegment>& groups, const std::vector<TableSegment>& tables,
                        const std::vector<ColumnData>& colSets) const;
  // Consecutive ranges of one page under one output set, no further apart
  // than 1.1 x the larger of three font sizes and the row pitch (with
  // searchAreaOnly: touching), become one range; without skipOtherSets,
  // consecutive close ranges of two output sets of one zone that are not
  // partners and whose sets match (mode 12) take one set, unless a tall
  // span lies between, and sets with a range in the search area are kept
  // apart from sets without. The
  // number of changes.
  int JoinAdjacentTableParts(std::vector<TableSegment>& tables, std::vector<ColumnData>& colSets,
                             std::vector<ColumnData>& sets, int tolerance, bool mergeSameSet, bool skipOtherSets,
                             bool reserved, bool searchAreaOnly);
  // A one-row range between two ranges of one output set on its page, both
  // gaps under 1.5 font sizes of that set and every column inside one of
  // its columns, takes that set. True when a range changed.
  bool AbsorbOneRowParts(std::vector<TableSegment>& tables, std::vector<ColumnData>& colSets) const;
  // Under the rule's count, a placed into b and a placed into c both
  // match, and a into b pairs more columns by an alignment rule.
  bool ColumnSetsMatchBoth(int rule, const ColumnData& a, const ColumnData& b, const ColumnData& c,
                           int tolerance) const;
  // Group `group` opens an output set of its own (a copy of its candidate
  // set, with the group's rows), which all groups of that candidate set
  // move into.
  void StartTableFromGroup(int group, std::vector<ColumnData>& sets, std::vector<TableSegment>& groups,
                           std::vector<ColumnData>& colSets, std::vector<TableSegment>& tables);
  // Re-seeding the header band page by page with reopened pages happens at
  // most this many times less one over the calculator's life.
  int PageSeedRetries = 3;
  // The run's tables are lists: two-column sets need not match every
  // column to be joined over a page break.
  bool ListLayout = false;

  // --- Carrying a merged set back to the structures above it. ---
  // The tokenizer's structures before the last, from the nearest up, take
  // the set (lines topY < y <= bottomY) where they merge or match with it;
  // a merge in mode 1 with the structure just above the last one makes the
  // two one structure (it then reaches the removed one's bottom).
  void ReconcileEarlierColSetStructs(int& count, std::vector<int32_t>& lefts, std::vector<int32_t>& rights, int& mode,
                                     int minY, int topY, int bottomY, int fontSize);
  // The text of more than one character of both bands y0 < y <= y1 and
  // y2 < y <= y3 stands in tables of the row build (Segments) inside a
  // column of their set; false without such tables or text.
  bool CheckBandAgainstPageTables(int y0, int y1, int y2, int y3, const Token* from) const;
  // Walking back from first: no unselected text above the selected text of
  // lines below y (the carrying back only runs over selected text).
  static bool NoUnselectedTextBelow(const Token* first, int y);

  // --- Page corrections of the full forecast. ---
  // The sets T of the page's segments A (visited: those of the page from
  // the last back to the second) are brought into line with the long
  // segments B (sets S) that cover them: two text columns under one narrow
  // column of a covering set are joined, and the columns under a narrow
  // column of the first covering set of ten lines or more are widened to it.
  void AlignSetsToCoveringSegments(const std::vector<ColumnData>& S, const std::vector<TableSegment>& B,
                                   std::vector<ColumnData>& T, const std::vector<TableSegment>& A) const;
  // A one-line segment of the page between two close paragraph lines that
  // span its narrow column gap had its line cut into columns: the line's
  // tokens over the gap are joined again (the tokenizer's list changes).
  // The number of joins.
  int RejoinSplitParagraphLine(const std::vector<TableSegment>& A, const std::vector<ColumnData>& T);
  // On the page after the last of A: a one-line set of S with one column
  // fewer than a table set of A's last page, matching it but for one column
  // that covers two of the table's, where many records of B start a column
  // at the table's split: the line's token over the split is cut there
  // when blanks stand at the split (two or more). True when it cut.
  bool SplitContinuationToken(const std::vector<ColumnData>& S, const std::vector<TableSegment>& B,
                              const std::vector<ColumnData>& T, const std::vector<TableSegment>& A);

  // --- Sets of one segmentation over the rows of another. ---
  // (A segment overlaps another of its page when its Top or Bottom lies in
  // the other's [Top, Bottom].)
  // The same number of columns and, column by column, the edges their
  // alignments name within A's line height.
  static bool ColumnsAgreeByAlignment(const ColumnData& A, const ColumnData& B);
  // Some segment of B of set m is overlapped by a segment of A of set k;
  // with strict, on page p, also by one whose set of k's column count (two
  // or more) matches k in mode 14, a match that leaves both matched sets in
  // the list.
  bool IsColSetAmongOverlaps(int k, int m, std::vector<ColumnData>& sets, const std::vector<TableSegment>& A,
                             const std::vector<TableSegment>& B, bool strict, int p) const;
  // The sets of S2 segments over S1[a] (single blank columns left out) all
  // overlap the segments of set m in S3; false when there are none.
  bool AreOverlapSetsShared(int a, int m, const std::vector<TableSegment>& S1, const std::vector<ColumnData>& sets,
                            const std::vector<TableSegment>& S2, const std::vector<TableSegment>& S3) const;
  // Up to n sets of candidate segments over the anchor segments of set g
  // (with w > 0 only sets of w columns) into found, in order of discovery;
  // the position of the heaviest (most lines), or -1 (found emptied when it
  // holds single blank columns only).
  static int FindOverlappingColSets(int n, int g, std::vector<int>& found, const std::vector<ColumnData>& sets,
                                    const std::vector<TableSegment>& candidates,
                                    const std::vector<TableSegment>& anchors, int w);
  // Every set found over g's segments overlaps set h's, directly or (on page
  // p) by a mode-14 match.
  bool CheckOverlappingColSets(int n, int g, int h, int p, const std::vector<ColumnData>& sets,
                               const std::vector<TableSegment>& candidates,
                               const std::vector<TableSegment>& anchors) const;
  // Every set found over g's segments (up to n) aligns fully with the
  // target, which takes each fold in turn.
  bool CanFoldOverlappingColSets(int n, int g, ColumnData& target, const std::vector<ColumnData>& sets,
                                 const std::vector<TableSegment>& candidates,
                                 const std::vector<TableSegment>& anchors) const;
  // The target becomes the heaviest set found over g's segments, unless it
  // has more than two number columns.
  static void AdoptOverlappingColSet(ColumnData& target, int n, int g, const std::vector<TableSegment>& anchors,
                                     const std::vector<ColumnData>& sets, const std::vector<TableSegment>& candidates);
  // The one set over g's segments (A) and the heaviest of its width over
  // h's (B) agree by alignment.
  static bool MatchOverlappingColSets(int n, int g, int h, ColumnData& A, ColumnData& B,
                                      const std::vector<ColumnData>& sets, const std::vector<TableSegment>& candidates,
                                      const std::vector<TableSegment>& anchors);
  // Two segments of one page outside every band, not next to each other,
  // whose sets of one zone match in mode 13 (gap g) take one set: the lower
  // index survives with both line counts; the links of refs follow.
  void MergeSamePageColSets(std::vector<TableSegment>& segs, std::vector<ColumnData>& sets,
                            std::vector<ColumnData>& refs, int gap) const;
  // Sets g and h of the anchor side differ but the sets over them agree.
  static bool AreColSetsRelated(int n, int g, int h, const std::vector<ColumnData>& sets,
                                const std::vector<TableSegment>& candidates, const std::vector<ColumnData>& anchorSets,
                                const std::vector<TableSegment>& anchors);

  // --- Data. ---
  int XTolerance = 2;
  int LastStructEndY = -1;
  bool UseTokenBoxWidths = false;
  bool RaiseTableTops = false;
  std::vector<ColumnData> ColSets;
  std::vector<TableSegment> Segments;
  BandList Bands;
  std::vector<int> BandGroups;
  std::vector<TableSegment> Bands2;
  std::vector<int> BandGroups2;
  std::vector<TableSegment> TotalsSegments;
  std::vector<TableSegment> LooseTotalsSegments;
  const TableSearchTarget* SearchTarget = nullptr;
  std::vector<TableExtent> TableExtents;
  Tokenizer* SourceTokenizer = nullptr;
  const Options* SourceOptions = nullptr;
  bool EuropNumbers = false;
  int GridUnitsPerPoint = 10;
  int GapUnit = 90;
  int MinSegmentLines = 5;
  double NearFactor = 2.25;
  bool MayBuildStruct = true;
  int FittedSegment = -1;
  int TopLimitY = 0;
  int MaxPagesBack = 50;
  int MaxPagesBackShort = 5;
  int GapMark = -1;
  uint8_t TextLayout = 0;
  double GapLinesAllowance = 4.0;
  int SegmentLookAhead = 3;
  int CalcMode = 1;
  bool CalcVariant = false;
  std::vector<ColumnRow> SavedRows;
  std::vector<TableSegment> CollectedSegments;

private:
  // The page's number and height (int), 0 without a page.
  int PageNumber() const;
  int PageHeight() const;
  Token* FirstToken() const;
  void UpwardWalk(Token*& first, int& count, std::vector<int32_t>& lefts, std::vector<int32_t>& rights,
                  std::vector<int32_t>& WL, std::vector<int32_t>& WR, int minTopY, int topY, int bottomY);
  // The segment walk: from the start index, the first segment that is not on
  // an earlier page and does not end above y (or the last).
  size_t WalkSegments(int page, int y, size_t start, int* cursor) const;
};

} // namespace WRT
} // namespace Brevanteclor
