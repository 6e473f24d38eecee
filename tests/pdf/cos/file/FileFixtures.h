#pragma once
// Fixtures for the end-to-end file tests and the file benchmark, made from the
// sample corpus with Debian's qpdf in a private folder: the variants of a file
// (classic cross-reference table, object streams, linearized, encrypted with
// RC4 40 and 128 bits and AES-128), damaged copies of them, and the peer
// checks (qpdf --check, pdftotext) that judge what we save. Every variant
// records the qpdf command that made it.
#include "tests/pdf/cos/ContentCorpus.h"

#include <sys/prctl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace FileFixtures {

using ContentCorpus::HaveTool;
using ContentCorpus::ListPdfs;
using ContentCorpus::PasswordFor;
using ContentCorpus::Quote;
using ContentCorpus::ReadFile;
using ContentCorpus::Run;
using ContentCorpus::WriteFile;

inline std::string CorpusFolder() { return std::string(TOVI_CORPUS_DIR) + "/sample-files"; }

// A new folder only its owner may enter, removed with its content.
class PrivateFolder {
public:
  explicit PrivateFolder(const std::string& prefix = "tovi-file") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(&pattern[0])) // mode 0700
      throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    // A test may have left a folder read-only; give the owner its rights back.
    for (std::filesystem::recursive_directory_iterator it(m_path, ignored), end; !ignored && it != end;
         it.increment(ignored)) {
      if (it->is_directory(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
    }
    std::filesystem::remove_all(m_path, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  const std::string& Path() const { return m_path; }
  std::string Path(const std::string& name) const { return m_path + "/" + name; }

private:
  std::string m_path;
};

// Runs a command and gives its exit status (standard output and error are
// dropped; -1 when it did not exit normally).
inline int Status(const std::string& command) {
  int status = 0;
  Run(command + " >/dev/null", status);
  return status;
}

// Exit status of qpdf --check: 0 clean, 3 warnings, 2 errors.
inline int QpdfCheck(const std::string& path, const std::string& password) {
  return Status("qpdf --check" + (password.empty() ? std::string() : " --password=" + Quote(password)) + " " +
                Quote(path));
}

// qpdf's text of the encryption, "" for an open file; what the tests compare
// is the "R = n" line.
inline std::string QpdfEncryption(const std::string& path, const std::string& password) {
  int status = 0;
  return Run("qpdf --show-encryption" + (password.empty() ? std::string() : " --password=" + Quote(password)) + " " +
                 Quote(path),
             status);
}

// One object as qpdf shows it (decrypted), or the decoded data of a stream.
inline std::string QpdfObject(const std::string& path, const std::string& password, unsigned long long number,
                              bool streamData, int& status) {
  return Run("qpdf" + (password.empty() ? std::string() : " --password=" + Quote(password)) + " --show-object=" +
                 std::to_string(number) + (streamData ? " --filtered-stream-data " : " ") + Quote(path),
             status);
}

// The text poppler extracts from every page; ok false when pdftotext failed.
inline std::string PdfToText(const std::string& path, const std::string& password, bool& ok) {
  int status = 0;
  const std::string text =
      // The password goes in both slots, so that a user or an owner password opens the file.
      Run("pdftotext -q" +
              (password.empty() ? std::string() : " -opw " + Quote(password) + " -upw " + Quote(password)) + " " +
              Quote(path) + " -",
          status);
  ok = status == 0;
  return text;
}

// ---- variants made with qpdf ----

// Passwords of the encrypted variants.
const char* const kUserPassword = "user-pw";
const char* const kOwnerPassword = "owner-pw";

struct Variant {
  std::string name;     // e.g. "objstm", "r4-aes128"
  std::string qpdfArgs; // options given to qpdf between the input and output (empty for the original)
  bool encrypted = false;
  int revision = 0; // R of the standard security handler
};

// The qpdf runs that make each variant of a decrypted source file. qpdf keeps
// the source's object streams unless told otherwise, so the encrypted
// variants of a file with object streams also have their catalog inside one.
inline std::vector<Variant> VariantTable() {
  const std::string user = kUserPassword, owner = kOwnerPassword;
  return {
      {"classic", "--object-streams=disable", false, 0},
      {"objstm", "--object-streams=generate", false, 0},
      {"linearized", "--linearize", false, 0},
      // A "%PDF-2.0" header: read leniently with the 1.7 feature set.
      {"pdf-2-0", "--force-version=2.0", false, 0},
      {"r2-rc4-40", "--allow-weak-crypto --encrypt " + user + " " + owner + " 40 --", true, 2},
      {"r3-rc4-128", "--allow-weak-crypto --encrypt " + user + " " + owner + " 128 --use-aes=n --", true, 3},
      {"r3-rc4-128-classic",
       "--allow-weak-crypto --object-streams=disable --encrypt " + user + " " + owner + " 128 --use-aes=n --", true, 3},
      {"r4-aes128", "--encrypt " + user + " " + owner + " 128 --use-aes=y --", true, 4},
  };
}

// qpdf [--decrypt --password=P] source args... target. qpdf exits with 3
// when it only warned; the output is complete then too.
inline bool MakeWithQpdf(const std::string& source, const std::string& sourcePassword, const std::string& args,
                         const std::string& target, std::string& command) {
  command = "qpdf";
  if (!sourcePassword.empty())
    command += " --decrypt --password=" + Quote(sourcePassword);
  command += " " + Quote(source) + " " + args + " " + Quote(target);
  int status = 0;
  Run(command, status);
  return (status == 0 || status == 3) && std::filesystem::exists(target);
}

// ---- damaged copies ----

enum class Damage { StartxrefOffset, StartxrefBeyondEnd, XrefCut, JunkBeforeHeader, Truncated };

inline const char* DamageName(Damage damage) {
  switch (damage) {
  case Damage::StartxrefOffset: return "startxref-offset";
  case Damage::StartxrefBeyondEnd: return "startxref-beyond-end";
  case Damage::XrefCut: return "xref-cut";
  case Damage::JunkBeforeHeader: return "junk-before-header";
  case Damage::Truncated: return "truncated";
  }
  return "?";
}

// Offset and length of the number after the last "startxref".
inline bool FindStartxrefValue(const std::string& bytes, size_t& at, size_t& length) {
  const size_t keyword = bytes.rfind("startxref");
  if (keyword == std::string::npos)
    return false;
  at = keyword + 9;
  while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at])))
    ++at;
  length = 0;
  while (at + length < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at + length])))
    ++length;
  return length > 0;
}

// A damaged copy of an intact file; what was done is said in description.
inline std::string Damaged(const std::string& bytes, Damage damage, std::string& description) {
  std::string out = bytes;
  size_t at = 0, length = 0;
  switch (damage) {
  case Damage::StartxrefOffset: {
    // The offset now points 3 bytes into the newest section (into "xref", or
    // into the header of the cross-reference stream object).
    if (!FindStartxrefValue(out, at, length))
      throw std::runtime_error("no startxref value");
    const unsigned long long offset = std::stoull(out.substr(at, length)) + 3;
    out.replace(at, length, std::to_string(offset));
    description = "startxref value raised by 3 to " + std::to_string(offset);
    break;
  }
  case Damage::StartxrefBeyondEnd:
    if (!FindStartxrefValue(out, at, length))
      throw std::runtime_error("no startxref value");
    out.replace(at, length, std::to_string(out.size() * 10));
    description = "startxref value past the end of the file";
    break;
  case Damage::XrefCut: {
    // The newest section loses everything from its keyword (classic) or its
    // object header (cross-reference stream) up to its trailer dictionary or
    // the end of the stream object.
    if (!FindStartxrefValue(out, at, length))
      throw std::runtime_error("no startxref value");
    const size_t section = static_cast<size_t>(std::stoull(out.substr(at, length)));
    size_t end = std::string::npos;
    if (out.compare(section, 4, "xref") == 0) {
      end = out.find("trailer", section);
      description = "classic section cut from \"xref\" to \"trailer\"";
    } else {
      end = out.find("endobj", section);
      if (end != std::string::npos)
        end += 6;
      description = "cross-reference stream object cut out";
    }
    if (end == std::string::npos || section >= out.size())
      throw std::runtime_error("newest section not found");
    out.erase(section, end - section);
    break;
  }
  case Damage::JunkBeforeHeader: {
    std::string junk;
    while (junk.size() < 1000)
      junk += "junk line that is not PDF - ";
    junk.resize(999);
    out = junk + "\n" + out;
    description = "1000 bytes of text before %PDF-";
    break;
  }
  case Damage::Truncated:
    out.resize(out.size() * 3 / 4);
    description = "cut to 3/4 of its length (" + std::to_string(out.size()) + " bytes)";
    break;
  }
  return out;
}

// ---- work in a child process ----

// What a function run in a child process ended with.
struct ChildOutcome {
  bool finished = false; // it returned and wrote its report
  int signal = 0;        // the signal that ended it, 0 when none
  std::string report;    // what the function returned
};

// Runs work in a forked child whose address space is capped at
// memoryLimitBytes more than the parent uses now (an unbounded allocation
// then fails there instead of taking the machine) and, when fileSizeLimit is
// not negative, whose files may not grow beyond it (with SIGXFSZ ignored, so
// that writes fail with EFBIG like on a full disk). The parent waits for the
// child to end; a child that never does is the test's time-out, and it dies
// with the parent that the time-out kills.
inline ChildOutcome RunInChild(const std::function<std::string()>& work, unsigned long long memoryLimitBytes,
                               long long fileSizeLimit = -1) {
  ChildOutcome outcome;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0)
    throw std::runtime_error("pipe failed");
  std::fflush(nullptr);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0)
    throw std::runtime_error("fork failed");
  if (child == 0) {
    close(pipeEnds[0]);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
      _exit(1); // the parent ended before the request took hold
    if (memoryLimitBytes != 0) {
      unsigned long long pages = 0;
      if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%llu", &pages) != 1)
          pages = 0;
        std::fclose(statm);
      }
      struct rlimit limit;
      limit.rlim_cur = limit.rlim_max =
          pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) + memoryLimitBytes;
      setrlimit(RLIMIT_AS, &limit);
    }
    if (fileSizeLimit >= 0) {
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit;
      limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(fileSizeLimit);
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::string report;
    try {
      report = "=" + work();
    } catch (const std::exception& e) {
      report = "!exception " + std::string(typeid(e).name()) + ": " + e.what();
    } catch (...) {
      report = "!unknown exception";
    }
    size_t written = 0;
    while (written < report.size()) {
      const ssize_t n = write(pipeEnds[1], report.data() + written, report.size() - written);
      if (n <= 0)
        break;
      written += static_cast<size_t>(n);
    }
    close(pipeEnds[1]);
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string received;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    received.append(buffer, static_cast<size_t>(n));
  }
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status))
    outcome.signal = WTERMSIG(status);
  if (!received.empty() && received[0] == '=') {
    outcome.finished = true;
    outcome.report = received.substr(1);
  } else {
    outcome.report = received;
  }
  return outcome;
}

} // namespace FileFixtures
} // namespace MUZ
} // namespace Brevanteclor
