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

#include <cstdint>
#include <vector>

// The typed text prepared once, for matching many names: the pickers build
// one per keystroke and ask it about every name of the list. matches()
// allocates nothing.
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

    std::vector<TypedChar> m_typed;
    bool m_ignoreCase;
};

// One name, one typed text: the simple form of the above.
bool InputCodeMatch(const QString &typed, const QString &candidate, bool ignoreCase = true);
