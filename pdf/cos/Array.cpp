#include "pdf/cos/Array.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"

#include <new>
#include <stdexcept>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

Array::Array(const Array& other) {
  m_items.reserve(other.m_items.size());
  AppendCopiesOf(other, 1);
}

Array::Array(Array&& other) noexcept : m_items(std::move(other.m_items)) { other.m_items.clear(); }

Array& Array::operator=(const Array& other) {
  if (this == &other)
    return *this;
  // Copy first, then swap: the source may live below one of our own elements, and
  // a failed copy leaves this array untouched.
  Array copy(other);
  m_items.swap(copy.m_items);
  return *this;
}

Array& Array::operator=(Array&& other) noexcept {
  if (this == &other)
    return *this;
  // Take the source's elements before ours are released: releasing ours may destroy
  // the object that owns the source.
  std::vector<ObjectPtr> taken(std::move(other.m_items));
  other.m_items.clear();
  m_items.swap(taken);
  return *this;
}

Array::~Array() {}

ObjectPtr& Array::operator[](uint64_t position) {
  if (position >= m_items.size())
    MUZ_THROW(ERR_WRONG_PARAM);
  return m_items[position];
}

const ObjectPtr& Array::operator[](uint64_t position) const {
  if (position >= m_items.size())
    MUZ_THROW(ERR_WRONG_PARAM);
  return m_items[position];
}

ObjectPtr Array::Get(uint64_t position) { return position < m_items.size() ? m_items[position] : ObjectPtr(); }

ConstObjectPtr Array::Get(uint64_t position) const {
  return position < m_items.size() ? m_items[position] : ConstObjectPtr();
}

void Array::PushBack(ObjectPtr object) {
  if (!object || object->type == Object::Type::Stream)
    MUZ_THROW(ERR_WRONG_PARAM);
  m_items.push_back(std::move(object));
}

void Array::Insert(uint64_t position, ObjectPtr object) {
  if (position > m_items.size() || !object || object->type == Object::Type::Stream)
    MUZ_THROW(ERR_WRONG_PARAM);
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(position), std::move(object));
}

void Array::Erase(uint64_t position) {
  if (position >= m_items.size())
    MUZ_THROW(ERR_WRONG_PARAM);
  m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
}

void Array::Reserve(uint64_t count) {
  try {
    if (count > m_items.max_size())
      throw std::length_error("array size");
    m_items.reserve(static_cast<size_t>(count));
  } catch (const std::length_error&) {
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  } catch (const std::bad_alloc&) {
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  }
}

void Array::AppendCopiesOf(const Array& source, unsigned level) {
  for (const ObjectPtr& element : source.m_items) {
    if (!element)
      MUZ_THROW(ERR_INCONSISTENCY);
    ObjectPtr copy = std::make_shared<Object>();
    copy->CopyFrom(*element, level + 1);
    m_items.push_back(std::move(copy));
  }
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
