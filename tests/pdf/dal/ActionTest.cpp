// Destinations and actions: reading the destination forms and writing them
// back, remote pages counted from 0 in the file, the action factory with
// its /Next chains (and their cycles), go-to, remote go-to, launch, URI and
// the kinds kept as read, and the submit-form flags.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "pdf/adp/ByteString.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/dal/GoToAction.h"
#include "pdf/dal/LaunchAction.h"
#include "pdf/dal/OtherAction.h"
#include "pdf/dal/RemoteGoToAction.h"
#include "pdf/dal/SubmitFormAction.h"
#include "pdf/dal/URIAction.h"

#include <gtest/gtest.h>

#include <boost/noncopyable.hpp>

#include <cmath>
#include <type_traits>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;

// Four pages (10 to 13); /OpenAction is object 30 when given, and objects 31
// on hold more actions; named destinations "chapter" (the /Dests
// dictionary) and (tree) in the name tree lead to pages 2 and 3.
std::string ActionDocument(const std::string& openAction, const std::vector<std::string>& more = {}) {
  // With an empty openAction the catalog has no /OpenAction entry and object 30 is not written,
  // but the objects in more still are.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /Dests << /chapter [11 0 R /Fit] >> /Names << /Dests << /Names "
           "[(tree) [12 0 R /FitH 100]] >> >>" +
               std::string(openAction.empty() ? "" : " /OpenAction 30 0 R") + " >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R 11 0 R 12 0 R 13 0 R] /Count 4 >>");
  for (int i = 0; i < 4; ++i)
    b.Add(static_cast<COS::ObjNo>(10 + i), PageObject(2, 300 + i));
  if (!openAction.empty())
    b.Add(30, openAction);
  // Entry i becomes object 31 + i, so the action texts reach the first as 31 0 R and the second as
  // 32 0 R, and a chain can point back to the opening action as 30 0 R.
  for (size_t i = 0; i < more.size(); ++i)
    b.Add(static_cast<COS::ObjNo>(31 + i), more[i]);
  return b.Build();
}

// What a test needs of one opened file. The path outlives the document, so the saved file can be
// inspected or opened again after the document is released.
struct OpenedAction {
  std::string path;
  DAL::Document::Ptr document;
  DAL::Core::Ptr core;
  ADP::Dictionary_ActionPtr action;
};

// Stops at the typed dictionary read from the catalog. The tests call Action::Create themselves,
// so they can check what it raises separately from opening the file.
OpenedAction OpenWithAction(const std::string& openAction, const std::vector<std::string>& more = {}) {
  OpenedAction o;
  o.document = OpenDocument(ActionDocument(openAction, more), o.path);
  o.core = o.document->GetCore();
  o.action = o.core->GetCatalog()->OpenAction_Action;
  return o;
}

// The catalog as qpdf shows it after the action was stored as /OpenAction
// and the document saved.
std::string SavedOpenAction(OpenedAction& o, const DAL::Action::ConstPtr& action) {
  // The document is released before the file is checked from outside. This leaves o.document null,
  // so the helper works once for each OpenedAction, and a test needing the document again must
  // reopen o.path. Searching the text of object 1 is enough because the action is written directly
  // inside the catalog.
  o.document->SetOpenAction(action);
  SaveDocument(*o.document, SaveWay::Full);
  o.document.reset();
  ExpectSoundFile(o.path);
  return ShowObject(o.path, "1");
}

TEST(DalDestination, ReadingAndWritingTheArrayForms) {
  // A missing operand reads like null, and both are written back as null. A null coordinate is NaN
  // in memory, while a null zoom is 0.
  const struct {
    const char* array;
    const char* written; // qpdf's spelling of the array written back
    double left, top, zoom;
  } cases[] = {
      {"[10 0 R /XYZ null null null]", "[ 10 0 R /XYZ null null null ]", NAN, NAN, 0},
      {"[10 0 R /XYZ]", "[ 10 0 R /XYZ null null null ]", NAN, NAN, 0},
      {"[10 0 R /XYZ 72 700 1.5]", "[ 10 0 R /XYZ 72 700 1.5 ]", 72, 700, 1.5},
  };
  for (const auto& c : cases) {
    OpenedAction o = OpenWithAction(std::string("<< /S /GoTo /D ") + c.array + " >>");
    const auto action = std::dynamic_pointer_cast<DAL::GoToAction>(DAL::Action::Create(o.action, o.core));
    ASSERT_TRUE(action) << c.array;
    const DAL::Destination::ConstPtr destination = action->GetDestination();
    EXPECT_EQ(destination->GetExplicitType(), DAL::Destination::XYZ);
    // NaN is unequal to itself, so a plain comparison would fail for the null rows. The zoom needs
    // no such care because its unset value is 0.
    EXPECT_TRUE(std::isnan(c.left) ? std::isnan(destination->GetLeft()) : destination->GetLeft() == c.left);
    EXPECT_TRUE(std::isnan(c.top) ? std::isnan(destination->GetTop()) : destination->GetTop() == c.top);
    EXPECT_EQ(destination->GetZoom(), c.zoom);
    // An /XYZ destination has no right edge. The getter raises instead of answering NaN, which
    // would look like a null coordinate.
    EXPECT_EQ(CodeOf([&] { destination->GetRight(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
    // Object 10 is the first of the /Kids, and pages in the document's own destinations count from
    // 1.
    EXPECT_EQ(destination->GetPageNo(), 1u);
    // The second action gets only the destination, so the text found in the catalog has to be
    // written from the parsed values.
    const auto again = std::make_shared<DAL::GoToAction>(destination);
    const std::string catalog = SavedOpenAction(o, again);
    EXPECT_NE(catalog.find(c.written), std::string::npos) << catalog;
  }
  // One operand too many for /XYZ, one too many for /Fit, and an unknown fit name. Opening the
  // document tolerates them; the error comes when the action is created.
  for (const char* bad : {"[10 0 R /XYZ 0 0 1 2]", "[10 0 R /Fit 0]", "[10 0 R /Fat]"}) {
    OpenedAction o = OpenWithAction(std::string("<< /S /GoTo /D ") + bad + " >>");
    EXPECT_EQ(CodeOf([&] { DAL::Action::Create(o.core->GetCatalog()->OpenAction_Action, o.core); }),
              "MUZ::ERR_PDF_STRUCTURE")
        << bad; // the refused array leaves the action without a destination
  }
}

TEST(DalDestination, ConstructorsGettersAndPages) {
  OpenedAction o = OpenWithAction("");
  const DAL::Core::Ptr core = o.core;
  // Page numbers start at 1, so 0 is refused at construction. So are a NaN among the rectangle's
  // coordinates, a null page and an empty name.
  EXPECT_EQ(CodeOf([&] { DAL::Destination(core, false, 0u, false); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { DAL::Destination(core, false, 1u, 0, NAN, 10, 10); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { DAL::Destination(DAL::Page::Ptr(), false); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { DAL::Destination(core, false, std::string(), true); }), "MUZ::ERR_WRONG_PARAM");

  // The coordinate followed by two flags selects /FitV here, which has a left edge only. Being
  // explicit, it has neither a name nor a string to write.
  const DAL::Destination fitV(core, false, 2u, 50.0, false, false);
  EXPECT_EQ(fitV.GetExplicitType(), DAL::Destination::FitV);
  EXPECT_EQ(fitV.GetLeft(), 50.0);
  EXPECT_EQ(CodeOf([&] { fitV.GetTop(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&] { fitV.GetName(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&] { fitV.MakeADPObjectN(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  // Comparison answers false even for one and the same object, so == cannot be used to recognise a
  // destination.
  EXPECT_FALSE(fitV == fitV);

  // Neither construction nor GetPageNo compares the number with the page count. GetPage does, and
  // reports the page asked for, 5, as the first datum and the page count, 4, as the second.
  const DAL::Destination beyond(core, false, 5u, true);
  EXPECT_EQ(beyond.GetPageNo(), 5u);
  EXPECT_EQ(CodeOf([&] { beyond.GetPage(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(DataOf([&] { beyond.GetPage(); }, 1), "5");
  EXPECT_EQ(DataOf([&] { beyond.GetPage(); }, 2), "4");

  // Names: a PDF name is looked up in /Dests, a string in the name tree.
  const DAL::Destination byName(core, false, "chapter", true);
  EXPECT_EQ(byName.GetPageNo(), 2u);
  // A named destination answers the getter of the other kind with an empty string, whereas the
  // explicit one above raises.
  EXPECT_EQ(byName.GetString(), "");
  const DAL::Destination byString(core, false, "tree", false);
  EXPECT_EQ(byString.GetPageNo(), 3u);
  // The top comes from the [12 0 R /FitH 100] array found in the name tree, so the lookup yields
  // the whole explicit destination and not just a page.
  EXPECT_EQ(byString.GetTop(), 100.0);
  EXPECT_EQ(byString.GetName(), "");
  EXPECT_EQ(CodeOf([&] { byString.MakeADPObjectN(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(byString.MakeADPObjectS()->bytes, "tree");
  // Neither table stands in for the other: "tree" is missing from /Dests and "chapter" from the
  // name tree. Construction does not look the name up, so the failure shows only when the page is
  // asked for.
  EXPECT_EQ(CodeOf([&] { DAL::Destination(core, false, "tree", true).GetPageNo(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { DAL::Destination(core, false, "chapter", false).GetPageNo(); }),
            "MUZ::ERR_OBJECT_NOT_FOUND");

  // A destination made from a page follows the page, and fails once the page is gone.
  const auto fromPage = std::make_shared<DAL::Destination>(o.document->GetPage(3), true);
  EXPECT_EQ(fromPage->GetPageNo(), 3u);
  o.document->TakeSnapshot();
  // The destination holds on to the page itself, so its number goes from 3 to 1 with the move.
  // Once that page is deleted it raises, instead of answering 1 for the page that has taken the
  // place.
  o.document->MovePage(3, 1);
  EXPECT_EQ(fromPage->GetPageNo(), 1u);
  o.document->DeletePage(1, false);
  EXPECT_EQ(CodeOf([&] { fromPage->GetPageNo(); }), "MUZ::ERR_INCONSISTENCY");
}

TEST(DalDestination, RemotePagesCountFromZeroInTheFile) {
  OpenedAction o = OpenWithAction("<< /S /GoToR /F << /F (a.pdf) >> /D [0 /Fit] >>",
                  {"<< /S /GoToR /F << /F (a.pdf) >> /D [2 /FitH 10] /NewWindow true >>"});
  const auto first = std::dynamic_pointer_cast<DAL::RemoteGoToAction>(DAL::Action::Create(o.action, o.core));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetFile(), L"a.pdf");
  EXPECT_TRUE(first->GetDestination()->IsRemote());
  EXPECT_EQ(first->GetDestination()->GetPageNo(), 1u); // [0 /Fit] is the first page
  // The page belongs to another file, so there is no page object to give, although its number is
  // known.
  EXPECT_EQ(CodeOf([&] { first->GetDestination()->GetPage(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  // Without /NewWindow the choice is left to the user. This third state has to stay distinct from
  // an explicit false, which means the existing window.
  EXPECT_EQ(first->GetDestinationWindow(), DAL::RemoteGoToAction::UserPreference);

  // A new action to page 1 of another file writes [0 /Fit], only the file name,
  // and the window choice.
  const auto remote = std::make_shared<DAL::RemoteGoToAction>(
      L"/home/u/docs/b\u00e9.pdf", std::make_shared<DAL::Destination>(DAL::Core::Ptr(), true, 1u, false),
      DAL::RemoteGoToAction::ExistingWindow);
  // The destination was made with a null core, which is enough for a remote page because writing
  // it looks nothing up in this document.
  const std::string catalog = SavedOpenAction(o, remote);
  EXPECT_NE(catalog.find("/D [ 0 /Fit ]"), std::string::npos) << catalog;
  EXPECT_NE(catalog.find("/NewWindow false"), std::string::npos) << catalog;
  EXPECT_EQ(catalog.find("/home"), std::string::npos) << catalog;
  EXPECT_NE(catalog.find("/UF"), std::string::npos) << catalog;

  // The helper released the document, so the file is opened afresh. Page 1 was written as 0 and
  // must come back as 1, which catches a shift made in one direction only.
  const DAL::Document::Ptr reopened = OpenDocumentFile(o.path);
  const auto back = std::dynamic_pointer_cast<DAL::RemoteGoToAction>(
      DAL::Action::Create(reopened->GetCore()->GetCatalog()->OpenAction_Action, reopened->GetCore()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetFile(), L"b\u00e9.pdf");
  EXPECT_EQ(back->GetDestination()->GetPageNo(), 1u);
  EXPECT_EQ(back->GetDestinationWindow(), DAL::RemoteGoToAction::ExistingWindow);

  // A remote go-to needs both a file and a destination, and a file specification holding only /DOS
  // does not count as naming the file.
  const struct {
    const char* dictionary;
    const char* code;
  } bad[] = {
      {"<< /S /GoToR /F << /DOS (A.PDF) >> /D [0 /Fit] >>", "MUZ::ERR_PDF_STRUCTURE"},
      {"<< /S /GoToR /F << /F (a.pdf) >> >>", "MUZ::ERR_PDF_STRUCTURE"},
      {"<< /S /GoToR /D [0 /Fit] >>", "MUZ::ERR_PDF_STRUCTURE"},
  };
  for (const auto& c : bad) {
    OpenedAction b = OpenWithAction(c.dictionary);
    EXPECT_EQ(CodeOf([&] { DAL::Action::Create(b.action, b.core); }), c.code) << c.dictionary;
  }
  // A plain string file specification names the file too.
  OpenedAction plain = OpenWithAction("<< /S /GoToR /F (c.pdf) /D (chapter) >>");
  const auto named = std::dynamic_pointer_cast<DAL::RemoteGoToAction>(DAL::Action::Create(plain.action, plain.core));
  ASSERT_TRUE(named);
  EXPECT_EQ(named->GetFile(), L"c.pdf");
  EXPECT_EQ(named->GetDestination()->GetString(), "chapter");
  // This document has a "chapter" of its own, leading to page 2, but a remote name must not be
  // resolved against it. The string is kept and the page number stays unavailable.
  EXPECT_EQ(CodeOf([&] { named->GetDestination()->GetPageNo(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  // Callers count remote pages from 1 as well, so 0 is refused even though the file itself spells
  // the first page as 0.
  EXPECT_EQ(CodeOf([&] {
              DAL::RemoteGoToAction(L"x.pdf", std::make_shared<DAL::Destination>(DAL::Core::Ptr(), true, 0u, false),
                                    DAL::RemoteGoToAction::NewWindow);
            }),
            "MUZ::ERR_WRONG_PARAM");
}

TEST(DalAction, ActionsAreSharedNotCopied) {
  // Checked at compile time, so making an action copyable stops the build.
  static_assert(std::is_base_of<boost::noncopyable, DAL::Action>::value, "actions are noncopyable");
  static_assert(!std::is_copy_constructible<DAL::GoToAction>::value &&
                    !std::is_copy_assignable<DAL::OtherAction>::value,
                "no action copies");
  OpenedAction o = OpenWithAction("<< /S /GoTo /D [10 0 R /Fit] >>");
  const DAL::Action::Ptr action = DAL::Action::Create(o.action, o.core);
  // Going from the mutable to the const pointer passes on the same object, which is how an action
  // is handed around.
  const DAL::Action::ConstPtr held = action;
  EXPECT_EQ(held.get(), action.get());
}

TEST(DalAction, FactoryKindsAndNextChains) {
  // JavaScript, Named, Thread, Trans and the unknown SomethingNew share the type Other, while
  // ResetForm and Rendition have types of their own. An unknown name is therefore no error.
  const struct {
    const char* dictionary;
    DAL::Action::Type type;
  } kinds[] = {
      {"<< /S /GoTo /D [10 0 R /Fit] >>", DAL::Action::GoTo},
      {"<< /S /GoToR /F << /F (a.pdf) >> /D [0 /Fit] >>", DAL::Action::RemoteGoTo},
      {"<< /S /Launch /F << /F (run.sh) >> >>", DAL::Action::Launch},
      {"<< /S /URI /URI (http://example.org) >>", DAL::Action::URI},
      {"<< /S /SubmitForm /F << /FS /URL /F (http://example.org/cgi) >> /Flags 1 >>", DAL::Action::SubmitForm},
      {"<< /S /ResetForm >>", DAL::Action::ResetForm},
      {"<< /S /Rendition /OP 0 >>", DAL::Action::Rendition},
      {"<< /S /JavaScript /JS (app.alert(1)) >>", DAL::Action::Other},
      {"<< /S /Named /N /NextPage >>", DAL::Action::Other},
      {"<< /S /Thread /D 0 >>", DAL::Action::Other},
      {"<< /S /Trans /Trans << /S /Dissolve >> >>", DAL::Action::Other},
      {"<< /S /SomethingNew /X 1 >>", DAL::Action::Other},
  };
  for (const auto& c : kinds) {
    OpenedAction o = OpenWithAction(c.dictionary);
    DAL::Action::Ptr action;
    // ASSERT is needed because a raised error leaves action null, and the next lines dereference
    // it.
    ASSERT_EQ(CodeOf([&] { action = DAL::Action::Create(o.action, o.core); }), "") << c.dictionary;
    EXPECT_EQ(action->GetType(), c.type) << c.dictionary;
    // Compared through the base class, an action is not equal even to itself.
    EXPECT_FALSE(*action == *action);
  }
  EXPECT_EQ(CodeOf([&] { DAL::Action::Create(ADP::Dictionary_ActionPtr(), OpenWithAction("").core); }), "MUZ::ERR_WRONG_PARAM");
  // A kind no name stands for (set by a program, never read from a file)
  // is refused with the kind as data.
  {
    OpenedAction o = OpenWithAction("<< /S /GoTo3DView /V 0 >>");
    for (int32_t kind : {18, 40, -2}) {
      o.action->S = static_cast<enum ADP::Dictionary_Action::S>(kind);
      EXPECT_EQ(CodeOf([&] { DAL::Action::Create(o.action, o.core); }), "MUZ::ERR_INCONSISTENCY") << kind;
      // The datum is the kind as decimal text, so -2 is reported as "-2".
      EXPECT_EQ(DataOf([&] { DAL::Action::Create(o.action, o.core); }, 1), std::to_string(kind)) << kind;
    }
  }

  // Kept kinds hand back the dictionary read.
  OpenedAction js = OpenWithAction("<< /S /JavaScript /JS (app.alert(1)) /Next << /S /URI /URI (http://a.example) >> >>");
  const DAL::Action::Ptr other = DAL::Action::Create(js.action, js.core);
  // This compares pointers: the action returns the very dictionary it was made from, not a rebuilt
  // one, so entries it does not interpret are still there.
  EXPECT_TRUE(other->MakeADPObject() == js.action);
  // The cast matters. As OtherAction, two objects over one dictionary are equal, while the loop
  // over the kinds above gets false from the base comparison for the type Other too.
  EXPECT_TRUE(*std::static_pointer_cast<DAL::OtherAction>(other) ==
              DAL::OtherAction(js.action, js.core));
  // The constructors check the kind themselves, so a class used without the factory still refuses
  // a dictionary of another kind.
  EXPECT_EQ(CodeOf([&] { DAL::OtherAction(OpenWithAction("<< /S /URI /URI (x) >>").action, js.core); }),
            "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(CodeOf([&] { DAL::GoToAction(OpenWithAction("<< /S /URI /URI (x) >>").action, js.core); }),
            "MUZ::ERR_INCONSISTENCY");

  const struct {
    const char* name;
    std::string dictionary;
    std::vector<std::string> more;
    // Counts direct followers only. In the last row the second follower has a /Next of its own,
    // yet the count is 2.
    size_t next;
    const char* code;
    const char* written; // in the saved catalog, or null
  } chains[] = {
      {"three in an array",
       "<< /S /GoTo /D [10 0 R /Fit] /Next [31 0 R 32 0 R 33 0 R] >>",
       {"<< /S /URI /URI (http://a.example) >>", "<< /S /GoTo /D [11 0 R /Fit] >>", "<< /S /Named /N /NextPage >>"},
       3, "", "/Next ["},
      {"one in an array is written alone",
       "<< /S /GoTo /D [10 0 R /Fit] /Next [31 0 R] >>",
       {"<< /S /URI /URI (http://a.example) >>"},
       1, "", "/Next << "},
      {"an empty array", "<< /S /GoTo /D [10 0 R /Fit] /Next [] >>", {}, 0, "", nullptr},
      {"a number is no chain", "<< /S /GoTo /D [10 0 R /Fit] /Next 5 >>", {}, 0, "", nullptr},
      {"null in the array", "<< /S /GoTo /D [10 0 R /Fit] /Next [null] >>", {}, 0, "MUZ::ERR_WRONG_PARAM", nullptr},
      {"a broken action deep down", "<< /S /GoTo /D [10 0 R /Fit] /Next 31 0 R >>",
       {"<< /S /URI /URI (x) /Next 32 0 R >>", "<< /S /GoTo >>"}, 0, "MUZ::ERR_PDF_STRUCTURE", nullptr},
      {"a cycle", "<< /S /GoTo /D [10 0 R /Fit] /Next 31 0 R >>",
       {"<< /S /URI /URI (x) /Next 30 0 R >>"}, 0, "MUZ::ERR_PDF_STRUCTURE", nullptr},
      // A kind of a later PDF version is passed over, not fatal to the
      // go-to before it, as readers pass over what they do not know.
      {"a later kind in the chain", "<< /S /GoTo /D [10 0 R /Fit] /Next [31 0 R 32 0 R] >>",
       {"<< /S /SomethingNew /X 1 >>", "<< /S /SomethingNewer /Next << /S /URI /URI (x) >> >>"}, 2, "", "/Next ["},
  };
  for (const auto& c : chains) {
    OpenedAction o = OpenWithAction(c.dictionary, c.more);
    DAL::Action::Ptr action;
    // A failing row leaves action null and is done after this check; there is nothing to save.
    EXPECT_EQ(CodeOf([&] { action = DAL::Action::Create(o.action, o.core); }), c.code) << c.name;
    if (!action)
      continue;
    EXPECT_EQ(action->GetNextActions().size(), c.next) << c.name;
    const std::string catalog = SavedOpenAction(o, action);
    // A null text means that no /Next may be written, so an empty array or a number read as /Next
    // is dropped on saving.
    if (c.written)
      EXPECT_NE(catalog.find(c.written), std::string::npos) << c.name << "\n" << catalog;
    else
      EXPECT_EQ(catalog.find("/Next"), std::string::npos) << c.name << "\n" << catalog;
  }
  // A chain shared at every level is bounded, not multiplied.
  std::vector<std::string> shared;
  // Objects 31 to 70 each name the next one twice, so 31 holds [32 0 R 32 0 R]. Following every
  // path would double the work at each level, to 2^40 visits of the last object. There is no cycle
  // here, so finding cycles alone would not stop it.
  for (int i = 0; i < 40; ++i)
    shared.push_back("<< /S /Named /N /NextPage /Next [" + std::to_string(32 + i) + " 0 R " +
                     std::to_string(32 + i) + " 0 R] >>");
  // This becomes object 71, the end that object 70 refers to, so the refusal cannot come from a
  // dangling reference.
  shared.push_back("<< /S /Named /N /NextPage >>");
  OpenedAction wide = OpenWithAction("<< /S /GoTo /D [10 0 R /Fit] /Next 31 0 R >>", shared);
  EXPECT_EQ(CodeOf([&] { DAL::Action::Create(wide.action, wide.core); }), "MUZ::ERR_PDF_STRUCTURE");
}

TEST(DalAction, GoToLaunchAndUriWriteTheirEntries) {
  OpenedAction o = OpenWithAction("<< /S /GoTo /D /chapter >>", {"<< /S /GoTo /D (tree) >>"});
  const auto byName = std::dynamic_pointer_cast<DAL::GoToAction>(DAL::Action::Create(o.action, o.core));
  // /D holds a PDF name, so the page comes from /Dests. The name itself is kept and written back
  // below, not replaced by the array it leads to.
  EXPECT_EQ(byName->GetDestination()->GetName(), "chapter");
  EXPECT_EQ(byName->GetDestination()->GetPageNo(), 2u);
  // A number is neither a name, a string nor an array, so it gives no destination.
  EXPECT_EQ(CodeOf([&] { DAL::GoToAction(OpenWithAction("<< /S /GoTo /D 5 >>").action, o.core); }), "MUZ::ERR_PDF_STRUCTURE");
  EXPECT_EQ(CodeOf([&] { DAL::GoToAction(DAL::Destination::ConstPtr()); }), "MUZ::ERR_WRONG_PARAM");
  std::string catalog = SavedOpenAction(o, byName);
  EXPECT_NE(catalog.find("/D /chapter"), std::string::npos) << catalog;

  OpenedAction l = OpenWithAction("<< /S /Launch /F << /UF (u.sh) /F (f.sh) >> /NewWindow false /Win << /F (C:\\\\x\\\\w.exe) "
                  "/O (print) /P (-q) >> >>");
  const auto launch = std::dynamic_pointer_cast<DAL::LaunchAction>(DAL::Action::Create(l.action, l.core));
  ASSERT_TRUE(launch);
  // Three entries name a file here, and /UF wins over both /F beside it and the one in /Win. The
  // operation and parameters are still taken from /Win.
  EXPECT_EQ(launch->GetFile(), L"u.sh");
  EXPECT_EQ(launch->GetDestinationWindow(), DAL::LaunchAction::ExistingWindow);
  EXPECT_EQ(launch->GetWinOperation(), DAL::LaunchAction::Print);
  EXPECT_EQ(launch->GetParameters(), L"-q");
  // The operation is matched by its exact spelling: (print) above is read as Print, while (Open)
  // with a capital is refused, as a syntax error and not a structure error.
  EXPECT_EQ(CodeOf([&] { DAL::Action::Create(OpenWithAction("<< /S /Launch /Win << /F (a) /O (Open) >> >>").action, l.core); }),
            "MUZ::ERR_PDF_SYNTAX");
  // With neither /F nor /Win there is nothing to launch.
  EXPECT_EQ(CodeOf([&] { DAL::Action::Create(OpenWithAction("<< /S /Launch >>").action, l.core); }), "MUZ::ERR_PDF_STRUCTURE");
  // Which entry names the file.
  const struct {
    const char* action;
    const wchar_t* file; // nullptr: "MUZ::ERR_PDF_STRUCTURE"
  } files[] = {
      {"<< /S /Launch /F << /F (f.sh) /UF (u.sh) >> /Win << /F (w.exe) >> >>", L"u.sh"},
      {"<< /S /Launch /F << /DOS (D.EXE) >> /Win << /F (w.exe) >> >>", nullptr},
      {"<< /S /Launch /F (s.pdf) /Win << /F (w.exe) >> >>", L"w.exe"},
      {"<< /S /Launch /F (s.pdf) >>", L"s.pdf"},
      {"<< /S /Launch /Win << /F () >> >>", L""},
      {"<< /S /Launch /F << /Unix (x.sh) >> >>", L"x.sh"},
  };
  // A dictionary as /F outranks /Win even if it names no usable file: with /DOS alone the action
  // fails and does not fall back to w.exe. A plain string gives way to /Win, so s.pdf is used only
  // when it stands alone. An empty name in /Win is accepted as it is, and /Unix counts as a name.
  for (const auto& c : files) {
    const OpenedAction opened = OpenWithAction(c.action);
    if (!c.file) {
      EXPECT_EQ(CodeOf([&] { DAL::Action::Create(opened.action, opened.core); }), "MUZ::ERR_PDF_STRUCTURE") << c.action;
      continue;
    }
    const auto read = std::dynamic_pointer_cast<DAL::LaunchAction>(DAL::Action::Create(opened.action, opened.core));
    ASSERT_TRUE(read) << c.action;
    EXPECT_EQ(read->GetFile(), c.file) << c.action;
  }
  const auto written = std::make_shared<DAL::LaunchAction>(L"C:\\docs\\run.bat", DAL::LaunchAction::UserPreference,
                                                           L"C:\\docs", DAL::LaunchAction::Print, L"-x");
  catalog = SavedOpenAction(l, written);
  // The backslash separates path parts too, so C:\docs\run.bat is written as run.bat.
  EXPECT_NE(catalog.find("/F (run.bat)"), std::string::npos) << catalog;
  EXPECT_NE(catalog.find("/O (print)"), std::string::npos) << catalog;
  // The user's preference is expressed by leaving the entry out, as it is when read.
  EXPECT_EQ(catalog.find("/NewWindow"), std::string::npos) << catalog;
}

TEST(DalAction, SubmitFormFlagsAndAddress) {
  // When several format bits are set, 0x100 goes before 0x4, and 0x4 before 0x20. So 0x124, which
  // is 0x100 + 0x20 + 0x4, is PDF, 0x24 is HTML and 0x20 alone is XFDF. With none of the three the
  // format is FDF.
  const struct {
    int flags;
    DAL::SubmitFormAction::Format format;
    bool include;
  } cases[] = {
      {0x124, DAL::SubmitFormAction::PDF, false},  {0x24, DAL::SubmitFormAction::HTML, false},
      {0x20, DAL::SubmitFormAction::XFDF, false},  {0x1000, DAL::SubmitFormAction::FDF, false},
      {0x1, DAL::SubmitFormAction::FDF, false},
  };
  for (const auto& c : cases) {
    OpenedAction o = OpenWithAction("<< /S /SubmitForm /F << /FS /URL /F (http://example.org/a%20b) >> /Flags " +
                    std::to_string(c.flags) + " >>");
    const auto submit = std::dynamic_pointer_cast<DAL::SubmitFormAction>(DAL::Action::Create(o.action, o.core));
    ASSERT_TRUE(submit);
    EXPECT_EQ(submit->GetFormat(), c.format) << c.flags;
    EXPECT_EQ(submit->IsInclude(), c.include) << c.flags; // no /Fields: every field
    // The address is returned decoded, with %20 turned into a space.
    EXPECT_EQ(submit->GetURL(), L"http://example.org/a b");
  }
  // In turn: /FS in the wrong case, /FS missing, an empty address, and no /F at all. The name /URL
  // is compared exactly.
  for (const char* bad : {"<< /S /SubmitForm /F << /FS /url /F (http://x) >> >>", "<< /S /SubmitForm /F << /F (x) >> >>",
                          "<< /S /SubmitForm /F << /FS /URL /F () >> >>", "<< /S /SubmitForm >>"}) {
    OpenedAction o = OpenWithAction(bad);
    EXPECT_EQ(CodeOf([&] { DAL::Action::Create(o.action, o.core); }), "MUZ::ERR_PDF_STRUCTURE") << bad;
  }
  OpenedAction o = OpenWithAction("");
  // An empty field list is refused when the third argument is true; the same empty list is
  // accepted below, where it is false.
  EXPECT_EQ(CodeOf([&] {
              DAL::SubmitFormAction(L"http://x", {}, true, false, DAL::SubmitFormAction::FDF,
                                    DAL::SubmitFormAction::POST, false, false, false, false, false, false, false);
            }),
            "MUZ::ERR_WRONG_PARAM");
  const auto all = std::make_shared<DAL::SubmitFormAction>(
      L"http://example.org/cgi?x=1", DAL::SubmitFormAction::FieldList(), true == false, false,
      DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::GET, true, true, true, true, true, true, true);
  // 0x2EDC has nine bits set: seven for the options passed as true, one for HTML and one for GET.
  // The 0x1 comes from the false third argument.
  EXPECT_EQ(all->MakeADPObject()->submitForm.Flags, 0x2EDC | 0x1);
  // The constructor accepts a format outside the enumeration. It is caught when the dictionary is
  // made, with the number as datum, so a bad value surfaces only on writing.
  const auto bad = std::make_shared<DAL::SubmitFormAction>(L"http://x", DAL::SubmitFormAction::FieldList(), false,
                                                           false, static_cast<DAL::SubmitFormAction::Format>(4),
                                                           DAL::SubmitFormAction::POST, false, false, false, false,
                                                           false, false, false);
  EXPECT_EQ(CodeOf([&] { bad->MakeADPObject(); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(DataOf([&] { bad->MakeADPObject(); }, 1), "4");
  // The method is checked at the same late point, even though the format here is FDF and not HTML.
  const auto badMethod = std::make_shared<DAL::SubmitFormAction>(
      L"http://x", DAL::SubmitFormAction::FieldList(), false, false, DAL::SubmitFormAction::FDF,
      static_cast<DAL::SubmitFormAction::HTMLSubmitMethod>(2), false, false, false, false, false, false, false);
  EXPECT_EQ(CodeOf([&] { badMethod->MakeADPObject(); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(DataOf([&] { badMethod->MakeADPObject(); }, 1), "2");
  const std::string catalog = SavedOpenAction(o, all);
  EXPECT_NE(catalog.find("/FS /URL"), std::string::npos) << catalog;
  EXPECT_NE(catalog.find("(http://example.org/cgi?x=1)"), std::string::npos) << catalog;
  // An empty field list is written as no /Fields entry, not as an empty array.
  EXPECT_EQ(catalog.find("/Fields"), std::string::npos) << catalog;
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
