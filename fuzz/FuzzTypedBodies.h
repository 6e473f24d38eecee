#pragma once
// What the typed-document fuzz target does with one input: open a PDF held in
// memory as a typed document, load every object of its table as a typed value
// (streams decoded), run page contents and forms through the typed content
// reader and writer, build the colour spaces that resources name, and write
// every loaded object back to its COS form. Shared with the regression test
// of the typed layer. A KOB::Errors ending is a clean refusal; anything else
// (crash, sanitizer report, abort, hang) is a bug.
#include "common/Errors.h"
#include "pdf/Base.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/DocumentWalk.h"
#include "pdf/adp/Module.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Library.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/ScratchBuffer.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/io/ConstMemBuffer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace FuzzTypedBodies {

// Same bounds as the whole-file targets: decoded data per stream, objects per
// file. The typed document's own bound on loaded bulky bytes is lowered too,
// so that many large streams leave memory well inside the fuzzer's limit.
constexpr size_t kTypedDecodeLimit = size_t(32) << 20;
constexpr size_t kTypedMaxObjects = 5000;
constexpr uint64_t kTypedBulkyBytes = uint64_t(64) << 20;

// Starts the typed module once for a fuzz process, over a private temporary
// folder with an empty trust file. Does nothing when the object layer already
// runs (the test binary starts it itself). Returns 0 for LLVMFuzzerInitialize.
inline int StartTypedLibrary() {
  if (MUZ::COS::IsInitialized())
    return 0;
  std::string pattern = (std::filesystem::temp_directory_path() / "tovi-typed-fuzz-XXXXXX").string();
  if (!mkdtemp(&pattern[0]))
    abort();
  std::filesystem::create_directories(pattern + "/temp");
  std::filesystem::create_directories(pattern + "/Certs");
  std::ofstream(pattern + "/Certs/NN-1.crt").flush();
  std::filesystem::permissions(pattern + "/temp", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  const std::wstring folder(pattern.begin(), pattern.end());
  // The build's resource folder beside bin/, when there is one: the colour
  // service's CMYK profile (without it no page draws), CMaps and fonts.
  std::vector<std::wstring> folders{folder};
  std::error_code ignored;
  const std::string res =
      (std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "res").string();
  if (!ignored && std::filesystem::is_directory(res, ignored))
    folders.emplace_back(res.begin(), res.end());
  const KOB::Errors errors = MUZ::ADP::Initialize(folders, folder + L"/temp", nullptr);
  if (!errors.empty()) {
    fprintf(stderr, "the typed module does not start: %ls\n", errors.ToString(true).c_str());
    abort();
  }
  MUZ::COS::SetBufferLimit(kTypedDecodeLimit);
  struct Stop {
    std::string folder;
    ~Stop() {
      MUZ::ADP::UnInitialize();
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  };
  static Stop stop{pattern};
  return 0;
}

// What one input reached, so that a test can see the body does its work.
struct TypedReached {
  size_t streams = 0;     // typed streams whose data was decoded and written back
  size_t others = 0;      // other objects loaded as plain values and written back
  size_t contents = 0;    // content streams read and written as typed operators
  size_t colorSpaces = 0; // colour spaces built and written back
  size_t typed = 0;       // objects reachable from the catalog built by their classes and written back
};

inline const MUZ::COS::ObjectPtr* TypedFind(const MUZ::COS::Object& dictionary, const char* key) {
  for (const MUZ::COS::DicItem& item : dictionary.dictionary)
    if (item.key == key && item.value)
      return &item.value;
  return nullptr;
}

typedef std::set<std::pair<MUZ::COS::ObjNo, uint16_t>> TypedIdSet;

// The identifiers of the streams a /Contents entry names (one reference or an
// array of them).
inline void TypedCollectContents(const MUZ::COS::Object& value, TypedIdSet& contents) {
  using Type = MUZ::COS::Object::Type;
  if (value.type == Type::Reference)
    contents.insert({value.id.number, value.id.generation});
  else if (value.type == Type::Array)
    for (const MUZ::COS::ObjectPtr& element : value.array)
      if (element && element->type == Type::Reference)
        contents.insert({element->id.number, element->id.generation});
}

inline bool TypedIsForm(const MUZ::COS::Object& stream) {
  const MUZ::COS::ObjectPtr* subtype = TypedFind(stream, "Subtype");
  return subtype && (*subtype)->type == MUZ::COS::Object::Type::Name && (*subtype)->text == "Form";
}

// Reads content bytes into typed operators and writes them back.
inline void TypedContentRoundTrip(const std::string& data) {
  MUZ::ADP::Content::Operators operators;
  auto input = std::make_shared<MUZ::IO::ConstStringBuffer>(data);
  try {
    MUZ::ADP::Content::ReadOperators(input, MUZ::PDF_1_7, false, operators);
  } catch (const KOB::Errors&) {
    // What was read before the error is kept, and is written below.
  }
  std::string written;
  auto output = std::make_shared<MUZ::IO::StringBuffer>(written);
  MUZ::ADP::Content::WriteOperators(operators, MUZ::PDF_1_7, MUZ::COS::Compression(), output);
}

// Builds every colour space of a /ColorSpace entry: a resource dictionary of
// named spaces, or (in an image) the space itself.
inline void TypedColorSpaces(MUZ::ADP::Document& document, const MUZ::COS::ObjectPtr& value, TypedReached& reached) {
  using Type = MUZ::COS::Object::Type;
  MUZ::COS::ConstObjectPtr resolved = MUZ::ADP::ResolveCOSObjectUndecoded(document, value, false);
  std::vector<MUZ::COS::ConstObjectPtr> spaces;
  if (resolved && resolved->type == Type::Dictionary) {
    for (const MUZ::COS::DicItem& item : resolved->dictionary)
      spaces.push_back(item.value);
  } else {
    spaces.push_back(value);
  }
  for (const MUZ::COS::ConstObjectPtr& space : spaces) {
    try {
      MUZ::ADP::ColorSpacePtr typed(document, space, true);
      if (!typed.IsEmpty()) {
        typed->SaveSerialize();
        ++reached.colorSpaces;
      }
    } catch (const KOB::Errors&) {
    }
  }
}

inline void TypedWalk(MUZ::ADP::Document& document, TypedReached& reached) {
  using Type = MUZ::COS::Object::Type;
  std::vector<MUZ::COS::ObjID> ids;
  document.GetCOSDocument().GetExistingIndirectObjects(ids, 0, kTypedMaxObjects);
  // First the COS forms: which streams are contents, where colour spaces are.
  TypedIdSet contents;
  std::vector<MUZ::COS::ObjID> streams, others;
  std::vector<MUZ::COS::ObjectPtr> colorSpaces;
  for (const MUZ::COS::ObjID& id : ids) {
    MUZ::COS::ObjectPtr form;
    if (!document.GetCOSObjectUndecoded(MUZ::COS::Object(id), form).empty() || !form)
      continue;
    if (form->type == Type::Stream)
      streams.push_back(id);
    else
      others.push_back(id);
    if (form->type != Type::Dictionary && form->type != Type::Stream)
      continue;
    if (const MUZ::COS::ObjectPtr* value = TypedFind(*form, "Contents"))
      TypedCollectContents(**value, contents);
    if (form->type == Type::Stream && TypedIsForm(*form))
      contents.insert({id.number, id.generation});
    if (const MUZ::COS::ObjectPtr* value = TypedFind(*form, "ColorSpace"))
      colorSpaces.push_back(*value);
    if (const MUZ::COS::ObjectPtr* resources = TypedFind(*form, "Resources"))
      if ((*resources)->type == Type::Dictionary)
        if (const MUZ::COS::ObjectPtr* value = TypedFind(**resources, "ColorSpace"))
          colorSpaces.push_back(*value);
  }
  // Then the typed values, each written back.
  for (const MUZ::COS::ObjID& id : streams) {
    try {
      MUZ::ADP::StreamPtr stream(document.GetObjectPtr(id));
      const std::string& data = stream->GetData();
      if (contents.count({id.number, id.generation})) {
        TypedContentRoundTrip(data);
        ++reached.contents;
      }
      stream->SaveSerialize();
      ++reached.streams;
    } catch (const KOB::Errors&) {
    }
  }
  // Colour spaces before the plain values: an indirect space is then rebuilt
  // as a plain value, the way two classes share one object.
  for (const MUZ::COS::ObjectPtr& value : colorSpaces)
    TypedColorSpaces(document, value, reached);
  // The catalog and the information dictionary were loaded as their own
  // classes when the document opened.
  const MUZ::COS::ObjID root = document.GetCOSDocument().GetRootObjID();
  const MUZ::COS::ObjID info = document.GetCOSDocument().GetInfoObjID();
  try {
    if (!document.GetRoot().IsEmpty())
      document.GetRoot()->SaveSerialize();
    if (!document.GetInfo().IsEmpty())
      document.GetInfo()->SaveSerialize();
  } catch (const KOB::Errors&) {
  }
  for (const MUZ::COS::ObjID& id : others) {
    if ((id == root && !document.GetRoot().IsEmpty()) || (id == info && !document.GetInfo().IsEmpty()))
      continue;
    try {
      MUZ::ADP::StubPtr stub(document.GetObjectPtr(id));
      stub->SaveSerialize();
      ++reached.others;
    } catch (const KOB::Errors&) {
    }
  }
}

// A whole PDF file opened as a typed document, leniently: with the empty
// password when it proves encrypted. After the steps above, every object
// reachable from the catalog is built by its own class and written back.
inline TypedReached TypedDocument(const uint8_t* data, size_t size) {
  TypedReached reached;
  if (size == 0)
    return reached;
  StartTypedLibrary();
  auto stream = std::make_shared<MUZ::IO::ConstMemBuffer>(reinterpret_cast<const char*>(data), size);
  try {
    std::unique_ptr<MUZ::ADP::Document> document;
    try {
      document = std::make_unique<MUZ::ADP::Document>(stream, nullptr, 0, nullptr);
    } catch (const KOB::Errors& errors) {
      if (errors.empty() || errors.back().GetCode() != "MUZ::ERR_PDF_NO_SEC_HANDLER")
        throw;
      auto handler = std::make_shared<MUZ::COS::StandardSecurityHandler>(std::string());
      document = std::make_unique<MUZ::ADP::Document>(stream, handler, 0, nullptr);
    }
    document->SetBulkyByteBound(kTypedBulkyBytes);
    TypedWalk(*document, reached);
    MUZ::ADP::DocumentWalk walk(*document);
    walk.SetWriteBack(true);
    walk.Run();
    reached.typed = walk.GetBuilt();
  } catch (const KOB::Errors&) {
  }
  return reached;
}

} // namespace FuzzTypedBodies
} // namespace Brevanteclor
