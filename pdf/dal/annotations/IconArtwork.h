#pragma once
// Icon artwork by the icon name a document gives. Names are resource names:
// only a plain name (letters and digits, at most 64) is ever looked up among
// our shipped files, and a name without artwork draws the kind's default
// icon instead, so that no document text reaches a path.
#include "pdf/dal/annotations/Annotation.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// The content bytes and box of an artwork file of the data folder, as
// Annotation::GetExtPDFResContent reads them, read once and then cached:
// icons are drawn for every note of every page shown.
// "KOB::externalResourceNotFound" when the folder has none (a missing R or
// D asks no handler either).
void GetArtworkContent(const std::string& subtype, const std::string& icon, Annotation::Appearance appearance,
                       std::string& content, RectAltUS& box);
// Whether the data folder has artwork of that appearance itself (R and D
// that fall back to N have none); false also when there is none at all.
bool HasOwnExtPDFRes(const std::string& subtype, const std::string& icon, Annotation::Appearance appearance);
// True for a name that may name shipped artwork.
bool IsIconResourceName(const std::string& icon);
// The sticky-note icons our artwork draws.
const std::vector<std::string>& ShippedNoteIcons();
// The sticky-note icon drawn for a name: itself when shipped, else Note.
std::string DrawnNoteIcon(const std::string& name);
// The content and box of the artwork for subtype and icon, else of
// fallbackIcon. "KOB::externalResourceNotFound" when neither is shipped.
void GetIconArtwork(const std::string& subtype, const std::string& icon, const std::string& fallbackIcon,
                    Annotation::Appearance appearance, std::string& content, RectAltUS& box);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
