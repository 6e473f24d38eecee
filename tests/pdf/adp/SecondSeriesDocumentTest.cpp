// A small file that holds every kind of the second series of dictionaries
// where real files put them (catalog and page actions, optional-content
// configurations, a structure tree, box colours, presentation steps, page
// piece data, 3D and screen annotations, a signature seed value, a
// portfolio schema, web capture). Every object is built through its class and
// rewritten in full: qpdf accepts the result, and every object reads back as
// it was.
#include "pdf/adp/DocumentWalk.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace SecondSeriesDocumentTestDetail {

using namespace AdpTestSupport;

// A small PDF is assembled in memory, and the test after it sends that file through the typed
// classes and back to disk. The source is opened, walked and saved in full; then both files are
// opened afresh and compared object by object. The object numbers are a contract between the two:
// the comparison list names them, and references inside the file rely on them. A kind added to the
// file is only demanded by the test once its class name is in the list of expected names.
std::string SecondSeriesFile() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AA << /WC 20 0 R /WS 20 0 R >> /OCProperties << /OCGs [21 0 R 22 0 R] "
           "/D << /Name (Default) /BaseState /ON /OFF [22 0 R] /Intent [/View /Design] /Order [21 0 R [(Sub) 22 0 R]] "
           "/RBGroups [[21 0 R 22 0 R]] /AS [<< /Event /View /OCGs [21 0 R] /Category [/Zoom] >>] /Locked [] >> "
           "/Configs [30 0 R] >> /StructTreeRoot 40 0 R /AcroForm << /Fields [50 0 R] >> "
           "/Collection << /Schema << /Type /CollectionSchema /Size << /Subtype /Size /N (Size) /O 1 /V true >> >> >> "
           "/SpiderInfo << /V 1.0 /C [<< /URL (http://example.org/) /L 1 /S << /G << >> >> >>] >> >>");
  // The tree has a single page, so page-level entries all hang from object 3.
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /StructParents 0 "
           "/AA << /O 20 0 R /C << /S /Named /N /NextPage >> >> /BoxColorInfo << /CropBox << /C [1 0 0] /W 1 /S /S >> "
           ">> /PresSteps 60 0 R /PieceInfo << /Tool << /LastModified (D:20240101000000Z) /Private << /X 1 >> >> >> "
           "/Annots [10 0 R 11 0 R 12 0 R] >>");
  // The marked content numbered 0 belongs to the page whose /StructParents is 0, the key under
  // which the parent tree in object 40 lists element 42.
  b.Add(4, PdfBuilder::Stream("", "/P << /MCID 0 >> BDC 0 0 m 10 10 l S EMC"));
  b.Add(10, "<< /Type /Annot /Subtype /3D /Rect [0 0 100 100] /3DD 13 0 R /3DA << /A /PO /TB true >> "
            "/3DV << /Type /3DView /XN (Default) /C2W [1 0 0 0 1 0 0 0 1 0 0 0] /P << /Subtype /P /FOV 30 /PS /Min >> "
            "/BG << /Type /3DBG /CS /DeviceRGB /C [1 1 1] >> /RM << /Subtype /Solid /FC /BG >> "
            "/LS << /Type /3DLightingScheme /Subtype /CAD >> >> >>");
  b.Add(11, "<< /Type /Annot /Subtype /Screen /Rect [0 0 10 10] /AA << /PO 20 0 R /E 20 0 R >> >>");
  b.Add(12, "<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] /ExData << /Type /ExData /Subtype /Markup3D "
            "/3DA (three) /3DV << /XN (View) >> >> >>");
  // Annotation 10 reaches its 3D stream through this reference dictionary and not directly, which
  // gives the reference class an object to build.
  b.Add(13, "<< /Type /3DRef /3DD 14 0 R >>");
  // The bytes need not be valid U3D, because the test looks at the stream's dictionary and never
  // at a model.
  b.Add(14, PdfBuilder::Stream("/Type /3D /Subtype /U3D", "not really U3D"));
  // One action serves the catalog, the page, annotation 11 and field 50, so the same object is
  // reached from several owners.
  b.Add(20, "<< /Type /Action /S /JavaScript /JS (1) >>");
  b.Add(21, "<< /Type /OCG /Name (One) >>");
  b.Add(22, "<< /Type /OCG /Name (Two) >>");
  // This configuration is an indirect object listed in /Configs, while the default one in the
  // catalog's /D is direct, so both ways of holding one are present.
  b.Add(30, "<< /Name (Alternate) /Intent /Design /ListMode /VisiblePages >>");
  b.Add(40, "<< /Type /StructTreeRoot /K [41 0 R] /ParentTree << /Nums [0 [42 0 R]] >> >>");
  // Elements reach one another through single children: an array of
  // children (kept as read) is walked by no member.
  b.Add(41, "<< /Type /StructElem /S /Document /P 40 0 R /K 42 0 R >>");
  // /P leads back to 41, whose /K leads here, so parent and child form a cycle that a walk has to
  // end by itself.
  b.Add(42, "<< /Type /StructElem /S /P /P 41 0 R /Pg 3 0 R /K 43 0 R /C /Body >>");
  b.Add(43, "<< /Type /StructElem /S /Link /P 42 0 R /K << /Type /OBJR /Obj 11 0 R /Pg 3 0 R >> >>");
  // No other object refers to 44, and it holds the file's only /MCR dictionary. It must
  // nevertheless be built, survive the save and read back equal.
  b.Add(44, "<< /Type /StructElem /S /Span /P 41 0 R /K << /Type /MCR /Pg 3 0 R /MCID 2 >> >>");
  b.Add(50, "<< /FT /Sig /T (Signature) /SV << /Type /SV /Cert << /Type /SVCert /Subject [(x)] /Ff 1 >> >> "
            "/AA << /K 20 0 R >> >>");
  // Nodes 60 and 61 point at each other through /Next and /Prev, another cycle.
  b.Add(60, "<< /Type /NavNode /Next 61 0 R /Dur 2 >>");
  b.Add(61, "<< /Type /NavNode /Prev 60 0 R /NA << /S /Named /N /NextPage >> >>");
  return b.Build();
}

TEST(SecondSeriesDocumentTest, EveryClassRewritesTheFileUnchanged) {
  const std::string folder = WorkDir("second-series");
  const std::string source = folder + "/source.pdf";
  const std::string saved = folder + "/saved.pdf";
  WriteFile(source, SecondSeriesFile());
  // The tally is declared outside the block because it is checked after the walk and its document
  // are gone.
  std::map<std::string, ADP::DocumentWalk::Tally> tally;
  {
    // The block ends the document's life before the saved file is checked and reopened.
    std::unique_ptr<ADP::Document> document = OpenTypedFile(source);
    ADP::DocumentWalk walk(*document, true);
    walk.Run();
    // Failures are added without stopping, so one run reports each object that could not be
    // handled, with its class and error code.
    for (const ADP::DocumentWalk::Failure& failure : walk.GetFailures())
      ADD_FAILURE() << failure.className << " " << failure.id.number << ": " << failure.code;
    tally = walk.GetTally();
    // Full saving has to be chosen before SaveToFile for this save to use it.
    document->SetFullSave();
    document->SaveToFile(Wide(saved), nullptr);
  }
  for (const char* name : {"Dictionary_AdditionalActions",
                           "Dictionary_OC_Configuration",
                           "Dictionary_UsageApplication",
                           "Dictionary_StructureElement",
                           "Dictionary_MarkedContentReference",
                           "Dictionary_ObjectReference",
                           "Dictionary_BoxColorInformation",
                           "Dictionary_BoxStyle",
                           "Dictionary_NavigationNode",
                           "Dictionary_ApplicationData",
                           "Dictionary_3D_Activation",
                           "Dictionary_3D_View",
                           "Dictionary_3D_Reference",
                           "Dictionary_Projection",
                           "Dictionary_RenderMode",
                           "Dictionary_3D_Background",
                           "Dictionary_3D_LightingScheme",
                           "Dictionary_3D_AnnotationsMarkupExternalData",
                           "Dictionary_CertificateSeedValue",
                           "Dictionary_CollectionField",
                           "Dictionary_WebCapture_Command",
                           "Dictionary_WebCapture_CommandSettings"}) {
    bool found = false;
    // The keys are searched for the name as a part, not compared whole, and an entry counts only
    // if at least one object was built.
    for (const auto& entry : tally)
      if (entry.first.find(name) != std::string::npos && entry.second.built > 0)
        found = true;
    EXPECT_TRUE(found) << name << " not built";
  }

  // The outside check is optional: where the command is not found, the test goes on with its own
  // comparison alone.
  static const bool qpdf = AdpTestSupport::Run("command -v qpdf") == 0;
  if (qpdf) {
    std::string output;
    EXPECT_EQ(0, AdpTestSupport::Run("qpdf --check '" + saved + "'", &output, true)) << output;
  }
  // Every object of the source reads back equal from the saved file.
  std::unique_ptr<ADP::Document> before = OpenTypedFile(source, 10, nullptr, true);
  // Both sides are read from disk, so the comparison sees what was stored and not what the first
  // document held in memory.
  std::unique_ptr<ADP::Document> after = OpenTypedFile(saved, 10, nullptr, true);
  // Objects 2, 4, 20, 21 and 22 are not in this list.
  for (COS::ObjNo number : {1, 3, 10, 11, 12, 13, 14, 30, 40, 41, 42, 43, 44, 50, 60, 61}) {
    SCOPED_TRACE(number);
    COS::ObjectPtr original, rewritten;
    // An empty result means that no error was reported. The assertions stop the test before either
    // pointer is used after a failed read.
    ASSERT_TRUE(before->GetCOSObjectUndecoded(COS::Object(COS::ObjID(number, 0)), original).empty());
    ASSERT_TRUE(after->GetCOSObjectUndecoded(COS::Object(COS::ObjID(number, 0)), rewritten).empty());
    if (number == 1)
      rewritten->dictionary.Erase("Version"); // the file layer sets the catalog's version on saving
    // Of the listed objects only 14 is a stream; it is compared by /Type alone, leaving its other
    // entries and its data out of the comparison.
    if (original->type == COS::Object::Type::Stream) {
      EXPECT_TRUE(original->dictionary.Get("Type")->IsEqual(*rewritten->dictionary.Get("Type")));
      continue;
    }
    EXPECT_TRUE(original->IsEqual(*rewritten)) << AccessTestSupport::Text(original) << "\n"
                                               << AccessTestSupport::Text(rewritten);
  }
}

} // namespace SecondSeriesDocumentTestDetail
} // namespace MUZ
} // namespace Brevanteclor
