/*
 * Scans the text once from front to back and tells each construct to the events as soon as it is
 * recognised. Document takes what stands around the root and hands the root with all its content
 * to Element, which calls the smaller methods for names, attributes, references and character
 * data. They share the position m_p: on success a method leaves it just behind what it read. A
 * false from any of them passes straight up to Read and ends the scan. Events already told are not
 * taken back, so the caller must drop what it gathered before reading the text another way.
 */
#include "common/XMLPlainReader.h"

#include "common/StringConversions.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace KOB {
namespace XML {

namespace XMLPlainReaderDetail {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// A colon is in neither set, so a name ends before one; a letter outside ASCII cannot be part of a
// name and makes the reader decline.
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Leaves out the surrogates 0xD800 to 0xDFFF, 0xFFFE, 0xFFFF and the control characters other than
// tab, LF and CR. Raw characters and numeric references both go by this range.
bool IsXmlChar(uint32_t v) {
  return v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) ||
         (v >= 0x10000 && v <= 0x10FFFF);
}

class Reader {
public:
  // Keeps pointers into the caller's buffer, which must outlive the reader.
  Reader(const char* data, size_t size, XmlModule::Events& events) : m_p(data), m_end(data + size), m_events(events) {}

  bool Document() {
    m_events.StartDocument();
    // The space test keeps a target such as "xml-stylesheet" from being read as a declaration.
    // Only the very start of the text may hold one; further on, Instruction refuses the target
    // "xml".
    if (Starts("<?xml") && m_p + 5 < m_end && IsSpace(m_p[5])) {
      if (!Declaration())
        return false;
    }
    bool rootSeen = false;
    while (m_p < m_end) {
      if (IsSpace(*m_p)) {
        ++m_p;
      } else if (Starts("<!--")) {
        if (!Comment())
          return false;
      } else if (Starts("<?")) {
        if (!Instruction())
          return false;
      } else if (*m_p == '<' && !rootSeen && m_p + 1 < m_end && IsNameStart(m_p[1])) {
        if (!Element())
          return false;
        rootSeen = true;
      } else {
        // A second root, text outside the root and a DOCTYPE all end here.
        return false;
      }
    }
    return rootSeen;
  }

private:
  bool Starts(const char* text) const {
    // The length is compared first, so nothing past the end is read.
    const size_t n = std::strlen(text);
    return static_cast<size_t>(m_end - m_p) >= n && std::memcmp(m_p, text, n) == 0;
  }

  bool Name(std::string& name) {
    if (m_p >= m_end || !IsNameStart(*m_p))
      return false;
    const char* start = m_p;
    while (m_p < m_end && IsNameChar(*m_p))
      ++m_p;
    // A prefix brings namespaces in: the module's part.
    if (m_p < m_end && *m_p == ':')
      return false;
    name.assign(start, m_p);
    return true;
  }

  void SkipSpace() {
    while (m_p < m_end && IsSpace(*m_p))
      ++m_p;
  }

  // After a name: optional space, '=', optional space and the opening quote,
  // which is answered (0 when they are not there).
  char Equals() {
    SkipSpace();
    if (m_p >= m_end || *m_p != '=')
      return 0;
    ++m_p;
    SkipSpace();
    if (m_p >= m_end || (*m_p != '"' && *m_p != '\''))
      return 0;
    // The caller ends the value at this same mark, so the other kind may stand inside it, as in
    // a="it's".
    return *m_p++;
  }

  // <?xml version="1.0" [encoding="UTF-8"] [standalone="yes|no"]?>
  bool Declaration() {
    m_p += 5;
    std::string name, value;
    const char* const order[] = {"version", "encoding", "standalone"};
    size_t next = 0;
    bool versionSeen = false;
    for (;;) {
      // Has to be noted before the space is skipped: a name needs space before it, the closing
      // "?>" does not.
      const bool spaced = m_p < m_end && IsSpace(*m_p);
      SkipSpace();
      if (Starts("?>")) {
        m_p += 2;
        return versionSeen;
      }
      if (!spaced || !Name(name))
        return false;
      const char quote = Equals();
      if (!quote)
        return false;
      const char* start = m_p;
      while (m_p < m_end && *m_p != quote)
        ++m_p;
      if (m_p >= m_end)
        return false;
      value.assign(start, m_p++);
      // The index only moves forward, which enforces both order and single use. After version it
      // is 1; standalone then moves it to 2 and leaves it at 3, so an encoding after that finds no
      // place and declines.
      while (next < 3 && name != order[next])
        ++next;
      if (next == 3)
        return false;
      if (next == 0) {
        if (value != "1.0")
          return false;
        versionSeen = true;
      } else if (!versionSeen) {
        return false;
      } else if (next == 1) {
        if (value != "UTF-8" && value != "utf-8")
          return false;
      } else if (value != "yes" && value != "no") {
        return false;
      }
      ++next;
    }
  }

  bool Comment() {
    m_p += 4;
    const char* start = m_p;
    for (;;) {
      // Guarantees that the three characters looked at below exist.
      if (m_end - m_p < 3)
        return false;
      if (m_p[0] == '-' && m_p[1] == '-') {
        // XML allows "--" in a comment only as part of its end, so "a--b" and a comment closed by
        // "--->" both decline.
        if (m_p[2] != '>')
          return false;
        std::string text;
        if (!Chars(start, m_p, text))
          return false;
        m_p += 3;
        m_events.Comment(text.data(), text.size());
        return true;
      }
      ++m_p;
    }
  }

  bool Instruction() {
    m_p += 2;
    std::string target;
    if (!Name(target))
      return false;
    // Setting bit 0x20 lowers an ASCII letter, so a target that begins with "xml" in any mix of
    // case is declined.
    if (target.size() >= 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l')
      return false;
    const bool spaced = m_p < m_end && IsSpace(*m_p);
    SkipSpace();
    const char* start = m_p;
    while (m_p < m_end && !Starts("?>"))
      ++m_p;
    // Data must be set off from the target by space: "<?a?>" passes without data, "<?a+b?>"
    // declines.
    if (m_p >= m_end || (start != m_p && !spaced))
      return false;
    std::string data;
    if (!Chars(start, m_p, data))
      return false;
    m_p += 2;
    m_events.ProcessingInstruction(target, data);
    return true;
  }

  // Checks [from, to) as UTF-8 of XML characters and appends it with line ends
  // made LF.
  bool Chars(const char* from, const char* to, std::string& out) {
    for (const char* q = from; q < to;) {
      const unsigned char c = static_cast<unsigned char>(*q);
      if (c < 0x80) {
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
          return false;
        // CR LF becomes one LF and so does a lone CR. A pair is never split between two calls, as
        // the callers cut the text only at markup, quotes, '&' or ']'.
        if (c == '\r') {
          out += '\n';
          if (q + 1 < to && q[1] == '\n')
            ++q;
        } else {
          out += static_cast<char>(c);
        }
        ++q;
        continue;
      }
      // Continuation bytes and the leads 0xC0 and 0xC1, which could only start overlong forms, get
      // length 0.
      int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
      if (length == 0 || c > 0xF4 || to - q < length)
        return false;
      // Keeps the payload bits of the lead byte. For E2 82 AC the mask is 0x0F, giving 2, then
      // 0x82, then 0x20AC.
      uint32_t v = c & (0x3F >> (length - 1));
      for (int i = 1; i < length; ++i) {
        const unsigned char d = static_cast<unsigned char>(q[i]);
        if ((d & 0xC0) != 0x80)
          return false;
        v = (v << 6) | (d & 0x3F);
      }
      // Refuses a character written in more bytes than it needs. Two-byte forms need no such test,
      // since a lead of 0xC2 or more already means at least 0x80.
      if ((length == 3 && v < 0x800) || (length == 4 && v < 0x10000) || !IsXmlChar(v))
        return false;
      out.append(q, static_cast<size_t>(length));
      q += length;
    }
    return true;
  }

  // After '&': a predefined or numeric reference, appended.
  bool Reference(std::string& out) {
    const char* semicolon = m_p;
    // Bounds the search, so a stray '&' does not scan the rest of the text. A name may have 12
    // characters; a number padded with more zeros than that declines.
    while (semicolon < m_end && semicolon - m_p < 12 && *semicolon != ';')
      ++semicolon;
    if (semicolon >= m_end || *semicolon != ';')
      return false;
    const std::string name(m_p, semicolon);
    m_p = semicolon + 1;
    if (name == "lt")
      out += '<';
    else if (name == "gt")
      out += '>';
    else if (name == "amp")
      out += '&';
    else if (name == "quot")
      out += '"';
    else if (name == "apos")
      out += '\'';
    else if (name.size() >= 2 && name[0] == '#') {
      const bool hex = name[1] == 'x';
      const size_t first = hex ? 2 : 1;
      if (first >= name.size())
        return false;
      uint32_t v = 0;
      for (size_t i = first; i < name.size(); ++i) {
        const char d = name[i];
        uint32_t digit;
        if (d >= '0' && d <= '9')
          digit = static_cast<uint32_t>(d - '0');
        else if (hex && d >= 'a' && d <= 'f')
          digit = static_cast<uint32_t>(d - 'a' + 10);
        else if (hex && d >= 'A' && d <= 'F')
          digit = static_cast<uint32_t>(d - 'A' + 10);
        else
          return false;
        v = v * (hex ? 16 : 10) + digit;
        // Testing after each digit keeps the next multiplication within 32 bits. For "#x41" the
        // value goes 4, then 4 * 16 + 1 = 65, the letter A.
        if (v > 0x10FFFF)
          return false;
      }
      if (!IsXmlChar(v))
        return false;
      // The cast keeps a value above 0xFFFF whole only where wchar_t has 32 bits, as on Linux.
      out += WStrToU8Sys(std::wstring(1, static_cast<wchar_t>(v)));
    } else {
      return false;
    }
    return true;
  }

  // Entered at the '<' of the root's start tag and left behind the root's end. Names of elements
  // still open are kept in a list, not in nested calls, so deep nesting does not use up the call
  // stack. Text gathers across references and is told as one run when the next markup comes.
  bool Element() {
    std::vector<std::string> open;
    std::vector<XmlModule::Attribute> attributes;
    std::string text;
    do {
      // At '<' of a start tag, an end tag, a comment, a CDATA section or an instruction.
      if (Starts("<!--")) {
        if (!Flush(text) || !Comment())
          return false;
      } else if (Starts("<![CDATA[")) {
        // Text before the section has to be told first, or the events would come out of order.
        if (!Flush(text))
          return false;
        m_p += 9;
        const char* start = m_p;
        while (m_p < m_end && !Starts("]]>"))
          ++m_p;
        if (m_p >= m_end)
          return false;
        std::string data;
        if (!Chars(start, m_p, data))
          return false;
        m_p += 3;
        m_events.StartCData();
        if (!data.empty())
          m_events.Characters(data.data(), data.size());
        m_events.EndCData();
      } else if (Starts("<?")) {
        if (!Flush(text) || !Instruction())
          return false;
      } else if (Starts("</")) {
        if (!Flush(text))
          return false;
        m_p += 2;
        std::string name;
        // An end tag must match the innermost open element, so "<a><b></a>" declines.
        if (!Name(name) || open.empty() || name != open.back())
          return false;
        SkipSpace();
        if (m_p >= m_end || *m_p != '>')
          return false;
        ++m_p;
        m_events.EndElement(name);
        open.pop_back();
        if (open.empty())
          return true;
      } else if (Starts("<")) {
        if (!Flush(text))
          return false;
        ++m_p;
        std::string name;
        if (!Name(name) || !Attributes(attributes))
          return false;
        bool empty = false;
        // Attributes stops at '/' as well as '>', so that a '/' is really followed by '>' is
        // checked here.
        if (Starts("/>")) {
          empty = true;
          m_p += 2;
        } else if (Starts(">")) {
          ++m_p;
        } else {
          return false;
        }
        m_events.StartElement(name, attributes);
        // An empty element gets both events at once and is never put on the list; as the root it
        // ends the scan.
        if (empty) {
          m_events.EndElement(name);
          if (open.empty())
            return true;
        } else {
          open.push_back(name);
        }
      } else {
        return false;
      }
      // Text up to the next markup.
      while (m_p < m_end && *m_p != '<') {
        const char* start = m_p;
        // Stops at ']' because "]]>" may not stand in text: "a]b" passes, "a]]>b" declines.
        while (m_p < m_end && *m_p != '<' && *m_p != '&' && *m_p != ']')
          ++m_p;
        if (!Chars(start, m_p, text))
          return false;
        if (m_p >= m_end)
          break;
        if (*m_p == '&') {
          ++m_p;
          // The result goes straight into the text, so the '<' made from "&lt;" is not taken for
          // markup.
          if (!Reference(text))
            return false;
        } else if (*m_p == ']') {
          if (Starts("]]>"))
            return false;
          text += ']';
          ++m_p;
        }
      }
    } while (m_p < m_end);
    // The text ran out while the root was still open.
    return false;
  }

  bool Attributes(std::vector<XmlModule::Attribute>& attributes) {
    attributes.clear();
    for (;;) {
      // Without this, a="1"b="2" would pass, though XML wants space between attributes.
      const bool spaced = m_p < m_end && IsSpace(*m_p);
      SkipSpace();
      if (m_p >= m_end)
        return false;
      if (*m_p == '>' || *m_p == '/')
        return true;
      XmlModule::Attribute a;
      if (!spaced || !Name(a.qname))
        return false;
      // Namespace declarations are the module's part.
      if (a.qname == "xmlns")
        return false;
      // With no prefixes in play, comparing the written names is enough to find a duplicate.
      for (const XmlModule::Attribute& seen : attributes)
        if (seen.qname == a.qname)
          return false;
      const char quote = Equals();
      if (!quote)
        return false;
      for (;;) {
        const char* start = m_p;
        while (m_p < m_end && *m_p != quote && *m_p != '&' && *m_p != '<')
          ++m_p;
        std::string chars;
        if (m_p >= m_end || *m_p == '<' || !Chars(start, m_p, chars))
          return false;
        // White space characters written as such read as spaces.
        for (char& c : chars)
          if (c == '\t' || c == '\n')
            c = ' ';
        a.value += chars;
        if (*m_p == quote) {
          ++m_p;
          break;
        }
        ++m_p;
        // Appended after the replacement above, so a line feed written as "&#10;" stays one while
        // a typed line end becomes a space.
        if (!Reference(a.value))
          return false;
      }
      a.localName = a.qname;
      attributes.push_back(std::move(a));
    }
  }

  // The answer is always true so that the call can stand in a condition ahead of the next step.
  // Empty text is not told.
  bool Flush(std::string& text) {
    if (!text.empty()) {
      m_events.Characters(text.data(), text.size());
      text.clear();
    }
    return true;
  }

  const char* m_p;
  const char* const m_end;
  XmlModule::Events& m_events;
};

} // namespace XMLPlainReaderDetail

bool PlainReader::Read(const char* data, size_t size, XmlModule::Events& events) {
  return XMLPlainReaderDetail::Reader(data, size, events).Document();
}

} // namespace XML
} // namespace KOB
} // namespace Brevanteclor
