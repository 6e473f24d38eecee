// Structure elements and the marked-content and object references they hold,
// read through the structure tree root.
#include "pdf/adp/Array.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_MarkedContentReference.h"
#include "pdf/adp/Dictionary_ObjectReference.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_StructureElement.h"
#include "pdf/adp/Dictionary_StructureTreeRoot.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/String.h"
#include "pdf/adp/Stub.h"
#include "tests/pdf/adp/KeyTableCaseSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace StructureElementTestDetail {

using namespace AdpTestSupport;
using namespace KeyTableCaseSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
typedef ADP::Dictionary_StructureElement E;
typedef ADP::Dictionary_MarkedContentReference MCR;
typedef ADP::Dictionary_ObjectReference OBJR;

class StructureElementTest : public ::testing::Test {
protected:
  void SetUp() override {
    doc = DocumentWith({{3, "<< /Type /StructElem /S /P /P 4 0 R /K [0 1] >>"},
                        {4, "<< /Type /StructTreeRoot /K 3 0 R >>"},
                        {5, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 1 1] >>"},
                        {6, "7"},
                        {7, PdfBuilder::Stream("/O /Layout", "")},
                        {8, "/StructElem"},
                        {9, "<< /Type /MCR /Pg 5 0 R /MCID 2 >>"},
                        {10, "<< /Type /Annot /Subtype /Link /Rect [0 0 1 1] >>"}});
  }
  std::unique_ptr<ADP::Document> doc;
};

TEST_F(StructureElementTest, ElementsReadWriteAndEdit) {
  struct Row {
    const char* text;
    std::function<void(E&)> edit;
    const char* written;
  };
  const Row rows[] = {
      // One member per kind of /K; a number is an identifier.
      {"<< /Type /StructElem /S /P /K 7 >>",
       [](E& e) {
         EXPECT_EQ(7, e.K_Integer->value);
         EXPECT_TRUE(e.K_StructureElement.IsEmpty());
         EXPECT_TRUE(e.K_MarkedContentReference.IsEmpty());
         e.K_Integer->value = 8;
       },
       "<< /Type /StructElem /S /P /K 8 >>"},
      // A reference is resolved and held by every member its target fits:
      // the reference classes take any dictionary, the element only its own.
      {"<< /Type /StructElem /K 3 0 R >>",
       [](E& e) {
         EXPECT_TRUE(e.K_StructureElement.IsIndirect());
         EXPECT_TRUE(e.K_ObjectReference.IsIndirect());
         EXPECT_TRUE(e.K_MarkedContentReference.IsIndirect());
         EXPECT_TRUE(e.K_Integer.IsEmpty());
       },
       "<< /Type /StructElem /K 3 0 R >>"},
      {"<< /Type /StructElem /K 6 0 R >>",
       [](E& e) {
         EXPECT_TRUE(e.K_Integer.IsIndirect());
         EXPECT_TRUE(e.K_StructureElement.IsEmpty());
         EXPECT_TRUE(e.K_MarkedContentReference.IsEmpty());
         EXPECT_TRUE(e.K_ObjectReference.IsEmpty());
       },
       "<< /Type /StructElem /K 6 0 R >>"},
      {"<< /Type /StructElem /K 9 0 R >>",
       [](E& e) {
         EXPECT_TRUE(e.K_MarkedContentReference.IsIndirect());
         EXPECT_TRUE(e.K_ObjectReference.IsIndirect());
         EXPECT_TRUE(e.K_StructureElement.IsEmpty());
         EXPECT_EQ(2, e.K_MarkedContentReference->MCID->value);
       },
       "<< /Type /StructElem /K 9 0 R >>"},
      // A reference that leads nowhere is held by no member, and kept.
      {"<< /Type /StructElem /K 40 0 R >>",
       [](E& e) {
         EXPECT_TRUE(e.K_StructureElement.IsEmpty());
         EXPECT_TRUE(e.K_Integer.IsEmpty());
         EXPECT_TRUE(e.K_MarkedContentReference.IsEmpty());
         EXPECT_TRUE(e.K_ObjectReference.IsEmpty());
       },
       "<< /Type /StructElem /K 40 0 R >>"},
      // Direct reference dictionaries: both reference classes build their own.
      {"<< /Type /StructElem /K << /Type /OBJR /Obj 10 0 R >> >>",
       [](E& e) {
         EXPECT_EQ("OBJR", e.K_ObjectReference->Type->text);
         EXPECT_FALSE(e.K_MarkedContentReference.IsEmpty());
         EXPECT_TRUE(e.K_StructureElement.IsEmpty());
       },
       "<< /Type /StructElem /K << /Type /OBJR /Obj 10 0 R >> >>"},
      {"<< /Type /StructElem /K << /MCID 4 >> >>",
       [](E& e) {
         EXPECT_EQ(4, e.K_MarkedContentReference->MCID->value);
         EXPECT_FALSE(e.K_ObjectReference.IsEmpty());
       },
       "<< /Type /StructElem /K << /MCID 4 >> >>"},
      // An array of children is held by no member and written back as read.
      {"<< /Type /StructElem /K [3 0 R 5 << /Type /MCR /MCID 1 >>] /T (t) >>",
       [](E& e) {
         EXPECT_TRUE(e.K_StructureElement.IsEmpty());
         EXPECT_TRUE(e.K_Integer.IsEmpty());
         EXPECT_TRUE(e.K_MarkedContentReference.IsEmpty());
         EXPECT_TRUE(e.K_ObjectReference.IsEmpty());
         e.T->bytes = "u";
       },
       "<< /Type /StructElem /K [3 0 R 5 << /Type /MCR /MCID 1 >>] /T (u) >>"},
      // Parents: a reference is held unread by both parent members, and
      // written back once.
      {"<< /Type /StructElem /P 4 0 R >>",
       [](E& e) {
         EXPECT_TRUE(e.P_StructureTreeRoot.IsIndirect());
         EXPECT_TRUE(e.P_StructureElement.IsIndirect());
         EXPECT_FALSE(e.P_StructureTreeRoot.IsLoaded());
         EXPECT_FALSE(e.P_StructureElement.IsLoaded());
       },
       "<< /Type /StructElem /P 4 0 R >>"},
      {"<< /Type /StructElem /P 3 0 R >>",
       [](E& e) {
         EXPECT_TRUE(e.P_StructureElement.IsIndirect());
         EXPECT_TRUE(e.P_StructureTreeRoot.IsIndirect());
         EXPECT_EQ("P", e.P_StructureElement->S->text);
       },
       "<< /Type /StructElem /P 3 0 R >>"},
      // A direct parent goes to the member whose class it fits.
      {"<< /Type /StructElem /P << /Type /StructTreeRoot >> >>",
       [](E& e) {
         EXPECT_FALSE(e.P_StructureTreeRoot.IsEmpty());
         EXPECT_TRUE(e.P_StructureElement.IsEmpty());
       },
       "<< /Type /StructElem /P << /Type /StructTreeRoot >> >>"},
      {"<< /Type /StructElem /P << /S /Sect >> >>",
       [](E& e) {
         EXPECT_TRUE(e.P_StructureTreeRoot.IsEmpty());
         EXPECT_EQ("Sect", e.P_StructureElement->S->text);
       },
       "<< /Type /StructElem /P << /S /Sect >> >>"},
      {"<< /Type /StructElem /P << /Type /Page >> >>",
       [](E& e) {
         EXPECT_TRUE(e.P_StructureTreeRoot.IsEmpty());
         EXPECT_TRUE(e.P_StructureElement.IsEmpty());
       },
       "<< /Type /StructElem /P << /Type /Page >> >>"},
      // Attributes: a stream; a dictionary is kept as read. Classes: a name.
      {"<< /Type /StructElem /A 7 0 R /C /Heading >>",
       [](E& e) {
         EXPECT_TRUE(e.A_Stream.IsIndirect());
         EXPECT_EQ("Heading", e.C_Name->text);
       },
       "<< /Type /StructElem /A 7 0 R /C /Heading >>"},
      {"<< /Type /StructElem /A << /O /Layout >> /C [/H /I] /ActualText (x) >>",
       [](E& e) {
         EXPECT_TRUE(e.A_Stream.IsEmpty());
         EXPECT_TRUE(e.C_Name.IsEmpty());
         e.ActualText->bytes = "y";
       },
       "<< /Type /StructElem /A << /O /Layout >> /C [/H /I] /ActualText (y) >>"},
      // /Type given through a reference is accepted and kept as read.
      {"<< /Type 8 0 R /S /Div >>", nullptr, "<< /Type 8 0 R /S /Div >>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Text(Parse(row.written)), ReadEditWrite<E>(*doc, row.text, row.edit));
  }
  // Without /Type: read as an element, written with it.
  EXPECT_EQ("<< /Type /StructElem /S /P >>", Text(E(*doc, Parse("<< /S /P >>")).SaveSerialize()));
  EXPECT_EQ("<< /Type /StructElem >>", NewWritten<E>());
  EXPECT_EQ("error " + Code(ERR_PDF_SYNTAX), ReadEditWrite<E>(*doc, "<< /Type /Page >>"));
  EXPECT_TRUE(ADP::Dictionary_StructureElementPtr(*doc, Parse("<< /Type /Page >>"), false).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_StructureElementPtr(*doc, RefTo(4), true).IsEmpty());
}

TEST_F(StructureElementTest, MarkedContentAndObjectReferences) {
  // Keys written in the order Type, Pg, Stm, MCID; references bound unread.
  EXPECT_EQ("<< /Type /MCR /Pg 5 0 R /Stm 7 0 R /MCID 4 >>",
            ReadEditWrite<MCR>(*doc, "<< /Type /MCR /Pg 5 0 R /Stm 7 0 R /MCID 3 >>", [](MCR& m) {
              EXPECT_TRUE(m.Pg.IsIndirect());
              EXPECT_FALSE(m.Pg.IsLoaded());
              m.MCID->value = 4;
            }));
  EXPECT_EQ("<< /Type /MCR /Pg 5 0 R /MCID 3 >>",
            Text(MCR(*doc, Parse("<< /MCID 3 /Type /MCR /Pg 5 0 R >>")).SaveSerialize()));
  // /StmOwn is not modelled: kept as read, after the modelled keys.
  EXPECT_EQ("<< /Type /MCR /Stm 7 0 R /MCID 4 /StmOwn 10 0 R >>",
            ReadEditWrite<MCR>(*doc, "<< /Type /MCR /Stm 7 0 R /StmOwn 10 0 R /MCID 3 >>",
                               [](MCR& m) { m.MCID->value = 4; }));
  // An identifier of the wrong kind and a page-tree node as page are refused
  // and kept as read.
  ReadAndLook<MCR>(*doc, "<< /MCID /Three /Pg << /Type /Pages /Kids [] /Count 0 >> >>", [](MCR& m) {
    EXPECT_TRUE(m.MCID.IsEmpty());
    EXPECT_TRUE(m.Pg.IsEmpty());
    EXPECT_EQ("<< /Pg << /Type /Pages /Kids [] /Count 0 >> /MCID /Three >>", Text(m.SaveSerialize()));
  });
  EXPECT_EQ("<< >>", NewWritten<MCR>());

  // The object reference models /Type and /Pg; /Obj and other keys are kept
  // as read, and nothing is required.
  EXPECT_EQ("<< /Type /OBJR /Pg 5 0 R /Obj 10 0 R /Extra 1 >>",
            ReadEditWrite<OBJR>(*doc, "<< /Type /OBJR /Pg 5 0 R /Obj 10 0 R /Extra 1 >>"));
  ReadAndLook<OBJR>(*doc, "<< /Type /OBJR /Pg 5 0 R >>", [](OBJR& o) {
    EXPECT_TRUE(o.Pg.IsIndirect());
    EXPECT_FALSE(o.Pg.IsLoaded());
    EXPECT_EQ("<< /Type /OBJR /Pg 5 0 R >>", Text(o.SaveSerialize()));
  });
  EXPECT_EQ("<< >>", NewWritten<OBJR>());
  // Neither class tests /Type: each builds itself from the other's dictionary.
  ReadAndLook<MCR>(*doc, "<< /Type /OBJR /Obj 10 0 R >>", [](MCR& m) { EXPECT_EQ("OBJR", m.Type->text); });
  EXPECT_FALSE(ADP::Dictionary_ObjectReferencePtr(*doc, Parse("<< /Type /MCR /MCID 1 >>"), false).IsEmpty());
  EXPECT_FALSE(ADP::Dictionary_MarkedContentReferencePtr(*doc, Parse("<< /Type /OBJR /Obj 10 0 R >>"), false).IsEmpty());
  EXPECT_FALSE(ADP::Dictionary_MarkedContentReferencePtr(*doc, Parse("<< /S /P >>"), false).IsEmpty());
  EXPECT_FALSE(ADP::Dictionary_ObjectReferencePtr(*doc, RefTo(9), true).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_ObjectReferencePtr(*doc, Parse("[1]"), false).IsEmpty());
}

TEST_F(StructureElementTest, TreeRootHoldsElements) {
  ADP::Dictionary_StructureTreeRoot single(*doc, Parse("<< /Type /StructTreeRoot /K 3 0 R >>"));
  EXPECT_TRUE(single.K.IsIndirect());
  EXPECT_TRUE(single.K_Array.IsEmpty());
  EXPECT_EQ("P", single.K->S->text);
  // The element's parent leads back to the root's record; its array of
  // identifiers is held by no member and kept as read.
  EXPECT_EQ(4u, single.K->P_StructureTreeRoot.GetObjID().number);
  EXPECT_EQ("<< /Type /StructElem /S /P /P 4 0 R /K [0 1] >>", Text(single.K->SaveSerialize()));

  ADP::Dictionary_StructureTreeRoot several(
      *doc, Parse("<< /Type /StructTreeRoot /K [3 0 R << /S /Figure >>] /ParentTree 6 0 R >>"));
  EXPECT_TRUE(several.K.IsEmpty());
  ASSERT_EQ(2u, several.K_Array->size());
  EXPECT_EQ("Figure", (*several.K_Array)[1]->S->text);
  (*several.K_Array)[1]->S->text = "Table";
  EXPECT_EQ("<< /Type /StructTreeRoot /K [3 0 R << /Type /StructElem /S /Table >>] /ParentTree 6 0 R >>",
            Text(several.SaveSerialize()));
  // K of another kind: no member, kept as read.
  ADP::Dictionary_StructureTreeRoot odd(*doc, Parse("<< /Type /StructTreeRoot /K /Nothing >>"));
  EXPECT_TRUE(odd.K.IsEmpty() && odd.K_Array.IsEmpty());
  EXPECT_EQ("<< /Type /StructTreeRoot /K /Nothing >>", Text(odd.SaveSerialize()));
}

} // namespace StructureElementTestDetail
} // namespace MUZ
} // namespace Brevanteclor
