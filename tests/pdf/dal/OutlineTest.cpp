// Outlines and the open action through DAL::Document: listing, opening and
// closing, removing and adding items with their Count bookkeeping, damaged
// chains, and the open destination or action.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_Outline.h"
#include "pdf/adp/Integer.h"
#include "pdf/dal/DocumentSummary.h"
#include "pdf/dal/GoToAction.h"

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;

// Three pages (10, 11, 12); the outline root is object 20 when given.
std::string OutlineDocument(const std::string& catalogExtra,
                            const std::vector<std::pair<COS::ObjNo, std::string>>& more) {
  // Objects are written as plain PDF source: catalogExtra is spliced into the catalogue, object 1,
  // so an /Outlines or /OpenAction entry lands there exactly as the test spells it.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R " + catalogExtra + " >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R 11 0 R 12 0 R] /Count 3 >>");
  b.Add(3, "<< /Title (outlines) >>");
  b.trailer += " /Info 3 0 R";
  // Page n is object 9 + n, in the order of /Kids, so a destination [11 0 R /Fit] must come back
  // as page 2.
  for (int i = 0; i < 3; ++i)
    b.Add(static_cast<COS::ObjNo>(10 + i), PageObject(2, 300 + i));
  // Numbers in more have to stay clear of 1 to 3 and 10 to 12, which are taken above; the tests
  // use 20 and up.
  for (const auto& object : more)
    b.Add(object.first, object.second);
  return b.Build();
}

// Root 20 (Count 5) with items 21 A, 22 B (open, Count 2: 24 B1, 25 B2), 23 C.
std::vector<std::pair<COS::ObjNo, std::string>> ThreeItems() {
  // Count 5 is the three top items plus the two kids of the open B. The targets differ, and the
  // tests rely on which is which: pages for A and B, an action for C, a named destination for B1,
  // nothing for B2.
  return {{20, "<< /Type /Outlines /First 21 0 R /Last 23 0 R /Count 5 >>"},
          {21, "<< /Title (A) /Parent 20 0 R /Next 22 0 R /Dest [10 0 R /Fit] >>"},
          {22, "<< /Title (B) /Parent 20 0 R /Prev 21 0 R /Next 23 0 R /First 24 0 R /Last 25 0 R /Count 2 "
               "/Dest [11 0 R /Fit] >>"},
          {23, "<< /Title (C) /Parent 20 0 R /Prev 22 0 R /A << /S /URI /URI (http://example.org) >> >>"},
          {24, "<< /Title (B1) /Parent 22 0 R /Next 25 0 R /Dest (named) >>"},
          {25, "<< /Title (B2) /Parent 22 0 R /Prev 24 0 R >>"}};
}

// Lists the top level alone, so B1 and B2 do not show up here. Wide characters are narrowed one by
// one, which suits ASCII titles; the test with an accented title compares the result of
// GetOutlineTitles instead.
std::vector<std::string> TopTitles(const DAL::Document& document) {
  std::vector<DAL::Outline::Ptr> outlines;
  document.GetOutlines(outlines);
  std::vector<std::string> titles;
  for (const auto& outline : outlines) {
    // The local copy makes begin and end belong to the same string.
    const std::wstring title = outline->GetTitle();
    titles.emplace_back(title.begin(), title.end());
  }
  return titles;
}

// Needs a root that has a Count, since both are dereferenced unchecked; the test of a root without
// Count does not call it. The sign carries the open state: 5 is open, -5 is closed.
int64_t RootCount(const DAL::Document& document) { return document.GetCore()->GetCatalog()->Outlines->Count->value; }

TEST(DalOutlines, DocumentWithoutOutline) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OutlineDocument("", {}), path);
  // Starting with one null element shows that GetOutlines empties the vector it is handed instead
  // of appending to it.
  std::vector<DAL::Outline::Ptr> outlines{nullptr};
  document->GetOutlines(outlines);
  EXPECT_TRUE(outlines.empty());
  // These calls need an outline root and are refused without one, whereas listing above simply
  // gives an empty result.
  const std::vector<std::function<void()>> refused = {
      [&] { document->GetOutline(0); }, [&] { document->RemoveOutline(0); }, [&] { document->IsOutlinesOpen(); },
      [&] { document->SetOutlinesOpen(true); }};
  for (const auto& call : refused) {
    EXPECT_EQ(CodeOf(call), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  }
}

TEST(DalOutlines, ListOpenCloseAndDestinations) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OutlineDocument("/Outlines 20 0 R", ThreeItems()), path);
  EXPECT_EQ(TopTitles(*document), (std::vector<std::string>{"A", "B", "C"}));
  // Unlike TopTitles this walk descends: the kids of B come right after B and before its next
  // sibling C.
  EXPECT_EQ(DAL::GetOutlineTitles(*document->GetCore()), (std::vector<std::string>{"A", "B", "B1", "B2", "C"}));
  EXPECT_TRUE(document->IsOutlinesOpen());
  // Closing flips the sign of Count and keeps its size, 5 to -5, so opening again can restore 5
  // without counting the items. The items stay listed while the outline is closed.
  document->SetOutlinesOpen(false);
  EXPECT_EQ(RootCount(*document), -5);
  EXPECT_FALSE(document->IsOutlinesOpen());
  EXPECT_EQ(TopTitles(*document).size(), 3u);
  document->SetOutlinesOpen(true);
  EXPECT_EQ(RootCount(*document), 5);
  // Outline indexes start at 0 and page numbers at 1: item 0 points to object 10, the first page.
  EXPECT_EQ(document->GetOutline(0)->GetDestination()->GetPageNo(), 1u);
  EXPECT_EQ(document->GetOutline(1)->GetDestination()->GetPageNo(), 2u);
  EXPECT_FALSE(document->GetOutline(2)->GetDestination()); // an action instead
  const DAL::Outline::Ptr b = document->GetOutline(1);
  EXPECT_EQ(b->GetKidsNum(), 2u);
  const DAL::Destination::Ptr named = b->GetKid(0)->GetDestination();
  EXPECT_EQ(named->IsNamed(), 1);
  EXPECT_EQ(named->GetString(), "named"); // a string: the name-tree form
  EXPECT_EQ(named->GetName(), "");
  EXPECT_EQ(CodeOf([&] { b->GetKid(1)->GetDestination(); }), "MUZ::ERR_PDF_STRUCTURE"); // neither Dest nor A
  EXPECT_EQ(CodeOf([&] { b->GetKid(1)->GetAction(); }), "MUZ::ERR_PDF_STRUCTURE");
  // Three items have the indexes 0 to 2, so 3 is the first one refused; the error also carries the
  // refused index as its datum 1.
  EXPECT_EQ(CodeOf([&] { document->GetOutline(3); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { document->GetOutline(3); }, 1), "3");
  EXPECT_EQ(CodeOf([&] { document->RemoveOutline(3); }), "MUZ::ERR_WRONG_PARAM");
  // The root wrapped as if it were an item gets a different error from B2, which is a real item
  // that lacks a target.
  EXPECT_EQ(
      CodeOf([&] { DAL::Outline(document->GetCore()->GetCatalog()->Outlines, document->GetCore()).GetDestination(); }),
      "MUZ::ERR_INCONSISTENCY");
}

TEST(DalOutlines, RootCountZeroStaysClosed) {
  std::vector<std::pair<COS::ObjNo, std::string>> objects = ThreeItems();
  // Element 0 is the root in ThreeItems; its Count changes while the chain of items stays as it
  // was.
  objects[0].second = "<< /Type /Outlines /First 21 0 R /Last 23 0 R /Count 0 >>";
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OutlineDocument("/Outlines 20 0 R", objects), path);
  EXPECT_FALSE(document->IsOutlinesOpen());
  // Opening does not recount the chain: three items hang below the root, yet Count stays 0.
  document->SetOutlinesOpen(true);
  EXPECT_EQ(RootCount(*document), 0);
}

TEST(DalOutlines, RemovingItemsAdjustsTheCountAndTheLastDeletesTheRoot) {
  // The whole sequence runs once per way of saving, because the removed items must be gone from
  // the file in both.
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OutlineDocument("/Outlines 20 0 R", ThreeItems()), path);
    document->TakeSnapshot();
    document->RemoveOutline(0);
    // A has no kids, so Count drops by one, 5 to 4. B then moves up to index 0 and takes itself
    // and its two kids away, 4 to 1.
    EXPECT_EQ(RootCount(*document), 4);
    document->RemoveOutline(0); // the open item B with its two visible kids
    EXPECT_EQ(RootCount(*document), 1);
    EXPECT_EQ(TopTitles(*document), (std::vector<std::string>{"C"}));
    SaveDocument(*document, way);
    // The document is released before other readers open the file by its path.
    document.reset();
    ExpectSoundFile(path);
    std::string json;
    // qpdf reads the outline independently of the library, so a chain that is wrong in the file
    // cannot be hidden by the code that wrote it.
    AdpTestSupport::Run("qpdf --json=2 --json-key=outlines '" + path + "'", &json);
    EXPECT_NE(json.find("\"title\": \"C\""), std::string::npos) << json;
    EXPECT_EQ(json.find("\"title\": \"A\""), std::string::npos) << json;
    document = OpenDocumentFile(path);
    // Taken before the removal, so that Undo below has a state to return to in which C and the
    // root still exist.
    document->TakeSnapshot();
    document->RemoveOutline(0);
    EXPECT_TRUE(document->GetCore()->GetCatalog()->Outlines.IsEmpty());
    EXPECT_TRUE(TopTitles(*document).empty());
    document->Undo(true);
    EXPECT_EQ(TopTitles(*document), (std::vector<std::string>{"C"}));
    // Redo takes the outline away again; the file saved next must therefore have no /Outlines key
    // in its catalogue, object 1.
    document->Redo();
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    EXPECT_EQ(ShowObject(path, "1").find("/Outlines"), std::string::npos) << NameOf(way);
  }
}

TEST(DalOutlines, AddItemsToANewAndAnExistingOutline) {
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OutlineDocument("", {}), path);
    const DAL::Core::Ptr core = document->GetCore();
    // The index counts from 0 in GetPages, while GetPageNo counts from 1: pageDestination(1) for
    // "Second" reads back as page 2 at the end of the test.
    const auto pageDestination = [&](size_t index) {
      ADP::DestinationPtr destination;
      destination.New();
      destination->page = core->GetPages().at(index);
      destination->type = ADP::Destination::Fit;
      return std::make_shared<DAL::Destination>(false, destination, core);
    };
    document->TakeSnapshot();
    // Each insertion goes in front of the item at its index, so the second call with 0 puts
    // "First" before "Second". An index equal to the number of items appends, as 2 does for
    // "Third".
    document->InsertOutline(0, L"Second", pageDestination(1));
    document->InsertOutline(0, L"First \u00e9", pageDestination(0));
    const DAL::Outline::Ptr last = document->InsertOutline(2, L"Third", pageDestination(2));
    last->InsertKid(0, L"Named child", std::make_shared<DAL::Destination>(core, false, "chapter", false));
    // With three items 3 would still append, so 4 is the first index refused.
    EXPECT_EQ(CodeOf([&] { document->InsertOutline(4, L"x", pageDestination(0)); }), "MUZ::ERR_WRONG_PARAM");
    // Still 3 although four items exist: the child sits below "Third", which is closed, and hidden
    // items do not count at the root.
    EXPECT_EQ(RootCount(*document), 3);
    EXPECT_EQ(document->GetCore()->GetCatalog()->Outlines->Last->Count->value, -1); // a new list below the root starts closed
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    std::string json;
    AdpTestSupport::Run("qpdf --json=2 --json-key=outlines '" + path + "'", &json);
    // The positions in the JSON text stand for the order of the items, so the chain in the file is
    // checked as well as the titles.
    const size_t first = json.find("First \u00e9");
    const size_t second = json.find("\"Second\"");
    const size_t child = json.find("Named child");
    EXPECT_TRUE(first != std::string::npos && second != std::string::npos && child != std::string::npos) << json;
    EXPECT_LT(first, second);
    EXPECT_LT(second, child);
    document = OpenDocumentFile(path);
    // Titles come back as UTF-8, where the accented letter is the two bytes C3 A9. The child is
    // last because its parent "Third" is the last top item.
    EXPECT_EQ(DAL::GetOutlineTitles(*document->GetCore()),
              (std::vector<std::string>{"First \xc3\xa9", "Second", "Third", "Named child"}));
    EXPECT_EQ(document->GetOutline(1)->GetDestination()->GetPageNo(), 2u) << NameOf(way);
  }
}

// The root is made with default members before the insertion checks its
// index: a refused first item leaves an empty root, which lists no item.
TEST(DalOutlines, TheFirstInsertionMakesADefaultRoot) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OutlineDocument("", {}), path);
  const auto destination = std::make_shared<DAL::Destination>(document->GetCore(), false, 1u, false);
  // Index 1 is past the end of an empty list, which accepts 0 alone.
  EXPECT_EQ(CodeOf([&] { document->InsertOutline(1, L"x", destination); }), "MUZ::ERR_WRONG_PARAM");
  const auto& root = document->GetCore()->GetCatalog()->Outlines;
  // An assertion that ends the test, since the next check dereferences root.
  ASSERT_FALSE(root.IsEmpty());
  EXPECT_TRUE(root->Type.IsEmpty());
  EXPECT_TRUE(TopTitles(*document).empty());
  // This insertion works on the root left by the refused one, and the root still gets no Type.
  document->InsertOutline(0, L"x", destination);
  EXPECT_EQ(TopTitles(*document), (std::vector<std::string>{"x"}));
  EXPECT_TRUE(document->GetCore()->GetCatalog()->Outlines->Type.IsEmpty());
}

TEST(DalOutlines, UndoOfAnAddedItem) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OutlineDocument("/Outlines 20 0 R", ThreeItems()), path);
  document->TakeSnapshot();
  // Index 1 places the new item between A and B, so the Prev and Next links of both neighbours are
  // involved. It has no kids and raises Count by one, 5 to 6.
  document->InsertOutline(1, L"Inserted", std::make_shared<DAL::Destination>(document->GetCore(), false, 1u, false));
  EXPECT_EQ(TopTitles(*document), (std::vector<std::string>{"A", "Inserted", "B", "C"}));
  EXPECT_EQ(RootCount(*document), 6);
  // Undo has to bring back the chain and Count together; either one alone would leave the root
  // disagreeing with its items.
  document->Undo(true);
  EXPECT_EQ(TopTitles(*document), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(RootCount(*document), 5);
  document->Redo();
  EXPECT_EQ(TopTitles(*document), (std::vector<std::string>{"A", "Inserted", "B", "C"}));
}

TEST(DalOutlines, DamagedChainsAndCountlessRoots) {
  // Every case supplies its own root as object 20, because the catalogue built below points there;
  // top holds the titles expected from the top level.
  const struct {
    const char* name;
    std::vector<std::pair<COS::ObjNo, std::string>> objects;
    std::vector<std::string> top;
  } cases[] = {
      {"root without Count lists its chain",
       {{20, "<< /First 21 0 R /Last 22 0 R >>"},
        {21, "<< /Title (x) /Parent 20 0 R /Next 22 0 R >>"},
        {22, "<< /Title (y) /Parent 20 0 R /Prev 21 0 R >>"}},
       {"x", "y"}},
      {"a chain that loops ends at the repeat",
       {{20, "<< /First 21 0 R /Last 22 0 R /Count 2 >>"},
        {21, "<< /Title (x) /Parent 20 0 R /Next 22 0 R >>"},
        {22, "<< /Title (y) /Parent 20 0 R /Next 21 0 R >>"}},
       {"x", "y"}},
      {"a kid that is its own parent's first",
       {{20, "<< /First 21 0 R /Last 21 0 R /Count 1 >>"},
        {21, "<< /Title (x) /Parent 20 0 R /First 21 0 R /Count 1 >>"}},
       {"x"}},
  };
  for (const auto& c : cases) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OutlineDocument("/Outlines 20 0 R", c.objects), path);
    EXPECT_EQ(TopTitles(*document), c.top) << c.name;
    // The full walk has to end as well. In the last case item 21 is its own first kid, so a
    // descent that did not notice repeats would go on forever.
    EXPECT_EQ(CodeOf([&] { DAL::GetOutlineTitles(*document->GetCore()); }), "") << c.name;
  }
  std::string path;
  // The first case again, now for what a root without Count allows: it reads as closed and cannot
  // be opened, as there is no number to change, but removing an item still works.
  DAL::Document::Ptr countless = OpenDocument(OutlineDocument("/Outlines 20 0 R", cases[0].objects), path);
  EXPECT_FALSE(countless->IsOutlinesOpen());
  EXPECT_EQ(CodeOf([&] { countless->SetOutlinesOpen(true); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  countless->RemoveOutline(0);
  EXPECT_EQ(TopTitles(*countless), (std::vector<std::string>{"y"}));
}

TEST(DalOpenAction, DestinationsAndActionsReplaceEachOther) {
  const struct {
    const char* name;
    std::string catalog;
    std::vector<std::pair<COS::ObjNo, std::string>> objects;
    int page; // page of the open destination; 0: none
  } cases[] = {
      {"none", "", {}, 0},
      {"explicit destination", "/OpenAction [12 0 R /Fit]", {}, 3},
      {"go-to action", "/OpenAction << /S /GoTo /D [11 0 R /XYZ 0 0 0] >>", {}, 2},
      {"URI action", "/OpenAction << /S /URI /URI (http://example.org) >>", {}, 0},
      {"launch action", "/OpenAction << /S /Launch /F (other.pdf) >>", {}, 0},
      {"reset-form action", "/OpenAction << /S /ResetForm >>", {}, 0},
      {"JavaScript action", "/OpenAction 30 0 R", {{30, "<< /S /JavaScript /JS (app.alert(1)) >>"}}, 0},
  };
  for (const auto& c : cases) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OutlineDocument(c.catalog, c.objects), path);
    // A go-to action is followed to its destination, so /D [11 0 R ...] gives page 2 just as an
    // explicit destination would. The other actions lead to no page of this document and give
    // null.
    const DAL::Destination::ConstPtr destination = document->GetOpenDestination();
    // Null is mapped to 0, which cannot be mistaken for a page because page numbers start at 1.
    EXPECT_EQ(destination ? static_cast<int>(destination->GetPageNo()) : 0, c.page) << c.name;
    if (destination) {
      EXPECT_FALSE(destination->IsRemote());
    }
  }
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OutlineDocument("/OpenAction [12 0 R /Fit]", {}), path);
    const DAL::Core::Ptr core = document->GetCore();
    EXPECT_EQ(CodeOf([&] { document->SetOpenDestination(nullptr); }), "MUZ::ERR_WRONG_PARAM");
    // A destination given by name is refused here with the same error as a null one.
    EXPECT_EQ(CodeOf([&] { document->SetOpenDestination(std::make_shared<DAL::Destination>(core, false, "n", true)); }),
              "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(CodeOf([&] { document->SetOpenAction(nullptr); }), "MUZ::ERR_WRONG_PARAM");
    ADP::DestinationPtr second;
    second.New();
    second->page = core->GetPages().at(1);
    second->type = ADP::Destination::Fit;
    const auto destination = std::make_shared<DAL::Destination>(false, second, core);
    // The catalogue keeps the two forms of /OpenAction in separate members, and setting one must
    // empty the other. Page 2 is afterwards read through the action, no longer from the array for
    // page 3.
    document->SetOpenAction(std::make_shared<DAL::GoToAction>(destination));
    EXPECT_TRUE(core->GetCatalog()->OpenAction_Destination.IsEmpty());
    EXPECT_EQ(document->GetOpenDestination()->GetPageNo(), 2u);
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    const std::string catalog = ShowObject(path, "1");
    EXPECT_NE(catalog.find("/S /GoTo"), std::string::npos) << catalog;
    document = OpenDocumentFile(path);
    EXPECT_EQ(document->GetOpenDestination()->GetPageNo(), 2u) << NameOf(way);
    // The page has to come from the reopened document; core still refers to the one opened before
    // the save.
    ADP::DestinationPtr first;
    first.New();
    first->page = document->GetCore()->GetPages().at(0);
    first->type = ADP::Destination::Fit;
    document->SetOpenDestination(std::make_shared<DAL::Destination>(false, first, document->GetCore()));
    EXPECT_TRUE(document->GetCore()->GetCatalog()->OpenAction_Action.IsEmpty());
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    // The key is a plain destination again, so no trace of the go-to action may remain in the
    // catalogue.
    EXPECT_EQ(ShowObject(path, "1").find("/GoTo"), std::string::npos);
    EXPECT_EQ(OpenDocumentFile(path)->GetOpenDestination()->GetPageNo(), 1u);
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
