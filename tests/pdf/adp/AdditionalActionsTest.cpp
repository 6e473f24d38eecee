// Additional actions: one class for the triggers of annotations, pages, form
// fields and the document, held by each of those owners under /AA.
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_AdditionalActions.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/TextString.h"
#include "tests/pdf/adp/KeyTableCaseSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace AdditionalActionsTestDetail {

using namespace AdpTestSupport;
using namespace KeyTableCaseSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
typedef ADP::Dictionary_AdditionalActions AA;

const char* const kTriggers[] = {"E", "X", "D", "U", "Fo", "Bl", "PO", "PC", "PV", "PI",
                                 "O", "C", "K", "F", "V",  "WC", "WS", "DS", "WP", "DP"};

// The member of each trigger, in the order of kTriggers.
std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_Action>*> Members(AA& a) {
  return {&a.E, &a.X, &a.D, &a.U, &a.Fo, &a.Bl, &a.PO, &a.PC, &a.PV, &a.PI,
          &a.O, &a.C, &a.K, &a.F, &a.V,  &a.WC, &a.WS, &a.DS, &a.WP, &a.DP};
}

class AdditionalActionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // 3: an action; 4: an annotation-typed dictionary; 5: a page.
    doc = DocumentWith({{3, "<< /Type /Action /S /JavaScript /JS (app.beep\\(\\)) >>"},
                        {4, "<< /Type /Annot /Subtype /Text /Rect [0 0 1 1] >>"},
                        {5, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 1 1] >>"}});
  }
  std::unique_ptr<ADP::Document> doc;
};

TEST_F(AdditionalActionsTest, EveryTriggerReadAndWrittenInTableOrder) {
  // All twenty triggers by reference, given in reverse order: each member
  // holds its reference, and they are written in the table's order.
  std::string reversed = "<<";
  std::string ordered = "<<";
  for (int i = 19; i >= 0; --i)
    reversed += std::string(" /") + kTriggers[i] + " 3 0 R";
  for (const char* trigger : kTriggers)
    ordered += std::string(" /") + trigger + " 3 0 R";
  reversed += " >>";
  ordered += " >>";
  AA all(*doc, Parse(reversed));
  for (auto* member : Members(all))
    EXPECT_TRUE(member->IsIndirect());
  EXPECT_EQ(Text(Parse(ordered)), Text(all.SaveSerialize()));

  AA empty(*doc, Parse("<< >>"));
  for (auto* member : Members(empty))
    EXPECT_TRUE(member->IsEmpty());
  EXPECT_EQ("<< >>", Text(empty.SaveSerialize()));
  EXPECT_EQ("<< >>", NewWritten<AA>());
}

TEST_F(AdditionalActionsTest, ValuesOfEachKind) {
  struct Row {
    const char* text;
    std::function<void(AA&)> edit;
    const char* written;
  };
  const Row rows[] = {
      // A direct action is built at once, and can be edited in place.
      {"<< /E << /S /JavaScript /JS (a) >> >>",
       [](AA& a) {
         EXPECT_TRUE(a.E.IsDirect());
         a.X = a.E;
         a.E.Reset();
       },
       "<< /X << /S /JavaScript /JS (a) >> >>"},
      // A direct dictionary of another /Type is no action: the member stays
      // empty, the value is kept as read; the same dictionary by reference
      // is bound unread.
      {"<< /E << /Type /Annot /S /JavaScript >> /X 4 0 R >>",
       [](AA& a) {
         EXPECT_TRUE(a.E.IsEmpty());
         EXPECT_TRUE(a.X.IsIndirect());
         EXPECT_FALSE(a.X.IsLoaded());
       },
       "<< /E << /Type /Annot /S /JavaScript >> /X 4 0 R >>"},
      // Triggers of the wrong kind: empty members, values kept unless the
      // program sets the trigger.
      {"<< /PO 3 /PC /Name /PV [3 0 R] >>",
       [this](AA& a) {
         EXPECT_TRUE(a.PO.IsEmpty());
         EXPECT_TRUE(a.PC.IsEmpty());
         EXPECT_TRUE(a.PV.IsEmpty());
         a.PC = ADP::Memory::SwapablePtr<ADP::Dictionary_Action>(*doc, RefTo(3), false);
       },
       "<< /PO 3 /PC 3 0 R /PV [3 0 R] >>"},
      // A document trigger in an annotation's dictionary is kept like any other.
      {"<< /WC 3 0 R /Private (x) >>",
       [](AA& a) {
         EXPECT_TRUE(a.WC.IsIndirect());
         a.WC.Reset();
       },
       "<< /Private (x) >>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Text(Parse(row.written)), ReadEditWrite<AA>(*doc, row.text, row.edit));
  }
  EXPECT_EQ("error " + Code(ERR_PDF_SYNTAX), ReadEditWrite<AA>(*doc, "[3 0 R]"));
}

TEST_F(AdditionalActionsTest, OwnersHoldTheClass) {
  // A page's close and a field's recalculation share the one "C" member.
  ADP::Dictionary_Page page(*doc,
                            Parse("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 1 1] /AA << /O 3 0 R /C 3 0 R >> >>"));
  EXPECT_TRUE(page.AA->O.IsIndirect());
  EXPECT_TRUE(page.AA->C.IsIndirect());
  ADP::Dictionary_InteractiveForm_Field field(
      *doc, Parse("<< /FT /Tx /T (name) /AA << /C << /S /JavaScript /JS (calc) >> /K 3 0 R >> >>"));
  EXPECT_TRUE(field.AA->C.IsDirect());
  EXPECT_TRUE(field.AA->K.IsIndirect());
  ADP::Dictionary_Catalog catalog(*doc, Parse("<< /Type /Catalog /Pages 2 0 R /AA << /WS 3 0 R /DP 3 0 R >> >>"));
  EXPECT_TRUE(catalog.AA->WS.IsIndirect());
  EXPECT_TRUE(catalog.AA->DP.IsIndirect());
  ADP::Dictionary_Annotation screen(*doc, Parse("<< /Subtype /Screen /Rect [0 0 1 1] /AA << /PO 3 0 R /E 3 0 R >> >>"));
  EXPECT_TRUE(screen.screen.AA->PO.IsIndirect());
  EXPECT_TRUE(screen.screen.AA->E.IsIndirect());

  // Editing a trigger of the page's actions changes that key only.
  page.AA->O.Reset();
  EXPECT_EQ("<< /C 3 0 R >>", Text(page.AA->SaveSerialize()));
}

} // namespace AdditionalActionsTestDetail
} // namespace MUZ
} // namespace Brevanteclor
