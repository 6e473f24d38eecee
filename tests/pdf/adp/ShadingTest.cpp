// Shadings of the seven types: required keys per type, the function given as
// one function, an array of functions or a reference to either (bound to the
// one member that suits it, so that an object is never held as two classes),
// mesh data held as it is, whatever its length, and writing back.
#include "pdf/adp/Shading.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Function.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <iostream>

namespace Brevanteclor {
namespace MUZ {
namespace ShadingTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Shading;
using ADP::ShadingPtr;
typedef Shading::ShadingKind Kind;

std::string MeshBody(const std::string& entries, const std::string& data) {
  return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// 8: a function, 9: an array of two function references, 10: a name.
std::unique_ptr<ADP::Document> ShadingDocument(const std::string& body) {
  return DocumentWith({{7, body},
                       {8, "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >>"},
                       {9, "[8 0 R 8 0 R]"},
                       {10, "/DeviceRGB"}});
}

// A free-form mesh of one triangle with 8-bit coordinates and one 8-bit
// component per vertex (flag, x, y, c: 4 bytes each).
const std::string OneTriangle("\0\1\1\1\0\2\2\2\0\3\3\3", 12);

TEST(ShadingRead, RequiredKeysPerType) {
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  const std::string mesh = "/ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                           "/Decode [0 1 0 1 0 1]";
  struct Case {
    std::string body;
    std::string code;
  };
  const Case cases[] = {
      {"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 1] /Function 8 0 R >>", ""},
      {"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 1 2] /Function 8 0 R >>", syntax},
      {"<< /ShadingType 2 /ColorSpace /DeviceRGB /Function 8 0 R >>", syntax},
      {"<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [0 0 1 1] /Function 8 0 R >>", syntax},
      {"<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [0 0 0 1 1 1] /Function 8 0 R >>", ""},
      {"<< /ShadingType 1 /ColorSpace /DeviceRGB >>", syntax},
      {"<< /ShadingType 1 /ColorSpace /DeviceRGB /Function 8 0 R >>", ""},
      {"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 1] /Function /Name >>", ""},
      {"<< /ShadingType 0 /ColorSpace /DeviceRGB >>", syntax},
      {"<< /ShadingType 8 /ColorSpace /DeviceRGB >>", syntax},
      {"<< /ColorSpace /DeviceRGB /Coords [0 0 1 1] /Function 8 0 R >>", syntax},
      // Real files have shadings without a colour space: kept, with a warning.
      {"<< /ShadingType 2 /Coords [0 0 1 1] /Function 8 0 R >>", ""},
      {"<< /ShadingType 2 /ColorSpace 5 /Coords [0 0 1 1] /Function 8 0 R >>", ""},
      {MeshBody("/ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 1] /Function 8 0 R", ""), syntax},
      {"<< /ShadingType 6 " + mesh + " >>", syntax},
      // Mesh depths and /Decode.
      {MeshBody("/ShadingType 4 " + mesh, OneTriangle), ""},
      {MeshBody("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 24 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode [0 1 0 1 0 1]",
                ""),
       ""},
      {MeshBody("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 7 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode [0 1 0 1 0 1]",
                ""),
       syntax},
      {MeshBody("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 24 /BitsPerFlag 8 "
                "/Decode [0 1 0 1 0 1]",
                ""),
       syntax},
      {MeshBody("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 1 "
                "/Decode [0 1 0 1 0 1]",
                ""),
       syntax},
      {MeshBody("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 "
                "/Decode [0 1 0 1 0 1]",
                ""),
       syntax},
      {MeshBody("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode [0 1 0 1 0]",
                ""),
       syntax},
      {MeshBody("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode []",
                ""),
       ""},
      // Type 5 rows: at least two vertices; the data is not measured
      // against them.
      {MeshBody("/ShadingType 5 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 "
                "/VerticesPerRow 1 /Decode [0 1 0 1 0 1]",
                ""),
       syntax},
      {MeshBody("/ShadingType 5 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 "
                "/VerticesPerRow 2 /Decode [0 1 0 1 0 1]",
                OneTriangle),
       ""},
      {MeshBody("/ShadingType 5 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 "
                "/VerticesPerRow 4000000000 /Decode [0 1 0 1 0 1]",
                OneTriangle),
       ""},
      // The records are not parsed here: data shorter than one triangle or
      // one patch is held as it is (the drawing uses the whole records).
      {MeshBody("/ShadingType 4 " + mesh, OneTriangle.substr(0, 11)), ""},
      {MeshBody("/ShadingType 6 " + mesh, OneTriangle), ""},
      {MeshBody("/ShadingType 7 " + mesh, std::string(1 + 16 * 2 + 4, 'p')), ""},
      {MeshBody("/ShadingType 7 " + mesh, std::string(1 + 16 * 2 + 3, 'p')), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    std::unique_ptr<ADP::Document> doc = ShadingDocument(c.body);
    ShadingPtr pointer(*doc, RefTo(7), false);
    EXPECT_EQ(c.code, CodeOf([&] { (void)pointer->ShadingType; }));
  }
  std::unique_ptr<ADP::Document> doc = ShadingDocument("null");
  EXPECT_TRUE(ShadingPtr(*doc, Parse("/Name"), false).IsEmpty());
  EXPECT_TRUE(ShadingPtr(*doc, Parse("[1]"), true).IsEmpty());
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Shading(*doc, Parse("[1]")); }));
}

// /ShadingType goes through the strict integer getter: a value of another
// kind, one behind a reference that resolves to another kind, or a real is
// refused there, and the record names the getter; an integer outside the
// seven types, or a reference that yields no value, is refused by the
// constructor itself.
TEST(ShadingRead, ShadingTypeIsReadAsAStrictInteger) {
  struct Case {
    const char* type;
    std::string code;   // "" builds
    const char* raiser; // part of the raising function's name
  };
  const Case cases[] = {
      {"2", "", ""},
      {"11 0 R", "", ""},
      {"/Two", Code(ERR_PDF_SYNTAX), "GetInteger"},
      {"(2)", Code(ERR_PDF_SYNTAX), "GetInteger"},
      {"[2]", Code(ERR_PDF_SYNTAX), "GetInteger"},
      {"true", Code(ERR_PDF_SYNTAX), "GetInteger"},
      {"10 0 R", Code(ERR_PDF_SYNTAX), "GetInteger"},
      {"99 0 R", Code(ERR_PDF_SYNTAX), "Shading::Shading"},
      {"2.5", KOB::GetErrorName(KOB::wrongFormat), "ToInt"},
      {"0", Code(ERR_PDF_SYNTAX), "Shading::Shading"},
      {"8", Code(ERR_PDF_SYNTAX), "Shading::Shading"},
      {"-2", Code(ERR_PDF_SYNTAX), "Shading::Shading"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::unique_ptr<ADP::Document> doc = DocumentWith(
        {{7, std::string("<< /ShadingType ") + c.type + " /ColorSpace /DeviceRGB /Coords [0 0 1 1] /Function 8 0 R >>"},
         {8, "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >>"},
         {10, "/DeviceRGB"},
         {11, "2"}});
    COS::ObjectPtr object;
    ASSERT_TRUE(doc->GetCOSObject(*RefTo(7), object).empty());
    try {
      Shading shading(*doc, object);
      EXPECT_EQ("", c.code);
      EXPECT_EQ(Kind::Axial, shading.ShadingType);
    } catch (const KOB::Errors& errors) {
      ASSERT_FALSE(errors.empty());
      EXPECT_EQ(c.code, errors.back().GetCode());
      const std::string raiser = errors.back().GetFunction();
      EXPECT_NE(std::string::npos, raiser.find(c.raiser)) << raiser;
    }
  }
}

TEST(ShadingRead, FunctionFormsBindOneMember) {
  struct Case {
    const char* function;
    bool single;
    size_t arrayCount; // 0: no array
  };
  const Case cases[] = {
      {"8 0 R", true, 0},          {"9 0 R", false, 2}, // a reference to an array of functions
      {"[8 0 R 8 0 R]", false, 2}, {"<< /FunctionType 2 /Domain [0 1] /N 1 >>", true, 0},
      {"10 0 R", false, 0},        {"/Identity", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    std::unique_ptr<ADP::Document> doc = ShadingDocument(
        std::string("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 1] /Function ") + c.function + " >>");
    ShadingPtr shading(*doc, RefTo(7), false);
    ASSERT_EQ("", CodeOf([&] { (void)shading->ShadingType; }));
    EXPECT_EQ(c.single, !shading->Function.first.IsEmpty());
    EXPECT_EQ(c.arrayCount != 0, !shading->Function.second.IsEmpty());
    if (c.single) {
      EXPECT_EQ(2, shading->Function.first->FunctionType);
    }
    if (c.arrayCount != 0) {
      ASSERT_EQ(c.arrayCount, shading->Function.second->size());
      for (const ADP::FunctionPtr& function : *shading->Function.second) {
        EXPECT_EQ(3u, function->C0.size());
      }
    }
  }
}

TEST(ShadingRead, OneFunctionObjectServesShadingAndColourSpace) {
  // Object 8 is the shading's function and the tint transform of the space
  // in the same document: one record, one class, both users served.
  std::unique_ptr<ADP::Document> doc = ShadingDocument(
      "<< /ShadingType 2 /ColorSpace [/Separation /Spot /DeviceRGB 8 0 R] /Coords [0 0 1 1] /Function 8 0 R >>");
  ShadingPtr shading(*doc, RefTo(7), false);
  ASSERT_EQ("", CodeOf([&] { (void)shading->ShadingType; }));
  const ADP::FunctionPtr& tint = shading->ColorSpace->separationTintTransform;
  EXPECT_EQ(2, tint->FunctionType);
  EXPECT_EQ(2, shading->Function.first->FunctionType);
  EXPECT_EQ(&*tint, &*shading->Function.first);
}

TEST(ShadingWrite, UnchangedAsReadChangedFromMembers) {
  const std::string axial = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 1] /Domain [0 1] "
                            "/Extend [false false] /Function 8 0 R /Private 1 >>";
  std::unique_ptr<ADP::Document> doc = ShadingDocument(axial);
  ShadingPtr shading(*doc, RefTo(7), false);
  EXPECT_EQ(Text(Parse(axial)), Text(shading->SaveSerialize()));
  Shading& edited = const_cast<Shading&>(*shading);
  edited.Extend[0] = true;
  EXPECT_EQ("<< /ShadingType 2 /ColorSpace /DeviceRGB /AntiAlias false /Coords [0 0 1 1] /Function 8 0 R /Extend "
            "[true false] /Private 1 >>",
            Text(edited.SaveSerialize()));

  // Function-based: identity matrix and default domain left out; an array of
  // references written as read.
  Shading fresh(Kind::FunctionBased);
  fresh.Domain = {0, 1, 0, 1};
  fresh.Matrix[0] = 2;
  fresh.Function.second.New();
  fresh.Function.second->push_back(ADP::FunctionPtr(*doc, RefTo(8), false));
  EXPECT_EQ("<< /ShadingType 1 /AntiAlias false /Matrix [2 0 0 1 0 0] /Function [8 0 R] >>",
            Text(fresh.SaveSerialize()));

  Shading mesh(Kind::FreeFormTriangleMesh);
  const COS::ObjectPtr written = mesh.SaveSerialize();
  EXPECT_EQ("stream<< /ShadingType 4 /AntiAlias false /BitsPerCoordinate 1 /BitsPerComponent 1 /BitsPerFlag 0 >>",
            Text(written));
  EXPECT_EQ("", written->text);
}

TEST(ShadingWrite, MeshTypesKeepTheirData) {
  const std::string flate = Deflate(std::string(64, 'm'));
  const std::string mesh = "/ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 /Decode [0 1 0 1 0 1]";
  const std::string bodies[] = {
      MeshBody("/ShadingType 4 " + mesh + " /BitsPerFlag 8 /Filter /FlateDecode", flate),
      MeshBody("/ShadingType 5 " + mesh + " /VerticesPerRow 2 /Filter /FlateDecode", flate),
      MeshBody("/ShadingType 6 " + mesh + " /BitsPerFlag 8 /Filter /FlateDecode", flate),
      MeshBody("/ShadingType 7 " + mesh + " /BitsPerFlag 8 /Filter /FlateDecode /Function 8 0 R", flate),
  };
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    std::unique_ptr<ADP::Document> doc = ShadingDocument(body);
    ShadingPtr shading(*doc, RefTo(7), false);
    ASSERT_EQ("", CodeOf([&] { (void)shading->ShadingType; }));
    EXPECT_EQ(std::string(64, 'm'), shading->GetData());
    COS::ObjectPtr written = shading->SaveSerialize();
    EXPECT_EQ(flate, written->text);
    EXPECT_TRUE(written->dictionary.Get("Filter")->IsEqual(*Parse("/FlateDecode")));
    // Read back from what was written.
    std::unique_ptr<ADP::Document> again =
        ShadingDocument(MeshBody(Text(*written).substr(9, Text(*written).size() - 12), flate));
    ShadingPtr reread(*again, RefTo(7), false);
    EXPECT_EQ(shading->ShadingType, reread->ShadingType);
    EXPECT_EQ(shading->Decode, reread->Decode);
    EXPECT_EQ(shading->GetData(), reread->GetData());
    // New data: written decoded, no filter left.
    Shading& edited = const_cast<Shading&>(*shading);
    edited.SetData(OneTriangle);
    written = edited.SaveSerialize();
    EXPECT_EQ(OneTriangle, written->text);
    EXPECT_FALSE(written->dictionary.Contains("Filter"));
  }
}

} // namespace ShadingTestDetail
} // namespace MUZ
} // namespace Brevanteclor

namespace Brevanteclor {
namespace MUZ {
namespace ShadingTestDetail {

// Every indirect shading and function of the corpus builds and, unchanged, is
// written back with the entries it was read with (stream bytes as stored).
TEST(ShadingCorpus, EveryShadingAndFunctionBuildsAndWritesBackAsRead) {
  size_t shadings = 0, functions = 0;
  for (const std::string& path : CorpusFiles()) {
    std::unique_ptr<ADP::Document> doc;
    try {
      doc = OpenTypedFile(path, 0, nullptr, true);
    } catch (const KOB::Errors&) {
      continue; // the password-protected sample
    }
    std::vector<COS::ObjID> ids;
    doc->GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
    for (const COS::ObjID& id : ids) {
      COS::ObjectPtr stored;
      if (!doc->GetCOSObjectUndecoded(*RefTo(id.number, id.generation), stored).empty() || !stored)
        continue;
      const bool isShading = stored->dictionary.Contains("ShadingType");
      const bool isFunction = stored->dictionary.Contains("FunctionType");
      if (!isShading && !isFunction)
        continue;
      const std::string where = path + " object " + std::to_string(id.number);
      COS::ObjectPtr written;
      std::wstring failure;
      try {
        if (isShading)
          written = ShadingPtr(doc->GetObjectPtr(id))->SaveSerialize();
        else
          written = ADP::FunctionPtr(doc->GetObjectPtr(id))->SaveSerialize();
      } catch (const KOB::Errors& errors) {
        failure = errors.ToString(true);
      }
      ASSERT_TRUE(failure.empty()) << where << " " << std::string(failure.begin(), failure.end());
      (isShading ? shadings : functions) += 1;
      COS::Object expected(*stored);
      expected.dictionary.Erase("Length");
      EXPECT_TRUE(written->IsEqual(expected)) << where << "\n" << Text(written) << "\n" << Text(expected);
    }
  }
  std::cout << "shadings " << shadings << ", functions " << functions << "\n";
}

} // namespace ShadingTestDetail
} // namespace MUZ
} // namespace Brevanteclor
