// The matchers of the engine document's template, by name.
#include "engine/Document.h"

#include "engine/Raise.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

// An empty name is an error here and not simply unknown, so callers must rule it out before
// asking.
bool Document::HasMatcher(const std::wstring& name) const {
  if (!CSMode)
    WRT_THROW(inconsistency);
  if (name.empty())
    WRT_THROW(wrongParam);
  return XT.HasMatcher(name);
}

// Returns copies of the names in the order the template holds its matchers.
Names Document::GetMatchers() const {
  if (!CSMode)
    WRT_THROW(inconsistency);
  Names names;
  for (const auto& m : XT.GetMatchers())
    names.push_back(m->GetName());
  return names;
}

void Document::AddMatcher(const std::wstring& name, ML::TableMatcher::SensorType sensorTypes) {
  if (!CSMode)
    WRT_THROW(inconsistency);
  // A finalized template takes no new matcher, and this is tested before the name is looked at.
  if (XT.IsFinalized())
    WRT_THROW(operationNotAvailable);
  // The order matters: HasMatcher runs only for a valid name, and a name already taken is refused
  // so that lookup by name stays unambiguous.
  if (!IsValidName(name) || HasMatcher(name))
    WRT_THROW(wrongParam, name);
  XT.GetMatchers().push_back(std::make_shared<ML::TableMatcher>(name, ML::TableMatcher::Datas(), sensorTypes, nullptr));
}

void Document::RenameMatcher(const std::wstring& oldName, const std::wstring& newName) {
  if (!CSMode)
    WRT_THROW(inconsistency);
  if (oldName.empty())
    WRT_THROW(wrongParam);
  if (!IsValidName(newName))
    WRT_THROW(wrongParam, newName);
  auto at =
      std::find_if(XT.GetMatchers().begin(), XT.GetMatchers().end(), [&](const auto& m) { return m->GetName() == oldName; });
  if (at == XT.GetMatchers().end())
    WRT_THROW(wrongParam, oldName);
  // The renamed matcher still bears its old name here, so renaming one to the name it already has
  // is refused as a duplicate.
  if (XT.HasMatcher(newName))
    WRT_THROW(wrongParam, newName);
  (*at)->SetName(newName);
}

void Document::RemoveMatcher(const std::wstring& name) {
  if (!CSMode)
    WRT_THROW(inconsistency);
  if (name.empty())
    WRT_THROW(wrongParam);
  auto at =
      std::find_if(XT.GetMatchers().begin(), XT.GetMatchers().end(), [&](const auto& m) { return m->GetName() == name; });
  if (at == XT.GetMatchers().end())
    WRT_THROW(wrongParam, name);
  XT.GetMatchers().erase(at);
}

} // namespace WRT
} // namespace Brevanteclor
