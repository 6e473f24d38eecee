// The plain reader against the XML module's reader: whatever it reads, it
// reads as the module does (the same elements, attributes, text, sections,
// comments and instructions); whatever the module refuses, it leaves to the
// module.
#include "common/XMLPlainReader.h"
#include "common/XmlLibrary.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace XMLPlainReaderTestDetail {

using KOB::XmlModule::Attribute;

// What a parse told, one line per event; adjacent text joined, as a reader may
// hand a run of text in pieces.
class Recorder : public KOB::XmlModule::Events {
public:
  void StartDocument() override {}
  void StartElement(const std::string& qname, const std::vector<Attribute>& attributes) override {
    std::string line = "<" + qname;
    for (const Attribute& a : attributes)
      line += " " + a.qname + "=[" + a.value + "]";
    Add(line);
  }
  void EndElement(const std::string& qname) override { Add("</" + qname); }
  void Characters(const char* text, size_t length) override {
    if (!lines.empty() && lines.back().compare(0, 2, "T ") == 0)
      lines.back().append(text, length);
    else
      Add("T " + std::string(text, length));
  }
  void Comment(const char* text, size_t length) override { Add("C " + std::string(text, length)); }
  void StartCData() override { Add("[["); }
  void EndCData() override { Add("]]"); }
  void ProcessingInstruction(const std::string& target, const std::string& data) override {
    Add("P " + target + " " + data);
  }
  void StartPrefixMapping(const std::string& prefix, const std::string& uri) override {
    Add("NS " + prefix + " " + uri);
  }

  std::vector<std::string> lines;

private:
  void Add(const std::string& line) { lines.push_back(line); }
};

struct Outcome {
  bool read = false;
  std::vector<std::string> lines;
};

Outcome Plain(const std::string& text) {
  Recorder recorder;
  Outcome outcome;
  outcome.read = KOB::XML::PlainReader::Read(text.data(), text.size(), recorder);
  outcome.lines = recorder.lines;
  return outcome;
}

Outcome Module(const std::string& text) {
  Recorder recorder;
  std::string message;
  Outcome outcome;
  outcome.read = KOB::XmlLibrary().Parse(text.data(), text.size(), recorder, message);
  outcome.lines = recorder.lines;
  return outcome;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines)
    out += line + "\n";
  return out;
}

// Plain texts of the kinds the program's settings and indexes hold.
const char* const kPlain[] = {
    "<r/>",
    "<?xml version=\"1.0\"?><r/>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Vyk xml_x=\"1\"><a/></Vyk>\n",
    "<?xml version='1.0' encoding='utf-8'?>\r\n<r>\r\n\t<a x=\"1\" y='2'/>\r\n</r>\r\n",
    "<r a=\"&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#x1F600;\">t &amp; &#9;&#13;&#10;u</r>",
    "<r a=\"tab\there\nline\r\nend\rx\" b=\"&#9;&#10;&#13;\"/>",
    "<r>\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBD</r>",
    "<!-- before --><?pi some data?>\n<r><!--in--><?x?><![CDATA[<raw> & ]]><![CDATA[]]>a]b]]c</r><!--after-->\n",
    "<content>\n  <banner>\n    <line1>One</line1>\n    <url>https://example.org/?a=1&amp;b=2</url>\n  </banner>\n</content>",
    "<r  a = \"1\"\t\nb\n=\n'2'  ></r  >",
    "<a.b-c_d1><_e/></a.b-c_d1>",
};

// What the plain reader leaves to the module: namespaces, a DTD, other
// encodings and versions, and text that is not well-formed.
const char* const kDeclined[] = {
    "<p:r xmlns:p=\"urn:p\"/>",
    "<r xmlns=\"urn:d\"/>",
    "<r xml:lang=\"de\"/>",
    "<!DOCTYPE r><r/>",
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>",
    "<?xml version=\"1.1\"?><r/>",
    "\xEF\xBB\xBF<r/>",
    "<r>&nbsp;</r>",
    "<\xC3\xA4/>",
    "",
    "   ",
    "<r>",
    "<r></s>",
    "<r/><s/>",
    "text<r/>",
    "<r/>text",
    "<r a=\"1\" a=\"2\"/>",
    "<r a=1/>",
    "<r a=\"<\"/>",
    "<r a=\"1\"b=\"2\"/>",
    "<r>]]></r>",
    "<r><!-- a -- b --></r>",
    "<r><!-- a ---></r>",
    "<r>&#0;</r>",
    "<r>&#xD800;</r>",
    "<r>&#x110000;</r>",
    "<r>&#xFFFE;</r>",
    "<r>\x01</r>",
    "<r>\xC3</r>",
    "<r>\xC0\x80</r>",
    "<r>\xED\xA0\x80</r>",
    "<r>\xEF\xBF\xBE</r>",
    "<r><?xml version=\"1.0\"?></r>",
    "<r><?XmL data?></r>",
    "<r><![CDATA[open</r>",
    " <?xml version=\"1.0\"?><r/>",
    "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?><r/>",
    "<?xml version=\"1.0\"encoding=\"UTF-8\"?><r/>",
    "<r>&amp</r>",
    "<r>&#x;</r>",
    "< r/>",
    "<![CDATA[x]]><r/>",
};

TEST(XMLPlainReader, ReadsPlainTextAsTheModuleDoes) {
  for (const char* text : kPlain) {
    const Outcome plain = Plain(text);
    const Outcome module = Module(text);
    ASSERT_TRUE(module.read) << text;
    EXPECT_TRUE(plain.read) << text;
    EXPECT_EQ(Joined(plain.lines), Joined(module.lines)) << text;
  }
}

TEST(XMLPlainReader, LeavesTheRestToTheModule) {
  for (const char* text : kDeclined)
    EXPECT_FALSE(Plain(text).read) << text;
}

// Texts near the plain ones, each changed in a few places by a character that
// matters to XML: whatever of them the plain reader reads, the module reads the
// same, and nothing the module refuses is read.
TEST(XMLPlainReader, NeverReadsWhatTheModuleWouldNotOrReadsItOtherwise) {
  const std::string pieces[] = {"<",  ">",  "/",  "&",    "\"",   "'",   "=",  " ",  "\n",  "\r", "]",
                                "!",  "-",  "?",  "&amp;", "&#",  ";",   "x",  "a",  ":",   "\xC3", "\xA4",
                                "\t", "<!--", "-->", "<![CDATA[", "]]>", "</a>", "<a>", "\x01"};
  std::mt19937 random(2026);
  size_t read = 0;
  for (int round = 0; round < 6000; ++round) {
    std::string text = kPlain[random() % (sizeof kPlain / sizeof kPlain[0])];
    const int changes = 1 + static_cast<int>(random() % 3);
    for (int c = 0; c < changes && !text.empty(); ++c) {
      const size_t at = random() % text.size();
      const std::string& piece = pieces[random() % (sizeof pieces / sizeof pieces[0])];
      switch (random() % 3) {
      case 0: text.erase(at, 1 + random() % 3); break;
      case 1: text.insert(at, piece); break;
      default: text.replace(at, 1, piece); break;
      }
    }
    const Outcome plain = Plain(text);
    if (!plain.read)
      continue;
    ++read;
    const Outcome module = Module(text);
    ASSERT_TRUE(module.read) << text;
    ASSERT_EQ(Joined(plain.lines), Joined(module.lines)) << text;
  }
  // The changes leave a good share readable, so the comparison has something to compare.
  EXPECT_GT(read, 300u);
}

} // namespace XMLPlainReaderTestDetail
} // namespace Brevanteclor
