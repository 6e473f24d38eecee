// New root annotations on a page: the common entries every kind gets, the
// checks that leave the page untouched when they fail, undo, and the saved
// file as qpdf and cosprobe pages read it.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "common/StringConversions.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/String.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/URIAction.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/AnnotationHelpers.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/annotations/Circle.h"
#include "pdf/dal/annotations/FreeText.h"
#include "pdf/dal/annotations/Ink.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/Link.h"
#include "pdf/dal/annotations/Movie.h"
#include "pdf/dal/annotations/PolyLine.h"
#include "pdf/dal/annotations/Polygon.h"
#include "pdf/dal/annotations/Popup.h"
#include "pdf/dal/annotations/PrinterMark.h"
#include "pdf/dal/annotations/Screen.h"
#include "pdf/dal/annotations/Sound.h"
#include "pdf/dal/annotations/Square.h"
#include "pdf/dal/annotations/ThreeD.h"
#include "pdf/dal/annotations/TrapNet.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <type_traits>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;

RectAltUS AnnotBox(double x1, double y1, double x2, double y2) {
  RectAltUS box;
  box.x1 = x1;
  box.y1 = y1;
  box.x2 = x2;
  box.y2 = y2;
  return box;
}

std::string BoxOf(const RectAltUS& box) {
  char text[128];
  snprintf(text, sizeof text, "%g %g %g %g", box.x1, box.y1, box.x2, box.y2);
  return text;
}

size_t CreatedAnnotCount(const DAL::Page& page) {
  const auto& annots = page.GetDictionary()->Annots;
  return annots.IsEmpty() ? 0 : annots->size();
}

// The creating constructor names its subtype by the typed dictionary's
// enumeration: a bare number does not pick a kind.
static_assert(
    std::is_constructible<DAL::Annotation, DAL::Core::Ptr, DAL::AnnotationPtrADP, DAL::PagePtrADP,
                          enum ADP::Dictionary_Annotation::Subtype, const RectAltUS&, const std::wstring&>::value,
    "subtype by enumeration");
static_assert(!std::is_constructible<DAL::Annotation, DAL::Core::Ptr, DAL::AnnotationPtrADP, DAL::PagePtrADP, int32_t,
                                     const RectAltUS&, const std::wstring&>::value,
              "no subtype by number");

TEST(DalAnnotationCreation, EveryKindGetsTheCommonEntries) {
  typedef std::function<DAL::Annotation::Ptr(DAL::Page&, const RectAltUS&, const std::wstring&)> Add;
  const struct {
    const char* subtype;
    Add add;
    bool markup;
  } kinds[] = {
      {"Line", &DAL::Page::AddRootLine, true},
      {"Square", &DAL::Page::AddRootSquare, true},
      {"Circle", &DAL::Page::AddRootCircle, true},
      {"Polygon", &DAL::Page::AddRootPolygon, true},
      {"PolyLine", &DAL::Page::AddRootPolyLine, true},
      {"Ink", static_cast<DAL::Ink::Ptr (DAL::Page::*)(const RectAltUS&, const std::wstring&)>(&DAL::Page::AddRootInk), true},
      {"Sound", &DAL::Page::AddRootSound, true},
      {"FreeText", &DAL::Page::AddRootFreeText, true},
      {"Popup", &DAL::Page::AddRootPopup, false},
      {"Movie", &DAL::Page::AddRootMovie, false},
      {"Screen", &DAL::Page::AddRootScreen, false},
      {"PrinterMark", &DAL::Page::AddRootPrinterMark, false},
      {"TrapNet", &DAL::Page::AddRootTrapNet, false},
      {"3D", &DAL::Page::AddRootThreeD, false},
  };
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(FlatDocument({300, 400}), path);
    document->TakeSnapshot();
    const DAL::Page::Ptr page = document->GetPage(2);
    std::vector<std::string> expected;
    std::set<std::string> names;
    for (const auto& kind : kinds) {
      const DAL::Annotation::Ptr annotation = kind.add(*page, AnnotBox(10, 20, 110, 70), L"");
      ASSERT_TRUE(annotation) << kind.subtype;
      EXPECT_EQ(DAL::AnnotationHelpers::AnnotSubtypeName(annotation->GetDictionary()), kind.subtype);
      EXPECT_EQ(annotation->IsMarkupAnnotation(), kind.markup) << kind.subtype;
      const ADP::Dictionary_Annotation& dictionary = *annotation->GetDictionary();
      EXPECT_TRUE(annotation->GetDictionary().IsIndirect());
      EXPECT_TRUE(dictionary.P == page->GetDictionary());
      EXPECT_EQ(dictionary.C, (std::vector<double>{1, 1, 1}));
      const std::string name = KOB::WStrToU8Sys(KOB::U16ToWStr(dictionary.NM->text));
      EXPECT_TRUE(std::regex_match(name, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
          << name;
      EXPECT_TRUE(names.insert(name).second) << name; // a new UUID for each
      EXPECT_EQ(dictionary.markup.CreationDate.IsEmpty(), !kind.markup) << kind.subtype;
      expected.push_back(kind.subtype);
    }
    EXPECT_EQ(page->GetDictionary()->Annots->back().second->freeText.DA.IsEmpty(), true); // the 3D one
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    std::string probe;
    AdpTestSupport::Run("'" + std::string(TOVI_BIN_DIR) + "/cosprobe' pages '" + path + "'", &probe);
    std::string listed;
    for (const std::string& subtype : expected)
      listed += std::string(listed.empty() ? "" : ",") + "\"" + subtype + "\"";
    EXPECT_NE(probe.find("\"annots\":[" + listed + "]"), std::string::npos) << probe;
    const std::string check = std::string(TOVI_SOURCE_DIR) + "/tests/tools/pages_check.py";
    std::string report;
    EXPECT_EQ(AdpTestSupport::Run("python3 '" + check + "' '" + TOVI_BIN_DIR + "/cosprobe' '" + path + "'", &report,
                                  true),
              0)
        << report;
    // The free text carries its default appearance string.
    document = OpenDocumentFile(path);
    bool freeText = false;
    for (const auto& entry : *document->GetPage(2)->GetDictionary()->Annots)
      if (entry.second->Subtype == ADP::Dictionary_Annotation::Subtype::FreeText) {
        freeText = true;
        EXPECT_EQ(entry.second->freeText.DA->bytes, "1 0 0 rg /Helv 7.92 Tf");
        EXPECT_EQ(entry.second->markup.CA, 1.0);
      }
    EXPECT_TRUE(freeText) << NameOf(way);
  }
}

TEST(DalAnnotationCreation, RefusalsLeaveThePageAsItWasAndUndoTakesItBack) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(FlatDocument({300}), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  document->TakeSnapshot();
  page->AddRootSquare(AnnotBox(0, 0, 10, 10), L"first");
  EXPECT_EQ(CreatedAnnotCount(*page), 1u);
  EXPECT_EQ(CodeOf([&] { page->AddRootCircle(AnnotBox(0, 0, 10, 10), L"first"); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { page->AddRootCircle(AnnotBox(0, 0, 10, 10), L"first"); }, 1), "first");
  EXPECT_EQ(CodeOf([&] { page->AddRootCircle(AnnotBox(10, 0, 10, 10), L"second"); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { page->AddRootCircle(AnnotBox(0, 5, 10, 4), L"second"); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CreatedAnnotCount(*page), 1u);
  EXPECT_FALSE(DAL::AnnotIsNameUnique(page->GetDictionary(), L"first"));
  EXPECT_TRUE(DAL::AnnotIsNameUnique(page->GetDictionary(), L"First"));
  EXPECT_TRUE(DAL::AnnotIsNameUnique(page->GetDictionary(), L""));

  // A dictionary that is no indirect object, or an opacity outside 0..1, is refused.
  ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation> direct;
  direct.New();
  EXPECT_EQ(CodeOf([&] {
              DAL::AnnotationHelpers::CreateNewAnnotation(document->GetCore(), direct, page->GetDictionary(), 4, AnnotBox(0, 0, 1, 1), L"", 1.0);
            }),
            "MUZ::ERR_WRONG_PARAM");
  const auto bare = page->AddRootAnnotDictionary();
  EXPECT_EQ(CodeOf([&] {
              DAL::AnnotationHelpers::CreateNewAnnotation(document->GetCore(), bare, page->GetDictionary(), 4, AnnotBox(0, 0, 1, 1), L"", 1.5);
            }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] {
              DAL::AnnotationHelpers::CreateNewAnnotation(document->GetCore(), bare, page->GetDictionary(), 4, AnnotBox(0, 0, 1, 1), L"", 1.5);
            },
                   1),
            "1.5");
  DAL::PageRemoveAnnot(page->GetDictionary(), bare);
  EXPECT_EQ(CreatedAnnotCount(*page), 1u);
  EXPECT_EQ(CodeOf([&] { DAL::PageRemoveAnnot(page->GetDictionary(), bare); }), "MUZ::ERR_OBJECT_NOT_FOUND");

  document->Undo(true);
  EXPECT_EQ(CreatedAnnotCount(*document->GetPage(1)), 0u);
  EXPECT_FALSE(document->IsModified());
}

TEST(DalAnnotationCreation, LinksToDestinationsAndActions) {
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(FlatDocument({300, 400, 500}), path);
    document->TakeSnapshot();
    const DAL::Page::Ptr page = document->GetPage(1);
    const auto toThird = std::make_shared<DAL::Destination>(document->GetPage(3), false);
    const auto uri = std::make_shared<DAL::URIAction>("https://example.org/a b", false);
    EXPECT_EQ(CodeOf([&] { page->AddRootLink(AnnotBox(0, 0, 10, 10), true, nullptr, nullptr, L""); }),
              "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(CodeOf([&] { page->AddRootLink(AnnotBox(0, 0, 10, 10), true, uri, toThird, L""); }),
              "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(CreatedAnnotCount(*page), 0u);
    const DAL::Annotation::Ptr link = page->AddRootLink(AnnotBox(10, 20, 110, 40), true, nullptr, toThird, L"go");
    EXPECT_EQ(link->GetDictionary()->link.QuadPoints, (std::vector<double>{10, 20, 110, 20, 110, 40, 10, 40}));
    EXPECT_EQ(BoxOf(link->GetRect()), "10 20 110 40");
    page->AddRootLink(AnnotBox(10, 50, 110, 70), false, uri, nullptr, L"web");
    page->AddRootLink(AnnotBox(10, 80, 110, 90), false, nullptr,
                      std::make_shared<DAL::Destination>(document->GetCore(), false, "chapter", false), L"");
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    std::string probe;
    AdpTestSupport::Run("'" + std::string(TOVI_BIN_DIR) + "/cosprobe' pages '" + path + "'", &probe);
    EXPECT_NE(probe.find("\"links\":[\"page:3\",\"uri:https://example.org/a b\",\"error:MUZ::ERR_OBJECT_NOT_FOUND\"]"),
              std::string::npos)
        << probe; // the named destination is not in this document
    const std::string check = std::string(TOVI_SOURCE_DIR) + "/tests/tools/pages_check.py";
    std::string report;
    EXPECT_EQ(AdpTestSupport::Run("python3 '" + check + "' '" + TOVI_BIN_DIR + "/cosprobe' '" + path + "'", &report,
                                  true),
              0)
        << report;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
