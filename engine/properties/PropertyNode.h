#pragma once
// The read side of the property trees in which option sets, templates and
// trained matchers are stored. Sub lists (linked, so an empty one costs nothing) keep insertion order and allow
// repeated names; appending a sub never moves the existing ones, so references
// to subs stay valid while their parent lives.
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

// Attributes in insertion order; a name may repeat.
typedef std::vector<std::pair<std::wstring, std::wstring>> Attrs;

// Deepest tree the readers build (files, flat lists, XML elements): deeper
// input is "WRT::wrongFormat" rather than a stack the size of the input.
constexpr int kMaxPropertyDepth = 256;

class Property {
public:
  typedef std::list<Property> Subs;

  std::wstring name;
  Attrs attrs;
  // Empty: the node has no value.
  std::wstring value;
  Subs subs;

  // The one sub of that name; none or several: "WRT::operationNotAvailable"
  // with the name.
  const Property& GetSub(const std::wstring& name) const;
  bool HasSub(const std::wstring& name) const;
  size_t CountSubs(const std::wstring& name) const;

  // Walks the subs of one name in order; it equals the node's subs.end() once
  // past the last. Advancing at the end is "WRT::operationNotAvailable".
  class NamedConstIterator {
  public:
    NamedConstIterator(const Property& node, const std::wstring& name);
    const Property& operator*() const { return *m_at; }
    const Property* operator->() const { return &*m_at; }
    NamedConstIterator& operator++();
    bool operator==(const Subs::const_iterator& other) const { return m_at == other; }
    bool operator!=(const Subs::const_iterator& other) const { return m_at != other; }
    bool AtEnd() const { return m_at == m_end; }

  private:
    void Seek();

    Subs::const_iterator m_at;
    Subs::const_iterator m_end;
    std::wstring m_name;
  };
};

} // namespace WRT
} // namespace Brevanteclor
