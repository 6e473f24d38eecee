#pragma once
// Reading a file the user chose (read-only, regular files only), writing
// exported bytes to a new file (exclusively, never through a link; a failed
// write leaves what it made) and replacing a file with exported bytes as a whole:
// the helpers that attachments, file attachment annotations and media
// exports share.
#include <functional>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace DocumentAttachmentsDetail {
std::string ReadWholeFile(const std::wstring& path);
} // namespace DocumentAttachmentsDetail
namespace AttachmentDetail {
void WriteNewFile(const std::wstring& path, const std::string& data);
// Opens the replacement for path first (a folder or an unwritable place fails
// there, before bytes is asked), then writes what bytes gives and renames it
// over path. Any failure leaves an existing file as it was and makes none.
void ReplaceFile(const std::wstring& path, const std::function<std::string()>& bytes);
} // namespace AttachmentDetail
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
