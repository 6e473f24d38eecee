// The kinds of table a template knows: its structures and matchers by name.
#include "engine/templates/Spreadsheet.h"

#include "engine/Raise.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

// The check comes before the assignment, which keeps the old name on failure. An empty name skips
// validation and removes the name.
void Spreadsheet::SetName(const std::wstring& name) {
  if (!name.empty() && !IsValidName(name))
    WRT_THROW(wrongParam, name);
  Name = name;
}

// Shares the search with the const overload; casting the const away is allowed because this object
// is not const. The reference is valid while something still holds the structure, so replacing it
// through SetTS or deleting it can end its life.
TableStructure& Spreadsheet::GetTS(const std::wstring& name) {
  return const_cast<TableStructure&>(static_cast<const Spreadsheet&>(*this).GetTS(name));
}

const TableStructure& Spreadsheet::GetTS(const std::wstring& name) const {
  for (const auto& ts : TSs)
    if (ts->GetName() == name)
      return *ts;
  WRT_THROW(itemNotFound, name);
}

void Spreadsheet::SetTS(const std::wstring& name, const TableStructure& ts) {
  // Copied before the list changes, so ts may be the very structure that is about to be replaced.
  auto copy = std::make_shared<TableStructure>(ts);
  auto at = std::find_if(TSs.begin(), TSs.end(), [&](const auto& t) { return t->GetName() == name; });
  if (at != TSs.end())
    *at = copy;
  else
    TSs.push_back(copy);
  // The list holds this same object, so naming it here also names the element just stored.
  copy->SetName(name);
}

bool Spreadsheet::HasTS(const std::wstring& name) const {
  return std::any_of(TSs.begin(), TSs.end(), [&](const auto& t) { return t->GetName() == name; });
}

// Names come in list order, so entry i belongs to TSs[i].
std::vector<std::wstring> Spreadsheet::GetTSNames() const {
  std::vector<std::wstring> names;
  names.reserve(TSs.size());
  for (const auto& ts : TSs)
    names.push_back(ts->GetName());
  return names;
}

std::vector<std::wstring> Spreadsheet::GetMatcherNames() const {
  std::vector<std::wstring> names;
  names.reserve(Matchers.size());
  for (const auto& m : Matchers)
    names.push_back(m->GetName());
  return names;
}

// Both checks run before either change. Renaming an existing kind to its own name is refused,
// because that name is already taken. The matcher and the structure are looked up separately, so a
// kind may have just one of them, and an unknown old name changes nothing.
void Spreadsheet::Rename(const std::wstring& oldName, const std::wstring& newName) {
  if (!newName.empty() && (!IsValidName(newName) || HasMatcher(newName)))
    WRT_THROW(wrongParam, newName);
  if (HasTS(newName))
    WRT_THROW(wrongParam, newName);
  auto m = std::find_if(Matchers.begin(), Matchers.end(), [&](const auto& x) { return x->GetName() == oldName; });
  if (m != Matchers.end())
    (*m)->SetName(newName);
  auto t = std::find_if(TSs.begin(), TSs.end(), [&](const auto& x) { return x->GetName() == oldName; });
  if (t != TSs.end())
    (*t)->SetName(newName);
}

// A structure of the same name stays in the template, and the remaining matchers are not
// retrained.
void Spreadsheet::DeleteMatcher(const std::wstring& name) {
  auto m = std::find_if(Matchers.begin(), Matchers.end(), [&](const auto& x) { return x->GetName() == name; });
  if (m == Matchers.end())
    WRT_THROW(wrongParam, name);
  Matchers.erase(m);
}

// An unknown name is ignored here, while DeleteMatcher throws for one. A matcher of that name
// stays.
void Spreadsheet::DeleteTS(const std::wstring& name) {
  auto t = std::find_if(TSs.begin(), TSs.end(), [&](const auto& x) { return x->GetName() == name; });
  if (t != TSs.end())
    TSs.erase(t);
}

} // namespace WRT
} // namespace Brevanteclor
