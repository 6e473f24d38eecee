/*
 * Checks that property trees survive the way into XML text, files and document nodes and back, and
 * that bad input ends in a known error code. Trees to be written are built as ExProperty and go
 * out through PropToFileSAX or PropToNode. Reading through FileToPropSAX, XMLTextToProp or
 * NodeToProp fills a plain Property, which is compared value by value or loaded into a
 * TableStructure. As the writer takes only the ExProperty form, a tree that was read must pass
 * through Rewritable before it can be written again. Tests that use files work in a scratch folder
 * named for the test.
 */
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/PropertyTreeSupport.h"

#include "common/XMLDoc.h"
#include "common/XMLNode.h"
#include "engine/properties/Property.h"
#include "engine/properties/PropertyFiles.h"
#include "engine/templates/TableStructure.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace PropertyFilesTest {

using namespace EngineTest;
using namespace PropertyTreeSupport;

// Opened in binary so that line ends are compared as they stand in the file. A file that can't be
// opened gives an empty string, not an error, so a missing file shows up as a failed comparison.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what the file held. The stream closes on return, so the bytes are on hand for whoever
// opens the path next.
void WriteAll(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary);
  out << data;
}

// Widens each byte by itself, which is right for ASCII only: a two-byte UTF-8 letter would become
// two wide characters. Use it for plain paths, not for text under test.
std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Names, attributes, values and subs equal, in order.
bool SameTree(const Property& a, const Property& b) {
  // The sizes must be compared before the walk below: it steps through b.subs without an end check
  // of its own. Attributes are compared as a list, so the same pairs in another order count as
  // different.
  if (a.name != b.name || a.attrs != b.attrs || a.value != b.value || a.subs.size() != b.subs.size())
    return false;
  auto i = b.subs.begin();
  for (const Property& s : a.subs)
    if (!SameTree(s, *i++))
      return false;
  return true;
}

// A read tree written again: leaves with their values, parents with subs.
void Copy(const Property& from, ExProperty& to) {
  // Recurses into the node that AddSub returns, so each level is filled in place. A parent's own
  // text is dropped: from <a>x<b>y</b></a> only the y is carried over.
  for (const Property& sub : from.subs) {
    if (sub.subs.empty())
      to.AddSub(sub.name, true, false, sub.value, sub.attrs);
    else
      Copy(sub, to.AddSub(sub.name, true, false, sub.attrs));
  }
}

// The root follows the same rule as Copy: its value is kept only when it has no subs.
ExProperty Rewritable(const Property& p) {
  ExProperty root(p.name, true, false, p.subs.empty() ? p.value : std::wstring(), p.attrs);
  Copy(p, root);
  return root;
}

// Whole files are compared, since indentation, the closing line break and the short form of empty
// elements are part of what is checked.
TEST(EnginePropertyFiles, WrittenBytes) {
  const std::string dir = MakeScratchDir("property-files-bytes");
  ExProperty root(L"Root", true, false, Attrs{{L"ver", L"1"}});
  root.AddSub(L"A", true, false, L"1", Attrs());
  // AddSub returns the new sub, so the chained call puts C inside B and not beside it.
  root.AddSub(L"B", true, false, Attrs()).AddSub(L"C", true, false, L"x", Attrs());
  root.AddSub(L"D", true, false, Attrs());
  PropToFileSAX(root, W(dir + "/root.xml"));
  EXPECT_EQ(ReadAll(dir + "/root.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<Root ver=\"1\">\n"
                                        "\t<A>1</A>\n"
                                        "\t<B>\n"
                                        "\t\t<C>x</C>\n"
                                        "\t</B>\n"
                                        "\t<D/>\n"
                                        "</Root>\n");

  // A structure written without defaults: its name, a default line, a line
  // with its position, type and name.
  TableStructure invoice(L"Invoice");
  // The first line has nothing but defaults (position 0, automatic, no name) and so shrinks to an
  // empty Col. The second differs in position, type and name, and each difference becomes an
  // element.
  invoice.SetCols({VertLine(0, VertLine::automatic, L"", L""), VertLine(72, VertLine::text, L"Amount", L"")});
  ExProperty ts(L"TS", true, false, Attrs());
  invoice.Save(ts, false);
  PropToFileSAX(ts, W(dir + "/invoice.xml"));
  EXPECT_EQ(ReadAll(dir + "/invoice.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                           "<TS>\n"
                                           "\t<Name>Invoice</Name>\n"
                                           "\t<Col/>\n"
                                           "\t<Col>\n"
                                           "\t\t<X1>72</X1>\n"
                                           "\t\t<Type>text</Type>\n"
                                           "\t\t<Name>Amount</Name>\n"
                                           "\t</Col>\n"
                                           "</TS>\n");
  // Reading back shows that what was left out is filled in again: the empty Col must load as an
  // automatic line at 0.
  Property read;
  FileToPropSAX(W(dir + "/invoice.xml"), read);
  TableStructure back;
  back.Load(read);
  EXPECT_EQ(back, invoice);

  ExProperty bare(L"Root", true, false, Attrs());
  PropToFileSAX(bare, W(dir + "/bare.xml"));
  EXPECT_EQ(ReadAll(dir + "/bare.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root/>\n");

  // Attributes sorted, a repeated name once with its last value; escapes.
  ExProperty escaped(L"E", true, false, L"a&b<c>d\"e'f\tg", Attrs{{L"b", L"2"}, {L"a", L"1"}, {L"b", L"&<>\"\t\n\r"}});
  // Tab and line breaks become character references in the attribute, because an XML reader turns
  // raw ones there into blanks. In element text a tab survives as it is, so it is written raw, as
  // is the single quote.
  PropToFileSAX(escaped, W(dir + "/escaped.xml"));
  EXPECT_EQ(ReadAll(dir + "/escaped.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                           "<E a=\"1\" b=\"&amp;&lt;&gt;&quot;&#x9;&#xA;&#xD;\">"
                                           "a&amp;b&lt;c&gt;d&quot;e'f\tg</E>\n");
  Property escapedBack;
  FileToPropSAX(W(dir + "/escaped.xml"), escapedBack);
  EXPECT_EQ(escapedBack.value, escaped.value);
  // Compared with the sorted list, not with escaped.attrs: the writer has changed the order and
  // kept only the last b.
  EXPECT_EQ(escapedBack.attrs, (Attrs{{L"a", L"1"}, {L"b", L"&<>\"\t\n\r"}}));
  // The last character lies beyond U+FFFF and must come out as one four-byte UTF-8 sequence, not
  // as two encoded surrogate halves.
  ExProperty utf(L"\u00c9t\u00e9", true, false, L"\u20ac \U0001F600", Attrs());
  PropToFileSAX(utf, W(dir + "/utf.xml"));
  EXPECT_NE(ReadAll(dir + "/utf.xml").find("<\xc3\x89t\xc3\xa9>\xe2\x82\xac \xf0\x9f\x98\x80</"), std::string::npos);
}

TEST(EnginePropertyFiles, WritingRefusals) {
  const std::string dir = MakeScratchDir("property-files-refused");
  const std::wstring path = W(dir + "/out.xml");
  // Put there before the refused writes, so that the check after them can tell an untouched file
  // from one that was emptied or replaced.
  WriteAll(dir + "/out.xml", "old");
  // XML 1.0 has no way to hold U+0001, not even as a character reference, so escaping can't rescue
  // this value.
  EXPECT_EQ(ThrownCode([&] { PropToFileSAX(ExProperty(L"R", true, false, L"a\u0001b", Attrs()), path); }),
            "WRT::fileIO");
  // A text with no UTF-8 form is no XML text at all.
  EXPECT_EQ(ThrownCode([&] { PropToFileSAX(ExProperty(L"R", true, false, L"\xD800", Attrs()), path); }),
            "WRT::unknown");
  // Names are checked: written as they stand, they would make a file that
  // no reader takes ("<a b/>" is an element a with a broken attribute).
  for (const wchar_t* name : {L"1abc", L"a b", L"a<b", L"x\u0001"})
    EXPECT_EQ(ThrownCode([&] { PropToFileSAX(ExProperty(name, true, false, Attrs()), path); }), "WRT::wrongParam");
  // The counterpart on the reading side: documents with such names are refused by the parser too.
  Property unreadable;
  EXPECT_EQ(ThrownCode([&] { XMLTextToProp("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a b/>\n", unreadable); }),
            "WRT::wrongFormat");
  EXPECT_EQ(ThrownCode([&] { XMLTextToProp("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<1abc/>\n", unreadable); }),
            "WRT::wrongFormat");
  // Attribute names are checked like element names; an equals sign would end the name early.
  EXPECT_EQ(ThrownCode([&] {
              PropToFileSAX(ExProperty(L"R", true, false, Attrs{{L"a=b", L"1"}}), path);
            }),
            "WRT::wrongParam");
  // A refused write leaves the old file as it was.
  EXPECT_EQ(ReadAll(dir + "/out.xml"), "old");
  EXPECT_EQ(ThrownCode([&] { PropToFileSAX(ExProperty(L"R", true, false, Attrs()), W(dir + "/no/such/dir/x.xml")); }),
            "WRT::fileCreate");
  // When the file can't even be opened, the target keeps its content. This differs from a parse
  // that fails midway, which has already replaced it.
  Property untouched;
  untouched.name = L"kept";
  EXPECT_EQ(ThrownCode([&] { FileToPropSAX(W(dir + "/missing.xml"), untouched); }), "WRT::fileOpen");
  EXPECT_EQ(untouched.name, L"kept");
}

TEST(EnginePropertyFiles, ReadingText) {
  // The third value is compared only when the tree has subs; for leaves it is just a filler.
  struct Case {
    std::string xml;
    std::wstring rootValue;
    std::wstring firstSubValue;
  };
  const std::vector<Case> cases = {
      // A leaf keeps its text exactly: blanks, line breaks, references (a
      // value written with them comes back as it was).
      {"<a>  x y  </a>", L"  x y  ", L""},
      {"<a>Times &amp; Roman</a>", L"Times & Roman", L""},
      {"<a>one\ntwo</a>", L"one\ntwo", L""},
      {"<a>one\r\ntwo</a>", L"one\ntwo", L""},
      {"<a>\t</a>", L"\t", L""},
      {"<a>   </a>", L"   ", L""},
      {"<a></a>", L"", L""},
      {"<a><![CDATA[<raw>]]> &#x41;</a>", L"<raw> A", L""},
      // An element with children: text before, between and after them goes
      // to it, each piece without blanks and line breaks at its ends.
      {"<a>\n  <b>y</b>\n</a>", L"", L"y"},
      {"<a>x<b>y</b>z</a>", L"xz", L"y"},
      {"<a> x \n<b>y</b>\n  z &amp; w </a>", L"xz&w", L"y"},
      {"<!-- c --><?pi x?><a><b/></a>", L"", L""},
  };
  // A fresh Property for each case, so nothing read earlier can stand in for a missing result.
  for (const Case& c : cases) {
    Property p;
    XMLTextToProp(c.xml, p);
    EXPECT_EQ(p.value, c.rootValue) << c.xml;
    if (!p.subs.empty()) {
      EXPECT_EQ(p.subs.front().value, c.firstSubValue) << c.xml;
    }
  }
  // Elements keep their prefix, as in p:a, while attributes lose theirs, so q:k becomes k. The
  // xmlns declarations are not listed as attributes.
  Property ns;
  XMLTextToProp("<p:a xmlns:p=\"urn:x\" xmlns:q=\"urn:y\" q:k=\"1\" plain=\"2\"><p:b/></p:a>", ns);
  EXPECT_EQ(ns.name, L"p:a");
  EXPECT_EQ(ns.attrs, (Attrs{{L"k", L"1"}, {L"plain", L"2"}}));
  EXPECT_EQ(ns.subs.front().name, L"p:b");
}

TEST(EnginePropertyFiles, AFailedReadKeepsWhatWasRead) {
  const std::string dir = MakeScratchDir("property-files-partial");
  // The stray closing tag comes after the root is complete, so the error is found only when the
  // whole of a, with both subs, has been read.
  WriteAll(dir + "/in.xml", "<a><b>1</b><c>2</c></a></d>");
  Property p;
  p.name = L"before";
  p.value = L"old";
  EXPECT_EQ(ThrownCode([&] { FileToPropSAX(W(dir + "/in.xml"), p); }), "WRT::wrongFormat");
  // The old name and value are gone although the read failed. The value is empty because the new
  // root has only children and no text.
  EXPECT_EQ(p.name, L"a");
  EXPECT_EQ(p.value, L"");
  ASSERT_EQ(p.subs.size(), 2u);
  EXPECT_EQ(p.subs.back().value, L"2");
  // The content handler's refusal comes out as an unknown failure, with the
  // refusal before it.
  std::string deep;
  // Only opening tags: the nesting bound has to stop the read before the missing end of the
  // document can.
  for (int i = 0; i < 5000; ++i)
    deep += "<a>";
  WriteAll(dir + "/deep.xml", deep);
  try {
    FileToPropSAX(W(dir + "/deep.xml"), p);
    ADD_FAILURE() << "no error";
  } catch (const KOB::Errors& errors) {
    // Must end the test when it fails, as the index size() - 2 below needs two entries. The last
    // entry is the outer failure, the one before it the cause.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors.back().GetCode(), "WRT::unknown");
    EXPECT_EQ(errors[errors.size() - 2].GetCode(), "WRT::wrongFormat");
  }
  EXPECT_EQ(p.name, L"a");
}

TEST(EnginePropertyFiles, ElementTreeFilesReadWrittenAndReadBack) {
  int status = -1;
  // Probes for the module first, so a machine without Python skips the test instead of failing it.
  RunCommand("python3 -c 'import xml.etree.ElementTree' 2>/dev/null", &status);
  if (status != 0)
    GTEST_SKIP() << "python3 not found";
  const std::string dir = MakeScratchDir("property-files-etree");
  const std::string script = dir + "/make.py";
  // Escapes are doubled here so that Python, not C++, resolves them: the script itself contains a
  // backslash and a t, which Python makes a tab.
  WriteAll(script,
           "import xml.etree.ElementTree as ET, sys\n"
           "root = ET.Element('Settings', {'ver': '2', 'quote': 'a\"b&c<d>e\\tf\\ng\\rh', 'uni': '\\u00e9\\u4e2d'})\n"
           "leaf = ET.SubElement(root, 'Leaf'); leaf.text = '& < > \" \\t tab'\n"
           "ET.SubElement(root, 'Blanks').text = '  both ends  '\n"
           "ET.SubElement(root, 'Lines').text = 'one\\ntwo\\r\\nthree'\n"
           "ET.SubElement(root, 'Refs').text = 'Times & Roman'\n"
           "ET.SubElement(root, 'Wide').text = '\\u00c4\\u00df\\u20ac\\U0001F600'\n"
           "group = ET.SubElement(root, 'Group')\n"
           "for i in range(3):\n"
           "    ET.SubElement(group, 'Col', {'i': str(i)}).text = str(i * 36)\n"
           "ET.SubElement(group, 'Empty')\n"
           "ET.ElementTree(root).write(sys.argv[1], encoding='UTF-8', xml_declaration=True)\n");
  const std::string in = dir + "/etree.xml", out = dir + "/ours.xml";
  RunCommand("python3 '" + script + "' '" + in + "'", &status);
  ASSERT_EQ(status, 0);
  Property first;
  FileToPropSAX(W(in), first);
  EXPECT_EQ(first.GetSub(L"Leaf").value, L"& < > \" \t tab");
  EXPECT_EQ(first.GetSub(L"Blanks").value, L"  both ends  ");
  // The script put a carriage return before the second line break; XML readers turn that pair in
  // element text into a single line feed.
  EXPECT_EQ(first.GetSub(L"Lines").value, L"one\ntwo\nthree");
  EXPECT_EQ(first.GetSub(L"Refs").value, L"Times & Roman");
  EXPECT_EQ(first.GetSub(L"Wide").value, L"\u00c4\u00df\u20ac\U0001F600");
  EXPECT_EQ(first.GetSub(L"Group").CountSubs(L"Col"), 3u);
  // Nothing is lost by dropping the text of parents here, since Settings and Group hold only
  // children.
  PropToFileSAX(Rewritable(first), W(out));
  RunCommand("xmllint --noout '" + out + "' 2>&1", &status);
  EXPECT_EQ(status, 0);
  Property second;
  FileToPropSAX(W(out), second);
  // The writer sorts attributes and SameTree minds their order, so ver, quote, uni must first
  // become quote, uni, ver. Only the root needs this: the other elements have at most one
  // attribute.
  std::vector<std::pair<std::wstring, std::wstring>> sorted = first.attrs;
  std::sort(sorted.begin(), sorted.end());
  first.attrs = sorted;
  EXPECT_TRUE(SameTree(first, second));
  // Python reads our file back to the same texts.
  const std::string check =
      RunCommand("python3 -c \"import xml.etree.ElementTree as ET,sys; r=ET.parse(sys.argv[1]).getroot(); "
                 "print(repr(r.find('Blanks').text), repr(r.get('quote')), len(r.find('Group')))\" '" +
                     out + "'",
                 &status);
  EXPECT_EQ(status, 0);
  // The 4 is three Col elements and Empty. The carriage return in quote survives because the
  // writer turns it into a reference; repr prints it as an escape, hence the doubled backslashes.
  EXPECT_EQ(check, "'  both ends  ' 'a\"b&c<d>e\\tf\\ng\\rh' 4\n");
}

TEST(EnginePropertyFiles, ElementsOfXMLDocuments) {
  ExProperty root(L"Root", true, false, Attrs{{L"b", L"2"}, {L"a", L"1"}});
  root.AddSub(L"A", true, false, L"  spaced  ", Attrs());
  root.AddSub(L"B", true, false, Attrs()).AddSub(L"C", true, false, L"x", Attrs{{L"k", L"v"}});
  // The document already makes its root element, and PropToNode fills that one, so the same tree
  // makes the trip without any file.
  KOB::XML::Doc doc(L"Root", std::string());
  PropToNode(root, doc.GetRootNode());
  Property back;
  NodeToProp(doc.GetRootNode(), back);
  EXPECT_EQ(back.name, L"Root");
  EXPECT_EQ(back.GetSub(L"A").value, L"  spaced  ");
  EXPECT_EQ(back.GetSub(L"B").GetSub(L"C").attrs, (Attrs{{L"k", L"v"}}));
  EXPECT_EQ(back.attrs.size(), 2u);
}

// Hostile files end in an error or a result, quickly and within bounded memory.
TEST(EnginePropertyFiles, HostileFiles) {
  const std::string dir = MakeScratchDir("property-files-hostile");
  // A marker that the external entity case points at; it must not turn up in the value read.
  WriteAll(dir + "/secret.txt", "SECRET-CONTENT");
  std::string bomb =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n";
  std::string prev = "a";
  // Each entity names the one before it ten times, so e0 stands for 10 copies of a and e11, the
  // one used in the body, for 10 to the power of 12.
  for (int i = 0; i < 12; ++i) {
    const std::string name = "e" + std::to_string(i);
    bomb += "<!ENTITY " + name + " \"";
    for (int j = 0; j < 10; ++j)
      bomb += "&" + prev + ";";
    bomb += "\">\n";
    prev = name;
  }
  bomb += "]>\n<r>&" + prev + ";</r>\n";
  std::string deep;
  for (int i = 0; i < 100000; ++i)
    deep += "<a>";
  // All levels are closed again, so the text is well formed and depth alone is the reason to
  // refuse it.
  for (int i = 0; i < 100000; ++i)
    deep += "</a>";
  std::string manyCols = "<TS>";
  for (int i = 0; i < 1000000; ++i)
    manyCols += "<Col/>";
  manyCols += "</TS>";
  const std::string bigAttr = "<r a=\"" + std::string(10 * 1024 * 1024, 'x') + "\"/>";
  // A long text is no single piece of markup: it reads.
  const std::string bigText = "<r>" + std::string(10 * 1024 * 1024, 'x') + "</r>";
  // fails: 1 an error, 0 a result, -1 either (never the content).
  struct Case {
    std::string name, xml;
    int fails;
  };
  // The NUL case gives its length, 10, because a string made from the bare literal would stop at
  // the zero byte.
  const std::vector<Case> cases = {
      {"entity bomb", bomb, 1},
      {"external entity", "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + dir + "/secret.txt\">]><r>&x;</r>", -1},
      {"100,000 levels", deep, 1},
      {"1,000,000 Col", manyCols, 0},
      {"10 MB attribute", bigAttr, 1},
      {"10 MB text", bigText, 0},
      {"10 MB comment", "<r><!--" + std::string(10 * 1024 * 1024, '-') + "--></r>", 1},
      {"bad UTF-8", "<r>\xff\xfe</r>", 1},
      {"NUL", std::string("<r>a\0b</r>", 10), 1},
      {"two roots", "<a/><b/>", 1},
      {"no element", "<?xml version=\"1.0\"?>", 1},
      {"undeclared prefix", "<p:a/>", 1},
      {"bad nesting", "<a><b></a></b>", 1},
      {"unknown encoding", "<?xml version=\"1.0\" encoding=\"x-none\"?><a/>", 1},
  };
  for (const Case& c : cases) {
    WriteAll(dir + "/in.xml", c.xml);
    Property p;
    p.name = L"before";
    const auto start = std::chrono::steady_clock::now();
    std::string code;
    // Only KOB::Errors counts as an orderly refusal; an exception of another type leaves the loop
    // and fails the test. An empty code afterwards means that the read succeeded.
    try {
      FileToPropSAX(W(dir + "/in.xml"), p);
    } catch (const KOB::Errors& e) {
      code = e.back().GetCode();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << c.name << ": " << seconds << " s\n";
    // For a case marked -1 both outcomes pass, but if it fails, it must fail with the expected
    // code.
    if (c.fails == 1 || (c.fails == -1 && !code.empty())) {
      // Nesting past the bound is the content handler's own refusal.
      EXPECT_EQ(code, c.name == "100,000 levels" ? "WRT::unknown" : "WRT::wrongFormat") << c.name;
    } else {
      EXPECT_EQ(code, "") << c.name;
    }
    // What is read is never more than the file holds: no entity grows it.
    EXPECT_LE(p.value.size(), c.xml.size()) << c.name;
    EXPECT_LE(p.subs.size(), c.xml.size()) << c.name;
    if (c.name == "external entity") {
      EXPECT_EQ(p.value.find(L"SECRET"), std::wstring::npos);
    }
    // Text of this size must arrive whole, all 10,485,760 characters, and not cut at some buffer's
    // end.
    if (c.name == "10 MB text") {
      EXPECT_EQ(p.value.size(), 10u * 1024 * 1024);
    }
    // Reading and loading are judged apart: the file is fine as a tree, and only the structure
    // refuses so many lines at one position.
    if (c.name == "1,000,000 Col") {
      EXPECT_EQ(p.subs.size(), 1000000u);
      TableStructure ts;
      EXPECT_EQ(ThrownCode([&] { ts.Load(p); }), "WRT::wrongFormat") << "a million lines at 0";
    }
  }
}

TEST(EnginePropertyFiles, StructuresBackEqualAtDefaultsAndExtremes) {
  const std::string dir = MakeScratchDir("property-files-structures");
  std::vector<TableStructure> all;
  all.push_back(TableStructure());
  all.back().SetCols({VertLine()});
  TableStructure extreme(L"\u00c9xtr\u00eame & <co>");
  // Positions that test the number format: 0.1 + 0.2 is 0.30000000000000004 and needs 17 digits to
  // come back equal, and the largest double must not overflow on reading. The name made of a
  // single tab relies on leaves keeping blank text.
  extreme.SetCols({VertLine(0, VertLine::skipped, L"\t", L""), VertLine(0.1 + 0.2, VertLine::text, L"a", L""),
                   VertLine(4294967295.0, VertLine::automatic, L"", L""),
                   VertLine(std::numeric_limits<double>::max(), VertLine::text, L"max", L"")});
  extreme.SetHLsCalcParams(HLsCalcParams(HLsCalcParams::modeKeyCol, 3, std::numeric_limits<double>::max()));
  extreme.SetHeaderOffset(std::numeric_limits<double>::max());
  // lowest() is the most negative double; min() would be the smallest positive normal one.
  extreme.SetFooterOffset(std::numeric_limits<double>::lowest());
  extreme.SetHeaderMode(TableStructure::cutMain);
  extreme.SetFooterMode(TableStructure::keepMain);
  all.push_back(extreme);
  for (const TableStructure& ts : all) {
    // Both forms must load to the same structure: with defaults left out, and with everything
    // written.
    for (bool everything : {false, true}) {
      ExProperty node(L"TS", true, false, Attrs());
      ts.Save(node, everything);
      PropToFileSAX(node, W(dir + "/ts.xml"));
      Property read;
      FileToPropSAX(W(dir + "/ts.xml"), read);
      TableStructure back;
      back.Load(read);
      EXPECT_EQ(back, ts) << everything;
      EXPECT_EQ(back.GetHeaderMode(), ts.GetHeaderMode());
    }
  }
  // A column's default value goes into the file but is not read back.
  TableStructure withDefault;
  withDefault.SetCols({VertLine(0, VertLine::text, L"a", L"0")});
  ExProperty node(L"TS", true, false, Attrs());
  withDefault.Save(node, false);
  PropToFileSAX(node, W(dir + "/default.xml"));
  Property read;
  FileToPropSAX(W(dir + "/default.xml"), read);
  TableStructure back;
  // Stays empty if Load accepts the file, so the comparison below fails in that case too. The
  // first entry is taken, not the last, because it names the original cause.
  std::string first;
  try {
    back.Load(read);
  } catch (const KOB::Errors& errors) {
    first = errors.front().GetCode();
  }
  EXPECT_EQ(first, "WRT::notImplemented");
}

} // namespace PropertyFilesTest
} // namespace WRT
} // namespace Brevanteclor
