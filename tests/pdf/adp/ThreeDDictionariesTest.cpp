// The dictionaries around 3D annotations: activation, views, references,
// external data of markup, projection, render mode, background and lighting.
// Each is read from PDF text, written back unchanged as read, then edited.
#include "pdf/adp/Boolean.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_3D_Activation.h"
#include "pdf/adp/Dictionary_3D_AnnotationsMarkupExternalData.h"
#include "pdf/adp/Dictionary_3D_Background.h"
#include "pdf/adp/Dictionary_3D_LightingScheme.h"
#include "pdf/adp/Dictionary_3D_Reference.h"
#include "pdf/adp/Dictionary_3D_View.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Projection.h"
#include "pdf/adp/Dictionary_RenderMode.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/String.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/Warnings.h"
#include "tests/pdf/adp/KeyTableCaseSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace ThreeDDictionariesTestDetail {

using namespace AdpTestSupport;
using namespace KeyTableCaseSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;

class ThreeDDictionariesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // 3: a 3D stream; 4: a number; 5: a string; 6: a dictionary; 7: a name.
    doc = DocumentWith({{3, PdfBuilder::Stream("/Type /3D /Subtype /U3D", "U3D")},
                        {4, "2.5"},
                        {5, "(annot)"},
                        {6, "<< /A 1 >>"},
                        {7, "/Min"}});
  }
  std::unique_ptr<ADP::Document> doc;
};

TEST_F(ThreeDDictionariesTest, ViewsReadWriteAndEdit) {
  typedef ADP::Dictionary_3D_View V;
  struct Row {
    const char* text;
    std::function<void(V&)> edit;
    const char* written;
  };
  const Row rows[] = {
      // Type kept as read, any MS name kept; the keys without members stay.
      {"<< /Type /3DView /XN (Front) /MS /Odd /C2W [1 0 0 0 1 0 0 0 1 0 0 0] /SA [] /NA [] /NR true >>",
       [](V& v) {
         EXPECT_EQ("3DView", v.Type->text);
         EXPECT_EQ("Odd", v.MS->text);
         EXPECT_TRUE(v.NR->value);
         v.XN->bytes = "Back";
       },
       "<< /Type /3DView /XN (Back) /MS /Odd /NR true /C2W [1 0 0 0 1 0 0 0 1 0 0 0] /SA [] /NA [] >>"},
      // U3DPath as a string, directly or through a reference.
      {"<< /U3DPath (/a/b) >>", [](V& v) { EXPECT_EQ("/a/b", v.U3DPath->bytes); }, "<< /U3DPath (/a/b) >>"},
      {"<< /U3DPath 5 0 R >>", [](V& v) { EXPECT_TRUE(v.U3DPath.IsIndirect()); }, "<< /U3DPath 5 0 R >>"},
      // The array form has no member and is kept as read.
      {"<< /U3DPath [(a) (b)] /IN (i) >>",
       [](V& v) {
         EXPECT_TRUE(v.U3DPath.IsEmpty());
         v.IN.Reset();
       },
       "<< /U3DPath [(a) (b)] >>"},
      // Nested dictionaries are built at once; references stay references.
      {"<< /P << /Subtype /P /FOV 30 >> /BG << /Type /3DBG /C [1 0 0] >> /RM << /Subtype /Wireframe >> "
       "/LS << /Subtype /Night >> /O 3 0 R >>",
       [](V& v) {
         EXPECT_DOUBLE_EQ(30, v.P->FOV->GetDouble());
         EXPECT_EQ("3DBG", v.BG->Type->text);
         EXPECT_EQ("Night", v.LS->Subtype->text);
         EXPECT_TRUE(v.O.IsIndirect());
         v.RM->Subtype->text = "Solid";
       },
       "<< /P << /Subtype /P /FOV 30 >> /O 3 0 R /BG << /Type /3DBG /C [1 0 0] >> /RM << /Subtype /Solid >> "
       "/LS << /Subtype /Night >> >>"},
      {"<< /BG 6 0 R /LS 6 0 R >>",
       [](V& v) {
         EXPECT_FALSE(v.BG.IsLoaded());
         EXPECT_FALSE(v.LS.IsLoaded());
       },
       "<< /BG 6 0 R /LS 6 0 R >>"},
      // A value of the wrong kind: member empty, value kept.
      {"<< /CO (far) /NR 1 >>",
       [](V& v) {
         EXPECT_TRUE(v.CO.IsEmpty());
         EXPECT_TRUE(v.NR.IsEmpty());
         v.CO = ADP::Memory::SwapablePtr<ADP::Number>(new ADP::Number(int32_t(4)));
       },
       "<< /CO 4 /NR 1 >>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Text(Parse(row.written)), ReadEditWrite<V>(*doc, row.text, row.edit));
  }
  EXPECT_EQ("<< >>", NewWritten<V>());
  EXPECT_EQ("error " + Code(ERR_PDF_SYNTAX), ReadEditWrite<V>(*doc, "[/Type /3DView]"));
}

TEST_F(ThreeDDictionariesTest, ProjectionAndRenderMode) {
  typedef ADP::Dictionary_Projection P;
  typedef ADP::Dictionary_RenderMode R;
  struct Row {
    const char* text;
    std::function<void(P&)> edit;
    const char* written;
  };
  const Row rows[] = {
      {"<< /Subtype /O /PS 1.5 >>",
       [](P& p) {
         EXPECT_DOUBLE_EQ(1.5, p.PS_Number->GetDouble());
         EXPECT_TRUE(p.PS_Name.IsEmpty());
       },
       "<< /Subtype /O /PS 1.5 >>"},
      {"<< /PS /Min >>",
       [](P& p) {
         EXPECT_TRUE(p.PS_Number.IsEmpty());
         EXPECT_EQ("Min", p.PS_Name->text);
       },
       "<< /PS /Min >>"},
      // A reference is resolved to choose its member, and kept.
      {"<< /PS 4 0 R >>",
       [](P& p) {
         EXPECT_TRUE(p.PS_Number.IsIndirect());
         EXPECT_TRUE(p.PS_Name.IsEmpty());
       },
       "<< /PS 4 0 R >>"},
      {"<< /PS 7 0 R >>", [](P& p) { EXPECT_TRUE(p.PS_Name.IsIndirect()); }, "<< /PS 7 0 R >>"},
      // Switching the value from a number to a name writes the key once.
      {"<< /PS 2 /FOV 500 >>",
       [](P& p) {
         EXPECT_DOUBLE_EQ(500, p.FOV->GetDouble()); // not range-checked
         p.PS_Number.Reset();
         p.PS_Name = ADP::Memory::SwapablePtr<ADP::Name>(new ADP::Name("Max"));
       },
       "<< /FOV 500 /PS /Max >>"},
      // Nothing is supplied for PDF's defaults.
      {"<< /Subtype /P >>", nullptr, "<< /Subtype /P >>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Text(Parse(row.written)), ReadEditWrite<P>(*doc, row.text, row.edit));
  }
  EXPECT_EQ("<< >>", NewWritten<P>());

  // Render modes: FC only as a name; the array form and AC kept as read.
  EXPECT_EQ("<< /Subtype /Bogus /FC /BG /O 3 >>",
            ReadEditWrite<R>(*doc, "<< /Subtype /Bogus /FC /BG /O 3 >>", [](R& r) {
              EXPECT_EQ("BG", r.FC->text);
              EXPECT_TRUE(r.Type.IsEmpty());
            }));
  // A refused value keeps its place among the modelled keys.
  EXPECT_EQ("<< /FC [/DeviceRGB 1 0 0] /CV 45 /AC [/DeviceRGB 0 0 0] >>",
            ReadEditWrite<R>(*doc, "<< /FC [/DeviceRGB 1 0 0] /AC [/DeviceRGB 0 0 0] >>", [](R& r) {
              EXPECT_TRUE(r.FC.IsEmpty());
              r.CV = ADP::Memory::SwapablePtr<ADP::Number>(new ADP::Number(int32_t(45)));
            }));
  EXPECT_EQ("<< >>", NewWritten<R>());
}

TEST_F(ThreeDDictionariesTest, BackgroundAndLighting) {
  typedef ADP::Dictionary_3D_Background B;
  EXPECT_EQ("<< /CS /DeviceRGB /C [1 0.5 0] /EA true >>",
            ReadEditWrite<B>(*doc, "<< /CS /DeviceRGB /C [1 0.5 0] /EA true >>", [](B& b) {
              EXPECT_FALSE(b.CS.IsEmpty());
              EXPECT_EQ("[1 0.5 0]", Text(b.C->Value));
              EXPECT_TRUE(b.EA->value);
            }));
  // Refused values keep their place: EA 1, a CS leading to a dictionary or
  // to nothing. Subtype by reference is bound unread.
  for (const char* text : {"<< /EA 1 >>", "<< /CS 6 0 R >>", "<< /Subtype 6 0 R /CS 99 0 R >>"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Text(Parse(text)), ReadEditWrite<B>(*doc, text, [](B& b) {
                EXPECT_TRUE(b.EA.IsEmpty());
                EXPECT_TRUE(b.CS.IsEmpty());
              }));
  }
  // A colour space its class refuses does not fail the background (nor the
  // view that holds it): it is kept as read with a warning.
  std::vector<std::string> warnings;
  ADP::WarningSink previous = ADP::SetWarningSink([&warnings](const std::string& text) { warnings.push_back(text); });
  EXPECT_EQ("<< /CS /NoSuchSpace /EA false >>",
            ReadEditWrite<B>(*doc, "<< /CS /NoSuchSpace /EA false >>", [](B& b) { EXPECT_TRUE(b.CS.IsEmpty()); }));
  EXPECT_EQ("<< /BG << /CS [/Indexed] >> >>", ReadEditWrite<ADP::Dictionary_3D_View>(
                                                  *doc, "<< /BG << /CS [/Indexed] >> >>",
                                                  [](ADP::Dictionary_3D_View& v) { EXPECT_TRUE(v.BG->CS.IsEmpty()); }));
  ADP::SetWarningSink(previous);
  EXPECT_FALSE(warnings.empty());

  typedef ADP::Dictionary_3D_LightingScheme L;
  EXPECT_EQ("<< /Type /3DLightingScheme /Subtype /Unheard /X 1 >>",
            ReadEditWrite<L>(*doc, "<< /Type /3DLightingScheme /Subtype /Unheard /X 1 >>"));
  EXPECT_EQ("<< /Subtype /CAD >>",
            NewWritten<L>([](L& l) { l.Subtype = ADP::Memory::SwapablePtr<ADP::Name>(new ADP::Name("CAD")); }));
  EXPECT_EQ("<< >>", NewWritten<B>());
}

TEST_F(ThreeDDictionariesTest, ActivationReferenceAndExternalData) {
  typedef ADP::Dictionary_3D_Activation A;
  EXPECT_EQ("<< /A /PO /AIS /L /D /XA /DIS /U /TB false /NP true >>",
            ReadEditWrite<A>(*doc, "<< /A /PO /AIS /I /D /XA /DIS /U /TB false /NP true >>", [](A& a) {
              EXPECT_EQ("PO", a.A->text);
              EXPECT_FALSE(a.TB->value);
              a.AIS->text = "L";
            }));
  EXPECT_EQ("<< /A /Whenever >>", ReadEditWrite<A>(*doc, "<< /A /Whenever >>")); // names not checked
  EXPECT_EQ("<< >>", NewWritten<A>());

  typedef ADP::Dictionary_3D_Reference R;
  EXPECT_EQ("<< /Type /3DRef /3DD 3 0 R >>", ReadEditWrite<R>(*doc, "<< /Type /3DRef /3DD 3 0 R >>", [](R& r) {
              EXPECT_TRUE(r._3DD.IsIndirect());
              EXPECT_EQ("3DRef", r.Type->text);
            }));

  typedef ADP::Dictionary_3D_AnnotationsMarkupExternalData X;
  EXPECT_EQ(Text(Parse("<< /Type /ExData /Subtype /Markup3D /3DA 5 0 R /3DV << /XN (v) >> /MD5 <00ff> >>")),
            ReadEditWrite<X>(*doc, "<< /Type /ExData /Subtype /Markup3D /3DA 5 0 R /3DV << /XN (v) >> /MD5 <00ff> >>",
                             [](X& x) {
                               EXPECT_TRUE(x._3DA.IsIndirect());
                               EXPECT_EQ("v", x._3DV->XN->bytes);
                               EXPECT_EQ(std::string("\x00\xff", 2), x.MD5->bytes);
                             }));
  // 3DA is held only as a string: a reference to a dictionary is not bound.
  ReadAndLook<X>(*doc, "<< /3DA 6 0 R >>", [](X& x) { EXPECT_TRUE(x._3DA.IsEmpty()); });
}

TEST_F(ThreeDDictionariesTest, OwnersHoldTheTypedClasses) {
  // A 3D annotation: 3DD as a reference dictionary or as a stream, 3DV as a
  // view, 3DA as an activation; a go-to-3D-view action's view.
  ADP::Dictionary_Annotation annotation(
      *doc, Parse("<< /Type /Annot /Subtype /3D /Rect [0 0 1 1] /3DD << /3DD 3 0 R >> /3DV << /XN (F) >> "
                  "/3DA << /A /PV >> >>"));
  EXPECT_TRUE(annotation.threeD._3DD_Stream.IsEmpty());
  EXPECT_TRUE(annotation.threeD._3DD_Reference->_3DD.IsIndirect());
  EXPECT_EQ("F", annotation.threeD._3DV_View->XN->bytes);
  EXPECT_EQ("PV", annotation.threeD._3DA->A->text);
  ADP::Dictionary_Annotation withStream(*doc, Parse("<< /Subtype /3D /Rect [0 0 1 1] /3DD 3 0 R /3DV 0 >>"));
  EXPECT_FALSE(withStream.threeD._3DD_Stream.IsEmpty());
  EXPECT_TRUE(withStream.threeD._3DD_Reference.IsEmpty());
  EXPECT_TRUE(withStream.threeD._3DV_View.IsEmpty());

  ADP::Dictionary_Annotation markup(
      *doc, Parse("<< /Subtype /Text /Rect [0 0 1 1] /ExData << /Type /ExData /Subtype /Markup3D /3DA (a) >> >>"));
  EXPECT_EQ("a", markup.markup.ExData->_3DA->bytes);

  ADP::Dictionary_Action action(*doc, Parse("<< /S /GoTo3DView /TA 6 0 R /V << /Type /3DView /IN (n) >> >>"));
  EXPECT_EQ("n", action.goTo3DView.V_View->IN->bytes);
  EXPECT_EQ("<< /S /GoTo3DView /TA 6 0 R /V << /Type /3DView /IN (n) >> >>", Text(action.SaveSerialize()));
}

} // namespace ThreeDDictionariesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
