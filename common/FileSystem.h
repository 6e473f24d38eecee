#pragma once
// File and folder functions. Paths are wide strings with '/' as the only
// separator; these functions are the one place where they become the UTF-8 the
// operating system takes and where its failures become KOB::Errors.
#include <cstdint>
#include <cstdio>
#include <string>

namespace Brevanteclor {
namespace KOB {

// Tests: links are followed. A path that does not exist, or whose parent is not
// a folder, answers false; other failures (no permission, link loops) raise.
bool IsDir(const std::wstring &path);
bool IsFile(const std::wstring &path);
bool FileDirExists(const std::wstring &path);

// Copies a regular file; never overwrites (the target must not exist). A failed
// copy leaves no target behind.
void FileCopy(const std::wstring &source, const std::wstring &target);
// One rename of the operating system: an existing target file is replaced.
void FileMove(const std::wstring &source, const std::wstring &target);
// A file, a link or an empty folder; nothing there is not an error.
void FileRemove(const std::wstring &path);
// Creates the folder with every missing parent; an existing folder is fine.
void DirCreate(const std::wstring &path);
// recursive: the folder and all it holds, links removed but never followed;
// otherwise as FileRemove.
void DirRemove(const std::wstring &path, bool recursive);
uint64_t GetFileSize(const std::wstring &path);

// Large-file fopen; the mode is stdio's ("rb", "wb", ...). Returns null when the
// open fails, with errno set. The descriptor is not inherited by child processes.
FILE *FileOpen(const std::wstring &path, const std::wstring &mode);
// Creates a new file that only its owner may read or write (mode 0600), opened
// for reading and writing. Refuses an existing path and never follows a link at
// the path: the way to make temporary files that may hold document data.
FILE *FileCreatePrivate(const std::wstring &path);

void FileReadContent(const std::wstring &path, std::string &out);
// Returns the number of bytes read (the file size); refuses a buffer smaller
// than the file.
uint64_t FileReadContent(const std::wstring &path, uint8_t *buffer, uint64_t bufferSize);
// Creates a new file; refuses a path at which anything exists (a dangling link
// too). Every write and the close are checked; on failure no file is left.
void FileWriteContent(const std::wstring &path, const std::string &data);
void FileWriteContent(const std::wstring &path, const uint8_t *data, uint64_t size);
// Replaces (or creates) the file with a complete new one: the data go to a new
// file beside it, are flushed to disk and renamed over the target, so a failure
// at any point leaves the old file as it was.
void FileReplaceContent(const std::wstring &path, const std::string &data);

// Path splitting: pure text, empty paths refused.
std::wstring GetParentDirPath(std::wstring path);
std::wstring GetFileDirName(std::wstring path);
std::wstring GetFileDirStemName(const std::wstring &path);
std::wstring GetFileDirExt(const std::wstring &path);

// The running program's file: absolute, without links; computed once.
std::wstring GetModuleFilePath();
std::wstring GetModuleDirPath();
std::wstring GetCurrentDirPath();

// Path text; never raise.
bool IsPathSeparator(wchar_t c);
std::wstring AppendPathSeparator(const std::wstring &path);
std::wstring RemovePathSeparators(const std::wstring &path);
std::wstring ToSlashSeparators(const std::wstring &path);
std::wstring AddExtensionDot(const std::wstring &extension);
std::wstring RemoveExtensionDot(const std::wstring &extension);

} // namespace KOB
} // namespace Brevanteclor
