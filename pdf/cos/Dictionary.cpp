#include "pdf/cos/Dictionary.h"

#include "pdf/Raise.h"
#include "pdf/cos/Lexical.h"
#include "pdf/cos/Object.h"

#include <algorithm>
#include <functional>
#include <new>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DictionaryDetail {
// Small dictionaries are scanned; from this many items on, keys are hashed, so
// that reading a dictionary of many thousand keys (name trees, hostile files)
// does not cost a scan per key.
constexpr uint64_t IndexThreshold = 16;
// Storage grows by three slots at a time, as typical dictionaries hold a handful
// of keys; large ones grow by half their size so that filling them stays linear.
constexpr uint64_t LinearGrowthLimit = 30;
// Positions in the index are 32-bit.
constexpr uint64_t MaxItems = 0xFFFFFFF0ULL;

uint64_t NextCapacity(uint64_t count) { return count + (count < LinearGrowthLimit ? 3 : count / 2); }
} // namespace DictionaryDetail

// Open-addressing table of item positions (position + 1; 0 marks a free slot),
// at most half full.
class Dictionary::Index {
public:
  void Build(const DicItem* items, uint64_t count) {
    uint64_t size = 64;
    while (size < count * 2 + 2)
      size *= 2;
    m_slots.assign(size, 0);
    m_mask = size - 1;
    for (uint64_t position = 0; position < count; ++position)
      Add(items, position);
  }

  bool HasRoomFor(uint64_t count) const { return (count + 1) * 2 <= m_slots.size(); }

  void Add(const DicItem* items, uint64_t position) {
    uint64_t slot = Hash(items[position].key) & m_mask;
    while (m_slots[slot] != 0)
      slot = (slot + 1) & m_mask;
    m_slots[slot] = static_cast<uint32_t>(position + 1);
  }

  uint64_t Find(const DicItem* items, uint64_t count, std::string_view key) const {
    uint64_t slot = Hash(key) & m_mask;
    while (m_slots[slot] != 0) {
      const uint64_t position = m_slots[slot] - 1;
      if (items[position].key == key)
        return position;
      slot = (slot + 1) & m_mask;
    }
    return count;
  }

private:
  static uint64_t Hash(std::string_view key) { return std::hash<std::string_view>()(key); }

  std::vector<uint32_t> m_slots;
  uint64_t m_mask = 0;
};

void Dictionary::IndexDeleter::operator()(Index* index) const { delete index; }

Dictionary::Dictionary(const Dictionary& other) { AssignCopiesOf(other, 1); }

Dictionary::Dictionary(Dictionary&& other) noexcept
    : m_items(std::move(other.m_items)), m_count(other.m_count), m_capacity(other.m_capacity),
      m_index(std::move(other.m_index)) {
  other.m_count = 0;
  other.m_capacity = 0;
}

Dictionary& Dictionary::operator=(const Dictionary& other) {
  if (this == &other)
    return *this;
  // Copy first: the source may live below one of our own values, and a failed copy
  // leaves this dictionary untouched.
  Dictionary copy(other);
  if (m_capacity < copy.m_count) {
    std::swap(m_items, copy.m_items);
    std::swap(m_count, copy.m_count);
    std::swap(m_capacity, copy.m_capacity);
    std::swap(m_index, copy.m_index);
    return *this;
  }
  // Enough room: keep our block, as assignments in loops would otherwise free and
  // allocate one each time. Our old values are released when copy goes.
  for (uint64_t position = 0; position < copy.m_count; ++position)
    std::swap(m_items[position], copy.m_items[position]);
  for (uint64_t position = copy.m_count; position < m_count; ++position) {
    m_items[position].key.clear();
    m_items[position].value.reset();
  }
  m_count = copy.m_count;
  RebuildIndex();
  return *this;
}

Dictionary& Dictionary::operator=(Dictionary&& other) noexcept {
  if (this == &other)
    return *this;
  // Take the source's items before ours are released: releasing ours may destroy
  // the object that owns the source.
  Dictionary taken(std::move(other));
  std::swap(m_items, taken.m_items);
  std::swap(m_count, taken.m_count);
  std::swap(m_capacity, taken.m_capacity);
  std::swap(m_index, taken.m_index);
  return *this;
}

Dictionary::~Dictionary() {}

const DicItem& Dictionary::operator[](uint64_t position) const {
  if (position >= m_count)
    MUZ_THROW(ERR_WRONG_PARAM);
  return m_items[position];
}

uint64_t Dictionary::Find(std::string_view key) const {
  if (m_index)
    return m_index->Find(m_items.get(), m_count, key);
  for (uint64_t position = 0; position < m_count; ++position)
    if (m_items[position].key == key) // compares the lengths first
      return position;
  return m_count;
}

ObjectPtr Dictionary::Get(std::string_view key) {
  const uint64_t position = Find(key);
  if (position == m_count)
    return ObjectPtr();
  if (!m_items[position].value)
    MUZ_THROW(ERR_INCONSISTENCY);
  return m_items[position].value;
}

ConstObjectPtr Dictionary::Get(std::string_view key) const { return const_cast<Dictionary*>(this)->Get(key); }

ObjectPtr Dictionary::GetAny(std::string_view key1, std::string_view key2, std::string_view key3) {
  // Keys are unique, so the earliest of the (at most three) matching items is the
  // first match in item order.
  uint64_t position = Find(key1);
  if (!key2.empty())
    position = std::min(position, Find(key2));
  if (!key3.empty())
    position = std::min(position, Find(key3));
  if (position == m_count)
    return ObjectPtr();
  if (!m_items[position].value)
    MUZ_THROW(ERR_INCONSISTENCY);
  return m_items[position].value;
}

ConstObjectPtr Dictionary::GetAny(std::string_view key1, std::string_view key2, std::string_view key3) const {
  return const_cast<Dictionary*>(this)->GetAny(key1, key2, key3);
}

ObjectPtr& Dictionary::operator[](std::string_view key) {
  if (!IsValidName(key))
    MUZ_THROW(ERR_WRONG_PARAM);
  const uint64_t position = Find(key);
  if (position < m_count) {
    if (!m_items[position].value)
      MUZ_THROW(ERR_INCONSISTENCY);
    return m_items[position].value;
  }
  Append(key, std::make_shared<Object>(nullptr));
  return m_items[m_count - 1].value;
}

void Dictionary::Set(std::string_view key, ObjectPtr value) {
  if (!value) {
    Erase(key);
    return;
  }
  if (!IsValidName(key) || value->type == Object::Type::Stream)
    MUZ_THROW(ERR_WRONG_PARAM);
  const uint64_t position = Find(key);
  if (position < m_count) {
    // The old value is released only after the new one is in place.
    ObjectPtr old = std::move(m_items[position].value);
    m_items[position].value = std::move(value);
    return;
  }
  Append(key, std::move(value));
}

void Dictionary::Append(std::string_view key, ObjectPtr value) {
  if (m_count == m_capacity)
    Reallocate(DictionaryDetail::NextCapacity(m_count));
  DicItem& item = m_items[m_count];
  item.key.assign(key.data(), key.size());
  item.value = std::move(value);
  ++m_count;
  if (m_index) {
    if (m_index->HasRoomFor(m_count))
      m_index->Add(m_items.get(), m_count - 1);
    else
      m_index->Build(m_items.get(), m_count);
  } else if (m_count > DictionaryDetail::IndexThreshold) {
    RebuildIndex();
  }
}

void Dictionary::Erase(std::string_view key) {
  const uint64_t position = Find(key);
  if (position == m_count)
    return;
  ObjectPtr removed = std::move(m_items[position].value);
  for (uint64_t next = position + 1; next < m_count; ++next)
    m_items[next - 1] = std::move(m_items[next]);
  --m_count;
  m_items[m_count].key.clear();
  m_items[m_count].value.reset();
  RebuildIndex();
  // removed goes here, before returning
}

void Dictionary::Clear() noexcept {
  m_index.reset();
  // Detach the block before releasing the values, whose destruction may run code
  // that looks at this dictionary.
  std::unique_ptr<DicItem[]> items(std::move(m_items));
  m_count = 0;
  m_capacity = 0;
}

void Dictionary::Reserve(uint64_t count) {
  if (m_capacity < count)
    Reallocate(count);
}

void Dictionary::Reallocate(uint64_t capacity) {
  if (capacity > DictionaryDetail::MaxItems)
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  std::unique_ptr<DicItem[]> items;
  try {
    items.reset(new DicItem[static_cast<size_t>(capacity)]);
  } catch (const std::bad_alloc&) {
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  }
  for (uint64_t position = 0; position < m_count; ++position)
    items[position] = std::move(m_items[position]);
  m_items.swap(items);
  m_capacity = capacity;
}

void Dictionary::RebuildIndex() {
  if (m_count <= DictionaryDetail::IndexThreshold) {
    m_index.reset();
    return;
  }
  if (!m_index)
    m_index.reset(new Index);
  m_index->Build(m_items.get(), m_count);
}

void Dictionary::AssignCopiesOf(const Dictionary& source, unsigned level) {
  if (source.m_count == 0)
    return;
  Reallocate(source.m_count);
  for (uint64_t position = 0; position < source.m_count; ++position) {
    const DicItem& item = source.m_items[position];
    if (!item.value)
      MUZ_THROW(ERR_INCONSISTENCY);
    ObjectPtr copy = std::make_shared<Object>();
    copy->CopyFrom(*item.value, level + 1);
    m_items[m_count].key = item.key;
    m_items[m_count].value = std::move(copy);
    ++m_count;
  }
  RebuildIndex();
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
