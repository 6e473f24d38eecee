// Name trees, number trees and the old /Dests dictionary of every corpus file:
// each node is read as a typed node, walked from its root, and written back;
// what it writes must equal the node in the file (entries, order of entries,
// values by reference or as direct objects).
#include "pdf/adp/Dictionary2.h"
#include "pdf/adp/Dictionary_NameTreeNode.h"
#include "pdf/adp/Dictionary_NameTreeNode2.h"
#include "pdf/adp/Dictionary_NumberTreeNode.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TreeWalk.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <iostream>

namespace Brevanteclor {
namespace MUZ {
namespace TreeCorpusTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::TestArrayPtr;
using AccessTestSupport::TestDictionaryPtr;
using AccessTestSupport::Text;
using ADP::Document;

typedef ADP::Dictionary_NameTreeNode<ADP::StubPtr> AnyNameNode;
typedef ADP::Dictionary_NameTreeNode2<TestArrayPtr, TestDictionaryPtr> DestNode;
typedef ADP::Dictionary_NumberTreeNode<ADP::StubPtr> AnyNumberNode;

struct Totals {
  size_t files = 0, trees = 0, nodes = 0, entries = 0;
  std::map<std::string, size_t> treesByKey;
};

// The node as the file holds it, to compare with what the typed node writes.
COS::ConstObjectPtr FileForm(Document& doc, const ADP::Memory::SwapablePtrBase& node) {
  return doc.GetCOSObject(node.GetObjID(), false);
}

template <class Node, class CountEntries>
void CheckTree(Document& doc, const COS::ConstObjectPtr& rootValue, const std::string& where, Totals& totals,
               CountEntries count) {
  const ADP::Memory::SwapablePtr<Node> root(doc, rootValue, true);
  ASSERT_FALSE(root.IsEmpty()) << where;
  ++totals.trees;
  ADP::WalkTree(root, [&](const ADP::Memory::SwapablePtr<Node>& node, size_t) {
    ++totals.nodes;
    totals.entries += count(*node);
    if (node.IsIndirect()) {
      const COS::ConstObjectPtr original = FileForm(doc, node);
      const COS::ObjectPtr written = node->SaveSerialize();
      EXPECT_TRUE(written->IsEqual(*original)) << where << " node " << node.GetObjID().number
                                               << "\n  file:    " << Text(original) << "\n  written: " << Text(written);
    }
    return true;
  });
}

TEST(TreeCorpusTest, EveryTreeOfTheCorpusIsReadAndWrittenBackUnchanged) {
  Totals totals;
  for (const std::string& path : CorpusFiles()) {
    std::unique_ptr<Document> doc;
    try {
      doc = OpenTypedFile(path, 0, nullptr, true);
    } catch (const KOB::Errors&) {
      continue; // the password-protected sample
    }
    ++totals.files;
    const COS::ConstObjectPtr catalog = doc->GetCOSObject(doc->GetCOSDocument().GetRootObjID(), false);
    ASSERT_TRUE(catalog) << path;
    if (COS::ConstObjectPtr names = ADP::ResolveCOSObject(*doc, catalog->dictionary.Get("Names"), true)) {
      for (const COS::DicItem& item : names->dictionary) {
        const std::string where = path + " /Names /" + item.key;
        ++totals.treesByKey[item.key];
        if (item.key == "Dests")
          CheckTree<DestNode>(*doc, item.value, where, totals, [](const DestNode& n) { return n.Names.size(); });
        else
          CheckTree<AnyNameNode>(*doc, item.value, where, totals, [](const AnyNameNode& n) { return n.Names.size(); });
      }
    }
    if (COS::ConstObjectPtr labels = catalog->dictionary.Get("PageLabels")) {
      ++totals.treesByKey["PageLabels"];
      CheckTree<AnyNumberNode>(*doc, labels, path + " /PageLabels", totals,
                               [](const AnyNumberNode& n) { return n.Nums.size(); });
    }
    if (COS::ConstObjectPtr dests = catalog->dictionary.Get("Dests")) {
      // The PDF 1.1 form: a dictionary of destinations keyed by name.
      ++totals.treesByKey["catalog Dests"];
      const COS::ConstObjectPtr original = ADP::ResolveCOSObject(*doc, dests, true);
      ADP::Dictionary2<TestArrayPtr, TestDictionaryPtr> map(*doc, original);
      EXPECT_TRUE(map.SaveSerialize()->IsEqual(*original)) << path;
      totals.entries += map.items1.size() + map.items2.size();
    }
  }
  std::cout << "[ corpus   ] " << totals.files << " files, " << totals.trees << " trees, " << totals.nodes << " nodes, "
            << totals.entries << " entries;";
  for (const auto& kind : totals.treesByKey)
    std::cout << " " << kind.first << ": " << kind.second;
  std::cout << std::endl;
  // The corpus holds a large destination tree (GeoTopo) and embedded files.
  EXPECT_GE(totals.treesByKey["Dests"], 1u);
  EXPECT_GE(totals.treesByKey["EmbeddedFiles"], 1u);
  EXPECT_GT(totals.entries, 100u);
}

} // namespace TreeCorpusTestDetail
} // namespace MUZ
} // namespace Brevanteclor
