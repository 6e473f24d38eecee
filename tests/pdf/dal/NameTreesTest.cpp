// Name-tree operations on the EmbeddedFiles tree and the named-destination
// lookups: ordering, limits, insertion places, removal, damaged trees.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_Name.h"
#include "pdf/dal/Destination.h"
#include "pdf/dal/EmbeddedFilesTree.h"
#include "pdf/dal/NameTrees.h"
#include "pdf/dal/NamedDestinations.h"

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;
typedef ADP::Dictionary_FileSpecificationPtr SpecPtr;

// The page tree lists only object 10, so every document built here has one page. Callers put their
// tree into the catalog through catalogExtra and pass its indirect objects in more, with numbers
// other than 1, 2, 3, 10 and 11, which are taken here.
std::string WithNames(const std::string& catalogExtra, const std::vector<std::pair<COS::ObjNo, std::string>>& more) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R " + catalogExtra + " >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
  b.Add(3, "<< /Title (trees) >>");
  b.trailer += " /Info 3 0 R";
  b.Add(10, PageObject(2, 300));
  b.Add(11, PageObject(2, 301));
  for (const auto& object : more)
    b.Add(object.first, object.second);
  return b.Build();
}

SpecPtr NewSpec(const std::string& fileName) {
  SpecPtr spec;
  spec.New();
  spec->F = fileName;
  return spec;
}

// Only the keys are returned, in the order in which the listing delivers them. An exception from
// the listing passes through, which the damaged-tree test relies on when it wraps this call in
// CodeOf.
std::vector<std::string> Keys(const DAL::Core::Ptr& core) {
  std::vector<std::string> keys;
  std::vector<SpecPtr> specs;
  DAL::NameTreeGetEmbeddedFilesADP(core, keys, specs);
  return keys;
}

// Kids of the root as "[low high]" per kid ("leaf" for one without limits).
std::string KidRanges(const DAL::Core::Ptr& core) {
  // Looks one level below the root and needs a catalog that already has Names with an
  // EmbeddedFiles tree. Two leaves holding c to e and m to p give "[c e][m p]".
  std::string text;
  for (const auto& kid : core->GetCatalog()->Names->EmbeddedFiles->Kids)
    text += kid->Limits.size() == 2 ? "[" + kid->Limits[0] + " " + kid->Limits[1] + "]" : std::string("leaf");
  return text;
}

TEST(DalNameTrees, KeysOrderByUnsignedBytesWithPrefixesFirst) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(WithNames("", {}), path);
  const DAL::Core::Ptr core = document->GetCore();
  EXPECT_TRUE(Keys(core).empty());
  // The byte 0xE9 is 233 as an unsigned value but negative where char is signed, so its place at
  // the end shows which comparison is used. The closing "a" is a deliberate duplicate.
  for (const char* key : {"b", "a", "c", "ab", "B", "\xe9", "a"}) {
    const std::string code = CodeOf([&] { DAL::NameTreeAddEmbeddedFileADP(core, key, NewSpec(key)); });
    // The && binds before the ?:, so the error is expected only for "a" with six keys present.
    // After the first "a" the tree holds two keys and no error is due; the second "a" is refused,
    // which leaves the count at six.
    EXPECT_EQ(code, std::string(key) == "a" && Keys(core).size() == 6 ? "MUZ::ERR_OBJECT_ALREADY_EXISTS" : "") << key;
  }
  // By byte value B (0x42) comes before a (0x61), and "ab" follows its own prefix "a" but precedes
  // "b".
  EXPECT_EQ(Keys(core), (std::vector<std::string>{"B", "a", "ab", "b", "c", "\xe9"}));
  // The catalog started without Names, so the first insertion had to create both the dictionary
  // and the tree in it.
  EXPECT_TRUE(core->GetCatalog()->Names.IsDirect());
  EXPECT_TRUE(core->GetCatalog()->Names->EmbeddedFiles->Limits.empty()); // the root has no limits
  EXPECT_EQ(DAL::NameTreeGetEmbeddedFileADP(core, "ab")->F, "ab");
  // Once a tree exists, a missing key gives an empty pointer and no exception. Keys are compared
  // byte by byte, so "AB" does not find "ab".
  EXPECT_TRUE(DAL::NameTreeGetEmbeddedFileADP(core, "AB").IsEmpty());
  EXPECT_EQ(CodeOf([&] { DAL::NameTreeGetEmbeddedFileADP(core, ""); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { DAL::NameTreeAddEmbeddedFileADP(core, "x", SpecPtr()); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { DAL::NameTreeAddEmbeddedFileADP(nullptr, "x", NewSpec("x")); }), "MUZ::ERR_WRONG_PARAM");
  SaveDocument(*document, SaveWay::Full);
  document.reset();
  ExpectSoundFile(path);
  // Reading through a newly opened document checks the order in the saved file and not that of the
  // objects in memory.
  EXPECT_EQ(Keys(OpenDocumentFile(path)->GetCore()), (std::vector<std::string>{"B", "a", "ab", "b", "c", "\xe9"}));
}

TEST(DalNameTrees, AbsentTreeAndRemovals) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(WithNames("", {}), path);
  const DAL::Core::Ptr core = document->GetCore();
  // Without any tree, lookup and removal both raise not-found, whereas refreshing has nothing to
  // do and stays silent.
  EXPECT_EQ(CodeOf([&] { DAL::NameTreeGetEmbeddedFileADP(core, "a"); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { DAL::NameTreeRemoveEmbeddedFile(core, "a"); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { DAL::NameTreeRefreshEmbeddedFiles(core); }), "");
  // Both vectors start with an entry so that the test notices a listing that returns early, for
  // want of a tree, without clearing its outputs.
  std::vector<std::string> keys{"stale"};
  std::vector<SpecPtr> specs{NewSpec("stale")};
  DAL::NameTreeGetEmbeddedFilesADP(core, keys, specs);
  EXPECT_TRUE(keys.empty() && specs.empty());
  DAL::NameTreeAddEmbeddedFileADP(core, "only", NewSpec("only"));
  DAL::NameTreeRemoveEmbeddedFile(core, "only");
  EXPECT_TRUE(Keys(core).empty());
  // The tree now exists but is empty, so the lookup returns an empty pointer where it raised an
  // error before. Removal still raises not-found for a missing key.
  EXPECT_TRUE(DAL::NameTreeGetEmbeddedFileADP(core, "only").IsEmpty());
  EXPECT_EQ(CodeOf([&] { DAL::NameTreeRemoveEmbeddedFile(core, "only"); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_FALSE(core->GetCatalog()->Names->EmbeddedFiles.IsEmpty()); // the empty tree stays
}

TEST(DalNameTrees, IntermediateNodesRouteByLimitsAndGrowNewLeaves) {
  // Root 4 with kids 5 [c e] and 6 [m p]; leaf 6 is indirect.
  const std::string catalog = "/Names << /EmbeddedFiles 4 0 R >>";
  // All four keys point to the same file specification, object 20, because only the routing
  // between the leaves matters here.
  const std::vector<std::pair<COS::ObjNo, std::string>> objects = {
      {4, "<< /Kids [5 0 R 6 0 R] >>"},
      {5, "<< /Limits [(c) (e)] /Names [(c) 20 0 R (e) 20 0 R] >>"},
      {6, "<< /Limits [(m) (p)] /Names [(m) 20 0 R (p) 20 0 R] >>"},
      {20, "<< /Type /Filespec /F (shared) >>"}};
  std::string path;
  DAL::Document::Ptr document = OpenDocument(WithNames(catalog, objects), path);
  const DAL::Core::Ptr core = document->GetCore();
  EXPECT_FALSE(DAL::NameTreeGetEmbeddedFileADP(core, "e").IsEmpty()); // equal to a limit
  EXPECT_FALSE(DAL::NameTreeGetEmbeddedFileADP(core, "m").IsEmpty());
  EXPECT_TRUE(DAL::NameTreeGetEmbeddedFileADP(core, "h").IsEmpty()); // between the ranges
  document->TakeSnapshot();
  // "d" lies inside [c e], so that leaf takes it and its limits stay. "h", "a" and "z" fall in no
  // kid's range; each gets a leaf of its own at its sorted place, and no neighbour's range is
  // stretched to cover it.
  DAL::NameTreeAddEmbeddedFileADP(core, "d", NewSpec("d")); // inside [c e]
  DAL::NameTreeAddEmbeddedFileADP(core, "h", NewSpec("h")); // between: a new leaf
  DAL::NameTreeAddEmbeddedFileADP(core, "a", NewSpec("a")); // below all: first
  DAL::NameTreeAddEmbeddedFileADP(core, "z", NewSpec("z")); // above all: last
  EXPECT_EQ(KidRanges(core), "[a a][c e][h h][m p][z z]");
  EXPECT_EQ(Keys(core), (std::vector<std::string>{"a", "c", "d", "e", "h", "m", "p", "z"}));
  // "m" was the low limit of [m p]. Removal has to tighten the limits to the keys that remain,
  // which leaves [p p].
  DAL::NameTreeRemoveEmbeddedFile(core, "m");
  EXPECT_EQ(KidRanges(core), "[a a][c e][h h][p p][z z]");
  // The root and the two original leaves are indirect objects of the file, so the incremental save
  // must write their changed forms. Comparing keys and ranges after reopening covers both the
  // names and the limits.
  SaveDocument(*document, SaveWay::Incremental);
  document.reset();
  ExpectSoundFile(path);
  document = OpenDocumentFile(path);
  EXPECT_EQ(Keys(document->GetCore()), (std::vector<std::string>{"a", "c", "d", "e", "h", "p", "z"}));
  EXPECT_EQ(KidRanges(document->GetCore()), "[a a][c e][h h][p p][z z]");
}

// The tree root is direct in the catalog while the leaf is object 6, so undo must restore the
// content of a separate indirect object. The new key "n" lies between "m" and "p" and therefore
// goes into that leaf.
TEST(DalNameTrees, UndoOfAnInsertionIntoAnIndirectLeaf) {
  const std::string catalog = "/Names << /EmbeddedFiles << /Kids [6 0 R] >> >>";
  const std::vector<std::pair<COS::ObjNo, std::string>> objects = {
      {6, "<< /Limits [(m) (p)] /Names [(m) 20 0 R (p) 20 0 R] >>"}, {20, "<< /Type /Filespec /F (s) >>"}};
  std::string path;
  DAL::Document::Ptr document = OpenDocument(WithNames(catalog, objects), path);
  const DAL::Core::Ptr core = document->GetCore();
  // The snapshot has to precede the insertion, as it marks the state that Undo returns to.
  document->TakeSnapshot();
  DAL::NameTreeAddEmbeddedFileADP(core, "n", NewSpec("n"));
  EXPECT_EQ(Keys(core), (std::vector<std::string>{"m", "n", "p"}));
  document->Undo(true);
  EXPECT_EQ(Keys(core), (std::vector<std::string>{"m", "p"}));
  document->Redo();
  EXPECT_EQ(Keys(core), (std::vector<std::string>{"m", "n", "p"}));
}

TEST(DalNameTrees, DamagedTreesFailClearly) {
  const std::string catalog = "/Names << /EmbeddedFiles 4 0 R >>";
  // An empty code means that no error is expected. Lookup and listing can differ because a lookup
  // chooses kids by their limits, while a listing visits every kid.
  const struct {
    const char* name;
    std::vector<std::pair<COS::ObjNo, std::string>> objects;
    // A kid without limits cannot be routed to, so the lookup fails. In the self-parent case [a z]
    // covers "c", which leads the lookup back into node 4. With the doubled kid, "c" is outside [a
    // b], so neither reference is followed and the result is simply empty.
    const char* lookup;  // code of a lookup of "c"
    // The listing does not need limits, so the first case passes. It raises a structure error when
    // it meets a node a second time, be it through a cycle or through two references to one leaf.
    const char* listing; // code of the listing
  } cases[] = {
      {"kid without limits",
       {{4, "<< /Kids [5 0 R] >>"}, {5, "<< /Names [(c) 20 0 R] >>"}, {20, "<< /F (x) >>"}},
       "MUZ::ERR_PDF_OBJECT_DAMAGED",
       ""},
      {"kid that is its own parent",
       {{4, "<< /Kids [4 0 R] /Limits [(a) (z)] >>"}},
       "MUZ::ERR_PDF_STRUCTURE",
       "MUZ::ERR_PDF_STRUCTURE"},
      {"two kids naming one node",
       {{4, "<< /Kids [5 0 R 5 0 R] >>"},
        {5, "<< /Limits [(a) (b)] /Names [(a) 20 0 R (b) 20 0 R] >>"},
        {20, "<< /F (x) >>"}},
       "",
       "MUZ::ERR_PDF_STRUCTURE"},
  };
  for (const auto& c : cases) {
    std::string path;
    // Opening stands outside CodeOf, so the damage must not raise an error until the tree is used.
    DAL::Document::Ptr document = OpenDocument(WithNames(catalog, c.objects), path);
    EXPECT_EQ(CodeOf([&] { DAL::NameTreeGetEmbeddedFileADP(document->GetCore(), "c"); }), c.lookup) << c.name;
    EXPECT_EQ(CodeOf([&] { Keys(document->GetCore()); }), c.listing) << c.name;
  }
}

// Name-form destinations live in the catalog's Dests dictionary, string-form ones in the tree
// under Names. The combined lookup uses the tree alone when there is one: "Old" is in the
// dictionary, yet it is not found once a tree stands beside it.
TEST(DalNamedDestinations, NameFormStringFormAndTheirPrecedence) {
  const std::string dests = "/Dests << /Old [10 0 R /Fit] /OldDict << /D [11 0 R /XYZ 0 0 0] >> /NoD << /S /X >> >>";
  const std::string tree = "/Names << /Dests << /Names [(New) [11 0 R /Fit] (NewDict) << /D [10 0 R /Fit] >> "
                           "(bare) << /S /GoTo >>] >> >>";
  const struct {
    const char* name;
    std::string catalog;
    const char* key;
    const char* byName; // page number found, or the error code
    const char* byString;
    const char* combined;
  } cases[] = {
      {"dictionary only", dests, "Old", "1", "MUZ::ERR_OBJECT_NOT_FOUND", "1"},
      {"dictionary value with D", dests, "OldDict", "2", "MUZ::ERR_OBJECT_NOT_FOUND", "2"},
      {"case matters", dests, "old", "MUZ::ERR_OBJECT_NOT_FOUND", "MUZ::ERR_OBJECT_NOT_FOUND",
       "MUZ::ERR_OBJECT_NOT_FOUND"},
      {"tree only", tree, "New", "MUZ::ERR_OBJECT_NOT_FOUND", "2", "2"},
      {"tree value with D", tree, "NewDict", "MUZ::ERR_OBJECT_NOT_FOUND", "1", "1"},
      {"both, only the dictionary holds it", dests + " " + tree, "Old", "1", "MUZ::ERR_OBJECT_NOT_FOUND",
       "MUZ::ERR_OBJECT_NOT_FOUND"},
      {"both, the tree holds it", dests + " " + tree, "New", "MUZ::ERR_OBJECT_NOT_FOUND", "2", "2"},
  };
  for (const auto& c : cases) {
    std::string path;
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R " + c.catalog + " >>");
    // Object 10 is page 1 and object 11 is page 2, which gives the numbers expected in the table.
    b.Add(2, "<< /Type /Pages /Kids [10 0 R 11 0 R] /Count 2 >>");
    b.Add(10, PageObject(2, 300));
    b.Add(11, PageObject(2, 301));
    DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    const DAL::Core::Ptr core = document->GetCore();
    // The three lookups share one signature, so a function pointer lets them share this code. The
    // result is the page number as text or the error code; an empty destination or an unlisted
    // page gives an empty string, which matches no expected value.
    auto pageOf = [&](ADP::DestinationPtr (*lookup)(DAL::Core::Ptr, const std::string&)) {
      std::string result;
      const std::string code = CodeOf([&] {
        const ADP::DestinationPtr destination = lookup(core, c.key);
        const auto& pages = core->GetPages();
        for (size_t i = 0; i < pages.size(); ++i)
          if (!destination.IsEmpty() && pages[i] == destination->page)
            result = std::to_string(i + 1);
      });
      return code.empty() ? result : code;
    };
    EXPECT_EQ(pageOf(&DAL::NameTreeGetDestADPName), c.byName) << c.name;
    EXPECT_EQ(pageOf(&DAL::NameTreeGetDestADPStr), c.byString) << c.name;
    EXPECT_EQ(pageOf(&DAL::NameTreeGetDestADP), c.combined) << c.name;
    for (bool asName : {true, false}) {
      const DAL::Destination destination(core, false, c.key, asName);
      // Starting at 99 makes it visible that a failed search sets the number to 0.
      uint32_t found = 99;
      const bool known = destination.FindPageNo(found);
      // FindPageNo reports a failure by its return value and GetPageNo by an exception. Both must
      // agree for each case and each form of the key.
      const std::string raised = CodeOf([&] { destination.GetPageNo(); });
      EXPECT_EQ(known, raised.empty()) << c.name << asName;
      EXPECT_EQ(known ? std::to_string(found) : raised, asName ? c.byName : c.byString) << c.name << asName;
      if (!known) {
        EXPECT_EQ(found, 0u) << c.name << asName;
      }
    }
    // These argument errors must not depend on which of the two stores the catalog has, so they
    // are repeated for every case.
    EXPECT_EQ(CodeOf([&] { DAL::NameTreeGetDestADP(core, ""); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(CodeOf([&] { DAL::NameTreeGetDestADPStr(core, ""); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(CodeOf([&] { DAL::NameTreeGetDestADPName(nullptr, "x"); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(CodeOf([&] { DAL::NameTreeGetDestADP(nullptr, "x"); }), "MUZ::ERR_WRONG_PARAM");
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
