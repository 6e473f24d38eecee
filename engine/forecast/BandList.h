#pragma once
// The calculator's band list (document-wide bands: one TableSegment per band
// of a page, ColSet holding the band's group number) with an index that
// finds the band holding a given line without walking the whole list. The
// table passes ask for the band at a line once per segment and candidate,
// far more often than the list changes, so the list is only changed through
// the members below and each change rebuilds the index: an index that lags
// behind the list would answer for bands that are gone.
#include "engine/tokens/TableSegment.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class BandList {
public:
  BandList() = default;
  BandList(std::vector<TableSegment> bands); // NOLINT: a list is a band list
  BandList& operator=(std::vector<TableSegment> bands);

  const std::vector<TableSegment>& List() const { return m_bands; }
  operator const std::vector<TableSegment>&() const { return m_bands; } // NOLINT
  size_t size() const { return m_bands.size(); }
  bool empty() const { return m_bands.empty(); }
  const TableSegment& operator[](size_t i) const { return m_bands[i]; }
  std::vector<TableSegment>::const_iterator begin() const { return m_bands.begin(); }
  std::vector<TableSegment>::const_iterator end() const { return m_bands.end(); }

  void push_back(const TableSegment& band);
  void clear();
  // Removes every band of group g and renumbers the later groups, erasing
  // entry g of groups (the tokenizer's row-index shift); g becomes -1.
  void RemoveGroup(int& g, std::vector<int>& groups);

  // The lowest list index of a band of page pageNo with Top <= y <= Bottom;
  // -1 when none has.
  int Find(int pageNo, int y) const;

private:
  void Rebuild();

  struct Entry {
    int32_t page;
    int64_t low, high;
    int64_t reach; // the largest high of the page's entries up to this one
    int32_t index;
  };
  std::vector<TableSegment> m_bands;
  std::vector<Entry> m_index; // by page, then low, then list index
  // Where each page's entries start in m_index, for the pages from
  // m_firstPage on (one more entry ends the last page); empty when the
  // pages lie too far apart for a table, and the page is then searched for.
  int32_t m_firstPage = 0;
  std::vector<uint32_t> m_pageStarts;
};

} // namespace WRT
} // namespace Brevanteclor
