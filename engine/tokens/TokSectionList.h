#pragma once
// The table sections of a page, numbered as the layout numbers them: a list
// of many entries of which a page uses its first few. It remembers how far
// entries were handed out for writing since it was last emptied, and its
// walks (range for, clearing) stop there: every entry beyond that mark is
// empty, so a walk over the whole list would find nothing more, and a page's
// layout need not sweep thousands of empty entries several times over.
// Its length is what it was sized to, but only entries up to the last one
// handed out are stored: the rest read as empty, so that a page sized for
// thousands of sections neither zeroes nor frees them all.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {

struct TokSection;

class TokSectionList {
public:
  typedef std::unique_ptr<TokSection> Entry;
  typedef std::vector<Entry>::iterator iterator;
  typedef std::vector<Entry>::const_iterator const_iterator;

  TokSectionList();
  ~TokSectionList();
  TokSectionList(const TokSectionList&) = delete;
  TokSectionList& operator=(const TokSectionList&) = delete;

  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  // New entries are empty; a shorter list drops the entries past its end.
  void resize(size_t count);
  void clear();
  // An entry handed out for writing counts as used from then on (index
  // below size()).
  Entry& operator[](size_t index) {
    if (index >= m_entries.size())
      Store(index);
    m_used = std::max(m_used, index + 1);
    return m_entries[index];
  }
  const Entry& operator[](size_t index) const { return index < m_entries.size() ? m_entries[index] : s_none; }
  // The entries up to the last one ever handed out: the rest are empty.
  iterator begin() { return m_entries.begin(); }
  iterator end() { return m_entries.begin() + static_cast<std::ptrdiff_t>(m_used); }
  const_iterator begin() const { return m_entries.begin(); }
  const_iterator end() const { return m_entries.begin() + static_cast<std::ptrdiff_t>(m_used); }
  // Empties every entry, keeping the list's length.
  void ResetAll();

private:
  // Stores the entries up to index.
  void Store(size_t index);

  // The stored entries: at least m_used of them, at most m_size.
  std::vector<Entry> m_entries;
  size_t m_size = 0;
  size_t m_used = 0;
  static const Entry s_none;
};

} // namespace WRT
} // namespace Brevanteclor
