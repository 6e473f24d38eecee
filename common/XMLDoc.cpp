#include "common/XMLDoc.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "common/StringConversions.h"
#include "common/XMLChecks.h"
#include "common/XMLNode.h"
#include "common/XMLPlainReader.h"
#include "common/XMLTree.h"
#include "common/XmlLibrary.h"

#include <algorithm>
#include <new>
#include <vector>

namespace Brevanteclor {
namespace KOB {
namespace XML {

namespace XMLDocDetail {

// Builds the tree as the parse reports it. Adjacent characters join one text
// (or one CDATA section), as the reader may hand a run of text in pieces.
class Builder : public XmlModule::Events {
public:
  explicit Builder(Tree& tree) : m_open(&tree.top) {}

  void StartDocument() override {}
  void StartElement(const std::string& qname, const std::vector<XmlModule::Attribute>& attributes) override {
    if (++m_depth > Doc::kMaxDepth)
      KOB_THROW(wrongFormat, std::wstring(L"elements nested deeper than ") + std::to_wstring(Doc::kMaxDepth));
    auto element = std::make_unique<TreeNode>(TreeNode::element, qname);
    element->attributes.reserve(m_declared.size() + attributes.size());
    // The element's namespace declarations first, as its own attributes: the
    // saved file declares what it uses where it was declared.
    for (auto& d : m_declared)
      element->attributes.emplace_back(d.first.empty() ? "xmlns" : "xmlns:" + d.first, std::move(d.second));
    m_declared.clear();
    for (const XmlModule::Attribute& a : attributes)
      if (!element->FindAttribute(a.qname))
        element->attributes.emplace_back(a.qname, a.value);
    m_open = m_open->Append(std::move(element));
  }
  void EndElement(const std::string&) override {
    if (m_open->parent)
      m_open = m_open->parent;
    --m_depth;
  }
  void Characters(const char* text, size_t length) override {
    const TreeNode::Kind kind = m_inCData ? TreeNode::cdata : TreeNode::text;
    // Text outside the root element is only white space; a document node holds none.
    if (m_open->kind == TreeNode::document)
      return;
    if (!m_open->children.empty() && m_open->children.back()->kind == kind && !m_newCData) {
      m_open->children.back()->value.append(text, length);
    } else {
      m_open->Append(std::make_unique<TreeNode>(kind, std::string(), std::string(text, length)));
    }
    m_newCData = false;
  }
  void Comment(const char* text, size_t length) override {
    m_open->Append(std::make_unique<TreeNode>(TreeNode::comment, std::string(), std::string(text, length)));
  }
  void StartCData() override {
    m_inCData = true;
    m_newCData = true;
  }
  void EndCData() override {
    m_inCData = false;
    m_newCData = false;
  }
  void ProcessingInstruction(const std::string& target, const std::string& data) override {
    m_open->Append(std::make_unique<TreeNode>(TreeNode::instruction, target, data));
  }

  void StartPrefixMapping(const std::string& prefix, const std::string& uri) override {
    m_declared.emplace_back(prefix, uri);
  }

private:
  TreeNode* m_open;
  std::vector<std::pair<std::string, std::string>> m_declared;
  int m_depth = 0;
  bool m_inCData = false;
  bool m_newCData = false;
};

// The saved form (the one settings files have always had): the declaration, then
// one element per line indented by a tab per level wherever an element holds
// only elements; text stays as it is, and an element that holds text has its
// children written on its line. Attributes go out in name order. Namespace
// declarations stay where they stand; a DTD is not written back (its entities
// came expanded).
class Writer {
public:
  explicit Writer(std::string& out) : m_out(out) {}

  void Document(const TreeNode& top) {
    m_out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    m_contentWritten = true;
    // Iterative, so that no depth of document can exhaust the stack.
    struct Step {
      const TreeNode* node;
      size_t next;
    };
    std::vector<Step> stack{{&top, 0}};
    while (!stack.empty()) {
      Step& step = stack.back();
      if (step.next == step.node->children.size()) {
        if (step.node->kind == TreeNode::element)
          EndElement(*step.node);
        stack.pop_back();
        continue;
      }
      const TreeNode& child = *step.node->children[step.next++];
      switch (child.kind) {
      case TreeNode::element:
        StartElement(child);
        stack.push_back({&child, 0});
        break;
      case TreeNode::text: Characters(child.value, false); break;
      case TreeNode::cdata:
        CloseStartTag();
        m_out += "<![CDATA[";
        Characters(child.value, true);
        m_out += "]]>";
        break;
      case TreeNode::comment:
        CloseStartTag();
        PrettyPrint();
        m_out += "<!--" + child.value + "-->";
        m_contentWritten = false;
        break;
      case TreeNode::instruction:
        CloseStartTag();
        PrettyPrint();
        m_out += "<?" + child.name;
        if (!child.value.empty())
          m_out += " " + child.value;
        m_out += "?>";
        if (m_depth == 0)
          m_out += '\n';
        break;
      case TreeNode::document: break;
      }
    }
  }

private:
  void StartElement(const TreeNode& element) {
    CloseStartTag();
    PrettyPrint();
    m_out += '<';
    m_out += element.name;
    std::vector<const std::pair<std::string, std::string>*> sorted;
    sorted.reserve(element.attributes.size());
    for (const auto& a : element.attributes)
      sorted.push_back(&a);
    std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    for (const auto* a : sorted) {
      m_out += ' ';
      m_out += a->first;
      m_out += "=\"";
      Escaped(a->second, true);
      m_out += '"';
    }
    m_unclosedStartTag = true;
    m_contentWritten = false;
    ++m_depth;
  }
  void EndElement(const TreeNode& element) {
    --m_depth;
    if (m_unclosedStartTag) {
      m_out += "/>";
      m_unclosedStartTag = false;
    } else {
      PrettyPrint();
      m_out += "</" + element.name + ">";
    }
    m_contentWritten = false;
    if (m_depth == 0)
      m_out += '\n';
  }
  void Characters(const std::string& text, bool raw) {
    if (text.empty())
      return;
    CloseStartTag();
    m_contentWritten = true;
    if (raw) {
      m_out += text;
      return;
    }
    Escaped(text, false);
  }
  // Markup characters as references; in an attribute, white space other than
  // the space too (a reader would make it a space). No other control character
  // can be written.
  void Escaped(const std::string& text, bool attribute) {
    for (char c : text) {
      switch (c) {
      case '"': m_out += "&quot;"; break;
      case '&': m_out += "&amp;"; break;
      case '<': m_out += "&lt;"; break;
      case '>': m_out += "&gt;"; break;
      case '\t':
      case '\r':
      case '\n':
        if (attribute)
          m_out += c == '\t' ? "&#x9;" : c == '\r' ? "&#xD;" : "&#xA;";
        else
          m_out += c;
        break;
      default:
        if (static_cast<unsigned char>(c) < 32)
          KOB_THROW(inconsistency);
        m_out += c;
      }
    }
  }
  void CloseStartTag() {
    if (m_unclosedStartTag) {
      m_out += '>';
      m_unclosedStartTag = false;
    }
  }
  void PrettyPrint() {
    if (!m_contentWritten) {
      m_out += '\n';
      m_out.append(static_cast<size_t>(m_depth), '\t');
    }
  }

  std::string& m_out;
  int m_depth = 0;
  bool m_unclosedStartTag = false;
  bool m_contentWritten = false;
};

} // namespace XMLDocDetail

Doc::Doc(std::shared_ptr<Tree> tree) : m_document(std::move(tree)) {
  if (!m_document)
    KOB_THROW(wrongParam);
}

Doc::Doc(const std::string& xml) { Load(xml); }

Doc::Doc(const std::wstring& path) { Load(path); }

Doc::Doc(const std::wstring& rootName, const std::string& language) {
  if (rootName.empty())
    KOB_THROW(wrongParam);
  if (!IsXMLName(rootName))
    KOB_THROW(wrongParam, rootName);
  std::wstring wideLanguage;
  U8SysToWStr(language, wideLanguage);
  if (FindNonXMLChar(wideLanguage) != std::wstring::npos)
    KOB_THROW(wrongParam);
  m_document = std::make_shared<Tree>();
  TreeNode* root =
      m_document->top.Append(std::make_unique<TreeNode>(TreeNode::element, WStrToU8Sys(rootName)));
  if (!language.empty())
    root->attributes.emplace_back("xml:lang", language);
}

Doc::Doc(const Doc& other) = default;
Doc& Doc::operator=(const Doc& other) = default;
Doc::~Doc() = default;

void Doc::Load(const std::string& xml) {
  if (xml.empty())
    KOB_THROW(wrongParam);
  auto parsed = std::make_shared<Tree>();
  // Plain text is read here; the module (and the library behind it) is opened
  // only for what the plain reader leaves to it, and tells the errors.
  bool read = false;
  {
    XMLDocDetail::Builder builder(*parsed);
    read = PlainReader::Read(xml.data(), xml.size(), builder);
  }
  if (!read) {
    parsed = std::make_shared<Tree>();
    XMLDocDetail::Builder builder(*parsed);
    std::string message;
    // No outside entity or DTD is ever loaded: a file must not pull in others.
    if (!XmlLibrary().Parse(xml.data(), xml.size(), builder, message))
      KOB_THROW(wrongFormat, message);
  }
  bool hasRoot = false;
  for (const auto& child : parsed->top.children)
    hasRoot = hasRoot || child->kind == TreeNode::element;
  if (!hasRoot)
    KOB_THROW(wrongFormat);
  m_document = std::move(parsed);
}

void Doc::Load(const std::wstring& path) {
  if (path.empty())
    KOB_THROW(wrongParam);
  if (!FileDirExists(path))
    KOB_THROW(wrongParam, path);
  std::string content;
  FileReadContent(path, content);
  if (content.empty())
    KOB_THROW(wrongFormat, path);
  try {
    Load(content);
  } catch (Errors& errors) {
    errors.Add(ErrorCode(GetErrorName(wrongFormat)), __PRETTY_FUNCTION__, __LINE__, path);
    throw;
  }
}

void Doc::SaveToString(std::string& xml) const {
  std::string text;
  try {
    XMLDocDetail::Writer(text).Document(m_document->top);
  } catch (const std::bad_alloc&) {
    KOB_THROW(notEnoughMemory);
  }
  xml.swap(text);
}

void Doc::Save(const std::wstring& path) const {
  if (path.empty())
    KOB_THROW(wrongParam);
  if (IsDir(path))
    KOB_THROW(wrongParam, path);
  // The whole text is made in memory first: a failure there touches no file.
  std::string xml;
  SaveToString(xml);
  FileReplaceContent(path, xml);
}

Node Doc::GetRootNode() const {
  for (const auto& child : m_document->top.children)
    if (child->kind == TreeNode::element)
      return Node(m_document, child.get());
  KOB_THROW(wrongFormat);
}

} // namespace XML
} // namespace KOB
} // namespace Brevanteclor
