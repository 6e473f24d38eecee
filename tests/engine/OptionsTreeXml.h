#pragma once
// Option trees to and from XML files for the option tests: each node an
// element named after it, its value as the element's text.
#include "common/XMLDoc.h"
#include "common/XMLNode.h"
#include "engine/properties/Property.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace OptionsTest {

inline void AddXml(KOB::XML::Node& element, const Property& node) {
  if (!node.value.empty())
    element.SetValue(node.value);
  for (const Property& sub : node.subs) {
    KOB::XML::Node child = element.Add(sub.name);
    AddXml(child, sub);
  }
}

inline void WriteXml(const Property& root, const std::wstring& path) {
  KOB::XML::Doc doc(root.name, "");
  KOB::XML::Node top = doc.GetRootNode();
  AddXml(top, root);
  doc.Save(path);
}

inline Property FromXml(const KOB::XML::Node& element) {
  Property node;
  node.name = element.GetName();
  std::vector<KOB::XML::Node> children;
  element.Enumerate(children, L"");
  if (children.empty())
    node.value = element.GetValue();
  for (const KOB::XML::Node& child : children)
    node.subs.push_back(FromXml(child));
  return node;
}

inline Property ReadXml(const std::wstring& path) {
  KOB::XML::Doc doc(path);
  return FromXml(doc.GetRootNode());
}

} // namespace OptionsTest
} // namespace WRT
} // namespace Brevanteclor
