// The small dictionaries carried through load and save with their owners: box
// colour information and box styles (page), application data (page piece),
// navigation nodes (page), certificate seed values (signature seed value),
// collection fields (collection schema).
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_ApplicationData.h"
#include "pdf/adp/Dictionary_BoxColorInformation.h"
#include "pdf/adp/Dictionary_BoxStyle.h"
#include "pdf/adp/Dictionary_CertificateSeedValue.h"
#include "pdf/adp/Dictionary_CollectionField.h"
#include "pdf/adp/Dictionary_CollectionSchema.h"
#include "pdf/adp/Dictionary_NavigationNode.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_PagePiece.h"
#include "pdf/adp/Dictionary_SignatureFieldSeedValue.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/String.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TextString.h"
#include "tests/pdf/adp/KeyTableCaseSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace SmallDictionariesETestDetail {

using namespace AdpTestSupport;
using namespace KeyTableCaseSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;

class SmallDictionariesETest : public ::testing::Test {
protected:
  void SetUp() override {
    // 3: a box style; 4, 5: navigation nodes naming each other; 6: data.
    doc = DocumentWith({{3, "<< /W 2 /S /D /D [3 2] >>"},
                        {4, "<< /Type /NavNode /Next 5 0 R /Dur 1 >>"},
                        {5, "<< /Type /NavNode /Prev 4 0 R >>"},
                        {6, "(private)"}});
  }
  // Each row: the text read, a look at (and edit of) the object, the text written.
  template <class T> struct Row {
    const char* text;
    std::function<void(T&)> edit;
    const char* written;
  };
  template <class T> void RunRows(const std::vector<Row<T>>& rows) {
    for (const Row<T>& row : rows) {
      SCOPED_TRACE(row.text);
      EXPECT_EQ(Text(Parse(row.written)), ReadEditWrite<T>(*doc, row.text, row.edit));
    }
    EXPECT_EQ("<< >>", NewWritten<T>());
    EXPECT_EQ("error " + Code(ERR_PDF_SYNTAX), ReadEditWrite<T>(*doc, "[1 2]"));
  }
  std::unique_ptr<ADP::Document> doc;
};

TEST_F(SmallDictionariesETest, BoxColourInformation) {
  typedef ADP::Dictionary_BoxColorInformation I;
  typedef ADP::Dictionary_BoxStyle S;
  RunRows<I>({
      {"<< /TrimBox << /C [1 0 0] /W 1 /S /S /D [3] >> /ArtBox 3 0 R >>",
       [](I& i) {
         EXPECT_DOUBLE_EQ(1, i.TrimBox->W->GetDouble());
         EXPECT_EQ("S", i.TrimBox->S->text);
         EXPECT_TRUE(i.ArtBox.IsIndirect());
         EXPECT_FALSE(i.ArtBox.IsLoaded());
         i.TrimBox->S->text = "D";
       },
       "<< /TrimBox << /W 1 /S /D /C [1 0 0] /D [3] >> /ArtBox 3 0 R >>"},
      // A box whose value is not a dictionary fills no member and stays.
      {"<< /CropBox [0 0 1 1] /BleedBox 3 0 R >>",
       [](I& i) {
         EXPECT_TRUE(i.CropBox.IsEmpty());
         i.BleedBox.Reset();
       },
       "<< /CropBox [0 0 1 1] >>"},
  });
  RunRows<S>({
      // Colour and dash array have no member and are kept.
      {"<< /C [0 0 1] /W 0.5 /S /D /D [3 2] >>",
       [](S& s) {
         EXPECT_DOUBLE_EQ(0.5, s.W->GetDouble());
         EXPECT_EQ("D", s.S->text);
       },
       "<< /W 0.5 /S /D /C [0 0 1] /D [3 2] >>"},
      {"<< /W /Thick /S 1 >>",
       [](S& s) {
         EXPECT_TRUE(s.W.IsEmpty());
         EXPECT_TRUE(s.S.IsEmpty());
       },
       "<< /W /Thick /S 1 >>"},
  });
  ADP::Dictionary_Page page(*doc, Parse("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 1 1] /BoxColorInfo "
                                        "<< /CropBox 3 0 R >> >>"));
  EXPECT_EQ("D", page.BoxColorInfo->CropBox->S->text);
}

TEST_F(SmallDictionariesETest, ApplicationData) {
  typedef ADP::Dictionary_ApplicationData D;
  RunRows<D>({
      {"<< /LastModified (D:20240102030405Z) /Private 6 0 R >>",
       [](D& d) {
         EXPECT_FALSE(d.LastModified.IsEmpty());
         EXPECT_TRUE(d.Private.IsIndirect());
       },
       "<< /LastModified (D:20240102030405Z) /Private 6 0 R >>"},
      // Private data of any kind is held as read.
      {"<< /Private << /Tool (x) /Data [1 2] >> >>",
       [](D& d) { EXPECT_EQ("<< /Tool (x) /Data [1 2] >>", Text(d.Private->Value)); },
       "<< /Private << /Tool (x) /Data [1 2] >> >>"},
      // A date that does not start with D: is refused and kept.
      {"<< /LastModified (yesterday) >>", [](D& d) { EXPECT_TRUE(d.LastModified.IsEmpty()); },
       "<< /LastModified (yesterday) >>"},
  });
  // The page piece holds one per application.
  ADP::Dictionary_PagePiece piece(*doc, Parse("<< /App1 << /Private (a) >> /App2 6 0 R /Odd 3 >>"));
  ASSERT_EQ(2u, piece.items.size());
  EXPECT_EQ("(a)", Text(piece.items["App1"]->Private->Value));
  EXPECT_TRUE(piece.items["App2"].IsIndirect());
}

TEST_F(SmallDictionariesETest, NavigationNodes) {
  typedef ADP::Dictionary_NavigationNode N;
  RunRows<N>({
      {"<< /Type /NavNode /Dur 2.5 /Prev 4 0 R /Next 5 0 R /NA << /S /Named /N /NextPage >> >>",
       [](N& n) {
         EXPECT_TRUE(n.Next.IsIndirect());
         EXPECT_FALSE(n.Next.IsLoaded());
         EXPECT_DOUBLE_EQ(2.5, n.Dur->GetDouble());
       },
       "<< /Type /NavNode /Next 5 0 R /Prev 4 0 R /Dur 2.5 /NA << /S /Named /N /NextPage >> >>"},
      {"<< /Type /Page >>", [](N& n) { EXPECT_EQ("Page", n.Type->text); }, "<< /Type /Page >>"},
      {"<< /Type (NavNode) /Dur 1 >>",
       [](N& n) {
         EXPECT_TRUE(n.Type.IsEmpty());
         n.Type = ADP::Memory::SwapablePtr<ADP::Name>(new ADP::Name("NavNode"));
       },
       "<< /Type /NavNode /Dur 1 >>"},
      // A direct next node is built at once.
      {"<< /Next << /Dur 3 >> >>", [](N& n) { EXPECT_DOUBLE_EQ(3, n.Next->Dur->GetDouble()); },
       "<< /Next << /Dur 3 >> >>"},
  });
  // Two nodes that name each other: following the links ends on the same
  // record, nothing recurses.
  ADP::Dictionary_PagePtr page(*doc, Parse("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 1 1] /PresSteps 4 0 R >>"),
                               false);
  ADP::Memory::SwapablePtr<ADP::Dictionary_NavigationNode> first = page->PresSteps;
  EXPECT_EQ(4u, first->Next->Prev.GetObjID().number);
  EXPECT_DOUBLE_EQ(1, first->Next->Prev->Dur->GetDouble());
}

TEST_F(SmallDictionariesETest, CertificateSeedValueAndCollectionField) {
  typedef ADP::Dictionary_CertificateSeedValue C;
  RunRows<C>({
      {"<< /Type /SVCert /Subject [(cert)] /Issuer [(ca)] /OID [(1.2.3)] /Ff 3 /URL (http://ca/) /URLType /Browser >>",
       [](C& c) {
         EXPECT_EQ(3, c.Ff->value);
         EXPECT_EQ("Browser", c.URLType->text);
         c.Ff->value = 1;
       },
       "<< /Type /SVCert /URL (http://ca/) /URLType /Browser /Ff 1 /Subject [(cert)] /Issuer [(ca)] /OID [(1.2.3)] >>"},
      {"<< /URL /NotAString >>", [](C& c) { EXPECT_TRUE(c.URL.IsEmpty()); }, "<< /URL /NotAString >>"},
  });
  ADP::Dictionary_SignatureFieldSeedValue seed(*doc, Parse("<< /Type /SV /Cert << /Ff 2 >> >>"));
  EXPECT_EQ(2, seed.Cert->Ff->value);

  typedef ADP::Dictionary_CollectionField F;
  RunRows<F>({
      {"<< /E true /V false /O 2 /N (Size) /Subtype /Size /Type /Font >>",
       [](F& f) {
         EXPECT_EQ("Font", f.Type->text);
         EXPECT_EQ(2, f.O->value);
         f.V->value = true;
       },
       "<< /Type /Font /Subtype /Size /N (Size) /O 2 /V true /E true >>"},
      {"<< /Subtype /S /V 1 >>",
       [](F& f) {
         EXPECT_TRUE(f.V.IsEmpty());
         f.V = ADP::Memory::SwapablePtr<ADP::Boolean>(new ADP::Boolean());
       },
       "<< /Subtype /S /V false >>"},
  });
  ADP::Dictionary_CollectionSchema schema(*doc, Parse("<< /Type /CollectionSchema /Size << /Subtype /Size /O 1 >> >>"));
  EXPECT_EQ(1, schema.Fields["Size"]->O->value);
}

} // namespace SmallDictionariesETestDetail
} // namespace MUZ
} // namespace Brevanteclor
