// Outline items through DAL::Outline: insertion, removal and reordering
// saved and compared with qpdf's outline tree, /Count of the item changed
// and of no ancestor, parents and positions, titles, destinations and
// actions, styles and colours, and what the root refuses.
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

// Three pages (10, 11, 12) and the given outline objects.
std::string CustomDocument(const std::vector<std::pair<COS::ObjNo, std::string>>& objects) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /Outlines 20 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R 11 0 R 12 0 R] /Count 3 >>");
  for (int i = 0; i < 3; ++i)
    b.Add(static_cast<COS::ObjNo>(10 + i), PageObject(2, 300 + i));
  for (const auto& object : objects)
    b.Add(object.first, object.second);
  return b.Build();
}

// Three pages (10, 11, 12); root 20 (Count 5): A, B (open: B1, B2), C.
std::string ItemsDocument(const std::string& catalogExtra = " /Outlines 20 0 R") {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R" + catalogExtra + " >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R 11 0 R 12 0 R] /Count 3 >>");
  for (int i = 0; i < 3; ++i)
    b.Add(static_cast<COS::ObjNo>(10 + i), PageObject(2, 300 + i));
  // An empty argument gives a document with pages but no outline at all, for the test that creates
  // the first bookmark.
  if (catalogExtra.empty())
    return b.Build();
  // Count 5 stands for the five visible items: A, B and C, plus B1 and B2 because B is open.
  b.Add(20, "<< /Type /Outlines /First 21 0 R /Last 23 0 R /Count 5 >>");
  // F 2 marks the title as bold and C is red; the style and colour checks start from these values.
  b.Add(21, "<< /Title (A) /Parent 20 0 R /Next 22 0 R /Dest [10 0 R /Fit] /F 2 /C [1 0 0] >>");
  b.Add(22, "<< /Title (B) /Parent 20 0 R /Prev 21 0 R /Next 23 0 R /First 24 0 R /Last 25 0 R /Count 2 "
            "/Dest [11 0 R /Fit] >>");
  // C has an action in place of a destination, and its colour has four numbers, which GetColor is
  // expected to refuse.
  b.Add(23, "<< /Title (C) /Parent 20 0 R /Prev 22 0 R /A << /S /URI /URI (http://example.org) >> /C [1 2 3 4] >>");
  b.Add(24, "<< /Title (B1) /Parent 22 0 R /Next 25 0 R /Dest [12 0 R /Fit] >>");
  b.Add(25, "<< /Title (B2) /Parent 22 0 R /Prev 24 0 R /Dest [12 0 R /Fit] >>");
  return b.Build();
}

DAL::Outline OutlineRoot(const DAL::Document& document) {
  return DAL::Outline(document.GetCore()->GetCatalog()->Outlines, document.GetCore());
}

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Outline> ItemDictionary;

// The dictionary reached from the root by kid positions along First/Next.
ItemDictionary Dictionary(const DAL::Document& document, std::initializer_list<size_t> path) {
  // Reads the dictionaries directly, so that a test can check what an outline operation stored
  // without going through DAL::Outline again. An empty path gives the root and {1, 0} the first
  // kid of the second item. The end of a chain is not checked, so the path must exist.
  ItemDictionary item = document.GetCore()->GetCatalog()->Outlines;
  for (size_t position : path) {
    item = item->First;
    for (size_t i = 0; i < position; ++i)
      item = item->Next;
  }
  return item;
}

// The item's /Count, "none" without one.
std::string CountText(const ItemDictionary& item) {
  // An absent Count and a Count of 0 behave differently in these tests, so they need different
  // texts.
  return item->Count.IsEmpty() ? std::string("none") : std::to_string(item->Count->value);
}

// Page numbers start at 1, so 3 stands for object 12.
DAL::Destination::Ptr PageDestination(const DAL::Document& document, uint32_t pageNo) {
  return std::make_shared<DAL::Destination>(document.GetPage(pageNo), false);
}

// The tree as lines "depth title page open", depth first.
void Walk(const DAL::Outline& item, int depth, std::string& out) {
  // Lines are appended to out, so the caller passes an empty string, and depth 0 for the kids of
  // the root. The root itself gets no line.
  std::vector<DAL::Outline::Ptr> kids;
  item.GetKids(kids);
  for (const auto& kid : kids) {
    // Copying the wide characters one by one into a narrow string keeps only ASCII titles intact,
    // which is enough for the titles walked here.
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
  // The Python program stands inside single quotes for the shell, so its own strings use double
  // quotes. A missing page becomes "-", as in Walk, so that both texts can be compared as they
  // are.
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

TEST(DalOutlineItems, InsertRemoveAndReorderMatchQpdf) {
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(ItemsDocument(), path);
    document->TakeSnapshot();
    DAL::Outline root = OutlineRoot(*document);
    // Into the open item B: its count grows, the root's stays.
    const DAL::Outline::Ptr b = root.GetKid(1);
    // Position 1 puts B1a between B1 and B2. B goes from 2 to 3 while the root keeps 5, although
    // six items would now be visible.
    b->InsertKid(1, L"B1a", PageDestination(*document, 3));
    EXPECT_EQ(CountText(Dictionary(*document, {})), "5");
    EXPECT_EQ(CountText(Dictionary(*document, {1})), "3");
    // Below the leaf A: a new list starts closed.
    const DAL::Outline::Ptr a = root.GetKid(0);
    // The sign carries the state: -1 means one kid in a closed list.
    a->InsertKid(0, L"A1", PageDestination(*document, 2));
    EXPECT_EQ(CountText(Dictionary(*document, {0})), "-1");
    EXPECT_EQ(CountText(Dictionary(*document, {})), "5");
    // Reorder: C moves to the front.
    const DAL::Destination::Ptr target = PageDestination(*document, 1);
    // Removing C takes the root from 5 to 4, and inserting it again brings it back to 5.
    root.RemoveKid(2);
    const DAL::Outline::Ptr c = root.InsertKid(0, L"C", target);
    c->SetAction(std::make_shared<DAL::URIAction>("http://example.org", false));
    // Remove B2 from B, then open A.
    b->RemoveKid(2);
    a->SetOpen(true);
    EXPECT_EQ(CountText(Dictionary(*document, {})), "5"); // one out, one in
    // Paths follow the new order C, A, B: A's count has turned from -1 to 1, and B's stands at 2.
    EXPECT_EQ(CountText(Dictionary(*document, {1})), "1");
    EXPECT_EQ(CountText(Dictionary(*document, {2})), "2");
    std::string ours;
    Walk(root, 0, ours);
    EXPECT_EQ(ours, "0 C - closed\n0 A 1 open\n1 A1 2 closed\n0 B 2 open\n1 B1 3 closed\n1 B1a 3 closed\n");
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    const std::string peer = QpdfTree(path);
    // The expected text is spelled out again for qpdf, so an error shared by Walk and the outline
    // code cannot hide behind the comparison.
    EXPECT_EQ(peer, "0 C - closed\n0 A 1 open\n1 A1 2 closed\n0 B 2 open\n1 B1 3 closed\n1 B1a 3 closed\n")
        << NameOf(way);
    document = OpenDocumentFile(path);
    std::string reread;
    Walk(OutlineRoot(*document), 0, reread);
    EXPECT_EQ(reread, ours) << NameOf(way);
  }
}

TEST(DalOutlineItems, TheFirstBookmarkOfADocumentShows) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(ItemsDocument(""), path);
  document->TakeSnapshot();
  // The catalog has no Outlines entry yet, so this call must create the root as well as the item.
  document->InsertOutline(0, L"Only", PageDestination(*document, 2));
  EXPECT_TRUE(document->IsOutlinesOpen());
  SaveDocument(*document, SaveWay::Incremental);
  document.reset();
  ExpectSoundFile(path);
  EXPECT_EQ(QpdfTree(path), "0 Only 2 closed\n");
  // Object 1 is the catalog. The incremental save must write it again, or the new outline root
  // would not be reachable from it.
  EXPECT_NE(ShowObject(path, "1").find("/Outlines"), std::string::npos);
}

TEST(DalOutlineItems, ItemOperationsAndTheirErrors) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(ItemsDocument(), path);
  DAL::Outline root = OutlineRoot(*document);
  const DAL::Outline::Ptr a = root.GetKid(0), b = root.GetKid(1), c = root.GetKid(2);
  const DAL::Outline::Ptr b2 = b->GetKid(1);

  // A top-level item reports no parent instead of the root, while B2 below returns B.
  EXPECT_FALSE(a->GetParent());
  EXPECT_EQ(b2->GetParent()->GetTitle(), L"B");
  EXPECT_EQ(b2->GetPos(), 1u);
  EXPECT_EQ(c->GetPos(), 2u);
  // The root is no bookmark: it has no parent, position, title, destination or style, so each of
  // these calls is refused with the same code.
  for (const auto& op : std::vector<std::function<void()>>{[&] { root.GetParent(); }, [&] { root.GetPos(); },
                                                            [&] { root.GetTitle(); }, [&] { root.GetDestination(); },
                                                            [&] { root.SetItalic(true); }}) {
    EXPECT_EQ(CodeOf(op), "MUZ::ERR_INCONSISTENCY");
  }
  EXPECT_EQ(CodeOf([&] { root.GetKid(3); }), "MUZ::ERR_WRONG_PARAM");
  // With three kids, 0 to 2 are valid for GetKid. InsertKid also accepts the position after the
  // last kid, so 4 is the first one refused here.
  EXPECT_EQ(CodeOf([&] { root.InsertKid(4, L"x", PageDestination(*document, 1)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { root.InsertKid(0, L"x", nullptr); }), "MUZ::ERR_WRONG_PARAM");
  // The second argument makes the destination a remote one, and an outline item accepts only
  // destinations in its own document.
  const auto remote = std::make_shared<DAL::Destination>(DAL::Core::Ptr(), true, 1u, false);
  EXPECT_EQ(CodeOf([&] { root.InsertKid(0, L"x", remote); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  // None of the refused insertions may leave a kid behind.
  EXPECT_EQ(root.GetKidsNum(), 3u);
  // An item without Count has no list to open, so opening it is an error. Closing it changes
  // nothing and must not raise one; the next call stands outside CodeOf for that reason.
  EXPECT_EQ(CodeOf([&] { a->SetOpen(true); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"); // no /Count
  a->SetOpen(false);                                                                      // already closed

  // Closing and opening B turns its own count; the root's stays.
  b->SetOpen(false);
  // Closing flips the sign and keeps the size, 2 to -2, so opening again restores the same number.
  EXPECT_EQ(CountText(Dictionary(*document, {1})), "-2");
  EXPECT_EQ(CountText(Dictionary(*document, {})), "5");
  b->SetOpen(true);
  EXPECT_EQ(CountText(Dictionary(*document, {1})), "2");
  EXPECT_EQ(CountText(Dictionary(*document, {})), "5");

  // Styles and colours.
  EXPECT_TRUE(a->IsBold());
  // The flags are separate bits: bold is 2 and italic adds 1, giving 3. Setting one must not clear
  // the other.
  a->SetItalic(true);
  EXPECT_EQ(Dictionary(*document, {0})->F, 3u);
  EXPECT_TRUE(a->IsBold());
  std::vector<double> color;
  a->GetColor(color);
  EXPECT_EQ(color, (std::vector<double>{1, 0, 0}));
  // Black is the default colour of an outline item, so setting it removes the entry instead of
  // storing three zeros.
  a->SetColor({0, 0, 0});
  EXPECT_TRUE(Dictionary(*document, {0})->C.empty());
  EXPECT_EQ(CodeOf([&] { a->SetColor({1, 0}); }), "MUZ::ERR_WRONG_PARAM");
  // The error data carries the number of components met: 2 in the vector passed here, and 4 for
  // the colour read from C below.
  EXPECT_EQ(DataOf([&] { a->SetColor({1, 0}); }, 1), "2");
  EXPECT_EQ(CodeOf([&] { c->GetColor(color); }), "MUZ::ERR_PDF_SYNTAX");
  EXPECT_EQ(DataOf([&] { c->GetColor(color); }, 1), "4");

  // Destinations and actions replace each other.
  EXPECT_FALSE(c->GetDestination());
  EXPECT_EQ(c->GetAction()->GetType(), DAL::Action::URI);
  EXPECT_FALSE(a->GetAction());
  // The document has no destination called "tree". Setting it must not fail on that, and GetString
  // gives back the stored name.
  c->SetDestination(std::make_shared<DAL::Destination>(document->GetCore(), false, "tree", false));
  EXPECT_TRUE(Dictionary(*document, {2})->A.IsEmpty());
  EXPECT_EQ(c->GetDestination()->GetString(), "tree");
  // An item may hold either Dest or A but not both, so setting the action has to clear the
  // destination. The page can still be reached through the action.
  a->SetAction(std::make_shared<DAL::GoToAction>(PageDestination(*document, 3)));
  EXPECT_TRUE(Dictionary(*document, {0})->Dest_Destination.IsEmpty());
  EXPECT_EQ(std::static_pointer_cast<DAL::GoToAction>(a->GetAction())->GetDestination()->GetPageNo(), 3u);

  // Titles: PDFDocEncoding when it can, UTF-16 otherwise.
  a->SetTitle(L"Plain");
  // These two characters are outside PDFDocEncoding, so the title is written as UTF-16BE with a
  // byte order mark: feff, then 6f22 and 5b57.
  b->SetTitle(L"\u6f22\u5b57");
  // An empty title must still be written as an empty string, since Title is a required entry of an
  // outline item.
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
  // The positions close up after each removal, so position 0 is B1 the first time and B2 the
  // second. B's count goes from 2 through 1 to 0 and stays in the dictionary as 0.
  b->RemoveKid(0);
  EXPECT_EQ(b->GetKidsNum(), 0u);
  EXPECT_TRUE(Dictionary(*document, {1})->First.IsEmpty());
  EXPECT_TRUE(Dictionary(*document, {1})->Last.IsEmpty());
  EXPECT_EQ(CountText(Dictionary(*document, {1})), "0");
  EXPECT_EQ(CountText(Dictionary(*document, {})), "5");
  // The removed item keeps its parent but is no longer among its kids.
  EXPECT_EQ(b1->GetParent()->GetTitle(), L"B");
  // The position is found by searching the parent's kids. B1 still names B as its parent but is
  // not found there, which is reported as a structure error.
  EXPECT_EQ(CodeOf([&] { b1->GetPos(); }), "MUZ::ERR_PDF_STRUCTURE");
}

// Item 20 is the root (Count 1) over item 30, whose kids are 31, 32, 33 as
// far as its First and Next go; 31 may carry kids 41, 42.
std::vector<std::pair<COS::ObjNo, std::string>> CountObjects(const std::string& itemEntries,
                                                             const std::string& firstKidEntries = "") {
  // The item's First, Last and Count come only from itemEntries, so each test decides what is
  // present or contradictory. Objects 41 and 42 are reached only if firstKidEntries links them;
  // otherwise k1 is a leaf.
  return {{20, "<< /First 30 0 R /Last 30 0 R /Count 1 >>"},
          {30, "<< /Title (I) /Parent 20 0 R /Dest [10 0 R /Fit] " + itemEntries + " >>"},
          {31, "<< /Title (k1) /Parent 30 0 R /Next 32 0 R /Dest [10 0 R /Fit] " + firstKidEntries + " >>"},
          {32, "<< /Title (k2) /Parent 30 0 R /Prev 31 0 R /Next 33 0 R /Dest [10 0 R /Fit] >>"},
          {33, "<< /Title (k3) /Parent 30 0 R /Prev 32 0 R /Dest [10 0 R /Fit] >>"},
          {41, "<< /Title (g1) /Parent 31 0 R /Next 42 0 R /Dest [10 0 R /Fit] >>"},
          {42, "<< /Title (g2) /Parent 31 0 R /Prev 41 0 R /Dest [10 0 R /Fit] >>"}};
}

// Once Count is present, the kids are those found along First and Next, whatever the number says:
// Count 7 still gives three. Starting at object 32 gives two. Only a positive count means open, so
// 0 counts as closed.
TEST(DalOutlineItems, KidsAreListedUnderACountWhateverItsValue) {
  const struct {
    const char* entries;
    size_t kids;
    bool open;
  } cases[] = {
      {"/First 31 0 R /Last 33 0 R /Count 0", 3, false},
      {"/First 31 0 R /Last 33 0 R /Count 7", 3, true},
      {"/First 31 0 R /Last 33 0 R /Count -3", 3, false},
      {"/First 32 0 R /Last 33 0 R /Count 0", 2, false},
  };
  for (const auto& c : cases) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(CustomDocument(CountObjects(c.entries)), path);
    const DAL::Outline::Ptr item = OutlineRoot(*document).GetKid(0);
    EXPECT_EQ(item->GetKidsNum(), c.kids) << c.entries;
    std::vector<DAL::Outline::Ptr> kids;
    item->GetKids(kids);
    EXPECT_EQ(kids.size(), c.kids) << c.entries;
    // Every chain ends at object 33, so the last position holds k3 whichever kid comes first.
    EXPECT_EQ(item->GetKid(c.kids - 1)->GetTitle(), L"k3") << c.entries;
    EXPECT_EQ(item->IsOpen(), c.open) << c.entries;
  }

  // Without Count an item has no kids, even with First.
  std::string path;
  DAL::Document::Ptr countless = OpenDocument(CustomDocument(CountObjects("/First 31 0 R /Last 33 0 R")), path);
  const DAL::Outline::Ptr item = OutlineRoot(*countless).GetKid(0);
  EXPECT_EQ(item->GetKidsNum(), 0u);
  // The null entry shows that GetKids clears the vector even when the item has no kids.
  std::vector<DAL::Outline::Ptr> kids{nullptr};
  item->GetKids(kids);
  EXPECT_TRUE(kids.empty());
  // An absent Count is an unsupported operation, to be told apart from the damage error for a
  // Count that promises kids without a First.
  EXPECT_EQ(CodeOf([&] { item->GetKid(0); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_FALSE(item->IsOpen());

  // A Count other than 0 without First is damage.
  DAL::Document::Ptr damaged = OpenDocument(CustomDocument(CountObjects("/Count -2")), path);
  const DAL::Outline::Ptr broken = OutlineRoot(*damaged).GetKid(0);
  EXPECT_EQ(CodeOf([&] { broken->GetKidsNum(); }), "MUZ::ERR_PDF_OBJECT_DAMAGED");
  EXPECT_EQ(CodeOf([&] { broken->GetKid(0); }), "MUZ::ERR_PDF_OBJECT_DAMAGED");
  // The vector is filled again because it must come back empty even when GetKids raises an error.
  kids.assign(1, nullptr);
  EXPECT_EQ(CodeOf([&] { broken->GetKids(kids); }), "MUZ::ERR_PDF_OBJECT_DAMAGED");
  EXPECT_TRUE(kids.empty());
  // ... and Count 0 without First is an empty list.
  DAL::Document::Ptr empty = OpenDocument(CustomDocument(CountObjects("/Count 0")), path);
  EXPECT_EQ(OutlineRoot(*empty).GetKid(0)->GetKidsNum(), 0u);
}

// A removed kid counts as 1, plus its own count if it is open. Taking away an open kid of 2 moves
// 6 to 3 and -6 to -3; a closed kid of -4 takes only 1, so 6 becomes 5. An open kid of 2 under 2
// would take 3 and pass zero: that is an error, and the count stays 2. A count of 0 stays 0.
TEST(DalOutlineItems, RemovingAKidMovesOnlyThisItemsCountTowardZero) {
  const struct {
    const char* name;
    std::string count;    // of the item
    std::string kidCount; // entries of the removed first kid
    std::string after;    // the item's count afterwards
    const char* error;
  } cases[] = {
      {"leaf under 5", "5", "", "4", ""},
      {"leaf under -5", "-5", "", "-4", ""},
      {"leaf under 0", "0", "", "0", ""},
      {"open kid of 2 under 6", "6", "/First 41 0 R /Last 42 0 R /Count 2", "3", ""},
      {"open kid of 2 under -6", "-6", "/First 41 0 R /Last 42 0 R /Count 2", "-3", ""},
      {"closed kid of 4 under 6", "6", "/First 41 0 R /Last 42 0 R /Count -4", "5", ""},
      {"open kid of 2 under 2", "2", "/First 41 0 R /Last 42 0 R /Count 2", "2", "MUZ::ERR_PDF_STRUCTURE"},
  };
  for (const auto& c : cases) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(
        CustomDocument(CountObjects("/First 31 0 R /Last 33 0 R /Count " + c.count, c.kidCount)), path);
    const DAL::Outline::Ptr item = OutlineRoot(*document).GetKid(0);
    std::string code, datum;
    // RemoveKid changes the list even when it raises an error, so it must run only once. A single
    // catch therefore collects both the code and the data.
    try {
      item->RemoveKid(0);
    } catch (const KOB::Errors& errors) {
      code = errors.back().GetCode();
      datum = std::string(errors.back().GetData1().begin(), errors.back().GetData1().end());
    }
    EXPECT_EQ(code, c.error) << c.name;
    // Tests the first character, so the data is compared only for cases that expect an error.
    // There it names the item's own count, 2 in the last row.
    if (*c.error) {
      EXPECT_EQ(datum, c.count) << c.name;
    }
    // the kid is unlinked in every case, and the counts above stay
    EXPECT_EQ(Dictionary(*document, {0, 0})->Title->text, u"k2") << c.name;
    EXPECT_EQ(CountText(Dictionary(*document, {0})), c.after) << c.name;
    EXPECT_EQ(CountText(Dictionary(*document, {})), "1") << c.name;
  }
}

TEST(DalOutlineItems, OpeningAndInsertingTouchOnlyThisItem) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(CustomDocument(CountObjects("/First 31 0 R /Last 33 0 R /Count 3")), path);
  const DAL::Outline::Ptr item = OutlineRoot(*document).GetKid(0);
  item->SetOpen(false);
  EXPECT_EQ(CountText(Dictionary(*document, {0})), "-3");
  EXPECT_EQ(CountText(Dictionary(*document, {})), "1");

  // Count 0 stays 0 when opened; a kid put into its empty list is First and Last.
  DAL::Document::Ptr zero = OpenDocument(CustomDocument(CountObjects("/Count 0")), path);
  const DAL::Outline::Ptr empty = OutlineRoot(*zero).GetKid(0);
  zero->TakeSnapshot();
  // Zero has no sign to turn, so opening succeeds without effect. An item with no Count at all
  // raises an error instead.
  empty->SetOpen(true);
  EXPECT_EQ(CountText(Dictionary(*zero, {0})), "0");
  EXPECT_FALSE(empty->IsOpen());
  empty->InsertKid(0, L"new", PageDestination(*zero, 1));
  // Both dictionaries are fetched after the insertion, so the checks see the links as stored:
  // First and Last lead to the one kid, and its Parent leads back.
  const ItemDictionary parent = Dictionary(*zero, {0});
  const ItemDictionary kid = Dictionary(*zero, {0, 0});
  EXPECT_TRUE(parent->First == kid);
  EXPECT_TRUE(parent->Last == kid);
  EXPECT_TRUE(kid->Parent == parent);
  EXPECT_EQ(kid->Title->text, u"new");
  EXPECT_FALSE(kid->Dest_Destination.IsEmpty());
  // The only kid has no siblings, and as a new leaf it has no Count. It was given a destination,
  // so there must be no action either.
  EXPECT_TRUE(kid->Prev.IsEmpty() && kid->Next.IsEmpty() && kid->Count.IsEmpty() && kid->A.IsEmpty());
  EXPECT_EQ(CountText(Dictionary(*zero, {})), "1");
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
