/*
 * Tests an XML document class and its node handles by building, loading, editing and saving small
 * documents. A document and its nodes share one tree, so a node stays usable after its document is
 * gone or has loaded something else. Expected errors are collected as lists by one helper and
 * compared by code, usually that of the last entry. Saved text is judged in several ways: against
 * literal text, by xmllint, by reading it back, and against what Poco's DOM writer makes of the
 * same input. File tests work in a private folder whose listing reveals leftovers.
 */
#include "common/XMLDoc.h"
#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "common/XMLNode.h"
#include "common/XMLPocoAutoPtr.h"
#include "common/XMLTree.h"

#include <Poco/DOM/AutoPtr.h>
#include <Poco/DOM/DOMParser.h>
#include <Poco/DOM/DOMWriter.h>
#include <Poco/DOM/Document.h>
#include <Poco/DOM/Element.h>
#include <Poco/SAX/XMLReader.h>
#include <Poco/XML/XMLWriter.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace Brevanteclor {
namespace XMLDocTestDetail {

using KOB::Errors;
using KOB::XML::Doc;
using KOB::XML::Node;

// Runs `action`; answers the error list it raised, or fails the test when it raised none.
Errors Raised(const std::function<void()>& action) {
  try {
    action();
  } catch (const Errors& errors) {
    return errors;
  }
  // ADD_FAILURE records the failure and carries on. The empty list then makes LastCode answer an
  // empty string, so a comparison with an expected code fails too.
  ADD_FAILURE() << "no KOB::Errors raised";
  return Errors();
}

// The two ends of a list can differ: for a broken file the first entry is expected to be the
// format error and the last to name the path.
std::string LastCode(const Errors& errors) { return errors.empty() ? std::string() : errors.back().GetCode(); }
std::string FirstCode(const Errors& errors) { return errors.empty() ? std::string() : errors.front().GetCode(); }

// A file that cannot be opened reads as an empty string. Binary mode keeps the bytes as they are.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// For ASCII only, which is why the test with an umlaut in the path adds that letter as a wide
// literal.
std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

class TempFolder {
public:
  TempFolder() {
    char dir[] = "/tmp/tovi-xml-XXXXXX";
    if (mkdtemp(dir))
      m_path = dir;
  }
  // An empty path means mkdtemp failed, and then there is nothing to remove.
  ~TempFolder() {
    if (!m_path.empty())
      std::system(("rm -rf '" + m_path + "'").c_str());
  }
  // An empty name gives the folder itself with a slash at the end, which one test uses to save
  // onto a folder.
  std::string Path(const std::string& name) const { return m_path + "/" + name; }
  // Lists hidden names too, so a temporary file starting with a dot is noticed. readdir has no
  // fixed order; the tests expect a single name, so they need no sorting.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    if (DIR* dir = opendir(m_path.c_str())) {
      while (dirent* entry = readdir(dir))
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
          names.push_back(entry->d_name);
      closedir(dir);
    }
    return names;
  }

private:
  std::string m_path;
};

// xmllint as the outside judge of well-formedness; answers its messages, empty when it accepts.
bool XmlLintAccepts(const std::string& path, std::string& messages) {
  // With stderr joined to stdout, a mere warning also counts as a rejection, and so does a missing
  // xmllint: the shell then reports it and the exit status is not 0.
  FILE* pipe = popen(("xmllint --noout '" + path + "' 2>&1").c_str(), "r");
  if (!pipe)
    return false;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof(buf), pipe))
    messages.append(buf, n);
  return pclose(pipe) == 0 && messages.empty();
}

// Lowers the file-size limit for the life of the object, so that writes past it
// fail with EFBIG instead of killing the process.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    // The signal is ignored before the limit drops, and the destructor restores the limit before
    // the old handler, so no write meets the lowered limit while the default action, which ends
    // the process, is in force.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limit = m_old;
    // Only the soft limit changes; raising it back up to the untouched hard limit needs no
    // privilege.
    limit.rlim_cur = bytes;
    m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  bool IsActive() const { return m_active; }

private:
  rlimit m_old;
  void (*m_oldHandler)(int);
  bool m_active = false;
};

// Two a elements, of which only the first has an attribute, with a b between them: enough to tell
// the first match from all matches.
const char* const kTreeText = "<?xml version=\"1.0\"?>\n<r>\n\t<a x=\"1\"/>\n\t<b/>\n\t<a/>\n</r>\n";

} // namespace XMLDocTestDetail

namespace XMLDocTestDetail {

TEST(XMLDoc, NewDocumentSavesInTheFixedFormat) {
  TempFolder folder;
  Doc doc(L"Root", "");
  std::string text;
  doc.SaveToString(text);
  EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root/>\n");

  Node root = doc.GetRootNode();
  Node a = root.Add(L"a");
  a.AddAttribute(L"x", L"1");
  // An element that holds only text stays on one line, while one with child elements is spread
  // over several.
  a.Add(L"b").SetValue(L"v");
  root.Add(L"c");
  const std::string path = folder.Path("settings.xml");
  doc.Save(Wide(path));
  const std::string saved = ReadFile(path);
  EXPECT_EQ(saved, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<Root>\n"
                   "\t<a x=\"1\">\n"
                   "\t\t<b>v</b>\n"
                   "\t</a>\n"
                   "\t<c/>\n"
                   "</Root>\n");
  EXPECT_EQ(saved.find('\r'), std::string::npos);
  // text still holds the first document, so this also shows that SaveToString replaces and does
  // not append.
  doc.SaveToString(text);
  EXPECT_EQ(text, saved);
}

TEST(XMLDoc, LanguageBecomesXmlLang) {
  Doc doc(L"Root", "en");
  EXPECT_EQ(doc.GetRootNode().GetAttributeValue(L"xml:lang"), L"en");
  EXPECT_EQ(doc.GetRootNode().GetName(), L"Root");
  // A quote in the language cannot break the template.
  Doc odd(L"Root", "x\"y<z&");
  EXPECT_EQ(odd.GetRootNode().GetAttributeValue(L"xml:lang"), L"x\"y<z&");
  EXPECT_EQ(LastCode(Raised([] { Doc(L"", "en"); })), "KOB::wrongParam");
  EXPECT_EQ(LastCode(Raised([] { Doc(L"two words", ""); })), "KOB::wrongParam");
}

// Names and values outside ASCII, markup characters and a declared namespace:
// the saved file must satisfy xmllint and read back to the same text.
TEST(XMLDoc, SavedFilePassesXmllintAndRoundTripsNonAscii) {
  TempFolder folder;
  // Covers markup, both kinds of quotes, a character beyond U+FFFF, a tab and a line break. In an
  // attribute a parser turns a raw tab or line break into a space, so the exact comparison below
  // holds only if they are written as character references.
  const std::wstring euro = L"Preis \u20AC 5 <&> \"quoted\" 'single' \u65E5\u672C \U0001F600 tab\there\nline";
  Doc doc(L"Einstellungen", "de");
  Node root = doc.GetRootNode();
  // Must come before p:scoped is added: a name with an undeclared prefix is refused.
  root.AddAttribute(L"xmlns:p", L"urn:tovi:test");
  Node item = root.Add(L"\u00C4nderung");
  item.SetValue(euro);
  item.AddAttribute(L"gr\u00F6\u00DFe", euro);
  root.Add(L"p:scoped").SetValue(L"\u00DF");
  // The same file name twice: here as UTF-8 bytes for the narrow file functions, below as wide
  // text for the document.
  const std::string path = folder.Path("umlaut-\xC3\xA4.xml");
  doc.Save(Wide(folder.Path("umlaut-")) + L"\u00E4.xml");

  std::string messages;
  EXPECT_TRUE(XmlLintAccepts(path, messages)) << messages;

  Doc loaded(Wide(folder.Path("umlaut-")) + L"\u00E4.xml");
  Node back = loaded.GetRootNode().Get(L"\u00C4nderung");
  EXPECT_EQ(back.GetValue(), euro);
  EXPECT_EQ(back.GetAttributeValue(L"gr\u00F6\u00DFe"), euro);
  EXPECT_EQ(loaded.GetRootNode().Get(L"p:scoped").GetValue(), L"\u00DF");
  EXPECT_EQ(loaded.GetRootNode().GetAttributeValue(L"xml:lang"), L"de");

  // The raw bytes hold UTF-8, not character references.
  EXPECT_NE(ReadFile(path).find("\xE2\x82\xAC"), std::string::npos);
}

TEST(XMLDoc, SaveReplacesAnExistingFileWhole) {
  TempFolder folder;
  const std::string path = folder.Path("options.xml");
  Doc doc(L"Vyk", "");
  doc.GetRootNode().Add(L"first");
  doc.Save(Wide(path));
  const std::string first = ReadFile(path);

  doc.GetRootNode().Add(L"second").SetValue(L"2");
  doc.Save(Wide(path));
  const std::string second = ReadFile(path);
  EXPECT_NE(first, second);
  EXPECT_TRUE(Doc(Wide(path)).GetRootNode().Has(L"second"));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"options.xml"}) << "a temporary file was left behind";

  // Never onto a folder, never with an empty path.
  EXPECT_EQ(LastCode(Raised([&] { doc.Save(Wide(folder.Path(""))); })), "KOB::wrongParam");
  EXPECT_EQ(LastCode(Raised([&] { doc.Save(L""); })), "KOB::wrongParam");
  // A folder that does not exist: an error, nothing created.
  EXPECT_FALSE(Raised([&] { doc.Save(Wide(folder.Path("missing/options.xml"))); }).empty());
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"options.xml"});
}

// A write that fails part way (here: the file-size limit) must leave the old
// settings byte for byte and no partial file anywhere.
TEST(XMLDoc, FailedSaveKeepsTheOldFileAndLeavesNoPartialFile) {
  TempFolder folder;
  const std::string path = folder.Path("settings.xml");
  const std::string old = "<?xml version=\"1.0\"?>\n<Vyk><keep/></Vyk>\n";
  WriteFile(path, old);

  Doc big(L"Vyk", "");
  Node root = big.GetRootNode();
  for (int i = 0; i < 2000; ++i)
    root.Add(L"entry").SetValue(L"some text that makes the document large");
  {
    // 2000 entries of more than 50 bytes each make over 100,000 bytes, so both saves hit the limit
    // of 4096. The block ends the limit before the files are inspected and the document is saved
    // again.
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.IsActive());
    EXPECT_FALSE(Raised([&] { big.Save(Wide(path)); }).empty());
    // This target did not exist before, and the listing below shows that it was not created
    // either.
    EXPECT_FALSE(Raised([&] { big.Save(Wide(folder.Path("new.xml"))); }).empty());
  }
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"settings.xml"});

  // Once the disk takes it again, the same document saves.
  big.Save(Wide(path));
  EXPECT_EQ(Doc(Wide(path)).GetRootNode().Get(L"entry").GetValue(), L"some text that makes the document large");
}

TEST(XMLDoc, LoadFailuresAreErrorListsAndKeepTheDocument) {
  TempFolder folder;
  Doc doc{std::string(kTreeText)};
  const Node before = doc.GetRootNode();

  // Load takes a narrow string as XML text and a wide one as a file path, so the two empty
  // arguments below test different overloads.
  EXPECT_EQ(LastCode(Raised([&] { doc.Load(std::string("<r><unclosed")); })), "KOB::wrongFormat");
  EXPECT_EQ(LastCode(Raised([&] { doc.Load(std::string()); })), "KOB::wrongParam");
  EXPECT_EQ(LastCode(Raised([&] { doc.Load(std::wstring()); })), "KOB::wrongParam");
  EXPECT_EQ(LastCode(Raised([&] { doc.Load(Wide(folder.Path("absent.xml"))); })), "KOB::wrongParam");

  WriteFile(folder.Path("empty.xml"), "");
  // An existing file with nothing in it is bad content, not a bad argument, so its code differs
  // from that of an empty string.
  EXPECT_EQ(LastCode(Raised([&] { doc.Load(Wide(folder.Path("empty.xml"))); })), "KOB::wrongFormat");
  WriteFile(folder.Path("broken.xml"), "<r>");
  const Errors broken = Raised([&] { doc.Load(Wide(folder.Path("broken.xml"))); });
  EXPECT_EQ(FirstCode(broken), "KOB::wrongFormat");
  EXPECT_EQ(broken.back().GetData1(), Wide(folder.Path("broken.xml")));

  // The node taken before the failures still equals the root, so no failed load replaced the tree.
  EXPECT_EQ(doc.GetRootNode(), before);
  EXPECT_TRUE(doc.GetRootNode().Has(L"b"));
}

// Entity expansion that would grow without bound ends in an error, promptly.
TEST(XMLDoc, EntityExpansionBombIsRefused) {
  std::string text = "<?xml version=\"1.0\"?><!DOCTYPE z [<!ENTITY e0 \"lollollollollol\">";
  // Each entity holds ten references to the one before: 15 characters in e0 become 150 in e1 and
  // 150,000,000,000 in e10.
  for (int i = 1; i <= 10; ++i) {
    text += "<!ENTITY e" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k)
      text += "&e" + std::to_string(i - 1) + ";";
    text += "\">";
  }
  text += "]><z>&e10;</z>";
  EXPECT_EQ(LastCode(Raised([&] { Doc doc(text); })), "KOB::wrongFormat");
}

TEST(XMLDoc, ChildElements) {
  Doc doc{std::string(kTreeText)};
  Node r = doc.GetRootNode();
  EXPECT_TRUE(r.Has(L"a"));
  EXPECT_FALSE(r.Has(L"c"));
  Node a = r.Get(L"a");
  EXPECT_EQ(a.GetAttributeValue(L"x"), L"1");

  // Filled with five entries beforehand to show that Enumerate replaces the content.
  std::vector<Node> nodes(5, r);
  r.Enumerate(nodes, L"a");
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0], a);
  EXPECT_NE(nodes[1], a);
  // An empty name asks for all child elements; the line breaks and tabs between them are not
  // counted.
  r.Enumerate(nodes, L"");
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[1].GetName(), L"b");
  // The node called lives in the vector that receives the result, so Enumerate must be done with
  // the node before it clears the vector; here the result is empty.
  nodes[2].Enumerate(nodes, L"");
  EXPECT_TRUE(nodes.empty());

  const Errors missing = Raised([&] { r.Get(L"c"); });
  EXPECT_EQ(LastCode(missing), "KOB::itemNotFound");
  EXPECT_EQ(missing.back().GetData1(), L"c");

  Node added = r.Add(L"d");
  EXPECT_EQ(r.Get(L"d"), added);
  r.Enumerate(nodes, L"");
  EXPECT_EQ(nodes.back(), added);
}

TEST(XMLDoc, Attributes) {
  Doc doc{std::string(kTreeText)};
  Node a = doc.GetRootNode().Get(L"a");
  EXPECT_TRUE(a.HasAttribute(L"x"));
  EXPECT_FALSE(a.HasAttribute(L"X"));

  struct Case {
    std::function<void()> action;
    const char* code;
  };
  const Case cases[] = {
      {[&] { a.GetAttributeValue(L"y"); }, "KOB::itemNotFound"},
      {[&] { a.SetAttributeValue(L"y", L"2"); }, "KOB::itemNotFound"},
      {[&] { a.RemoveAttribute(L"y"); }, "KOB::itemNotFound"},
      {[&] { a.AddAttribute(L"x", L"2"); }, "KOB::itemAlreadyExists"},
  };
  for (const Case& c : cases) {
    const Errors errors = Raised(c.action);
    EXPECT_EQ(LastCode(errors), c.code);
    if (!errors.empty()) {
      EXPECT_TRUE(errors.back().GetData1() == L"y" || errors.back().GetData1() == L"x");
    }
  }

  a.SetAttributeValue(L"x", L"2");
  EXPECT_EQ(a.GetAttributeValue(L"x"), L"2");
  a.AddAttribute(L"z", L"");
  a.AddAttribute(L"m", L"3");
  // The old entry must vanish, and the names come in the order they were added, not sorted.
  std::vector<std::wstring> names{L"stale"};
  a.GetAttributeNames(names);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"x", L"z", L"m"}));
  a.RemoveAttribute(L"z");
  a.GetAttributeNames(names);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"x", L"m"}));
  doc.GetRootNode().Get(L"b").GetAttributeNames(names);
  EXPECT_TRUE(names.empty());
}

TEST(XMLDoc, TextValue) {
  Doc doc(std::string("<r>\n\t<a/><c><![CDATA[cdata]]></c>\n</r>"));
  Node r = doc.GetRootNode();
  // Only the text before the first child counts, not the line break after c. A CDATA section is
  // not taken as the value either, hence the empty string for c.
  EXPECT_EQ(r.GetValue(), L"\n\t");
  Node c = r.Get(L"c");
  EXPECT_EQ(c.GetValue(), L"");
  c.SetValue(L"text");
  EXPECT_EQ(c.GetValue(), L"text");

  Node a = r.Get(L"a");
  a.SetValue(L"v");
  a.SetValue(L"w");
  EXPECT_EQ(a.GetValue(), L"w");
  std::string saved;
  doc.SaveToString(saved);
  EXPECT_NE(saved.find("<a>w</a>"), std::string::npos) << saved;

  Node e = r.Add(L"e");
  e.SetValue(L"");
  EXPECT_EQ(e.GetValue(), L"");
}

// What the DOM would take but no parser would read back is refused up front.
TEST(XMLDoc, RefusesNamesAndTextThatCannotBeSaved) {
  Doc doc(L"r", "");
  Node r = doc.GetRootNode();
  // Gives the refused SetAttributeValue a target that exists, so its value can be compared
  // afterwards.
  r.AddAttribute(L"a", L"1");
  struct Case {
    const char* what;
    std::function<void()> action;
  };
  const Case cases[] = {
      {"empty Has", [&] { r.Has(L""); }},
      {"empty Get", [&] { r.Get(L""); }},
      {"empty Add", [&] { r.Add(L""); }},
      {"empty HasAttribute", [&] { r.HasAttribute(L""); }},
      {"empty GetAttributeValue", [&] { r.GetAttributeValue(L""); }},
      {"empty SetAttributeValue", [&] { r.SetAttributeValue(L"", L"v"); }},
      {"empty AddAttribute", [&] { r.AddAttribute(L"", L"v"); }},
      {"empty RemoveAttribute", [&] { r.RemoveAttribute(L""); }},
      {"space in name", [&] { r.Add(L"a b"); }},
      {"digit first", [&] { r.Add(L"1a"); }},
      {"markup in name", [&] { r.Add(L"a<b"); }},
      {"unbound prefix", [&] { r.Add(L"q:c"); }},
      {"xmlns element", [&] { r.Add(L"xmlns:c"); }},
      {"two colons", [&] { r.AddAttribute(L"a:b:c", L"v"); }},
      {"bad attribute name", [&] { r.AddAttribute(L"a=b", L"v"); }},
      {"unbound attribute prefix", [&] { r.AddAttribute(L"q:x", L"v"); }},
      {"control character in text", [&] { r.SetValue(std::wstring(L"a\x01z")); }},
      {"NUL in attribute", [&] { r.SetAttributeValue(L"a", std::wstring(L"a\0z", 3)); }},
      {"U+FFFE in new attribute", [&] { r.AddAttribute(L"b", L"\uFFFE"); }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LastCode(Raised(c.action)), "KOB::wrongParam") << c.what;
  }
  // The refusals must leave no trace: no child, the old value of a, no attribute b.
  std::vector<Node> children;
  r.Enumerate(children, L"");
  EXPECT_TRUE(children.empty());
  EXPECT_EQ(r.GetAttributeValue(L"a"), L"1");
  EXPECT_FALSE(r.HasAttribute(L"b"));
}

TEST(XMLDoc, NodesShareAndKeepTheirDocument) {
  // The temporary document ends with this statement; the node alone keeps the tree alive.
  Node kept = Doc(L"r", "").GetRootNode();
  kept.Add(L"child").SetValue(L"alive");
  EXPECT_EQ(kept.Get(L"child").GetValue(), L"alive");

  Doc doc{std::string(kTreeText)};
  Node oldRoot = doc.GetRootNode();
  doc.Load(std::string("<other/>"));
  EXPECT_EQ(oldRoot.GetName(), L"r");
  EXPECT_TRUE(oldRoot.Has(L"b"));
  EXPECT_EQ(doc.GetRootNode().GetName(), L"other");

  // Copies share one DOM.
  Doc copy = doc;
  copy.GetRootNode().Add(L"shared");
  EXPECT_TRUE(doc.GetRootNode().Has(L"shared"));
  EXPECT_TRUE(kept.GetDoc().GetRootNode() == kept);
}

// The text Poco's DOM reader and writer make of xml, with the options the
// settings files were always written with: the files our users already have.
std::string PocoRewritten(const std::string& xml) {
  Poco::XML::DOMParser parser;
  // No external entity is fetched while making the comparison text.
  parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_GENERAL_ENTITIES, false);
  parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_PARAMETER_ENTITIES, false);
  // parseString hands over a reference that the caller must release; AutoPtr takes it without
  // adding one.
  Poco::XML::AutoPtr<Poco::XML::Document> document = parser.parseString(xml);
  Poco::XML::DOMWriter writer;
  writer.setOptions(Poco::XML::XMLWriter::WRITE_XML_DECLARATION | Poco::XML::XMLWriter::PRETTY_PRINT);
  writer.setNewLine("\n");
  std::ostringstream out;
  writer.writeNode(out, document);
  return out.str();
}

// A document read and saved again comes out byte for byte as the DOM library
// the settings were written with before would write it.
TEST(XMLDoc, SavesAsTheDomWriterBefore) {
  const char* const texts[] = {
      "<r/>",
      "<?xml version=\"1.0\"?>\n<r>\n\t<a x=\"1\"/>\n\t<b/>\n\t<a/>\n</r>\n",
      "<r><a><b>v</b></a><c/><d><e/><f>t</f></d></r>",
      "<r z=\"1\" a=\"2\" m=\"&quot;&amp;&lt;&gt;&apos;\" t=\"a&#9;b&#10;c&#13;\"/>",
      "<r>text &amp; &lt;more&gt; \"q\" 'a'<a/>tail</r>",
      "<r><a>one</a>between<b/></r>",
      "<r><!-- a comment --><a/><!--x--></r>",
      "<!-- before --><r/>",
      "<r><?pi data here?><a/><?bare?></r>",
      "<?top data?><r/>",
      "<r><c><![CDATA[<raw> & ]]></c><d>x<![CDATA[y]]>z</d></r>",
      "<r xml:lang=\"de\">\u00c4nderung \xe2\x82\xac</r>",
      "<r>\n  <a>  </a>\n</r>",
  };
  for (const char* text : texts) {
    std::string ours;
    Doc(std::string(text)).SaveToString(ours);
    EXPECT_EQ(ours, PocoRewritten(text)) << text;
  }
  // Where the DOM writer went its own way: two CDATA sections that together
  // hold "]]>" stay two (it joined them and wrote a file no reader takes), the
  // namespace declarations stay where they were (it moved them onto the elements
  // that use them and gave the default namespace a made-up prefix), and the DTD
  // is left out (its entities are expanded).
  struct Kept {
    const char* text;
    const char* saved;
  };
  const Kept kept[] = {
      {"<r><c><![CDATA[a]]]]><![CDATA[>b]]></c></r>", "<r>\n\t<c><![CDATA[a]]]]><![CDATA[>b]]></c>\n</r>\n"},
      {"<r xmlns:p=\"urn:p\"><p:a p:b=\"1\"/></r>", "<r xmlns:p=\"urn:p\">\n\t<p:a p:b=\"1\"/>\n</r>\n"},
      {"<r xmlns=\"urn:d\"><a/></r>", "<r xmlns=\"urn:d\">\n\t<a/>\n</r>\n"},
      {"<!DOCTYPE r [<!ENTITY e \"ent\"><!-- in the DTD -->]><r>&e;</r>", "<r>ent</r>\n"},
  };
  for (const Kept& k : kept) {
    std::string ours;
    Doc(std::string(k.text)).SaveToString(ours);
    EXPECT_EQ(ours, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + k.saved) << k.text;
    // Saving what was just saved must change nothing, so repeated saves do not drift.
    std::string again;
    Doc(ours).SaveToString(again);
    EXPECT_EQ(again, ours) << k.text;
  }
}

// Nesting beyond the bound is refused, not followed down the stack.
TEST(XMLDoc, DeepNestingIsRefused) {
  std::string deep;
  for (int i = 0; i < Doc::kMaxDepth; ++i)
    deep += "<a>";
  for (int i = 0; i < Doc::kMaxDepth; ++i)
    deep += "</a>";
  // Exactly kMaxDepth levels load, save and load again; the extra b element around them makes one
  // level too many.
  Doc within(deep);
  std::string saved;
  within.SaveToString(saved);
  EXPECT_EQ(Doc(saved).GetRootNode().GetName(), L"a");
  EXPECT_EQ(LastCode(Raised([&] { Doc("<b>" + deep + "</b>"); })), "KOB::wrongFormat");
}

TEST(XMLDoc, WrappingChecks) {
  using KOB::XML::PocoAutoPtr;
  // The const and the mutable arrow operator are tested separately, each on a null pointer.
  const PocoAutoPtr<Poco::XML::Document> empty;
  EXPECT_EQ(LastCode(Raised([&] { empty->documentElement(); })), "KOB::inconsistency");
  PocoAutoPtr<Poco::XML::Document> emptyMutable;
  EXPECT_EQ(LastCode(Raised([&] { emptyMutable->documentElement(); })), "KOB::inconsistency");
  EXPECT_EQ(LastCode(Raised([&] { Doc{std::shared_ptr<KOB::XML::Tree>()}; })), "KOB::wrongParam");

  Doc doc(L"r", "");
  Doc other(L"s", "");
  const std::shared_ptr<KOB::XML::Tree>& tree = doc.GetDocument();
  // A new document has nothing before its root element, so the first child of top is the root.
  KOB::XML::TreeNode* root = tree->top.children.front().get();
  EXPECT_EQ(LastCode(Raised([&] { Node(tree, nullptr); })), "KOB::wrongParam");
  // The node is real but belongs to another tree; the handle would then keep the wrong tree alive.
  EXPECT_EQ(LastCode(Raised([&] { Node(other.GetDocument(), root); })), "KOB::wrongParam");
  EXPECT_EQ(LastCode(Raised([&] { Node(tree, &tree->top); })), "KOB::wrongParam");
  EXPECT_EQ(Node(tree, root), doc.GetRootNode());
  // Nor a node that is not an element of it.
  Node(tree, root).SetValue(L"text");
  // After SetValue the first child is the text node.
  EXPECT_EQ(LastCode(Raised([&] { Node(tree, root->children.front().get()); })), "KOB::wrongParam");

  // A document whose element was taken away has no root.
  Doc bare{std::make_shared<KOB::XML::Tree>()};
  // An empty tree can be wrapped; the missing root is noticed only when it is asked for.
  EXPECT_EQ(LastCode(Raised([&] { bare.GetRootNode(); })), "KOB::wrongFormat");
}

} // namespace XMLDocTestDetail
} // namespace Brevanteclor
