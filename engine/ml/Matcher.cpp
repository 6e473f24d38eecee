/*
 * Keeps a matcher's kind and name and carries them to and from the "Type" and "Name" sub-nodes.
 * The kind is set at construction and afterwards only compared, both on assignment and on loading.
 * Names pass IsValidName before they are stored, while Clear leaves an empty name that Save
 * refuses to write.
 */
#include "engine/ml/Matcher.h"

#include "engine/Raise.h"
#include "engine/properties/ExProperty.h"
#include "engine/properties/PropertyNode.h"
#include "engine/templates/PropertyNodes.h"
#include "engine/templates/TableStructure.h"

namespace Brevanteclor {
namespace WRT {
namespace ML {

Matcher::Matcher(const std::wstring& type, const std::wstring& name) : Type(type), Name(name) {
  if (!IsValidName(name))
    WRT_THROW(wrongParam, name);
}

Matcher& Matcher::operator=(const Matcher& other) {
  if (Type != other.Type)
    WRT_THROW(inconsistency, Type, other.Type);
  Name = other.Name;
  return *this;
}

void Matcher::SetName(const std::wstring& name) {
  if (!IsValidName(name))
    WRT_THROW(wrongParam, name);
  Name = name;
}

void Matcher::Clear() { Name.clear(); }

void Matcher::Save(ExProperty& property, bool, bool withDefaults, ProgressMonitor*) const {
  if (Name.empty())
    WRT_THROW(inconsistency);
  property.AddSub(L"Type", true, false, Type, Attrs());
  if (withDefaults || !Name.empty())
    property.AddSub(L"Name", true, Name.empty(), Name, Attrs());
}

void Matcher::Load(const Property& property, ProgressMonitor*) {
  if (!property.HasSub(L"Type"))
    WRT_THROW(wrongFormat);
  const Property& type = property.GetSub(L"Type");
  if (type.value != Type)
    WRT_THROW(wrongFormat, type.value);
  if (property.HasSub(L"Scripts"))
    WRT_THROW(notImplemented);
  Clear();
  try {
    for (const Property& sub : property.subs) {
      // Other sub-nodes are skipped, not rejected, because derived matchers store their own parts
      // beside the name.
      if (sub.name != L"Name")
        continue;
      if (!sub.subs.empty())
        WRT_THROW(wrongFormat, sub.name);
      SetName(sub.value);
    }
  } catch (KOB::Errors& errors) {
    // The exception is caught by reference, so the entry added here travels on with the rethrow.
    PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
