#pragma once
// An ordered list of lines keyed by one integer coordinate: the text rows of
// a page (key: baseline y) or the column edge candidates of a table section
// (key: a left edge, centre or right edge x). Additions on the same key merge,
// clustering merges neighbours closer than a tolerance, and lookups find the
// line nearest to a coordinate. The row sorter also carries the text/table
// classification and the section analysis of the rows.
//
// The list is held through a shared pointer that only the sorter keeps:
// iterators handed out hold it weakly and report the end once the sorter is
// gone. A page's lists are short (a line per row or per column edge), so
// insertion and lookup walk the list; position queries go through a flat
// snapshot of it.
#include "engine/tokens/BlockCache.h"
#include "engine/tokens/Iterator.h"
#include "engine/tokens/Line.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Token;

class LineSorter {
public:
  typedef std::list<Line> LineList;
  typedef Iterator<LineList> LineIterator;

  // One line of the flat lookup snapshot.
  struct IndexEntry {
    int32_t Value = 0;
    int32_t Count = 0;
    bool Marked = false;
  };

  LineSorter(bool ascending, bool tableMode);
  // A page makes its sections' sorters by the dozen and drops them with it.
  static void* operator new(size_t bytes) { return BlockCache::Take(bytes); }
  static void operator delete(void* block, size_t bytes) noexcept { BlockCache::Give(block, bytes); }
  LineSorter(const LineSorter&) = delete;
  LineSorter& operator=(const LineSorter&) = delete;

  // Inserts a line, or merges into the line of the same value.
  void AddLine(int32_t value, int32_t count, int32_t length, int32_t min, int32_t max, double size, bool marked,
               int32_t fontID);
  // Removes the line under it; the iterator becomes empty. "WRT::wrongParam"
  // at the end or for an empty iterator.
  void Delete(LineIterator& it);
  // Merges neighbouring lines less than the tolerance apart (narrower for
  // small fonts when the sorter asks for it).
  void Cluster(int32_t tolerance);
  // The line nearest to value (ties to the smaller value); "WRT::inconsistency"
  // for an empty sorter.
  LineIterator GetLineWithValue(int32_t value) const;
  // The list position of the nearest line through the snapshot, -1 when there
  // is no line; with markedOnly among marked lines ("WRT::unknown" for none).
  int32_t GetClosestLineIndex(int32_t value, bool markedOnly);
  void BuildIndex();
  // The value at a 0-based position, -1 past the end.
  int32_t GetValueAt(int32_t position) const;
  // Adds every line of other; "WRT::wrongParam" for none.
  void Merge(const LineSorter* other);
  // The largest count among the lines of a section (0 for none).
  int32_t GetMaxCountInSection(int32_t section) const;

  LineIterator Begin() const;
  LineIterator End() const;

  // --- What one addition or one clustering step does to a line, shared with
  // the plain-array clustering. ---
  static Line MakeLine(int32_t value, int32_t count, int32_t length, int32_t min, int32_t max, double size,
                       bool marked, int32_t fontID);
  // An addition of the line's own value.
  static void AddInto(Line& l, int32_t count, int32_t length, int32_t min, int32_t max, double size, bool marked,
                      int32_t fontID);
  // The tolerance between two neighbours of the given sizes.
  static int32_t NeighbourTolerance(double sizeA, double sizeB, int32_t tolerance, bool sizeDependent,
                                    bool tableMode);
  // The value of l once its neighbour other is clustered into it: the
  // counts' truncated average, figured wide enough not to overflow.
  static int32_t ClusteredValue(const Line& l, const Line& other);
  // Everything but the value of other clustered into l.
  static void ClusterInto(Line& l, const Line& other);
  // The position of the value nearest to value among strictly rising values
  // (the lower one on a tie), as the ascending lookup finds it.
  static int32_t NearestOfRising(const std::vector<int32_t>& values, int32_t value);

  // --- The rows' classification and sections. ---
  // Turns short runs of full text rows between table rows into table rows.
  // With a token list, a run that crosses the gap between the two cells of
  // a two-token row stays text.
  void AbsorbTextRunsIntoTables(int step, Token* first);
  // A nearly full table row standing alone in its section becomes text.
  void PromoteIsolatedFullWidthLines();
  // Table rows that look like the opening of a text block become text.
  void PromoteTextLikeTableLines(Token* first);
  void AssignSections();
  void MarkSectionBreaks();
  // The last table section number: 0 with none, at least 1 otherwise.
  int32_t NumberSections();

  const std::shared_ptr<LineList>& GetLines() const { return Lines; }
  bool IsIndexBuilt() const { return IndexBuilt; }
  bool IsTableMode() const { return TableMode; }
  bool IsAscending() const { return Ascending; }
  const std::vector<IndexEntry>& GetIndex() const { return Index; }
  int32_t GetMaxValue() const { return MaxValue; }
  int32_t GetMinValue() const { return MinValue; }
  int32_t GetMaxAdded() const { return MaxAdded; }
  int32_t GetMinAdded() const { return MinAdded; }
  int32_t GetLineCount() const { return LineCount; }
  bool GetSizeDependentTolerance() const { return SizeDependentTolerance; }
  void SetSizeDependentTolerance(bool value) { SizeDependentTolerance = value; }

private:
  LineList::iterator InsertNew(LineList::iterator before, int32_t value, int32_t count, int32_t length, int32_t min,
                            int32_t max, double size, bool marked, int32_t fontID);
  void Erase(LineList::iterator position);
  // The row of the token (its baseline truncated); end for none.
  LineList::iterator RowOf(const Token* token) const;
  // Per row (by value) the first two selected text tokens in list order;
  // rowMissing when a selected text token has no row (the map is then partial).
  struct TokenPair {
    const Token* a = nullptr;
    const Token* b = nullptr;
  };
  std::map<int32_t, TokenPair> FirstTwoTokensPerRow(Token* first, bool& rowMissing) const;
  // The gap between the two tokens' cells lies inside the row's extent.
  static bool GapInside(const TokenPair& pair, const Line& row);

  std::shared_ptr<LineList> Lines;
  bool IndexBuilt = false;
  bool TableMode = false;
  std::vector<IndexEntry> Index;
  int32_t MaxValue = 0;
  int32_t MinValue = 0;
  int32_t MaxAdded = 0;
  int32_t MinAdded = 0;
  int32_t LineCount = 0;
  bool Ascending = true;
  bool SizeDependentTolerance = false;
};

} // namespace WRT
} // namespace Brevanteclor
