#pragma once
// Does what the user typed find this name? The typed text must match a run
// of consecutive characters of the name, character by character, where a
// typed character matches a character of the name when
// - it is that character (letter case ignored unless asked otherwise), or
// - it is a letter and one of the Mandarin readings of that Han character
//   begins with it; every reading of a character with several readings
//   counts, and letter case never matters here.
// So a plain piece of the name matches ("螺丝" in "不锈钢螺丝"), pinyin
// initials match ("pg" finds 苹果, "yhk" 银行卡, "xlx" and "hlx" 行李箱), and
// the two mix ("m6ls" finds M6螺丝, "螺s" finds 螺丝). Nothing is skipped:
// "pz" does not find 苹果汁. Full-width Latin letters, digits and signs count
// as their ASCII forms on both sides. Empty typed text matches every name,
// the empty one included; a name shorter than the typed text never matches.

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <cstdint>

// Han characters, kana and the CJK signs: no letter case, no initial of
// their own when typed, and nothing folds to them, so a typed one finds
// only itself in a name.
inline constexpr char16_t FirstMatchingOnlyItself = 0x2E80;
inline constexpr char16_t LastMatchingOnlyItself = 0x9FFF;
constexpr bool MatchesOnlyItself(char32_t c)
{
    return c >= FirstMatchingOnlyItself && c <= LastMatchingOnlyItself;
}

// The typed text prepared once, for matching many names: a filter builds one
// per keystroke and asks it about every name of the list:
//     const InputCodeMatcher matcher(typedText);
//     for (each row) if (matcher.matches(name)) list the row;
// Neither building it (for up to 32 typed characters) nor matches()
// allocates memory; a character's initials are found in constant time.
//
// A list that keeps each name's key (InputCodeKeyOf, computed once when the
// name is stored) first asks mayMatch(key): a few bit operations that rule
// out most names a short typed text does not find, so a first keystroke
// into an empty field runs matches() only on the names that may match.
//     if (matcher.mayMatch(keys[row]) && (matcher.keyDecides() || matcher.matches(name)))
//         list the row;
class InputCodeMatcher {
public:
    explicit InputCodeMatcher(const QString &typed, bool ignoreCase = true);

    // False when the name of this key cannot match; true says it does when
    // keyDecides(): a single letter typed, letter case ignored, is found in
    // exactly the names whose key holds that letter's bit.
    bool mayMatch(std::uint64_t nameKey) const { return (nameKey & m_needs) == m_needs; }
    bool keyDecides() const { return m_ignoreCase && m_typed.size() == 1 && m_typed[0].initial; }
    // A character every name this finds holds: the first typed one when it
    // matches only itself; 0 otherwise. A list indexed by such characters
    // asks only the names that hold it.
    char16_t heldCharacter() const
    {
        return !m_typed.isEmpty() && MatchesOnlyItself(m_typed[0].folded) ? char16_t(m_typed[0].folded) : 0;
    }
    bool matches(QStringView candidate) const;
    bool matches(const QString &candidate) const { return matches(QStringView(candidate)); }

private:
    struct TypedChar {
        char32_t folded;       // the character as compared with the name's
        std::uint32_t initial; // its bit among pinyin initials, 0 for a non-letter
    };
    bool matchesAt(const char16_t *name, const char16_t *end) const;

    QVarLengthArray<TypedChar, 32> m_typed;
    std::uint64_t m_needs = 0; // the key bits of the typed characters
    bool m_ignoreCase;
};

// What a name offers the typed characters, in 64 bits: bits 0 to 25 say
// that some character of the name is the letter a to z or has a reading
// beginning with it; the other 38 stand each for a share of the other
// characters (the character modulo 38), set when the name holds one of
// them. A typed character sets the one bit it needs of a name, so a name
// lacking a bit of the typed text's cannot match it.
std::uint64_t InputCodeKeyOf(QStringView name);

// One name, one typed text: the simple form of the above, for a single
// question; a loop over many names should hold one InputCodeMatcher.
bool InputCodeMatch(const QString &typed, const QString &candidate, bool ignoreCase = true);
