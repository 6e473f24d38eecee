// The page trees and resource dictionaries of every corpus file: each node
// is read from the root down, its count checked against the pages reached
// and against a recount, and written back; every resource dictionary of the
// nodes, pages and form XObjects is read and written back. Nothing was
// edited, so what is written must equal the file's object.
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_PageTreeNode.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <iostream>
#include <set>

namespace Brevanteclor {
namespace MUZ {
namespace PageTreeCorpusTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::Text;
using ADP::Dictionary_PageTreeNodePtr;
using ADP::Dictionary_ResourcePtr;
using ADP::Document;

// Checks one document. Node goes down the page tree and hands the /Resources it meets to
// Resources, which goes on through form XObjects. The sets hold object numbers, which mean
// something only within one file, so each file needs its own walk, and the document must outlive
// it. The public counters are totals for the caller to read afterwards.
class CorpusWalk {
public:
  CorpusWalk(Document& doc, const std::string& path) : m_doc(doc), m_path(path) {}

  // Pages reached below node (each node once).
  uint64_t Node(const Dictionary_PageTreeNodePtr& node) {
    // Recorded before going down, so a node that reaches itself through its kids returns 0 here
    // instead of recursing without end. A node listed twice adds its pages once.
    if (!m_nodes.insert(node.GetObjID().number).second)
      return 0;
    ++nodes;
    const COS::ConstObjectPtr original = m_doc.GetCOSObject(node.GetObjID(), false);
    // EXPECT rather than ASSERT, here and below: a fatal assertion needs a function returning
    // void, and the rest of the tree should be checked anyway.
    EXPECT_TRUE(node->SaveSerialize()->IsEqual(*original)) << m_path << " node " << node.GetObjID().number;
    EXPECT_FALSE(node->IsCountImplausible()) << m_path << " node " << node.GetObjID().number;
    // Taken from the stored dictionary, so a reference arrives as a reference and Resources can
    // recognise one it has already handled.
    Resources(original->dictionary.Get("Resources"));
    uint64_t pages = 0;
    for (const auto& kid : node->Kids) {
      if (!kid.first.IsEmpty()) {
        pages += Node(kid.first);
      } else if (!kid.second.IsEmpty()) {
        ++pages;
        const COS::ConstObjectPtr page = m_doc.GetCOSObject(kid.second.GetObjID(), false);
        // Only the page's own entry; one inherited from a node was handled when that node was
        // visited.
        Resources(page->dictionary.Get("Resources"));
      } else {
        ADD_FAILURE() << m_path << " node " << node.GetObjID().number << ": a kid is neither node nor page";
      }
    }
    // A node with two pages and an inner node of three reaches 2 + 3 = 5, which must be its
    // /Count. The next check compares the same value with the class's own recount.
    EXPECT_EQ(node->Count, pages) << m_path << " node " << node.GetObjID().number;
    EXPECT_EQ(node->Count, node->CountPages()) << m_path << " node " << node.GetObjID().number;
    return pages;
  }

  // A resource dictionary and, through its form XObjects, theirs.
  void Resources(const COS::ConstObjectPtr& value) {
    // No /Resources entry is normal, for instance on a page that inherits it.
    if (!value)
      return;
    // Only references are remembered, as a direct dictionary has no number of its own. That cannot
    // loop: a direct dictionary is met again only through its holder, and a form that leads back
    // to itself is stopped by m_forms.
    if (value->type == COS::Object::Type::Reference && !m_resources.insert(value->id.number).second)
      return;
    const Dictionary_ResourcePtr resources(m_doc, value, true);
    // Leaves only this call when it fails; the walk goes on with the next kid or form.
    ASSERT_FALSE(resources.IsEmpty()) << m_path;
    ++resourceDictionaries;
    // Follows the reference, so that the dictionary written is compared with the dictionary stored
    // and not with a reference to it.
    const COS::ConstObjectPtr original = ADP::ResolveCOSObject(m_doc, value, true);
    EXPECT_TRUE(resources->SaveSerialize()->IsEqual(*original)) << m_path << " resources " << Text(value);
    // Only for the summary line; no check depends on this sum.
    entries += resources->Font.items.size() + resources->XObject.items1.size() +
               resources->XObject.items2.size() + resources->XObject.items3.size() + resources->ExtGState.items.size() +
               resources->ColorSpace.items.size() + resources->Shading.items.size() + resources->Pattern.items1.size() +
               resources->Pattern.items2.size();
    for (const auto& xobject : resources->XObject.items3) {
      // Forms shared by several pages are followed once, and so is a form whose own resources name
      // it.
      if (!xobject.second.IsIndirect() || !m_forms.insert(xobject.second.GetObjID().number).second)
        continue;
      // Read as a stored object rather than through the typed pointer, which keeps its /Resources
      // in the form the file has it.
      const COS::ConstObjectPtr stream = m_doc.GetCOSObject(xobject.second.GetObjID(), false);
      if (stream && stream->type == COS::Object::Type::Stream)
        Resources(stream->dictionary.Get("Resources"));
    }
  }

  size_t nodes = 0, resourceDictionaries = 0, entries = 0;

private:
  Document& m_doc;
  std::string m_path;
  std::set<COS::ObjNo> m_nodes, m_resources, m_forms;
};

TEST(PageTreeCorpusTest, EveryPageTreeAndResourceDictionaryIsReadAndWrittenBackUnchanged) {
  std::vector<std::string> warnings;
  const ADP::WarningSink previous = ADP::SetWarningSink([&](const std::string& text) { warnings.push_back(text); });
  size_t files = 0, nodes = 0, resources = 0, entries = 0;
  for (const std::string& path : CorpusFiles()) {
    std::unique_ptr<Document> doc;
    try {
      doc = OpenTypedFile(path, 0, nullptr, true);
    } catch (const KOB::Errors&) {
      continue; // the password-protected sample
    }
    // Counted before the page tree is looked for, so a file without /Pages counts as a file but
    // adds no nodes or resources to the totals.
    ++files;
    const COS::ConstObjectPtr catalog = doc->GetCOSObject(doc->GetCOSDocument().GetRootObjID(), false);
    ASSERT_TRUE(catalog) << path;
    if (!catalog->dictionary.Get("Pages"))
      continue; // a damaged sample whose catalog lost its page tree
    const Dictionary_PageTreeNodePtr root(*doc, catalog->dictionary.Get("Pages"), true);
    ASSERT_FALSE(root.IsEmpty()) << path;
    CorpusWalk walk(*doc, path);
    const uint64_t pages = walk.Node(root);
    EXPECT_LT(0u, pages) << path;
    nodes += walk.nodes;
    resources += walk.resourceDictionaries;
    entries += walk.entries;
  }
  ADP::SetWarningSink(previous);
  std::cout << "[ corpus   ] " << files << " files, " << nodes << " page tree nodes, " << resources
            << " resource dictionaries, " << entries << " named resources\n";
  // Files that fail to open are skipped silently, so an empty or mostly unreadable corpus would
  // pass without this: at least 21 must open. The next two bounds likewise show that the walks
  // really reached nodes and resources.
  EXPECT_LT(20u, files);
  EXPECT_LE(files, nodes);
  EXPECT_LE(files, resources);
  // Warnings are gathered over all files, and each one fails the test with its own text: even a
  // file that is written back unchanged must be read without complaint.
  for (const std::string& text : warnings)
    ADD_FAILURE() << "warning: " << text;
}

} // namespace PageTreeCorpusTestDetail
} // namespace MUZ
} // namespace Brevanteclor
