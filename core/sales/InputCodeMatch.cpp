#include "core/sales/InputCodeMatch.h"

#include "core/sales/PinyinInitials.h"

#include <QChar>

#include <algorithm>

namespace {

// A character as compared with another: full-width ASCII forms (typed by an
// input method in full-width mode, or stored so in a name) as their ASCII
// forms, then letter case folded when case is ignored.
inline char32_t Fold(char32_t c, bool ignoreCase)
{
    if (c >= 0xFF01 && c <= 0xFF5E)
        c -= 0xFEE0;
    else if (c == 0x3000)
        c = u' ';
    if (c < 0x80)
        return ignoreCase && c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
    // Han characters, kana and the CJK signs have no letter case: most of a
    // product name, and a filter folds every character of a million names.
    if (!ignoreCase || MatchesOnlyItself(c))
        return c;
    return QChar::toCaseFolded(c);
}

// The bit of a letter among the pinyin initials; 0 for anything else.
inline std::uint32_t InitialBit(char32_t c)
{
    c = Fold(c, true);
    return c >= u'a' && c <= u'z' ? 1u << (c - u'a') : 0;
}

// The key bit of a character, letter case folded whatever the matcher's
// own choice: a character equal to another is equal to it folded.
inline std::uint64_t KeyBit(char32_t c)
{
    constexpr int Letters = 26;
    c = Fold(c, true);
    if (c >= u'a' && c <= u'z')
        return std::uint64_t(1) << (c - u'a');
    return std::uint64_t(1) << (Letters + c % (64 - Letters));
}

// The character at p, a surrogate pair taken whole; p moves past it.
inline char32_t NextChar(const char16_t *&p, const char16_t *end)
{
    const char16_t c = *p++;
    if (QChar::isHighSurrogate(c) && p != end && QChar::isLowSurrogate(*p))
        return QChar::surrogateToUcs4(c, *p++);
    return c;
}

} // namespace

InputCodeMatcher::InputCodeMatcher(const QString &typed, bool ignoreCase) : m_ignoreCase(ignoreCase)
{
    const char16_t *p = QStringView(typed).utf16();
    const char16_t *const end = p + typed.size();
    while (p != end) {
        const char32_t c = NextChar(p, end);
        m_typed.append({Fold(c, ignoreCase), InitialBit(c)});
        m_needs |= KeyBit(c);
    }
}

bool InputCodeMatcher::matchesAt(const char16_t *name, const char16_t *end) const
{
    for (const TypedChar &t : m_typed) {
        if (name == end)
            return false;
        const char32_t c = NextChar(name, end);
        if (Fold(c, m_ignoreCase) != t.folded && !(t.initial & PinyinInitials(c)))
            return false;
    }
    return true;
}

bool InputCodeMatcher::matches(QStringView candidate) const
{
    if (m_typed.isEmpty())
        return true;
    const char16_t *p = candidate.utf16();
    const char16_t *const end = p + candidate.size();
    // A Han character typed first matches only itself: jump from one of
    // its places in the name to the next instead of folding every character.
    if (const char16_t unit = heldCharacter()) {
        while (end - p >= m_typed.size()) {
            p = std::find(p, end, unit);
            if (end - p < m_typed.size())
                return false;
            if (matchesAt(p, end))
                return true;
            ++p;
        }
        return false;
    }
    // A character takes one or two code units, so fewer units left than
    // typed characters can no longer match.
    while (end - p >= m_typed.size()) {
        if (matchesAt(p, end))
            return true;
        NextChar(p, end);
    }
    return false;
}

std::uint64_t InputCodeKeyOf(QStringView name)
{
    std::uint64_t key = 0;
    const char16_t *p = name.utf16();
    const char16_t *const end = p + name.size();
    while (p != end) {
        const char32_t c = NextChar(p, end);
        key |= KeyBit(c) | PinyinInitials(c);
    }
    return key;
}

bool InputCodeMatch(const QString &typed, const QString &candidate, bool ignoreCase)
{
    return InputCodeMatcher(typed, ignoreCase).matches(candidate);
}
