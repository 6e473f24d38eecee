#pragma once
// Items of a PDF dictionary (also the dictionary of a stream), kept in insertion
// order: the order callers enumerate and writers print.
#include "pdf/cos/DicItem.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class Dictionary {
public:
  Dictionary() noexcept {}
  // Deep copy with exactly the source's item count as capacity.
  // "MUZ::ERR_INCONSISTENCY" for an empty value; "MUZ::ERR_PDF_SYNTAX" when nesting
  // exceeds MaxNestingDepth.
  Dictionary(const Dictionary& other);
  Dictionary(Dictionary&& other) noexcept;
  // Deep copy; on failure this dictionary is left as it was.
  Dictionary& operator=(const Dictionary& other);
  Dictionary& operator=(Dictionary&& other) noexcept;
  ~Dictionary();

  uint64_t Size() const { return m_count; }
  bool IsEmpty() const { return m_count == 0; }
  // Number of item slots currently allocated.
  uint64_t Capacity() const { return m_capacity; }

  // The item at a position in item order; "MUZ::ERR_WRONG_PARAM" when the position
  // is not below Size.
  const DicItem& operator[](uint64_t position) const;
  const DicItem& operator[](uint64_t position) { return static_cast<const Dictionary&>(*this)[position]; }

  // The value stored under the key (without solidus), shared; empty when absent.
  // "MUZ::ERR_INCONSISTENCY" when the item holds an empty value.
  ObjectPtr Get(std::string_view key);
  ConstObjectPtr Get(std::string_view key) const;
  // The value of the first item, in item order, whose key is key1, or key2 or key3
  // where these are not empty (full keys and their inline-image abbreviations).
  ObjectPtr GetAny(std::string_view key1, std::string_view key2 = {}, std::string_view key3 = {});
  ConstObjectPtr GetAny(std::string_view key1, std::string_view key2 = {}, std::string_view key3 = {}) const;
  bool Contains(std::string_view key) const { return Find(key) < m_count; }

  ConstObjectPtr operator[](std::string_view key) const { return Get(key); }
  // Reference to the value under the key; appends a new Null item when absent.
  // "MUZ::ERR_WRONG_PARAM" for a key holding a NUL byte, "MUZ::ERR_INCONSISTENCY"
  // when the item holds an empty value.
  ObjectPtr& operator[](std::string_view key);

  // Replaces the value of an existing item in its place, else appends. An empty
  // value erases the key. "MUZ::ERR_WRONG_PARAM" for a key holding a NUL byte or a
  // Stream value.
  void Set(std::string_view key, ObjectPtr value);
  // Removes the item; the value is released before returning. No item, no effect.
  void Erase(std::string_view key);
  // Releases all items and the storage.
  void Clear() noexcept;
  // Makes room for at least count items.
  void Reserve(uint64_t count);

  const DicItem* begin() const { return m_items.get(); }
  const DicItem* end() const { return m_items.get() + m_count; }

private:
  friend class Object;
  class Index;
  // Defined where Index is complete, so that the inline constructor needs no more.
  struct IndexDeleter {
    void operator()(Index* index) const;
  };

  // Position of the item with the key, or m_count when there is none.
  uint64_t Find(std::string_view key) const;
  void Append(std::string_view key, ObjectPtr value);
  void Reallocate(uint64_t capacity);
  void RebuildIndex();
  // Replaces the items by deep copies of the source's, which stand at level + 1.
  void AssignCopiesOf(const Dictionary& source, unsigned level);

  std::unique_ptr<DicItem[]> m_items;
  uint64_t m_count = 0;
  uint64_t m_capacity = 0;
  // Hash index over the keys, kept only for large dictionaries so that filling one
  // key by key does not cost a scan per key.
  std::unique_ptr<Index, IndexDeleter> m_index;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
