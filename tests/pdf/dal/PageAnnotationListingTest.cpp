// Telling whether a page's annotations are all of some kinds without building
// them: the answer agrees with the annotations built, nothing read for it is
// kept, and whatever cannot be told plainly counts as another kind.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Document.h"
#include "pdf/adp/KindTestReadsUnkept.h"
#include "pdf/dal/annotations/Annotation.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;

const int32_t Link = 1, Popup = 15;

struct Listing {
  const char* name;
  std::vector<std::string> annots; // the objects /Annots refers to, numbered from 10
  std::string direct;              // direct elements of /Annots, after the references
  bool onlyLinksAndPopups;
};

std::string PageWith(const Listing& listing) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [] >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  std::string refs;
  for (size_t i = 0; i < listing.annots.size(); ++i)
    refs += " " + std::to_string(10 + i) + " 0 R";
  const std::string annots =
      listing.annots.empty() && listing.direct.empty() ? "" : " /Annots [" + refs + " " + listing.direct + "]";
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200]" + annots + " >>");
  b.Add(4, "/Link");
  for (size_t i = 0; i < listing.annots.size(); ++i)
    b.Add(COS::ObjNo(10 + i), listing.annots[i]);
  return b.Build();
}

TEST(PageAnnotationListing, OnlyLinksAndPopupsIsToldWithoutBuildingOrKeepingAnything) {
  const std::string link = "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /A << /S /URI /URI (http://a.b) >> >>";
  const std::string popup = "<< /Type /Annot /Subtype /Popup /Rect [0 0 10 10] >>";
  const std::string note = "<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] /Contents (hi) >>";
  const std::string widget = "<< /Type /Annot /Subtype /Widget /FT /Tx /T (f) /Rect [0 0 10 10] >>";
  const std::vector<Listing> listings = {
      {"no annotations", {}, "", true},
      {"links", {link, link, link}, "", true},
      {"links and a pop-up", {link, popup}, "", true},
      {"a note among links", {link, note, link}, "", false},
      {"a widget beside links", {widget, link}, "", true},
      {"entries that are no annotation", {"42", "(text)", link}, "null", true},
      {"a reference to nothing", {link}, "99 0 R", true},
      {"a subtype given by reference", {"<< /Type /Annot /Subtype 4 0 R /Rect [0 0 10 10] >>"}, "", false},
      {"a private subtype", {"<< /Type /Annot /Subtype /Redact /Rect [0 0 10 10] >>", link}, "", false},
      {"a direct link", {}, "<< /Type /Annot /Subtype /Link /Rect [0 0 1 1] >>", true},
      {"a direct note", {link}, "<< /Type /Annot /Subtype /Text /Rect [0 0 1 1] >>", false},
  };
  for (const Listing& listing : listings) {
    SCOPED_TRACE(listing.name);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(PageWith(listing), path);
    DAL::Core::AutoLock lock(document->GetCore());
    const ADP::Document& typed = document->GetCore()->GetDocument();
    const DAL::Page::Ptr page = document->GetPage(1);
    // Not built yet: told from the page's file form, and the page stays
    // unbuilt.
    ASSERT_FALSE(page->IsBuilt());
    EXPECT_EQ(listing.onlyLinksAndPopups, page->ListsOnlyAnnotationsOf({Link, Popup})) << "unbuilt page";
    EXPECT_FALSE(page->IsBuilt());
    EXPECT_EQ(0u, page->GetBuiltAnnotationCount());
    EXPECT_FALSE(page->IsBuilt());
    {
      // The page's own kind tests are not what is looked at here.
      const ADP::KindTestReadsUnkept unkept;
      ASSERT_NO_THROW(page->GetMediaBox());
    }
    const size_t kept = typed.GetKeptKindTestReadCount();
    EXPECT_EQ(listing.onlyLinksAndPopups, page->ListsOnlyAnnotationsOf({Link, Popup}));
    // A direct annotation is built with the page; nothing more is.
    const size_t direct = listing.direct.find("/Annot") != std::string::npos ? 1 : 0;
    EXPECT_EQ(direct, page->GetBuiltAnnotationCount()) << "an annotation was built";
    EXPECT_EQ(kept, typed.GetKeptKindTestReadCount()) << "a read was kept";
    // The annotations built agree.
    const std::vector<std::shared_ptr<DAL::Annotation>> roots = page->GetRootAnnotations();
    bool all = true;
    for (const auto& root : roots)
      all = all && (static_cast<int32_t>(root->GetType()) == Link || static_cast<int32_t>(root->GetType()) == Popup);
    if (listing.onlyLinksAndPopups) {
      EXPECT_TRUE(all);
    }
    // Built, they are told by their typed form: as the built ones are (a
    // subtype by reference, refused unread, is read as the typed object
    // takes it).
    EXPECT_EQ(all, page->ListsOnlyAnnotationsOf({Link, Popup}));
    EXPECT_LE(roots.size(), page->GetBuiltAnnotationCount());
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
