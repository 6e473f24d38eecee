#pragma once
// What the cosprobe driver, the file integration tests and the file benchmark
// do with a PDF file, in one place so that the three agree: open it (with a
// password), read every indirect object, and save it in full or incrementally
// the way the application does, through the library's save paths, which
// replace their target only with a complete file.
#include "common/Errors.h"
#include "common/StringConversions.h"
#include "pdf/Base.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/FileSave.h"
#include "pdf/cos/Library.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/io/File.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DocumentProbe {

inline std::wstring WidePath(const std::string& path) {
  std::wstring wide;
  KOB::U8SysToWStr(path, wide);
  return wide;
}

// Code text of the newest record.
inline std::string CodeOf(const KOB::Errors& errors) {
  return errors.empty() ? std::string("<empty error list>") : errors.back().GetCode();
}

// An open document together with what it was opened over: the file stream
// and the security handler (null when none was needed).
struct Opened {
  IO::File::Ptr file;
  COS::SecurityHandler::Ptr handler;
  COS::Document::Ptr document;
};

// Every caller in the application opens lenient, with these options.
inline COS::Options ApplicationOptions() { return COS::Options(); }

inline COS::SecurityHandler::Ptr MakeHandler(const std::string& password) {
  return std::make_shared<COS::StandardSecurityHandler>(password);
}

// As the application opens: with a handler for the password when one was
// given; without one otherwise, and again with the empty password when the
// file proves to be encrypted.
inline COS::Document::Ptr OpenStream(IO::Stream::Ptr stream, const std::string& password,
                                     COS::SecurityHandler::Ptr& handler) {
  if (password.empty()) {
    try {
      handler.reset();
      return std::make_shared<COS::Document>(stream, false, handler, 0, ApplicationOptions(), nullptr);
    } catch (const KOB::Errors& errors) {
      if (CodeOf(errors) != "MUZ::ERR_PDF_NO_SEC_HANDLER")
        throw;
    }
  }
  handler = MakeHandler(password);
  return std::make_shared<COS::Document>(stream, false, handler, 0, ApplicationOptions(), nullptr);
}

inline Opened Open(const std::string& path, const std::string& password, bool writable) {
  Opened opened;
  opened.file = std::make_shared<IO::File>(WidePath(path), false, !writable);
  opened.document = OpenStream(opened.file, password, opened.handler);
  return opened;
}

// Over bytes held in memory (the stream keeps a reference: bytes must outlive
// the document).
inline COS::Document::Ptr OpenBytes(IO::Stream::Ptr stream, const std::string& password) {
  COS::SecurityHandler::Ptr handler;
  return OpenStream(stream, password, handler);
}

// What reading a whole document found.
struct Census {
  bool opened = false;
  bool ok = false; // opened and every object read
  std::string version;
  size_t objects = 0; // objects read
  size_t streams = 0;
  bool repaired = false;
  bool encrypted = false;
  std::string error; // code text of the first failure
  std::vector<std::pair<COS::ObjID, std::string>> failures;
};

// Reads every object the document lists, as the object model does (a catalog
// or information dictionary that cannot be read comes back as the default).
inline void ReadEverything(const COS::Document& document, Census& census) {
  census.opened = true;
  census.version = COS::Document::GetVersionStr(document.GetFormat().Version);
  census.repaired = document.WasRepaired();
  census.encrypted = document.IsEncrypted();
  std::vector<COS::ObjID> ids;
  document.GetExistingIndirectObjects(ids, 0, 0);
  for (const COS::ObjID& id : ids) {
    try {
      const COS::ObjectPtr object = document.GetObject(id);
      ++census.objects;
      if (object && object->type == COS::Object::Type::Stream)
        ++census.streams;
    } catch (const KOB::Errors& errors) {
      census.failures.emplace_back(id, CodeOf(errors));
      if (census.error.empty())
        census.error = CodeOf(errors);
    }
  }
  census.ok = census.failures.empty();
}

inline Census OpenAndRead(const std::string& path, const std::string& password) {
  Census census;
  try {
    const Opened opened = Open(path, password, false);
    ReadEverything(*opened.document, census);
  } catch (const KOB::Errors& errors) {
    census.error = CodeOf(errors);
  }
  return census;
}

inline std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

inline std::string Json(const Census& census) {
  return std::string("{\"ok\":") + (census.ok ? "true" : "false") + ",\"version\":" + JsonText(census.version) +
         ",\"objects\":" + std::to_string(census.objects) + ",\"streams\":" + std::to_string(census.streams) +
         ",\"repaired\":" + (census.repaired ? "true" : "false") +
         ",\"encrypted\":" + (census.encrypted ? "true" : "false") + ",\"error\":" + JsonText(census.error) + "}";
}

// ---- saving ----
// Through the library's own save paths (pdf/cos/FileSave.h), as the
// application saves.

// Writes every object of source into a new file that replaces target once it
// is complete (target may be source's own file).
inline void SaveFull(const Opened& source, const std::string& target) {
  COS::SaveFullToFile(*source.document, WidePath(target), nullptr);
}

// The one change an incremental save of the driver makes: the information
// dictionary gets a new /Producer (the library puts its own name there) and a
// /TovProbe text string, which shows that the appended object is read back
// (and, in an encrypted file, encrypted) correctly.
inline void ChangeInfo(COS::Document& document, const std::string& mark) {
  const COS::ObjID infoID = document.GetInfoObjID();
  COS::Object info = *document.GetObject(infoID);
  if (info.type != COS::Object::Type::Dictionary)
    info.MakeDictionary();
  info.dictionary.Set("Producer", std::make_shared<COS::Object>(GetLibraryInfo(), false));
  info.dictionary.Set("TovProbe", std::make_shared<COS::Object>(mark, false));
  document.WriteIndirectObject(infoID, info);
}

inline bool SamePath(const std::string& a, const std::string& b) {
  char realA[PATH_MAX], realB[PATH_MAX];
  return realpath(a.c_str(), realA) && realpath(b.c_str(), realB) && std::string(realA) == realB;
}

// Incremental save of source into target: appended to the file itself when
// they are the same file (cut back when anything fails), else written to a
// copy beside target that replaces it when complete.
inline void SaveIncremental(const std::string& source, const std::string& target, const std::string& password,
                            const std::function<void(COS::Document&)>& change) {
  if (SamePath(source, target)) {
    const Opened opened = Open(source, password, true);
    COS::SaveIncrementalInPlace(*opened.document, change, nullptr);
    opened.document->GetStream()->Flush();
    return;
  }
  const Opened opened = Open(source, password, false);
  COS::SaveIncrementalToFile(*opened.document, WidePath(target), change, nullptr);
}

// Starts the object layer for a tool: a private scratch folder serves as its
// temporary folder and (empty) resource folder, removed again by the
// destructor.
class ToolLibrary {
public:
  ToolLibrary() {
    char pattern[] = "/tmp/cosprobe-XXXXXX";
    if (!mkdtemp(pattern))
      throw std::runtime_error("cannot create a private temporary folder");
    m_folder = pattern;
    const KOB::Errors errors = COS::Initialize({WidePath(m_folder)}, WidePath(m_folder), nullptr, 0);
    if (!errors.empty()) {
      rmdir(m_folder.c_str());
      throw errors;
    }
  }
  ~ToolLibrary() {
    COS::UnInitialize();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  ToolLibrary(const ToolLibrary&) = delete;
  ToolLibrary& operator=(const ToolLibrary&) = delete;

private:
  std::string m_folder;
};

} // namespace DocumentProbe
} // namespace MUZ
} // namespace Brevanteclor
