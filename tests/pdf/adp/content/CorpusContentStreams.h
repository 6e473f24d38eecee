#pragma once
// The content streams of a corpus file, found through the library's own file
// layer: page contents, form XObjects (appearance streams among them) and
// Type 3 glyph procedures. Free of the test framework, so that benchmarks
// use it too.
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Options.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/io/File.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace CorpusContentStreams {

using Kind = COS::Object::Type;

// The one encrypted sample's user password is in the corpus README.
inline std::string PasswordFor(const std::string& path) {
  return path.find("libreoffice-writer-password") != std::string::npos ? "openpassword" : "";
}

inline std::wstring WidePath(const std::string& path) { return std::wstring(path.begin(), path.end()); }

// Every PDF under the folder, sorted by path.
inline std::vector<std::string> ListPdfs(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file() && it->path().extension() == ".pdf")
      files.push_back(it->path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Opens a corpus file at the object level (read-only unless writable).
inline std::unique_ptr<COS::Document> Open(const std::string& path, bool writable) {
  auto file = std::make_shared<IO::File>(WidePath(path), false, !writable);
  COS::SecurityHandler::Ptr handler;
  if (!PasswordFor(path).empty())
    handler = std::make_shared<COS::StandardSecurityHandler>(PasswordFor(path));
  return std::unique_ptr<COS::Document>(new COS::Document(file, false, handler, 0, COS::Options(), nullptr));
}

struct Found {
  COS::ObjID id;
  std::string what; // "page", "form", "glyph"
};

inline COS::ConstObjectPtr Resolve(const COS::Document& document, COS::ConstObjectPtr value) {
  if (value && value->type == Kind::Reference)
    return document.GetObject(value->id);
  return value;
}

inline bool IsName(const COS::ConstObjectPtr& value, const char* name) {
  return value && value->type == Kind::Name && value->text == name;
}

inline void AddReference(const COS::ConstObjectPtr& value, const char* what, std::vector<Found>& found) {
  if (value && value->type == Kind::Reference)
    found.push_back({value->id, what});
}

// The content streams of a document, each once, by object number.
inline std::vector<Found> Find(const COS::Document& document) {
  std::vector<COS::ObjID> ids;
  document.GetExistingIndirectObjects(ids, 0, 0);
  std::vector<Found> found;
  for (const COS::ObjID& id : ids) {
    COS::ObjectPtr object;
    try {
      object = document.GetObject(id);
    } catch (const KOB::Errors&) {
      continue;
    }
    const COS::Dictionary& dict = object->dictionary;
    if (object->type == Kind::Stream && IsName(dict.Get("Subtype"), "Form")) {
      found.push_back({id, "form"});
    } else if (object->type == Kind::Dictionary && IsName(dict.Get("Type"), "Page")) {
      const COS::ConstObjectPtr contents = dict.Get("Contents");
      AddReference(contents, "page", found);
      if (contents && contents->type == Kind::Array)
        for (uint64_t i = 0; i < contents->array.Size(); ++i)
          AddReference(contents->array.Get(i), "page", found);
    } else if (object->type == Kind::Dictionary && IsName(dict.Get("Subtype"), "Type3")) {
      const COS::ConstObjectPtr procs = Resolve(document, dict.Get("CharProcs"));
      if (procs && procs->type == Kind::Dictionary)
        for (uint64_t i = 0; i < procs->dictionary.Size(); ++i)
          AddReference(procs->dictionary[i].value, "glyph", found);
    }
  }
  std::set<std::pair<uint64_t, int>> seen;
  std::vector<Found> unique;
  for (const Found& f : found)
    if (seen.insert({f.id.number, f.id.generation}).second)
      unique.push_back(f);
  return unique;
}

} // namespace CorpusContentStreams
} // namespace MUZ
} // namespace Brevanteclor
