// Outline items through DAL::Outline: insertion, removal and reordering
// saved and compared with qpdf's outline tree, /Count kept right on every
// ancestor, parents and positions, titles, destinations and actions,
// styles and colours, and what the root refuses.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_Outline.h"
#include "pdf/adp/Integer.h"
#include "pdf/dal/GoToAction.h"
#include "pdf/dal/URIAction.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;

// Three pages (10, 11, 12); root 20 (Count 5): A, B (open: B1, B2), C.
std::string ItemsDocument(const std::string& catalogExtra = " /Outlines 20 0 R") {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R" + catalogExtra + " >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R 11 0 R 12 0 R] /Count 3 >>");
  for (int i = 0; i < 3; ++i)
    b.Add(static_cast<COS::ObjNo>(10 + i), PageObject(2, 300 + i));
  if (catalogExtra.empty())
    return b.Build();
  b.Add(20, "<< /Type /Outlines /First 21 0 R /Last 23 0 R /Count 5 >>");
  b.Add(21, "<< /Title (A) /Parent 20 0 R /Next 22 0 R /Dest [10 0 R /Fit] /F 2 /C [1 0 0] >>");
  b.Add(22, "<< /Title (B) /Parent 20 0 R /Prev 21 0 R /Next 23 0 R /First 24 0 R /Last 25 0 R /Count 2 "
            "/Dest [11 0 R /Fit] >>");
  b.Add(23, "<< /Title (C) /Parent 20 0 R /Prev 22 0 R /A << /S /URI /URI (http://example.org) >> /C [1 2 3 4] >>");
  b.Add(24, "<< /Title (B1) /Parent 22 0 R /Next 25 0 R /Dest [12 0 R /Fit] >>");
  b.Add(25, "<< /Title (B2) /Parent 22 0 R /Prev 24 0 R /Dest [12 0 R /Fit] >>");
  return b.Build();
}

DAL::Outline OutlineRoot(const DAL::Document& document) {
  return DAL::Outline(document.GetCore()->GetCatalog()->Outlines, document.GetCore());
}

DAL::Destination::Ptr PageDestination(const DAL::Document& document, uint32_t pageNo) {
  return std::make_shared<DAL::Destination>(document.GetPage(pageNo), false);
}

// The tree as lines "depth title page open", depth first.
void Walk(const DAL::Outline& item, int depth, std::string& out) {
  std::vector<DAL::Outline::Ptr> kids;
  item.GetKids(kids);
  for (const auto& kid : kids) {
    const std::wstring title = kid->GetTitle();
    const DAL::Destination::Ptr destination = kid->GetDestination();
    out += std::to_string(depth) + " " + std::string(title.begin(), title.end()) + " " +
           (destination ? std::to_string(destination->GetPageNo()) : std::string("-")) + " " +
           (kid->IsOpen() ? "open" : "closed") + "\n";
    Walk(*kid, depth + 1, out);
  }
}

// qpdf's outline tree in the same form; an item without kids counts as closed.
std::string QpdfTree(const std::string& path) {
  std::string out;
  Run("qpdf --json=2 --json-key=outlines '" + path +
          "' | python3 -c '\n"
          "import json,sys\n"
          "def walk(items, depth):\n"
          "    for i in items:\n"
          "        page = i[\"destpageposfrom1\"]\n"
          "        print(depth, i[\"title\"], page if page is not None else \"-\",\n"
          "              \"open\" if i[\"open\"] and i[\"kids\"] else \"closed\")\n"
          "        walk(i[\"kids\"], depth + 1)\n"
          "walk(json.load(sys.stdin)[\"outlines\"], 0)'",
      &out);
  return out;
}

// Every /Count holds the entries its item shows when open, with the sign of
// its state: the bookkeeping qpdf and viewers rely on.
void ExpectCountsRight(const DAL::Outline& item, const std::string& where) {
  std::vector<DAL::Outline::Ptr> kids;
  item.GetKids(kids);
  int64_t shown = 0;
  for (const auto& kid : kids) {
    ExpectCountsRight(*kid, where);
    const auto& count = kid->GetADPObject()->Count;
    shown += 1 + (!count.IsEmpty() && count->value > 0 ? count->value : 0);
  }
  const auto& count = item.GetADPObject()->Count;
  if (kids.empty())
    return;
  ASSERT_FALSE(count.IsEmpty()) << where;
  EXPECT_EQ(std::llabs(count->value), shown) << where;
}

TEST(DalOutlineItems, InsertRemoveAndReorderMatchQpdf) {
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(ItemsDocument(), path);
    document->TakeSnapshot();
    DAL::Outline root = OutlineRoot(*document);
    // Into the open item B: the root shows the new entry too.
    const DAL::Outline::Ptr b = root.GetKid(1);
    b->InsertKid(1, L"B1a", PageDestination(*document, 3));
    EXPECT_EQ(root.GetADPObject()->Count->value, 6);
    EXPECT_EQ(b->GetADPObject()->Count->value, 3);
    // Below the leaf A: a new list starts closed, the root sees nothing.
    const DAL::Outline::Ptr a = root.GetKid(0);
    a->InsertKid(0, L"A1", PageDestination(*document, 2));
    EXPECT_EQ(a->GetADPObject()->Count->value, -1);
    EXPECT_EQ(root.GetADPObject()->Count->value, 6);
    // Reorder: C moves to the front.
    const DAL::Destination::Ptr target = PageDestination(*document, 1);
    root.RemoveKid(2);
    const DAL::Outline::Ptr c = root.InsertKid(0, L"C", target);
    c->SetAction(std::make_shared<DAL::URIAction>("http://example.org", false));
    // Remove B2 from B, then open A.
    b->RemoveKid(2);
    a->SetOpen(true);
    EXPECT_EQ(root.GetADPObject()->Count->value, 6); // C, A, A1, B, B1, B1a
    ExpectCountsRight(root, NameOf(way));
    std::string ours;
    Walk(root, 0, ours);
    EXPECT_EQ(ours, "0 C - closed\n0 A 1 open\n1 A1 2 closed\n0 B 2 open\n1 B1 3 closed\n1 B1a 3 closed\n");
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    const std::string peer = QpdfTree(path);
    EXPECT_EQ(peer, "0 C - closed\n0 A 1 open\n1 A1 2 closed\n0 B 2 open\n1 B1 3 closed\n1 B1a 3 closed\n")
        << NameOf(way);
    document = OpenDocumentFile(path);
    ExpectCountsRight(OutlineRoot(*document), NameOf(way));
    std::string reread;
    Walk(OutlineRoot(*document), 0, reread);
    EXPECT_EQ(reread, ours) << NameOf(way);
  }
}

TEST(DalOutlineItems, TheFirstBookmarkOfADocumentShows) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(ItemsDocument(""), path);
  document->TakeSnapshot();
  document->InsertOutline(0, L"Only", PageDestination(*document, 2));
  EXPECT_TRUE(document->IsOutlinesOpen());
  SaveDocument(*document, SaveWay::Incremental);
  document.reset();
  ExpectSoundFile(path);
  EXPECT_EQ(QpdfTree(path), "0 Only 2 closed\n");
  EXPECT_NE(ShowObject(path, "1").find("/Outlines"), std::string::npos);
}

TEST(DalOutlineItems, ItemOperationsAndTheirErrors) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(ItemsDocument(), path);
  DAL::Outline root = OutlineRoot(*document);
  const DAL::Outline::Ptr a = root.GetKid(0), b = root.GetKid(1), c = root.GetKid(2);
  const DAL::Outline::Ptr b2 = b->GetKid(1);

  EXPECT_FALSE(a->GetParent());
  EXPECT_TRUE(b2->GetParent()->GetADPObject() == b->GetADPObject());
  EXPECT_EQ(b2->GetPos(), 1u);
  EXPECT_EQ(c->GetPos(), 2u);
  for (const auto& op : std::vector<std::function<void()>>{[&] { root.GetParent(); }, [&] { root.GetPos(); },
                                                            [&] { root.GetTitle(); }, [&] { root.GetDestination(); },
                                                            [&] { root.SetItalic(true); }}) {
    EXPECT_EQ(CodeOf(op), "MUZ::ERR_INCONSISTENCY");
  }
  EXPECT_EQ(CodeOf([&] { root.GetKid(3); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { root.InsertKid(4, L"x", PageDestination(*document, 1)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { root.InsertKid(0, L"x", nullptr); }), "MUZ::ERR_WRONG_PARAM");
  const auto remote = std::make_shared<DAL::Destination>(DAL::Core::Ptr(), true, 1u, false);
  EXPECT_EQ(CodeOf([&] { root.InsertKid(0, L"x", remote); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(root.GetKidsNum(), 3u);
  EXPECT_EQ(CodeOf([&] { a->SetOpen(true); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"); // no /Count
  a->SetOpen(false);                                                                      // already closed

  // Closing B hides its two kids from the root; opening shows them again.
  b->SetOpen(false);
  EXPECT_EQ(b->GetADPObject()->Count->value, -2);
  EXPECT_EQ(root.GetADPObject()->Count->value, 3);
  b->SetOpen(true);
  EXPECT_EQ(root.GetADPObject()->Count->value, 5);

  // Styles and colours.
  EXPECT_TRUE(a->IsBold());
  a->SetItalic(true);
  EXPECT_EQ(a->GetADPObject()->F, 3u);
  std::vector<double> color;
  a->GetColor(color);
  EXPECT_EQ(color, (std::vector<double>{1, 0, 0}));
  a->SetColor({0, 0, 0});
  EXPECT_TRUE(a->GetADPObject()->C.empty());
  EXPECT_EQ(CodeOf([&] { a->SetColor({1, 0}); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { a->SetColor({1, 0}); }, 1), "2");
  EXPECT_EQ(CodeOf([&] { c->GetColor(color); }), "MUZ::ERR_PDF_SYNTAX");
  EXPECT_EQ(DataOf([&] { c->GetColor(color); }, 1), "4");

  // Destinations and actions replace each other.
  EXPECT_FALSE(c->GetDestination());
  EXPECT_EQ(c->GetAction()->GetType(), DAL::Action::URI);
  EXPECT_FALSE(a->GetAction());
  c->SetDestination(std::make_shared<DAL::Destination>(document->GetCore(), false, "tree", false));
  EXPECT_TRUE(c->GetADPObject()->A.IsEmpty());
  EXPECT_EQ(c->GetDestination()->GetString(), "tree");
  a->SetAction(std::make_shared<DAL::GoToAction>(PageDestination(*document, 3)));
  EXPECT_TRUE(a->GetADPObject()->Dest_Destination.IsEmpty());
  EXPECT_EQ(std::static_pointer_cast<DAL::GoToAction>(a->GetAction())->GetDestination()->GetPageNo(), 3u);

  // Titles: PDFDocEncoding when it can, UTF-16 otherwise.
  a->SetTitle(L"Plain");
  b->SetTitle(L"\u6f22\u5b57");
  c->SetTitle(L"");
  EXPECT_EQ(b->GetTitle(), L"\u6f22\u5b57");
  SaveDocument(*document, SaveWay::Full);
  document.reset();
  ExpectSoundFile(path);
  EXPECT_NE(ShowObject(path, "21").find("/Title (Plain)"), std::string::npos) << ShowObject(path, "21");
  EXPECT_NE(ShowObject(path, "22").find("/Title <feff6f225b57>"), std::string::npos) << ShowObject(path, "22");
  EXPECT_NE(ShowObject(path, "23").find("/Title ()"), std::string::npos) << ShowObject(path, "23");
}

TEST(DalOutlineItems, RemovedItemsAndDamagedCounts) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(ItemsDocument(), path);
  DAL::Outline root = OutlineRoot(*document);
  const DAL::Outline::Ptr b = root.GetKid(1);
  const DAL::Outline::Ptr b1 = b->GetKid(0);
  b->RemoveKid(0);
  b->RemoveKid(0);
  EXPECT_EQ(b->GetKidsNum(), 0u);
  EXPECT_TRUE(b->GetADPObject()->First.IsEmpty());
  EXPECT_TRUE(b->GetADPObject()->Last.IsEmpty());
  EXPECT_EQ(root.GetADPObject()->Count->value, 3);
  // The removed item keeps its parent but is no longer among its kids.
  EXPECT_TRUE(b1->GetParent()->GetADPObject() == b->GetADPObject());
  EXPECT_EQ(CodeOf([&] { b1->GetPos(); }), "MUZ::ERR_PDF_STRUCTURE");
  // A count smaller than what leaves does not go below nothing.
  ADP::Memory::SwapablePtr<ADP::Dictionary_Outline> rootDictionary = root.GetADPObject();
  rootDictionary->Count = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(1));
  root.RemoveKid(1);
  EXPECT_EQ(root.GetADPObject()->Count->value, 0);
  EXPECT_EQ(root.GetKidsNum(), 2u);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
