#pragma once
// What the whole-file fuzz targets do with one input: open a PDF or FDF file
// held in memory, then read every object it lists and undo every stream's
// filters, as a reader of the file would. Shared with the regression test. A
// KOB::Errors ending is a clean refusal; anything else is a bug.
#include "common/Errors.h"
#include "pdf/Base.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Forms.h"
#include "pdf/cos/Library.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Options.h"
#include "pdf/cos/ScratchBuffer.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/io/ConstMemBuffer.h"

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace FuzzBodies {

// Decoded data beyond this is refused by the filters ("MUZ::ERR_NOT_ENOUGH_RESOURCES"),
// so that a decompression bomb ends cleanly inside the fuzzer's memory limit;
// any other allocation that grows with a number read from the input shows up
// as an out-of-memory report.
constexpr size_t kFuzzDecodeLimit = size_t(32) << 20;
// Objects read per file: enough for every file of the seed corpus, few enough
// that a table announcing millions of objects does not turn into a timeout.
constexpr size_t kFuzzMaxObjects = 5000;

// Starts the object layer once for a fuzz process, over a private temporary
// folder (object streams are decoded into temporary files). Returns 0 so that
// it can serve as LLVMFuzzerInitialize's result.
inline int StartLibrary() {
  if (MUZ::COS::IsInitialized())
    return 0;
  std::string pattern = (std::filesystem::temp_directory_path() / "tovi-fuzz-XXXXXX").string();
  if (!mkdtemp(&pattern[0]))
    abort();
  std::filesystem::create_directories(pattern + "/temp");
  std::filesystem::permissions(pattern + "/temp", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  const std::wstring folder(pattern.begin(), pattern.end());
  const KOB::Errors errors = MUZ::COS::Initialize({folder}, folder + L"/temp", nullptr, size_t(1) << 20);
  if (!errors.empty()) {
    fprintf(stderr, "the object layer does not start: %ls\n", errors.ToString(true).c_str());
    abort();
  }
  MUZ::COS::SetBufferLimit(kFuzzDecodeLimit);
  // Stops the layer and removes the folder when the process ends normally.
  struct Stop {
    std::string folder;
    ~Stop() {
      MUZ::COS::UnInitialize();
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  };
  static Stop stop{pattern};
  return 0;
}

// Reads each listed object and undoes the filters of each stream.
template <class File> void ReadAndDecodeAll(const File& file) {
  std::vector<MUZ::COS::ObjID> ids;
  file.GetExistingIndirectObjects(ids, 0, kFuzzMaxObjects);
  for (const MUZ::COS::ObjID& id : ids) {
    try {
      MUZ::COS::ObjectPtr object = file.GetObject(id);
      if (object && object->type == MUZ::COS::Object::Type::Stream)
        file.DecodeIndirectObject(*object);
    } catch (const KOB::Errors&) {
    }
  }
}

inline std::shared_ptr<MUZ::IO::ConstMemBuffer> MemoryStream(const uint8_t* data, size_t size) {
  return std::make_shared<MUZ::IO::ConstMemBuffer>(reinterpret_cast<const char*>(data), size);
}

inline bool NeedsPassword(const KOB::Errors& errors) {
  return !errors.empty() && errors.back().GetCode() == "MUZ::ERR_PDF_NO_SEC_HANDLER";
}

// A whole PDF file, opened leniently as the application opens it: without a
// security handler, and with the empty password when it proves encrypted.
inline void Document(const uint8_t* data, size_t size) {
  if (size == 0)
    return;
  StartLibrary();
  auto stream = MemoryStream(data, size);
  try {
    MUZ::COS::Document::Ptr document;
    try {
      document = std::make_shared<MUZ::COS::Document>(stream, false, nullptr, 0, MUZ::COS::Options(), nullptr);
    } catch (const KOB::Errors& errors) {
      if (!NeedsPassword(errors))
        throw;
      auto handler = std::make_shared<MUZ::COS::StandardSecurityHandler>(std::string());
      document = std::make_shared<MUZ::COS::Document>(stream, false, handler, 0, MUZ::COS::Options(), nullptr);
    }
    ReadAndDecodeAll(*document);
  } catch (const KOB::Errors&) {
  }
}

// Input layout of the security handler target: one byte n, n % 33 bytes of
// password, then the file.
inline std::string SecurityInput(const std::string& password, const std::string& file) {
  return std::string(1, static_cast<char>(password.size())) + password + file;
}

// An encrypted file opened through the standard security handler with a
// password taken from the input, then read and decrypted object by object.
inline void StandardSecurity(const uint8_t* data, size_t size) {
  if (size < 2)
    return;
  const size_t length = data[0] % 33;
  if (size <= 1 + length)
    return;
  StartLibrary();
  const std::string password(reinterpret_cast<const char*>(data + 1), length);
  auto stream = MemoryStream(data + 1 + length, size - 1 - length);
  try {
    auto handler = std::make_shared<MUZ::COS::StandardSecurityHandler>(password);
    MUZ::COS::Document document(stream, false, handler, 0, MUZ::COS::Options(), nullptr);
    ReadAndDecodeAll(document);
  } catch (const KOB::Errors&) {
  }
}

// An FDF file, opened leniently, every object read and decoded.
inline void Fdf(const uint8_t* data, size_t size) {
  if (size == 0)
    return;
  StartLibrary();
  try {
    MUZ::COS::Forms forms(MemoryStream(data, size), false, nullptr);
    ReadAndDecodeAll(forms);
  } catch (const KOB::Errors&) {
  }
}

} // namespace FuzzBodies
} // namespace Brevanteclor
