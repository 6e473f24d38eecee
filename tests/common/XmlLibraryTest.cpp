// The XML module opened on first use: its failures to load are clear errors,
// and what it reads and writes is what the settings files hold.
#include "common/Errors.h"
#include "common/ErrorNames.h"
#include "common/XmlLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace {

// Drives the XML module through the real shared library, whose path is built from the compile-time
// TOVI_BIN_DIR. The tests get a Library from LoadXmlModule, which throws on failure, so they use
// the returned reference unchecked. Parse then pushes its events into a Recorder, which flattens
// them into lines in order of arrival, and Write turns an Element tree into text that is parsed
// again. Parse and Write report failure through a false result and a message.
std::string ModulePath() { return std::string(TOVI_BIN_DIR) + "/" + KOB::XmlModule::kFileName; }

TEST(XmlLibrary, AModuleThatDoesNotLoadOrHasNoEntryIsAClearError) {
  const std::string cases[] = {
      std::string(TOVI_BIN_DIR) + "/no-such-module.so",
      // A real library, but not the XML module.
      "libz.so.1",
  };
  for (const std::string& path : cases) {
    try {
      KOB::LoadXmlModule(path);
      ADD_FAILURE() << path;
    } catch (const KOB::Errors& e) {
      EXPECT_TRUE(e.IsLastError(KOB::externalResourceNotFound)) << path;
      // The path is widened one char at a time, which matches the error text only while the path
      // is plain ASCII.
      EXPECT_NE(e.ToString(true).find(std::wstring(path.begin(), path.end())), std::wstring::npos) << path;
    }
  }
  const KOB::XmlModule::Library& built = KOB::LoadXmlModule(ModulePath());
  EXPECT_EQ(&built, &KOB::LoadXmlModule(ModulePath())) << "loaded once";
}

// The events of a parse, one line each.
class Recorder : public KOB::XmlModule::Events {
public:
  std::vector<std::string> lines;
  // Left empty, it matches no element name, so a Recorder throws only when a test sets it.
  std::string throwAt; // an element whose start throws

  void StartDocument() override { lines.push_back("document"); }
  void StartElement(const std::string& qname, const std::vector<KOB::XmlModule::Attribute>& attributes) override {
    // The throw comes before the line is added, so the element that stops the parse leaves no
    // trace in lines.
    if (qname == throwAt)
      throw std::runtime_error("stop at " + qname);
    std::string line = "start " + qname;
    for (const auto& a : attributes)
      line += " [" + a.qname + "|" + a.localName + "|" + a.value + "]";
    lines.push_back(line);
  }
  void EndElement(const std::string& qname) override { lines.push_back("end " + qname); }
  // Each call makes its own line, unjoined; the expected "text t" is a single character, so it
  // cannot arrive in pieces.
  void Characters(const char* text, size_t length) override { lines.push_back("text " + std::string(text, length)); }
};

TEST(XmlLibrary, ParseTellsElementsAttributesAndTextAndRefusesWhatIsNotWellFormed) {
  const KOB::XmlModule::Library& xml = KOB::LoadXmlModule(ModulePath());
  Recorder recorder;
  std::string message;
  const std::string text = "<?xml version=\"1.0\"?>\n<a xmlns:p=\"urn:x\" p:k=\"1\" b=\"x&amp;y\">t<c/></a>";
  ASSERT_TRUE(xml.Parse(text.data(), text.size(), recorder, message)) << message;
  // The xmlns:p declaration is not listed among the attributes, p:k splits into qname p:k and
  // local name k, and &amp; arrives as a plain &.
  const std::vector<std::string> expected = {
      "document", "start a [p:k|k|1] [b|b|x&y]", "text t", "start c", "end c", "end a"};
  EXPECT_EQ(recorder.lines, expected);

  const std::string broken[] = {"<a><b></a>", "", "<a x='1' x='2'/>", "<a>&e;</a>"};
  for (const std::string& b : broken) {
    Recorder r;
    // Declared afresh for each text, so a non-empty message must come from this parse and not from
    // an earlier one.
    std::string why;
    EXPECT_FALSE(xml.Parse(b.data(), b.size(), r, why)) << b;
    EXPECT_FALSE(why.empty()) << b;
  }
  // An outside entity is never read: the text holds nothing of the file.
  Recorder outside;
  const std::string entity = "<!DOCTYPE a [<!ENTITY e SYSTEM \"/etc/passwd\">]><a>[&e;]</a>";
  // The result is ignored on purpose: refusing the text and reading it without the entity both
  // pass, as only the recorded lines count.
  xml.Parse(entity.data(), entity.size(), outside, message);
  for (const std::string& line : outside.lines)
    EXPECT_EQ(line.find("root"), std::string::npos) << line;
  // What a handler throws reaches the caller as it was thrown.
  Recorder stopping;
  stopping.throwAt = "c";
  EXPECT_THROW(xml.Parse(text.data(), text.size(), stopping, message), std::runtime_error);
}

TEST(XmlLibrary, WriteGivesADeclarationAndTabIndentedElements) {
  const KOB::XmlModule::Library& xml = KOB::LoadXmlModule(ModulePath());
  KOB::XmlModule::Element root;
  root.name = "Options";
  root.attributes = {{"a", "1"}, {"b", "x&y<\""}};
  root.children.resize(2);
  root.children[0].name = "Page";
  root.children[0].attributes = {{"Size", "A4"}};
  root.children[0].text = "t & u";
  // With neither text nor children, this element is written in the short form <Empty/>.
  root.children[1].name = "Empty";
  std::string written, message;
  ASSERT_TRUE(xml.Write(root, written, message)) << message;
  EXPECT_EQ(written, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<Options a=\"1\" b=\"x&amp;y&lt;&quot;\">\n"
                     "\t<Page Size=\"A4\">t &amp; u</Page>\n"
                     "\t<Empty/>\n"
                     "</Options>\n");
  // Read back, the same tree.
  Recorder recorder;
  ASSERT_TRUE(xml.Parse(written.data(), written.size(), recorder, message)) << message;
  // Only the root's start line is sought, so text events from the indentation do not matter;
  // finding x&y<" shows the escapes were undone.
  EXPECT_NE(std::find(recorder.lines.begin(), recorder.lines.end(), "start Options [a|a|1] [b|b|x&y<\"]"),
            recorder.lines.end());
}

} // namespace
} // namespace Brevanteclor
