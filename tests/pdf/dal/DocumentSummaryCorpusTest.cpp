// For every corpus file: the information entries, outline titles, named
// destinations, attachments, form fields and signature fields the document
// model reads agree with pdfinfo, qpdf --json and pdfdetach.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/dal/DocumentSummary.h"

#include <map>
#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;

// Reads the peers' view of each file of a list (path, password, our JSON
// file with the same keys, tab-separated) and compares it with ours. Prints
// per file its path, a tab, and "same" or the differences.
const char* const kPeerScript = R"PY(
import json, os, re, shutil, subprocess, sys, tempfile
def run(args, cwd=None):
    return subprocess.run(args, capture_output=True, cwd=cwd).stdout
def compare(path, password, ours):
  upw = ["-upw", password] if password else []
  qpw = ["--password=" + password] if password else []
  # pdfinfo: the text entries and the raw dates.
  info = {}
  keys = "Title|Subject|Keywords|Author|Creator|Producer|CreationDate|ModDate"
  for line in run(["pdfinfo", "-rawdates"] + upw + [path]).decode("utf-8", "replace").split("\n"):
      m = re.match(r"^(" + keys + r"):\s*(.*)$", line)
      if m and m.group(2).strip():
          info[m.group(1)] = m.group(2).strip()
  mine = {k: v.strip() for k, v in ours["info"].items() if k in keys.split("|") and v.strip()}
  problems = []
  if info != mine:
      problems.append("info: peers %r ours %r" % (info, mine))
  # qpdf: outlines depth first, form fields, signature fields, named destinations.
  def titles(items, out):
      for item in items:
          out.append(item.get("title", ""))
          titles(item.get("kids", []), out)
      return out
  j = json.loads(run(["qpdf", "--json=2", "--json-key=outlines", "--json-key=acroform", "--json-key=qpdf"] + qpw + [path]))
  outlines = titles(j.get("outlines", []), [])
  if outlines != ours["outlines"]:
      problems.append("outlines: peers %r ours %r" % (outlines[:8], ours["outlines"][:8]))
  fields = j.get("acroform", {}).get("fields", [])
  names = sorted(set(f.get("fullname", "") for f in fields))
  signatures = sorted(set(f.get("fullname", "") for f in fields if f.get("fieldtype") == "/Sig"))
  if names != sorted(set(ours["fields"])):
      problems.append("fields: peers %r ours %r" % (names, sorted(set(ours["fields"]))))
  if signatures != sorted(set(ours["signatures"])):
      problems.append("signatures: peers %r ours %r" % (signatures, ours["signatures"]))
  objects = j["qpdf"][1]
  def value(v):
      seen = 0
      while isinstance(v, str) and v.endswith(" R") and seen < 100:
          o = objects.get("obj:" + v, {})
          v = o.get("value", o.get("stream", {}).get("dict"))
          seen += 1
      return v
  root = value(objects["trailer"]["value"]["/Root"]) or {}
  dests = 0
  old = value(root.get("/Dests"))
  if isinstance(old, dict):
      dests += len(old)
  names_dict = value(root.get("/Names"))
  tree = value(names_dict.get("/Dests")) if isinstance(names_dict, dict) else None
  pending, visited = ([tree] if isinstance(tree, dict) else []), 0
  while pending and visited < 100000:
      node = pending.pop()
      visited += 1
      kids = value(node.get("/Kids"))
      if isinstance(kids, list) and kids:
          pending.extend(k for k in (value(k) for k in kids) if isinstance(k, dict))
      else:
          leaf = value(node.get("/Names"))
          dests += len(leaf) // 2 if isinstance(leaf, list) else 0
  if dests != ours["dests"]:
      problems.append("dests: peers %d ours %d" % (dests, ours["dests"]))
  # pdfdetach: names, and sizes of the files it writes.
  listed = []
  for line in run(["pdfdetach", "-list"] + upw + [path]).decode("utf-8", "replace").split("\n"):
      m = re.match(r"^\d+: (.*)$", line)
      if m:
          listed.append(m.group(1))
  folder = tempfile.mkdtemp()
  run(["pdfdetach", "-saveall"] + upw + [os.path.abspath(path)], cwd=folder)
  attachments = [[n, os.path.getsize(os.path.join(folder, n)) if os.path.exists(os.path.join(folder, n)) else -1]
                 for n in listed]
  shutil.rmtree(folder, ignore_errors=True)
  if attachments != ours["attachments"]:
      problems.append("attachments: peers %r ours %r" % (attachments, ours["attachments"]))
  return problems
for line in open(sys.argv[1], encoding="utf-8"):
    path, password, ours_path = line.rstrip("\n").split("\t")
    problems = compare(path, password, json.load(open(ours_path, encoding="utf-8")))
    print(path + "\t" + (" | ".join(problems) if problems else "same"))
)PY";

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is -61 and would pass for a control
    // character in the test against 0x20; as unsigned it is 195.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      // The escape takes six characters and a terminating null, 7 of the 8 bytes.
      char escape[8];
      snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The separator goes before each item but the first, so an empty list gives "[]", which the script
// can compare with a peer's empty list.
std::string JsonList(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i)
    out += (i ? ", " : "") + JsonText(items[i]);
  return out + "]";
}

// Our view of the document, in the peers' terms.
std::string Summary(const DAL::Core& core) {
  // The keys written here must be the ones compare() reads from ours. A missing one raises
  // KeyError in Python and ends the script, leaving the files after it without a verdict.
  std::string out = "{\"info\": {";
  const auto info = DAL::GetInformationEntries(core);
  for (size_t i = 0; i < info.size(); ++i)
    out += (i ? ", " : "") + JsonText(info[i].first) + ": " + JsonText(info[i].second);
  // The script compares titles as an ordered list, so they must come depth first, as it walks
  // qpdf's outlines. Field and signature names are compared as sorted sets, where order and
  // repeats do not count.
  out += "}, \"outlines\": " + JsonList(DAL::GetOutlineTitles(core));
  // A single number, set against the entries of the catalog's /Dests dictionary plus the name and
  // value pairs in the leaves of the /Dests name tree.
  out += ", \"dests\": " + std::to_string(DAL::GetNamedDestinationCount(core));
  out += ", \"attachments\": [";
  // Each attachment becomes a [name, size] array, the shape the script builds from pdfdetach, and
  // the order counts too. The script puts -1 as the size when pdfdetach wrote no file of that
  // name.
  const auto attachments = DAL::GetAttachmentList(core);
  for (size_t i = 0; i < attachments.size(); ++i)
    out += (i ? ", [" : "[") + JsonText(attachments[i].first) + ", " + std::to_string(attachments[i].second) + "]";
  out += "], \"fields\": " + JsonList(DAL::GetFieldNames(core));
  out += ", \"signatures\": " + JsonList(DAL::GetSignatureFieldNames(core)) + "}";
  return out;
}

// Works in two passes: each corpus file is opened and summarised into a JSON file of its own, then
// one script run compares them all and its output is read back line by line.
TEST(DalDocumentSummaryCorpus, AgreesWithThePeersForEveryFile) {
  const std::string folder = WorkDir("summary");
  WriteFile(folder + "/peers.py", kPeerScript);
  std::string list;
  // Filled only for files that opened: its size numbers the JSON files and is the count of
  // verdicts expected at the end, and its texts explain a mismatch.
  std::map<std::string, std::string> summaries;
  for (const std::string& path : CorpusFiles()) {
    // The path alone tells whether a file needs a password; the same one goes into the list, so
    // that the peers open the file as we do. Without one, no security handler is passed.
    const std::string password = path.find("password") != std::string::npos ? "openpassword" : "";
    std::string summary;
    // Opening and reading both happen inside CodeOf, so an error in either becomes a code that
    // fails this file and lets the loop go on. Zero undo steps also turn textBlocks off in
    // UndoSettings.
    const std::string code = CodeOf([&] {
      const DAL::Document::Ptr document = std::make_shared<DAL::Document>(
          FileStream(path, false, true),
          password.empty() ? nullptr : std::make_shared<COS::StandardSecurityHandler>(password), UndoSettings(0),
          nullptr);
      summary = Summary(*document->GetCore());
    });
    EXPECT_EQ(code, "") << path;
    // A file that failed enters neither the list nor the map, so the final count still matches for
    // the others.
    if (!code.empty())
      continue;
    // The number is taken before the map grows: the first file gets ours-0.json, the next
    // ours-1.json.
    const std::string ours = folder + "/ours-" + std::to_string(summaries.size()) + ".json";
    WriteFile(ours, summary);
    summaries[path] = summary;
    // The script splits each line into exactly three parts at the tabs. An empty password leaves
    // two tabs side by side, which still gives three parts.
    list += path + "\t" + password + "\t" + ours + "\n";
  }
  WriteFile(folder + "/list.txt", list);
  // One run of the script for all files: starting the interpreter is the
  // slow part.
  std::string verdicts;
  AdpTestSupport::Run("python3 '" + folder + "/peers.py' '" + folder + "/list.txt'", &verdicts, true);
  std::istringstream in(verdicts);
  std::string line;
  size_t compared = 0;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    // Without a tab, tab + 1 would wrap round to 0 and the whole line would be taken for the
    // verdict, so the test stops here.
    ASSERT_NE(tab, std::string::npos) << line;
    const std::string path = line.substr(0, tab);
    // The script prints differing values with %r, which escapes line breaks and tabs inside them,
    // so a verdict stays on one line.
    EXPECT_EQ(line.substr(tab + 1), "same") << path << "\n" << summaries[path];
    ++compared;
  }
  // Catches a script that ended early or never ran: the loop above would then see fewer lines, or
  // none, and find nothing wrong.
  EXPECT_EQ(compared, summaries.size()) << verdicts;
  // With an empty corpus the count above would match as 0 and 0; this floor makes that a failure.
  EXPECT_GE(compared, 30u);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
