/*
 * Finds the direct subs of a node by name with plain linear scans; deeper descendants are not
 * searched. GetSub insists on exactly one match, while the other queries and the iterator accept
 * repeated names.
 */
#include "engine/properties/PropertyNode.h"

#include "engine/Raise.h"

namespace Brevanteclor {
namespace WRT {

const Property& Property::GetSub(const std::wstring& name_) const {
  const Property* found = nullptr;
  for (const Property& sub : subs) {
    if (sub.name != name_)
      continue;
    // The scan goes on past the first hit: with subs A, B, A a request for A throws and one for B
    // succeeds.
    if (found)
      WRT_THROW(operationNotAvailable, name_);
    found = &sub;
  }
  if (!found)
    WRT_THROW(operationNotAvailable, name_);
  return *found;
}

bool Property::HasSub(const std::wstring& name_) const {
  for (const Property& sub : subs)
    if (sub.name == name_)
      return true;
  return false;
}

size_t Property::CountSubs(const std::wstring& name_) const {
  size_t n = 0;
  for (const Property& sub : subs)
    if (sub.name == name_)
      ++n;
  return n;
}

Property::NamedConstIterator::NamedConstIterator(const Property& node, const std::wstring& name_)
    : m_at(node.subs.begin()), m_end(node.subs.end()), m_name(name_) {
  Seek();
}

// Stays put on a matching sub, so operator++ steps off it first.
void Property::NamedConstIterator::Seek() {
  while (m_at != m_end && m_at->name != m_name)
    ++m_at;
}

Property::NamedConstIterator& Property::NamedConstIterator::operator++() {
  if (m_at == m_end)
    WRT_THROW(operationNotAvailable);
  ++m_at;
  Seek();
  return *this;
}

} // namespace WRT
} // namespace Brevanteclor
