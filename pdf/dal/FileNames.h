#pragma once
// File names taken from paths for attachments, movies and file actions.
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// The text after the last colon, slash or backslash of path; the whole path
// when it has none; empty when path ends with one of them.
std::wstring GetFileName(const std::wstring& path);

// File-name bytes from a document (/F, /Unix, name-tree keys) as text,
// leniently: UTF-16BE after a byte order mark; else UTF-8 when the bytes are
// valid UTF-8; else the locale's encoding when they decode in it; else
// PDFDocEncoding byte by byte. Never fails.
std::wstring DecodeFileNameBytes(const std::string& bytes);

// A file name as /F bytes: PDFDocEncoding, "_" for a character it cannot
// hold. Never the locale's encoding: the document must read the same on
// every machine.
std::string EncodeFileNameBytes(const std::u16string& name);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
