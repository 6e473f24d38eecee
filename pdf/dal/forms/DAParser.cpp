#include "pdf/dal/forms/DAParser.h"

#include "pdf/Raise.h"
#include "pdf/dal/forms/AppearanceText.h"

#include <cmath>
#include <cstdlib>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace DAParserDetail {

bool IsDelimiter(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0' || c == '/' || c == '[' ||
         c == ']' || c == '(' || c == ')' || c == '<' || c == '>' || c == '{' || c == '}' || c == '%';
}

double Clamp01(double v) { return std::isfinite(v) ? std::min(1.0, std::max(0.0, v)) : 0.0; }

} // namespace DAParserDetail

DAParser::DAParser(const Core::Ptr& core, const std::string& text) : m_text(text) {
  if (!core)
    MUZ_THROW(ERR_WRONG_PARAM);
}

void DAParser::Evaluate() {
  using namespace DAParserDetail;
  struct Token {
    bool isName;
    bool isNumber;
    double number;
    std::string text;
  };
  std::vector<Token> operands;
  const std::string& s = m_text;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '%') {
      while (i < s.size() && s[i] != '\n' && s[i] != '\r')
        ++i;
      continue;
    }
    if (c == '(' ) {
      // A string operand: skipped with its balanced parentheses.
      int depth = 0;
      for (; i < s.size(); ++i) {
        if (s[i] == '\\') {
          ++i;
          continue;
        }
        if (s[i] == '(')
          ++depth;
        else if (s[i] == ')' && --depth == 0) {
          ++i;
          break;
        }
      }
      operands.push_back({false, false, 0, std::string()});
      continue;
    }
    if (IsDelimiter(c) && c != '/') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < s.size() && !IsDelimiter(s[j]))
      ++j;
    const std::string word = s.substr(i, j - i);
    i = j;
    if (word[0] == '/') {
      operands.push_back({true, false, 0, word.substr(1)});
      continue;
    }
    char* end = nullptr;
    const double number = std::strtod(word.c_str(), &end);
    if (end && *end == '\0' && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' ||
                                word[0] == '+' || word[0] == '.')) {
      operands.push_back({false, true, number, word});
      continue;
    }
    // An operator: it takes the operands before it.
    const size_t n = operands.size();
    auto numberAt = [&operands, n](size_t back, double& out) {
      if (back > n || !operands[n - back].isNumber)
        return false;
      out = operands[n - back].number;
      return true;
    };
    if (word == "Tf" && n >= 2 && operands[n - 2].isName) {
      double size = 0;
      if (numberAt(1, size) && std::isfinite(size)) {
        m_font = operands[n - 2].text;
        m_size = std::fabs(size) > 1e4 ? 0 : size;
      }
    } else if (word == "g" || word == "rg" || word == "k") {
      const size_t count = word == "g" ? 1 : word == "rg" ? 3 : 4;
      std::vector<double> color(count);
      bool ok = true;
      for (size_t k = 0; k < count && ok; ++k)
        ok = numberAt(count - k, color[k]);
      if (ok) {
        for (double& v : color)
          v = Clamp01(v);
        m_color = color;
      }
    }
    operands.clear();
  }
}

std::string DAParser::Make(const std::string& font, double size, const std::vector<double>& color) {
  std::string out = "/" + font + " " + AppearanceNumber(size) + " Tf ";
  for (double v : color)
    out += AppearanceNumber(v) + " ";
  out += color.size() == 1 ? "g" : color.size() == 3 ? "rg" : "k";
  return out;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
