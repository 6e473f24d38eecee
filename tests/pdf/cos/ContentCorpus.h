#pragma once
// Page content streams of the sample corpus, prepared with Debian's qpdf: each
// PDF is rewritten as a QDF file (objects uncompressed, one per line group,
// streams decoded), and the content streams of its pages are cut out of it.
// Shared by the content round-trip test and the content benchmark; they skip
// their work when qpdf is not installed.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ContentCorpus {

// Single quotes for the shell.
inline std::string Quote(const std::string &text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// Runs a shell command; answers its standard output and sets its exit status.
inline std::string Run(const std::string &command, int &status) {
  std::string output;
  FILE *pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) {
    status = -1;
    return output;
  }
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    output.append(buffer, n);
  const int raw = pclose(pipe);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

inline bool HaveTool(const std::string &tool) {
  int status = 0;
  Run("command -v " + tool + " >/dev/null", status);
  return status == 0;
}

inline std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string &path, const std::string &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out)
    throw std::runtime_error("cannot write " + path);
}

// Every PDF under the folder, sorted, as paths relative to it.
inline std::vector<std::string> ListPdfs(const std::string &folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file() && it->path().extension() == ".pdf")
      files.push_back(std::filesystem::relative(it->path(), folder).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The one encrypted sample names its user password in the corpus README.
inline std::string PasswordFor(const std::string &relativePath) {
  return relativePath.find("libreoffice-writer-password") != std::string::npos ? "openpassword" : "";
}

// qpdf --qdf --object-streams=disable (decrypting when a password is known).
// qpdf exits with 3 when it only warned; the output is complete then too.
inline bool MakeQdf(const std::string &source, const std::string &password, const std::string &target) {
  std::string command = "qpdf --qdf --object-streams=disable";
  if (!password.empty())
    command += " --decrypt --password=" + Quote(password);
  command += " " + Quote(source) + " " + Quote(target);
  int status = 0;
  Run(command, status);
  return (status == 0 || status == 3) && std::filesystem::exists(target);
}

// Object numbers of the content streams of each page, from qpdf --show-pages:
// "page 1: 3 0 R" followed by "  content:" and "    7 0 R" lines.
inline std::vector<std::vector<int>> PageContents(const std::string &qdfPath) {
  int status = 0;
  const std::string text = Run("qpdf --show-pages " + Quote(qdfPath), status);
  std::vector<std::vector<int>> pages;
  std::istringstream lines(text);
  std::string line;
  bool inContent = false;
  while (std::getline(lines, line)) {
    if (line.compare(0, 5, "page ") == 0) {
      pages.emplace_back();
      inContent = false;
    } else if (line.find("content:") != std::string::npos) {
      inContent = true;
    } else if (inContent && !pages.empty() && line.compare(0, 4, "    ") == 0) {
      int number = 0, generation = 0;
      if (std::sscanf(line.c_str(), " %d %d R", &number, &generation) == 2)
        pages.back().push_back(number);
    } else {
      inContent = false;
    }
  }
  return pages;
}

// A QDF file held in memory, with the decoded data of its streams reachable
// by object number and replaceable. QDF puts every object at the start of a
// line and gives each stream an indirect /Length object.
class QdfFile {
public:
  explicit QdfFile(const std::string &path) : m_text(ReadFile(path)) {}

  const std::string &Text() const { return m_text; }

  std::string StreamData(int number) const {
    size_t start = 0, length = 0, lengthValue = 0, lengthDigits = 0;
    Locate(number, start, length, lengthValue, lengthDigits);
    return m_text.substr(start, length);
  }

  void ReplaceStreamData(int number, const std::string &data) {
    size_t start = 0, length = 0, lengthValue = 0, lengthDigits = 0;
    Locate(number, start, length, lengthValue, lengthDigits);
    // QDF ends the data with a line end before "endstream"; one that is not
    // part of the data is left out of /Length.
    size_t end = start + length;
    if (m_text.compare(end, 10, "\nendstream") == 0)
      ++end;
    else if (m_text.compare(end, 9, "endstream") != 0)
      throw std::runtime_error("stream " + std::to_string(number) + " does not end where /Length says");
    const std::string lineEnd = !data.empty() && data.back() == '\n' ? "" : "\n";
    // The length object lies after the stream in QDF, so it is patched first.
    m_text.replace(lengthValue, lengthDigits, std::to_string(data.size()));
    m_text.replace(start, end - start, data + lineEnd);
  }

private:
  size_t FindObject(int number) const {
    const std::string header = "\n" + std::to_string(number) + " 0 obj\n";
    const size_t at = m_text.find(header);
    if (at == std::string::npos)
      throw std::runtime_error("object " + std::to_string(number) + " not found");
    return at + header.size();
  }

  void Locate(int number, size_t &start, size_t &length, size_t &lengthValue, size_t &lengthDigits) const {
    const size_t body = FindObject(number);
    const size_t streamAt = m_text.find("\nstream\n", body);
    const size_t endobj = m_text.find("\nendobj", body);
    if (streamAt == std::string::npos || (endobj != std::string::npos && endobj < streamAt))
      throw std::runtime_error("object " + std::to_string(number) + " is not a stream");
    const std::string dictionary = m_text.substr(body, streamAt - body);
    int lengthObject = 0, generation = 0;
    const size_t key = dictionary.find("/Length ");
    if (key == std::string::npos ||
        std::sscanf(dictionary.c_str() + key, "/Length %d %d R", &lengthObject, &generation) != 2)
      throw std::runtime_error("stream " + std::to_string(number) + " has no indirect /Length");
    lengthValue = FindObject(lengthObject);
    lengthDigits = 0;
    while (lengthValue + lengthDigits < m_text.size() &&
           isdigit(static_cast<unsigned char>(m_text[lengthValue + lengthDigits])))
      ++lengthDigits;
    length = static_cast<size_t>(std::stoull(m_text.substr(lengthValue, lengthDigits)));
    start = streamAt + 8;
    if (start + length > m_text.size())
      throw std::runtime_error("stream " + std::to_string(number) + " runs past the file");
  }

  std::string m_text;
};

// One page content stream of the corpus.
struct ContentStream {
  std::string file; // relative to the corpus folder
  int page;         // 1-based; the first page that uses the stream
  int object;       // object number in the QDF file
  std::string data; // decoded bytes
};

// The prepared corpus: QDF copies in a work folder and every distinct page
// content stream, in file and page order.
struct Prepared {
  std::map<std::string, std::string> qdfPaths; // relative file -> QDF path
  std::vector<ContentStream> streams;
  std::vector<std::string> failures; // files qpdf could not rewrite
};

inline Prepared Prepare(const std::string &corpusFolder, const std::string &workFolder) {
  Prepared prepared;
  int index = 0;
  for (const std::string &file : ListPdfs(corpusFolder)) {
    const std::string qdf = workFolder + "/" + std::to_string(index++) + ".qdf.pdf";
    if (!MakeQdf(corpusFolder + "/" + file, PasswordFor(file), qdf)) {
      prepared.failures.push_back(file);
      continue;
    }
    prepared.qdfPaths[file] = qdf;
    const QdfFile parsed(qdf);
    std::set<int> seen;
    const std::vector<std::vector<int>> pages = PageContents(qdf);
    for (size_t page = 0; page < pages.size(); ++page) {
      for (int object : pages[page]) {
        if (seen.insert(object).second)
          prepared.streams.push_back({file, static_cast<int>(page + 1), object, parsed.StreamData(object)});
      }
    }
  }
  return prepared;
}

} // namespace ContentCorpus
} // namespace MUZ
} // namespace Brevanteclor
