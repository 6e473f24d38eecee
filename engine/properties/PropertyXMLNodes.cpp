// Property trees as elements of the common library's XML documents: apart
// from the files, so that a program that reads and writes only settings files
// does not pull the document classes (and the XML libraries under them) in.
#include "common/XMLNode.h"
#include "engine/Raise.h"
#include "engine/properties/PropertyFiles.h"

namespace Brevanteclor {
namespace WRT {

namespace PropertyXMLNodesDetail {

void ReadElement(const KOB::XML::Node& element, Property& node, int depth) {
  if (depth > kMaxPropertyDepth)
    WRT_THROW(wrongFormat, element.GetName());
  node.name = element.GetName();
  node.value = element.GetValue();
  std::vector<KOB::XML::Node> children;
  element.Enumerate(children, std::wstring());
  node.subs.clear();
  for (const KOB::XML::Node& child : children) {
    node.subs.emplace_back();
    ReadElement(child, node.subs.back(), depth + 1);
  }
  std::vector<std::wstring> names;
  element.GetAttributeNames(names);
  node.attrs.clear();
  for (const std::wstring& n : names)
    node.attrs.emplace_back(n, element.GetAttributeValue(n));
}

} // namespace PropertyXMLNodesDetail

void PropToNode(const ExProperty& node, KOB::XML::Node element) {
  if (!node.value.empty())
    element.SetValue(node.value);
  for (const ExProperty& sub : node.subs)
    PropToNode(sub, element.Add(sub.name));
  for (const auto& a : node.attrs)
    element.AddAttribute(a.first, a.second);
}

void NodeToProp(const KOB::XML::Node& element, Property& node) {
  Property read;
  PropertyXMLNodesDetail::ReadElement(element, read, 1);
  node = std::move(read);
}

} // namespace WRT
} // namespace Brevanteclor
