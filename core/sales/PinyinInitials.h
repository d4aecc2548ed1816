#pragma once
// The pinyin initials of a character, from the table generated at build time
// out of the Unihan readings (tools/make_pinyin_table.cpp).

#include <cstdint>

namespace pinyin_table {
// Code points are grouped in blocks of 1 << BlockShift; BlockOf gives each
// block's row in MaskNumbers, whose entries number the masks in Masks.
inline constexpr int BlockShift = 6;
extern const char32_t First;
extern const char32_t End;
extern const std::uint16_t BlockOf[];
extern const std::uint16_t MaskNumbers[];
extern const std::uint32_t Masks[];
} // namespace pinyin_table

// The letters the Mandarin readings of a character begin with: bit 0 for a,
// bit 25 for z. 行 (xing, hang) gives the bits of x and h. 0 for a character
// without a Mandarin reading (Latin letters, digits, punctuation, kana).
inline std::uint32_t PinyinInitials(char32_t c)
{
    using namespace pinyin_table;
    if (c < First || c >= End)
        return 0;
    const char32_t offset = c - First;
    const unsigned block = BlockOf[offset >> BlockShift];
    return Masks[MaskNumbers[(block << BlockShift) | (offset & ((1u << BlockShift) - 1))]];
}
