#pragma once
// Reading a file the user chose (read-only, regular files only) and writing
// exported bytes to a new file (exclusively, never through a link, removed
// when the write fails): the one pair of helpers that attachments, file
// attachment annotations and media exports share.
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace DocumentAttachmentsDetail {
std::string ReadWholeFile(const std::wstring& path);
} // namespace DocumentAttachmentsDetail
namespace AttachmentDetail {
void WriteNewFile(const std::wstring& path, const std::string& data);
} // namespace AttachmentDetail
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
