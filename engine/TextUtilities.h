#pragma once
// Text functions shared by the tokenizer, the table forecast and the writers.
// All work on single UTF-16 units where they take token text: surrogate pairs
// are never combined.
#include "engine/Raise.h"
#include "engine/tokens/Token.h"

#include <cstddef>
#include <ctime>
#include <iosfwd>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

// The number of UTF-16 units of a text token, 0 for other kinds; a null token
// is "WRT::wrongParam".
template <class T> size_t GetTokenTextSize(const T* token) {
  if (!token)
    WRT_THROW(wrongParam);
  if (token->GetKind() != Token::Text)
    return 0;
  return token->AsText().GetText().size();
}

// Entities for & < > ' and the double quote; C0 controls other than tab, line
// feed and carriage return, and U+FFFE and U+FFFF, are dropped: XML cannot
// carry them. The narrow form works on UTF-8.
std::string EscapeXML(const std::string& text);
std::wstring EscapeXML(const std::wstring& text);

std::wstring ToLowerAscii(const std::wstring& text);
bool EqualsIgnoreCase(const std::wstring& a, const std::wstring& b);
// Upper case of one character by Unicode's case mapping, whatever the locale.
wchar_t FoldCase(wchar_t c);
// A letter by Unicode's classes, whatever the locale.
bool IsUnicodeLetter(wchar_t c);
// A mark that combines with the letter before it and takes no room of its
// own (Thai vowels and tones, Hebrew points, Arabic harakat, accents).
bool IsCombiningMark(char16_t c);
int FindText(const std::wstring& text, const std::wstring& what, int from);
// The first of "www.", "http:" and "https:", in this order, that occurs at or
// after from (not the earliest of them); -1 for none.
int FindUrlStart(const std::wstring& text, const int& from);
size_t FindChar(const std::u16string& text, char16_t ch, size_t from);
int GetRomanNumeralValue(const std::wstring& text);
void ReorderRightToLeftText(std::u16string& text);
int FindPageNumberInText(const std::u16string& text);
int CompareHeaderFooterText(const std::u16string& a, const std::u16string& b, int pageA, int pageB);
// The same with pageNumberAtA = FindPageNumberInText(a), for a caller that
// compares one text with many.
int CompareHeaderFooterText(const std::u16string& a, const std::u16string& b, int pageA, int pageB,
                            int pageNumberAtA);
std::wstring GenerateNumberedFileName(const std::wstring& base, const std::wstring& delimiter, size_t number,
                                      size_t count, const std::wstring& suffix);
// Deletes every listed file and folder, newest first, and empties the list; a
// path that will not go is left (the failure that called for it matters more).
void RemoveProducedFiles(std::vector<std::wstring>& produced);

std::string ReadStreamText(std::iostream& stream, int offset, size_t count);
bool StreamEndsWith(std::iostream& stream, const std::string& tail);
bool HasStreamOutput(std::ostream& stream);
void SeekBack(std::iostream& stream, unsigned count);
bool ReplaceStreamTail(std::iostream& stream, const std::string& tail, const std::string& text);
std::string TakeStreamText(std::ostringstream& stream);

void TimeLocal(tm& time);
std::string FormatDate(const tm& time);
std::string FormatTime(const tm& time);

// Deletes the listed files, last first, ignoring failures; empties the list.
void RemoveFiles(std::vector<std::wstring>& files);

} // namespace WRT
} // namespace Brevanteclor
