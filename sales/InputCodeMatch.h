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

// The typed text prepared once, for matching many names: a filter builds one
// per keystroke and asks it about every name of the list:
//     const InputCodeMatcher matcher(typedText);
//     for (each row) if (matcher.matches(name)) list the row;
// Neither building it (for up to 32 typed characters) nor matches()
// allocates memory; a character's initials are found in constant time.
class InputCodeMatcher {
public:
    explicit InputCodeMatcher(const QString &typed, bool ignoreCase = true);

    bool matches(QStringView candidate) const;
    bool matches(const QString &candidate) const { return matches(QStringView(candidate)); }

private:
    struct TypedChar {
        char32_t folded;        // the character as compared with the name's
        std::uint32_t initial;  // its bit among pinyin initials, 0 for a non-letter
    };
    bool matchesAt(const char16_t *name, const char16_t *end) const;

    QVarLengthArray<TypedChar, 32> m_typed;
    bool m_ignoreCase;
};

// One name, one typed text: the simple form of the above, for a single
// question; a loop over many names should hold one InputCodeMatcher.
bool InputCodeMatch(const QString &typed, const QString &candidate, bool ignoreCase = true);
