#pragma once
// The entries of a dictionary that its typed class does not model, and those
// whose value it refused while reading, kept as read so that saving writes
// them back unchanged, in their original order, after the modelled keys.
// Opening and saving a document nobody edited then changes nothing in it.
#include "pdf/cos/Dictionary.h"

#include <initializer_list>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class UnmodelledEntries {
public:
  // Keeps every entry of source whose key is not among modelled.
  void KeepAllBut(const COS::Dictionary& source, std::initializer_list<const char*> modelled);
  // Keeps one entry as read (a modelled key whose value was refused).
  void Keep(const std::string& key, const COS::ObjectPtr& value);
  // Forgets a kept entry (its key was set anew through the typed member).
  void Forget(const std::string& key);
  // Appends deep copies of the kept entries whose keys target does not hold.
  void AppendTo(COS::Dictionary& target) const;

  bool IsEmpty() const { return m_entries.Size() == 0; }
  const COS::Dictionary& GetEntries() const { return m_entries; }

private:
  COS::Dictionary m_entries;
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
