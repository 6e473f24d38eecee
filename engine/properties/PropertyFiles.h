#pragma once
// Property trees as UTF-8 XML files (one element per node) and as elements of
// the common library's XML documents.
#include "engine/properties/ExProperty.h"
#include "engine/properties/PropertyNode.h"

#include <string>

namespace Brevanteclor {
namespace KOB {
namespace XML {
class Node;
}
} // namespace KOB

namespace WRT {

// Writes root as an XML file, tab-indented, attributes sorted, LF line ends.
// The file is replaced only by a complete new one. A node or attribute name
// that is no XML name: "WRT::wrongParam" with the name; a text XML cannot
// carry (U+0001, a lone surrogate): "WRT::fileIO"; the file cannot be made:
// the file system's error, then "WRT::fileCreate" with the path.
void PropToFileSAX(const ExProperty& root, const std::wstring& path);
// The same bytes into a string.
void PropToXMLText(const ExProperty& root, std::string& xml);

// Reads an XML file into root, which changes only on success. External
// entities are never loaded. No file: "WRT::fileOpen" with the path; a file
// that is not well-formed (or nests deeper than kMaxPropertyDepth):
// "WRT::wrongFormat" with the parser's message.
void FileToPropSAX(const std::wstring& path, Property& root);
// The same from XML text in memory.
void XMLTextToProp(const std::string& xml, Property& root);

// Fills an existing element from node (the element's name is the caller's).
void PropToNode(const ExProperty& node, KOB::XML::Node element);
// Fills node from an element and its descendants; deeper than
// kMaxPropertyDepth: "WRT::wrongFormat". A node with children keeps its
// text only when it is not all blanks.
void NodeToProp(const KOB::XML::Node& element, Property& node);

} // namespace WRT
} // namespace Brevanteclor
